// Every save record: its JSON member names, order and fresh values, and a full round trip
// through the save folder with non-default values in every member.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "data/save/SaveRecordTypes.h"

namespace vornel {
namespace {

using testing::SaveTest;

// Per record: the JSON a fresh record writes (names, order and fresh values; "key" is filled
// in by the test), and a record with every member changed.
template <typename T>
struct RecordCase;

// Fixed clock: UTC 2026-03-04 05:06:07, local two hours later.
constexpr const char* kFreshWallet = R"({"key":"","DataId":0,"Gold":0,"Stamina":60,"Diamond":0,
  "ShopDailyRecord":{"keys":[],"values":[]},"ShopRecords":{"keys":[],"values":[]},
  "GoldPurchaseCord":{"keys":[],"values":[]},"DiamondPurchaseCord":{"keys":[],"values":[]},
  "Dates":[2026,3,4,7,6,7],"LastDates":[2026,3,4,7,6,7]})";

// The id feeds both ID and CfgID, so piece 11 has CfgID 1011. Two pieces in one record thus
// differ, and swapping them would show.
EquipmentData SamplePiece(int id) {
  EquipmentData piece;
  piece.ID = id;
  piece.CfgID = 1000 + id;
  piece.keyValues["Init"] = 1;
  piece.keyValues["rare"] = 3;
  piece.Level = 7;
  piece.dicGems[5] = GemsData{5, 205, 1, "gem_red", 2, true, 3};
  piece.plusProperty[12] = 40;
  return piece;
}

// The key is the only member to change here. DataId stays 0 in all the samples because Save sets
// it, and the round trip test checks that it did.
template <>
struct RecordCase<PlayerSaveData> {
  static constexpr const char* kFresh = R"({"key":"","DataId":0})";
  static PlayerSaveData Sample() {
    PlayerSaveData r;
    r.key = "device-a";
    return r;
  }
};

template <>
struct RecordCase<WalletSaveData> {
  static constexpr const char* kFresh = kFreshWallet;
  static WalletSaveData Sample() {
    WalletSaveData r;
    r.Gold = 1200;
    r.Stamina = 75;
    r.Diamond = 30;
    r.ShopDailyRecord[3] = 1;
    r.ShopRecords[3] = 9;
    r.GoldPurchaseCord[2] = 500;
    r.DiamondPurchaseCord[4] = 60;
    // The arrays hold year, month, day, hour, minute and second. The two times below are not
    // members of the JSON, so the sample has to set them to match.
    r.Dates = {2025, 12, 31, 23, 59, 58};
    r.LastDates = {2026, 1, 1, 0, 0, 0};
    // What loading rebuilds from the arrays, at whole seconds.
    r.lastStaminaRecoverTime = {2025, 12, 31, 23, 59, 58, 0};
    r.lastDailyTime = {2026, 1, 1, 0, 0, 0, 0};
    return r;
  }
};

template <>
struct RecordCase<CharacterSaveData> {
  static constexpr const char* kFresh =
      R"({"key":"","DataId":0,"CurrentCharacterId":0,"keyValues":{"keys":[],"values":[]}})";
  static CharacterSaveData Sample() {
    CharacterSaveData r;
    r.CurrentCharacterId = 2;
    r.keyValues[1] = 1;
    r.keyValues[2] = 1;
    return r;
  }
};

// Spliced into the fresh equipment record. The line break inside is harmless because the text is
// parsed before it is compared.
constexpr const char* kEmptyPiece =
    R"({"ID":0,"CfgID":0,"keyValues":{"keys":[],"values":[]},"Level":0,
        "dicGems":{"keys":[],"values":[]},"plusProperty":{"keys":[],"values":[]}})";

template <>
struct RecordCase<EquipmentSaveData> {
  // A fresh record has six empty pieces, not an empty list. The text is joined at run time, so it
  // needs a std::string to own it.
  static inline const std::string kFreshText =
      std::string(R"({"key":"","DataId":0,"Equipments":[)") + kEmptyPiece + "," + kEmptyPiece +
      "," + kEmptyPiece + "," + kEmptyPiece + "," + kEmptyPiece + "," + kEmptyPiece + "]}";
  // Points into kFreshText and so must stay declared after it, as the two are initialized in order
  // of declaration.
  static inline const char* kFresh = kFreshText.c_str();
  static EquipmentSaveData Sample() {
    EquipmentSaveData r;
    // Only slots 0 and 4 are filled, so a reader that closed the gaps would put the second piece
    // in the wrong place.
    r.Equipments[0] = SamplePiece(11);
    r.Equipments[4] = SamplePiece(12);
    return r;
  }
};

