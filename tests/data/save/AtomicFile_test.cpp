#include "data/save/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"

namespace vornel {
namespace {

using testing::SaveTest;

// Two writers of one record (two processes on one folder, or the save tool beside the game):
// each write has its own temporary file, so whichever rename comes last leaves its whole
// content, and no writer is told it failed.
TEST_F(SaveTest, TwoRacingWritersLeaveOneWholeRecordAndAreToldTheTruth) {
  std::filesystem::create_directories(SavesFolder());
  const auto file = SavesFolder() / "Vornel.walletsavedata";
  constexpr int kWrites = 300;
  const auto content = [](char writer, int i) {
    return SaveCodec::Encode("{\"Gold\":" + std::to_string(i) + ",\"writer\":\"" + writer + "\"}",
                             SaveCipherKey());
  };
  struct Writer {
    char name;
    std::vector<std::string> failures;
  };
  Writer a{'a', {}};
  Writer b{'b', {}};
  const auto run = [&](Writer& w) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string error = AtomicFile::Write(file, content(w.name, i));
      if (!error.empty()) w.failures.push_back(error);
    }
  };
  std::thread first(run, std::ref(a));
  std::thread second(run, std::ref(b));
  first.join();
  second.join();

  EXPECT_TRUE(a.failures.empty()) << a.failures.front();
  EXPECT_TRUE(b.failures.empty()) << b.failures.front();
  // The file holds the last write of one of the two, whole.
  const std::string onDisk = ReadText(file);
  EXPECT_TRUE(onDisk == content('a', kWrites - 1) || onDisk == content('b', kWrites - 1));
  EXPECT_EQ(DiskJson(file)["Gold"], kWrites - 1);
  EXPECT_TRUE(FilesStartingWith("Vornel.walletsavedata.").empty()) << "no temp file left";
}

TEST_F(SaveTest, TempNamesAreRecognised) {
  struct Case {
    const char* name;
    bool temp;
  };
  const Case cases[] = {
      {"Vornel.walletsavedata.tmp-Ab3xYz", true}, {"Vornel.walletsavedata.tmp", true},
      {"Vornel.walletsavedata", false},           {"Vornel.walletsavedata.tmp-Ab3", false},
      {".tmp", false},                            {"Vornel.walletsavedata.corrupt-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AtomicFile::IsTempName(c.name), c.temp) << c.name;
}

TEST_F(SaveTest, ReadingAFolderSaysItIsAFolder) {
  std::string error;
  EXPECT_FALSE(AtomicFile::Read(m_data.Dir(), error).has_value());
  EXPECT_EQ(error, m_data.Dir().string() + " is a folder, not a file");
  EXPECT_FALSE(AtomicFile::Read(m_data.Dir() / "none", error).has_value());
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vornel
