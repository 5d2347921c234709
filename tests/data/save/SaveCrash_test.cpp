// A saving process killed at random moments never leaves a torn or missing save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "SaveTestSupport.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/WalletSaveData.h"

namespace vornel {
namespace {

using testing::SaveTest;

// Builds a wallet whose content follows from one number: Wallet(2) has Gold 2 and ShopRecords 2 to
// 2. The old and new versions therefore differ in two places, and a mix of both equals neither.
WalletSaveData Wallet(int gold) {
  WalletSaveData wallet;
  wallet.DataId = SaveData::kFormatId;  // as every save sets it
  wallet.Gold = gold;
  wallet.ShopRecords[gold] = gold;
  return wallet;
}

// Spreads the number over a scalar and a list, so Chapter(1) has HardPass 1, 2 and Chapter(2) has
// 2, 3.
ChapterSaveData Chapter(int passed) {
  ChapterSaveData chapter;
  chapter.DataId = SaveData::kFormatId;
  chapter.LastPassChapterId = passed;
  chapter.HardPass = {passed, passed + 1};
  return chapter;
}

// Saves the old and the new records of both files by turns until it is killed.
[[noreturn]] void SaveForever() {
  GameDataManager& data = GameDataManager::Instance();
  WalletSaveData oldWallet = Wallet(1), newWallet = Wallet(2);
  ChapterSaveData oldChapter = Chapter(1), newChapter = Chapter(2);
  for (;;) {
    // The new versions go first because the parent has already put the old ones on disk. A later
    // child starts from whatever the killed one before it left.
    data.Save(newWallet);
    data.Save(newChapter);
    data.Save(oldWallet);
    data.Save(oldChapter);
  }
}

TEST_F(SaveTest, AWriterKilledAtRandomMomentsLeavesEveryFileWholeOldOrNew) {
  GameDataManager& data = GameDataManager::Instance();
  WalletSaveData oldWallet = Wallet(1), newWallet = Wallet(2);
  ChapterSaveData oldChapter = Chapter(1), newChapter = Chapter(2);
  ASSERT_TRUE(data.Save(oldWallet));
  ASSERT_TRUE(data.Save(oldChapter));
  // The files are compared as whole JSON trees, so one wrong member is enough to fail.
  const SaveJson wallets[] = {SaveValue<WalletSaveData>::ToJson(oldWallet),
                              SaveValue<WalletSaveData>::ToJson(newWallet)};
  const SaveJson chapters[] = {SaveValue<ChapterSaveData>::ToJson(oldChapter),
                               SaveValue<ChapterSaveData>::ToJson(newChapter)};
  const auto walletFile = SavesFolder() / "Vornel.walletsavedata";
  const auto chapterFile = SavesFolder() / "Vornel.chaptersavedata";

  // The fixed seed repeats the same delays on each run, though scheduling still decides where a
  // kill lands.
  std::mt19937 random(20260304);
  std::uniform_int_distribution<int> delayUs(0, 3000);  // a few saves' worth
  constexpr int kKills = 240;
  int seenNew = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    // SaveForever does not return, so the child never runs the parent's checks below.
    if (child == 0) SaveForever();
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    // SIGKILL cannot be caught, so the child gets no chance to finish a write or clean up.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping the child ensures that it is gone before the files are read, and leaves no zombie
    // behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer must have been killed, not have stopped";

    for (const auto& [file, versions] :
         {std::pair{walletFile, wallets}, std::pair{chapterFile, chapters}}) {
      ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "kill " << kill;
      const SaveJson onDisk = DiskJson(file);
      ASSERT_TRUE(onDisk == versions[0] || onDisk == versions[1])
          << "kill " << kill << ": " << file << " holds " << onDisk.dump();
      // The comparison adds 0 or 1. The total is only reported, since timing alone decides how
      // often a new version is found.
      seenNew += onDisk == versions[1];
    }
  }
  RecordProperty("files_found_new", seenNew);

  // What the killed writers left half-done goes at the next start; the saves stay.
  data.RemoveLeftoverTemps();
  EXPECT_EQ(FilesStartingWith("Vornel."),
            (std::vector<std::string>{"Vornel.chaptersavedata", "Vornel.walletsavedata"}));
  auto loaded = data.Load<WalletSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Gold == 1 || loaded->Gold == 2);
}

}  // namespace
}  // namespace vornel