template <>
struct RecordCase<BackPackSaveData> {
  static constexpr const char* kFresh = R"({"key":"","DataId":0,
    "EquipmentFrames":{"keys":[],"values":[]},"Equipments":{"keys":[],"values":[]},
    "Items":{"keys":[],"values":[]}})";
  static BackPackSaveData Sample() {
    BackPackSaveData r;
    r.EquipmentFrames[101] = 14;
    // Equipments is a dictionary here, unlike the fixed slots of EquipmentSaveData, and each piece
    // is stored under its own ID.
    r.Equipments[21] = SamplePiece(21);
    r.Equipments[22] = SamplePiece(22);
    r.Items[7] = 3;
    return r;
  }
};

template <>
struct RecordCase<ChapterSaveData> {
  static constexpr const char* kFresh = R"({"key":"","DataId":0,"IsNewer":true,
    "HasJudge":false,"LastPassChapterId":0,"GuideStep":0,"HardPass":[],"ReachedRole":[],
    "KillList":{"keys":[],"values":[]}})";
  static ChapterSaveData Sample() {
    ChapterSaveData r;
    // Both flags are the reverse of their fresh values, so a flag that was not loaded would show.
    r.IsNewer = false;
    r.HasJudge = true;
    r.LastPassChapterId = 4;
    r.GuideStep = 3;
    r.HardPass = {1, 2};
    r.ReachedRole = {30001, 30004};
    r.KillList[30001] = 12;
    return r;
  }
};

template <>
struct RecordCase<ChapterCacheData> {
  static constexpr const char* kFresh = R"({"key":"","DataId":0,"ChapterId":0,"Wave":0,
    "Propertys":{"keys":[],"values":[]},"Gold":0,"EquipmentFrames":{"keys":[],"values":[]},
    "WaveDialogues":{"keys":[],"values":[]},"Passives":[],"Exp":0,"Level":0,"RestartTime":3,
    "dif":0,"BuffRestartTime":1,"hp":0,"poise":0,"Seed":0,"Assisted":false})";
  static ChapterCacheData Sample() {
    // The constructor argument becomes ChapterId, which is why no line below sets it.
    ChapterCacheData r(5);
    r.Wave = 8;
    r.Propertys[1] = PropertyValue{100, 20, 150, 4};
    r.Gold = 340;
    r.EquipmentFrames[101] = 2;
    r.WaveDialogues[3] = 5003;
    // 2001 appears twice, so a list that dropped duplicates or sorted its values would fail the
    // round trip.
    r.Passives = {2001, 2005, 2001};
    r.Exp = 45;
    r.Level = 6;
    // The fresh counts are 3 and 1, not zero, so the sample uses 1 and 0 to differ from them.
    r.RestartTime = 1;
    r.dif = eChapterDif::Hard;
    r.BuffRestartTime = 0;
    r.hp = 870;
    r.poise = 55;
    r.Seed = 4000000000u;  // beyond int: the member is unsigned
    r.Assisted = true;
    return r;
  }
};

template <>
struct RecordCase<TrainingSaveData> {
  static constexpr const char* kFresh =
      R"({"key":"","DataId":0,"keyValues":{"keys":[],"values":[]}})";
  static TrainingSaveData Sample() {
    TrainingSaveData r;
    // Key 3 goes in before key 1, so the two JSON writers must also agree on the order of the
    // entries.
    r.keyValues[3] = 9;
    r.keyValues[1] = 4;
    return r;
  }
};

template <>
struct RecordCase<MissionSaveData> {
  static constexpr const char* kFresh =
      R"({"key":"","DataId":0,"missionDic":{"keys":[],"values":[]}})";
  static MissionSaveData Sample() {
    MissionSaveData r;
    // The start time is far above 2147483647, the largest 32-bit int, so narrowing it anywhere on
    // the way would change it.
    r.missionDic[2] = MissionTimingData{2, 1767225600123LL, true, false, 3};
    r.missionDic[1] = MissionTimingData{1, 0, false, true, 0};
    return r;
  }
};

template <>
struct RecordCase<GemsSaveData> {
  static constexpr const char* kFresh =
      R"({"key":"","DataId":0,"gemsDic":{"keys":[],"values":[]}})";
  static GemsSaveData Sample() {
    GemsSaveData r;
    r.gemsDic[9] = GemsData{9, 301, 4, "gem_blue", 1, false, 2};
    // The icon is not ASCII, so its UTF-8 bytes have to come through JSON and the file unchanged.
    r.gemsDic[3] = GemsData{3, 302, 1, "宝石", 4, true, 0};
    return r;
  }
};

