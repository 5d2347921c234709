/*
 * Checks the bundle format by writing entries to bytes and reading them back, then by damaging
 * those bytes in several ways. Every rejection must be a BundleFormatError that starts with the
 * file name the caller passed in.
 */
#include "data/assets/BundleFile.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

std::vector<BundleEntry> Sample() {
  // The length 7 is needed: "RIFF" and three more bytes, the first of them zero, where a plain C
  // string would end after 4. Together with the empty entry this shows that content is stored by
  // length.
  return {{"BuffCfg", "Config/BuffCfg", "txt", "Id|Name\n1|Fire\n"},
          {"Hit", "Audio/Hit", "wav", std::string("RIFF\0\x01\xff", 7)},
          {"Empty", "Misc/Empty", "bin", ""}};
}

TEST(BundleFile, RoundTripKeepsEveryEntryInOrder) {
  auto entries = Sample();
  EXPECT_EQ(BundleFile::Read(BundleFile::Write(entries), "x.ab"), entries);
  EXPECT_TRUE(BundleFile::Read(BundleFile::Write({}), "empty.ab").empty());
}

TEST(BundleFile, CorruptFilesAreRejectedWithTheFileName) {
  const std::string good = BundleFile::Write(Sample());
  struct Case {
    std::string name;
    std::string bytes;
    std::string fragment;
  };
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string badVersion = good;
  // The version follows the four bytes of the magic.
  badVersion[4] = 9;
  std::string flipped = good;
  // Flips a single bit in the middle. Which check notices depends on what lies there, so the case
  // expects only the file name.
  flipped[good.size() / 2] ^= 0x20;
  const Case cases[] = {
      {"wrong magic", badMagic, "wrong magic"},
      {"empty", "", "truncated at byte 0"},
      {"version", badVersion, "unsupported bundle version 9"},
      {"cut in an entry", good.substr(0, good.size() / 2), "truncated"},
      {"no checksum", good.substr(0, good.size() - 2), "truncated"},
      {"flipped byte", flipped, "x.ab: "},
      {"trailing bytes", good + "zz", "unexpected bytes after the checksum"},
  };
  for (const auto& c : cases) {
    try {
      BundleFile::Read(c.bytes, "x.ab");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const BundleFormatError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("x.ab: ", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.fragment), std::string::npos) << c.name << ": " << what;
    }
  }
}

TEST(BundleFile, MissingFileNamesThePath) {
  try {
    BundleFile::ReadFile("/nonexistent/dir/assets.resources.a.ab");
    FAIL();
  } catch (const BundleFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/assets.resources.a.ab"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace vornel
