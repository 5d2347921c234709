#include "data/save/Md5Utils.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

struct Md5Case {
  std::string text;  // UTF-8
  std::string md5;   // of the GB2312 bytes
};

TEST(Md5UtilsTest, HashesTheGb2312BytesInLowerCaseHex) {
  const std::vector<Md5Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"中文", "bcce109775e8e1972e9f5fcda3e12895"},     // D6 D0 CE C4
      {"你好abc", "ee5268688dad12562c11d94e469399f3"},  // C4 E3 BA C3 61 62 63
      {"a\xF0\x9F\x98\x80"
       "b",
       "0166d849f21a9d699d896ea2a79a375f"},  // emoji -> "a?b"
      {"a\xFF"
       "b",
       "0166d849f21a9d699d896ea2a79a375f"},  // stray byte -> "a?b"
  };
  for (const Md5Case& c : cases) EXPECT_EQ(Md5Utils::MD5Encrypt(c.text), c.md5) << c.text;
}

TEST(Md5UtilsTest, ConvertsToGb2312) {
  EXPECT_EQ(Md5Utils::ToGb2312("中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(Md5Utils::ToGb2312("x\xE4\xB8"), "x??");  // cut-off sequence
}

}  // namespace
}  // namespace vornel