template <>
struct RecordCase<DramaSaveData> {
  static constexpr const char* kFresh =
      R"({"key":"","DataId":0,"DialogueGroupsTriggerCounts":{"keys":[],"values":[]}})";
  static DramaSaveData Sample() {
    DramaSaveData r;
    // Written straight into the dictionary, because AddDialogueCount and SetDialogueCount would
    // save to disk while the sample is being built.
    r.DialogueGroupsTriggerCounts[40] = 2;
    return r;
  }
};

// Puts the device id into an expected text. Assigning to a member that exists keeps its place,
// which matters because the comparison depends on order. If the text had no "key", the member
// would be added at the end and the comparison would fail.
SaveJson FreshJsonOf(const char* text) {
  SaveJson expected = SaveJson::parse(text);
  expected["key"] = DeviceId::Get();
  return expected;
}

// Lists the top-level names in stored order. Names inside nested objects are not included.
std::vector<std::string> MemberNames(const SaveJson& object) {
  std::vector<std::string> names;
  for (const auto& item : object.items()) names.push_back(item.key());
  return names;
}

// Gives each record type the SaveTest fixture. The base depends on T, so the tests reach its
// helpers through this->.
template <typename T>
class SaveRecordTest : public SaveTest {};

// Unpacks the program's own list of records into the list type that GoogleTest expects, so the
// types are not repeated here.
template <typename>
struct ToGTestTypes;
template <typename... T>
struct ToGTestTypes<SaveRecordList<T...>> {
  using type = ::testing::Types<T...>;
};
using RecordTypes = ToGTestTypes<AllSaveRecords>::type;
// A type added to AllSaveRecords joins these tests by itself. It then needs a RecordCase
// specialization, since the primary template is only declared and the build fails without one.
TYPED_TEST_SUITE(SaveRecordTest, RecordTypes);

TYPED_TEST(SaveRecordTest, FreshRecordWritesItsMembersInDeclarationOrder) {
  // ordered_json compares objects member by member in order, so this checks names, order,
  // kinds and fresh values at once.
  EXPECT_EQ(SaveValue<TypeParam>::ToJson(TypeParam{}), FreshJsonOf(RecordCase<TypeParam>::kFresh));
}

// Saves the changed record, looks at the file, then loads it and compares. The record is not const
// because Save sets its DataId to 1. The loaded copy has 1 as well, so the final comparison can
// hold.
TYPED_TEST(SaveRecordTest, RoundTripKeepsEveryMember) {
  GameDataManager& data = GameDataManager::Instance();
  TypeParam record = RecordCase<TypeParam>::Sample();
  // If the sample equalled a fresh record, a load that restored nothing would still pass.
  ASSERT_NE(record, TypeParam{}) << "sample must differ from a fresh record";
  ASSERT_TRUE(data.Save(record));
  EXPECT_EQ(record.DataId, 1);

  const auto file = this->SavesFolder() / GameDataManager::FileName(SimpleTypeName<TypeParam>());
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const SaveJson disk = this->DiskJson(file);
  // Only names and order are compared with the fresh text, as the values differ by design.
  EXPECT_EQ(MemberNames(disk), MemberNames(FreshJsonOf(RecordCase<TypeParam>::kFresh)));
  EXPECT_EQ(disk["DataId"], 1);

  std::unique_ptr<TypeParam> loaded = data.template Load<TypeParam>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(*loaded, record);
}

TYPED_TEST(SaveRecordTest, TheTextWriterWritesTheTreesCompactDumpByteForByte) {
  // The fresh record covers empty containers, and the sample covers filled ones. Both are needed,
  // because Write and ToJson are separate paths that must give the same bytes.
  for (const TypeParam& record : {TypeParam{}, RecordCase<TypeParam>::Sample()}) {
    std::string text;
    SaveValue<TypeParam>::Write(text, record);
    EXPECT_EQ(text, SaveCodec::DumpJson(SaveValue<TypeParam>::ToJson(record)));
  }
}

TEST_F(SaveTest, TheTextWriterEscapesStringsAsTheJsonLibraryDoes) {
  BackPackSaveData pack;
  EquipmentData piece;
  piece.ID = 7;
  // Covers what JSON must escape, such as quotes, backslashes and control characters, and what it
  // may pass through, such as 0x7f and multi-byte text. The byte 0xff never occurs in valid UTF-8,
  // so both writers must treat broken text alike. The empty string is a valid key too.
  const std::string keys[] = {"plain",   "quote\"d", "back\\slash", "line\nbreak",   "tab\t",
                              "\x01ctl", "\x7f",     "黑铁",        "bad \xff utf8", ""};
  // The strings go in as dictionary keys, which the save form writes as string elements of the
  // "keys" array.
  for (const std::string& key : keys) piece.keyValues[key] = 1;
  pack.Equipments[7] = piece;
  std::string text;
  SaveValue<BackPackSaveData>::Write(text, pack);
  EXPECT_EQ(text, SaveCodec::DumpJson(SaveValue<BackPackSaveData>::ToJson(pack)));
}

