/*
 * Checks scene-tree search, list clearing and two text parsers. The scene tests build small object
 * trees and reset the scene around each test. The parser tests capture the log as well as the
 * result, because bad input is reported there while parsing still returns a usable value. Time
 * parsing runs against a fixed clock, since the current time is its fallback.
 */
#include "math/MathG.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"

namespace vornel {
namespace {

class MathGScene : public ::testing::Test {
 protected:
  void SetUp() override { engine::SceneManager::Reset(); }
  void TearDown() override { engine::SceneManager::Reset(); }
};

// Direct children are checked by name before any subtree is entered, so root's own "Direct" wins
// although A, created earlier, holds one too. The parent itself is not a candidate, and a null
// parent gives null.
TEST_F(MathGScene, DeepFindChildPrefersDirectChildrenThenWalksEachSubtree) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* deepUnderA = GameObject::Create("Target", GameObject::Create("C", a));
  GameObject* b = GameObject::Create("B", root);
  GameObject* underB = GameObject::Create("Other", b);
  GameObject* direct = GameObject::Create("Direct", root);
  GameObject* nestedDirect = GameObject::Create("Direct", a);
  underB->SetActive(false);

  EXPECT_EQ(MathG::DeepFindChild(root, "Direct"), direct);  // before A's own child of that name
  EXPECT_EQ(MathG::DeepFindChild(a, "Direct"), nestedDirect);
  EXPECT_EQ(MathG::DeepFindChild(root, "Target"), deepUnderA);
  EXPECT_EQ(MathG::DeepFindChild(root, "Other"), underB);  // inactive ones count
  EXPECT_EQ(MathG::DeepFindChild(root, "root"), nullptr);  // only below the parent
  EXPECT_EQ(MathG::DeepFindChild(root, "Missing"), nullptr);
  EXPECT_EQ(MathG::DeepFindChild(nullptr, "A"), nullptr);
}

// Once no direct child matches, subtrees are searched one at a time in child order. The "T" three
// levels down under first is found before the one two levels down under second.
TEST_F(MathGScene, DeepFindChildTakesTheFirstSubtreeInOrderOverAShallowerMatch) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("root");
  GameObject* first = GameObject::Create("first", root);
  GameObject* deep = GameObject::Create("T", GameObject::Create("mid", first));
  GameObject* second = GameObject::Create("second", root);
  GameObject::Create("T", second);
  EXPECT_EQ(MathG::DeepFindChild(root, "T"), deep);
}

TEST_F(MathGScene, ClearListDestroysAndEmpties) {
  std::vector<engine::GameObject*> list{engine::GameObject::Create("a"), nullptr,
                                        engine::GameObject::Create("b")};
  // The copy keeps the pointers, since the list is emptied and could no longer show that its
  // objects were marked for destruction. The null entry checks that gaps are skipped.
  const std::vector<engine::GameObject*> kept = list;
  MathG::ClearList(&list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(kept[0]->IsDestroying());
  EXPECT_TRUE(kept[2]->IsDestroying());
  MathG::ClearList<engine::GameObject>(nullptr);  // a missing list is left alone
}

using Pairs = std::vector<std::pair<std::string, int32_t>>;

// The map iterates in insertion order, and flattening it to pairs makes that order part of the
// comparison.
Pairs InOrder(const MathG::ValueMap& map) {
  return Pairs(map.begin(), map.end());
}

struct ListCase {
  const char* text;
  Pairs expected;
  // Set when the text should still parse but leave the bad-configuration message in the log.
  bool logsBadConfig;
};

TEST(MathGListValues, ParsesItemsAndKeepsTheGoodOnes) {
  // A repeated key keeps its first place and takes the last value, so b ends at 3 ahead of a. A
  // third field is logged and ignored, while a trailing separator or empty text passes silently.
  // Spaces around a number and a leading plus are accepted.
  const ListCase cases[] = {
      {"gold,100;diamond,5", {{"gold", 100}, {"diamond", 5}}, false},
      {"b,1;a,2;b,3", {{"b", 3}, {"a", 2}}, false},  // overwritten in place
      {"a,1,9;b,2", {{"a", 1}, {"b", 2}}, true},
      {"", {}, false},
      {"a,1;", {{"a", 1}}, false},
      {"a, -7 ;b,+4", {{"a", -7}, {"b", 4}}, false},
      {"1001,3;1002,0", {{"1001", 3}, {"1002", 0}}, false},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    EXPECT_EQ(InOrder(MathG::ListValues(c.text)), c.expected);
    EXPECT_EQ(log.Contains("错误配置"), c.logsBadConfig);
  }
}

TEST(MathGListValues, ItemWithoutAnIntegerIsSkippedAndNamed) {
  // 99999999999 is a well-formed number but exceeds int32_t, so it is treated like a missing one.
  const std::pair<const char*, const char*> cases[] = {{"a;b,2", "\"a\""},
                                                       {"a,x;b,2", "\"a,x\""},
                                                       {"a,99999999999;b,2", "\"a,99999999999\""},
                                                       {"a,;b,2", "\"a,\""}};
  for (const auto& [text, item] : cases) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    EXPECT_EQ(InOrder(MathG::ListValues(text)), (Pairs{{"b", 2}}));
    // Exactly one line is logged per bad item; it quotes the item and also holds the whole text,
    // so the faulty entry can be found in its configuration.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(item), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(text), std::string::npos) << log.Lines()[0].text;
  }
}

class MathGSplitTime : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed time and a zero offset from UTC make the fallback value exact: 2030-06-15 08:00:00
    // local time.
    engine::Clock::Set(engine::Clock::FromUtc({2030, 6, 15, 8, 0, 0}), std::chrono::hours{0});
  }
  void TearDown() override { engine::Clock::Reset(); }
};

TEST_F(MathGSplitTime, ReadsSixNumbers) {
  // Dash, colon and space are interchangeable separators, and leading zeros are optional, as the
  // last row shows.
  const std::pair<const char*, engine::DateTime> cases[] = {
      {"2026-12-23 14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"2024-02-29 23:59:59", {2024, 2, 29, 23, 59, 59}},
      {"2000:1:2-3 4 5", {2000, 1, 2, 3, 4, 5}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    EXPECT_EQ(MathG::SplitTime(text), expected);
    EXPECT_TRUE(log.Contains(std::string("获取网络时间:") + text));
    EXPECT_TRUE(log.Contains("正确时间格式"));
    EXPECT_FALSE(log.ContainsFragment("非法时间格式"));
  }
}

TEST_F(MathGSplitTime, BadTextGivesTheCurrentLocalTime) {
  // The second text of each row is the reason expected in the log. Two spaces in a row enclose an
  // empty field, which makes seven parts, and empty text counts as one part. 2023 is not a leap
  // year, so day 29 is refused.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-12-23", "found 3"},
      {"2026-12-23  14:05:09", "found 7"},
      {"2026-ab-23 14:05:09", "month \"ab\""},
      {"2026-13-01 00:00:00", "month 13"},
      {"2023-02-29 00:00:00", "day 29"},
      {"2026-01-01 24:00:00", "hour 24"},
      {"", "found 1"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    EXPECT_EQ(MathG::SplitTime(text), (engine::DateTime{2030, 6, 15, 8, 0, 0}));
    EXPECT_TRUE(log.ContainsFragment("非法时间格式"));
    EXPECT_TRUE(log.ContainsFragment(reason));
    EXPECT_FALSE(log.Contains("正确时间格式"));
  }
}

}  // namespace
}  // namespace vornel
