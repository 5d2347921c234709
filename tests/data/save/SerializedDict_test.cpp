/*
 * Checks a dictionary that enumerates its pairs in insertion order and is saved as two parallel
 * arrays, keys and values. The first test edits a map in memory and reads its order back through
 * KeysOf; the others go through ToJson and FromJson of SaveValue. Reading joins the arrays by
 * index, and an element of the wrong type raises a SaveFieldError that starts with the path handed
 * in.
 */
#include "data/save/SerializedDict.h"

#include <gtest/gtest.h>

#include "data/save/SaveFields.h"

namespace vornel {
namespace {

std::vector<int> KeysOf(const SerializedInt2Int& map) {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(SerializedDictTest, EnumeratesInInsertionOrderAcrossRemovals) {
  SerializedInt2Int map;
  map[30] = 3;
  map[10] = 1;
  map.Add(20, 2);
  map[30] = 33;  // an update keeps the place
  EXPECT_EQ(KeysOf(map), (std::vector<int>{30, 10, 20}));
  EXPECT_TRUE(map.Remove(10));
  EXPECT_FALSE(map.Remove(10));
  // With 10 gone from the middle, 20 moves up one place and a new key still goes to the end.
  map[5] = 5;
  EXPECT_EQ(KeysOf(map), (std::vector<int>{30, 20, 5}));
  EXPECT_EQ(*map.Find(20), 2) << "look-up still right after the shift";
  EXPECT_EQ(*map.Find(30), 33);
  // Add refuses a key that is present and leaves its value, whereas the index operator above
  // replaced 3 by 33.
  EXPECT_FALSE(map.Add(20, 99));
  EXPECT_EQ(*map.Find(20), 2);
}

TEST(SerializedDictTest, WritesKeysAndValuesAsParallelArraysInOrder) {
  SerializedString2Int map;
  map["rare"] = 3;
  map["Init"] = 1;
  map["value"] = 40;
  EXPECT_EQ(SaveValue<SerializedString2Int>::ToJson(map),
            SaveJson::parse(R"({"keys":["rare","Init","value"],"values":[3,1,40]})"));
  EXPECT_EQ(SaveValue<SerializedString2Int>::ToJson({}),
            SaveJson::parse(R"({"keys":[],"values":[]})"));
}

struct ReadCase {
  const char* json;
  std::vector<std::pair<int, std::string>> pairs;
};

TEST(SerializedDictTest, ReadsPairsUpToTheShorterList) {
  // Surplus keys or values are dropped, the first of two equal keys wins, and a missing list or a
  // null document gives an empty map.
  const std::vector<ReadCase> cases = {
      {R"({"keys":[2,1],"values":["b","a"]})", {{2, "b"}, {1, "a"}}},
      {R"({"keys":[2,1,3],"values":["b"]})", {{2, "b"}}},
      {R"({"keys":[2],"values":["b","a"]})", {{2, "b"}}},
      {R"({"keys":[4,4],"values":["first","second"]})", {{4, "first"}}},
      {R"({"values":["x"]})", {}},
      {R"(null)", {}},
  };
  for (const ReadCase& c : cases) {
    SerializedInt2string map;
    SaveValue<SerializedInt2string>::FromJson(SaveJson::parse(c.json), map, "m");
    std::vector<std::pair<int, std::string>> got(map.begin(), map.end());
    EXPECT_EQ(got, c.pairs) << c.json;
  }
}

TEST(SerializedDictTest, BadMembersNameTheirPath) {
  SerializedInt2Int map;
  try {
    SaveValue<SerializedInt2Int>::FromJson(SaveJson::parse(R"({"keys":[1,"x"],"values":[1,2]})"),
                                           map, "Rec.Map");
    FAIL() << "expected an error";
  } catch (const SaveFieldError& e) {
    EXPECT_STREQ(e.what(), "Rec.Map.keys[1]: expected an integer, got string");
  }
}

}  // namespace
}  // namespace vornel