TEST_F(SaveTest, FileNamesAreTheLowerCaseTypeNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PlayerSaveData", "Vornel.playersavedata"},
      {"WalletSaveData", "Vornel.walletsavedata"},
      {"BackPackSaveData", "Vornel.backpacksavedata"},
      {"ChapterCacheData", "Vornel.chaptercachedata"},
  };
  // These names are how saved files are found again, so a change here would leave existing saves
  // unread.
  for (const auto& [type, file] : cases) EXPECT_EQ(GameDataManager::FileName(type), file);
}

TEST_F(SaveTest, ChapterCacheForAChapterStartsThere) {
  // Only ChapterId follows the argument. The other two values checked are those of a fresh record.
  const ChapterCacheData run(7);
  EXPECT_EQ(run.ChapterId, 7);
  EXPECT_EQ(run.RestartTime, 3);
  EXPECT_EQ(run.dif, eChapterDif::Normal);
}

TEST_F(SaveTest, NestedValuesWriteTheirMembersInOrder) {
  // Each number is used once per value, so two swapped members could not cancel out. The fresh
  // records do not show this, as their nested values are zero or absent.
  EXPECT_EQ(SaveValue<PropertyValue>::ToJson(PropertyValue{1, 2, 3, 4}),
            SaveJson::parse(R"({"BaseValue":1,"PlusValue":2,"PercValue":3,"SecValue":4})"));
  EXPECT_EQ(
      SaveValue<GemsData>::ToJson(GemsData{1, 2, 3, "i", 4, true, 5}),
      SaveJson::parse(R"({"id":1,"cfgID":2,"num":3,"icon":"i","rare":4,"isInlay":true,"lv":5})"));
  EXPECT_EQ(
      SaveValue<MissionTimingData>::ToJson(MissionTimingData{6, 7, true, false, 8}),
      SaveJson::parse(R"({"id":6,"startTimeStamp":7,"isGet":true,"isCooling":false,"getNum":8})"));
}

TEST_F(SaveTest, PropertyValueAddsPercentOfBase) {
  // PercValue counts thousandths of the base: 1000 + 50 + 1000 * 250 / 1000 = 1300. In the second
  // case the share is cut to 3 before it is added, giving 7 + 0 + 3 = 10.
  EXPECT_EQ((PropertyValue{1000, 50, 250, 0}).Value(), 1300);
  EXPECT_EQ((PropertyValue{7, 0, 500, 0}).Value(), 10);  // 7 * 500 / 1000 truncates to 3
}

TEST_F(SaveTest, WalletDatesAreRebuiltAtWholeSeconds) {
  GameDataManager& data = GameDataManager::Instance();
  WalletSaveData wallet;
  // Fresh: both clocks are the fixed local time, with its milliseconds.
  EXPECT_EQ(wallet.lastStaminaRecoverTime, (engine::DateTime{2026, 3, 4, 7, 6, 7, 890}));
  // The fixed clock reads 05:06:07.890 UTC, so local time is 07:06:07.890. The date arrays have no
  // place for milliseconds, so the 890 is gone after loading.
  ASSERT_TRUE(data.Save(wallet));
  auto loaded = data.Load<WalletSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->lastStaminaRecoverTime, (engine::DateTime{2026, 3, 4, 7, 6, 7, 0}));
  EXPECT_EQ(loaded->lastDailyTime, (engine::DateTime{2026, 3, 4, 7, 6, 7, 0}));
}

TEST_F(SaveTest, DramaCountsSaveAtOnce) {
  DramaSaveData drama;
  EXPECT_EQ(drama.GetDialogueTriggeredCount(40), 0);
  // Nothing here calls Save. The Load below sees the counts only because each change writes the
  // record itself: two additions make 2 for group 40, and group 41 is set to 5 directly.
  drama.AddDialogueCount(40);
  drama.AddDialogueCount(40);
  drama.SetDialogueCount(41, 5);
  auto loaded = GameDataManager::Instance().Load<DramaSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetDialogueTriggeredCount(40), 2);
  EXPECT_EQ(loaded->GetDialogueTriggeredCount(41), 5);
}

}  // namespace
}  // namespace vornel
