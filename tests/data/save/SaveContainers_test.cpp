/*
 * Checks two save containers: a map of maps that makes an inner map on first access, and a
 * dictionary that goes to XML and back. The XML tests write pairs under an element, read them
 * again from printed text, and look at the error for an unreadable pair. The tests share no state.
 */
#include <gtest/gtest.h>

#include "data/save/MultiKeyDictionary.h"
#include "data/save/SerializableDictionary.h"

namespace vornel {
namespace {

TEST(MultiKeyDictionaryTest, InnerMapOfAnAbsentKeyIsCreatedAndKept) {
  MultiKeyDictionary<int, std::string, int> map;
  EXPECT_FALSE(map.ContainsKey(1));
  // operator[] on the absent key inserts an empty inner map, so this check is itself what makes
  // the next ContainsKey(1) true.
  EXPECT_TRUE(map[1].empty());
  EXPECT_TRUE(map.ContainsKey(1));
  EXPECT_FALSE(map.ContainsKey(1, "a"));
  map[1]["a"] = 5;
  EXPECT_TRUE(map.ContainsKey(1, "a"));
  EXPECT_FALSE(map.ContainsKey(2, "a")) << "asking does not create";
  EXPECT_EQ(map.Count(), 1u);
}

TEST(SerializableDictionaryTest, XmlFormRoundTrips) {
  SerializableDictionary<int, std::string> map;
  map[3] = "three";
  // The angle brackets must be escaped in the printed text, or it would not parse back to this
  // value.
  map[9] = "<nine>";
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* root = doc.NewElement("root");
  doc.InsertEndChild(root);
  map.WriteXml(*root);

  const tinyxml2::XMLElement* item = root->FirstChildElement("SerializableDictionary");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->FirstChildElement("key"), nullptr);
  EXPECT_NE(item->FirstChildElement("key")->FirstChildElement("int"), nullptr);
  EXPECT_NE(item->FirstChildElement("value")->FirstChildElement("string"), nullptr);

  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  tinyxml2::XMLDocument reread;
  ASSERT_EQ(reread.Parse(printer.CStr()), tinyxml2::XML_SUCCESS);
  SerializableDictionary<int, std::string> back;
  back.ReadXml(*reread.RootElement());
  EXPECT_EQ(back, map);
}

TEST(SerializableDictionaryTest, MalformedPairNamesItsLine) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse("<root>\n<SerializableDictionary><key><int>x</int></key>"
                      "<value><string>a</string></value></SerializableDictionary></root>"),
            tinyxml2::XML_SUCCESS);
  SerializableDictionary<int, std::string> map;
  try {
    map.ReadXml(*doc.RootElement());
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "SerializableDictionary at line 2: missing or malformed <key><int>");
  }
}

}  // namespace
}  // namespace vornel
