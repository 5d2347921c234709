/*
 * Tests the codec that turns JSON text into file text and back: AES-256 with PKCS#7 padding, then
 * Base64. Known answers fix the format, round trips cover the lengths around block boundaries, and
 * bad inputs must give a one-line reason in the result instead of an exception. Decoding forgives
 * what an editor adds around the text or at line ends, but nothing inside a line. JSON parsing is
 * a separate step with its own depth limit.
 */
#include "data/save/SaveCodec.h"

#include <gtest/gtest.h>

#include "data/save/SaveKey.h"

namespace vornel {
namespace {

// Builds the string byte by byte, so zero bytes are kept. A plain string literal converted to
// std::string would end at the first one.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string out;
  for (unsigned v : values) out += static_cast<char>(v);
  return out;
}

TEST(SaveCodecTest, MatchesTheAes256KnownAnswer) {
  // FIPS-197 C.3: AES-256 of 00112233..ff under key 00 01 .. 1f.
  std::string key;
  // The key holds raw bytes from 0 to 31, including a zero byte, so Encode must go by the key's
  // length and not treat it as printable text.
  for (int i = 0; i < 32; ++i) key += static_cast<char>(i);
  const std::string plain = Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa,
                                   0xbb, 0xcc, 0xdd, 0xee, 0xff});
  const SaveCodec::Result cipher = SaveCodec::Base64Decode(SaveCodec::Encode(plain, key));
  ASSERT_TRUE(cipher.ok()) << cipher.error;
  // A whole block of plain text gets a whole block of PKCS#7 padding after it.
  ASSERT_EQ(cipher.text.size(), 32u);
  // The cipher text begins directly with the expected block, so nothing such as a header is stored
  // in front of it.
  EXPECT_EQ(cipher.text.substr(0, 16), Bytes({0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea,
                                              0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89}));
}

TEST(SaveCodecTest, RoundTripsTextOfEveryPaddingLength) {
  // Lengths 0 to 33 reach every remainder of 16 at least twice. At 0, 16 and 32 a full block of
  // padding is added, and the step to either side of 16 and 32 is covered too.
  for (std::size_t length = 0; length <= 33; ++length) {
    const std::string plain(length, 'q');
    const SaveCodec::Result back =
        SaveCodec::Decode(SaveCodec::Encode(plain, SaveCipherKey()), SaveCipherKey());
    ASSERT_TRUE(back.ok()) << length << ": " << back.error;
    EXPECT_EQ(back.text, plain);
  }
}

TEST(SaveCodecTest, AReusedBufferHoldsExactlyTheLatestTextEnciphered) {
  std::string buffer;
  // Longer, shorter, empty and longer again: nothing of an earlier text is left behind.
  for (const std::size_t length : {300u, 17u, 0u, 4000u, 31u}) {
    // The letter depends on the length: 300 gives 'o', 17 gives 'r' and 0 would give 'a'.
    // Leftovers of an earlier text would therefore not match the new one.
    const std::string plain(length, static_cast<char>('a' + length % 26));
    SaveCodec::EncodeInto(plain, SaveCipherKey(), buffer);
    EXPECT_EQ(buffer, SaveCodec::Encode(plain, SaveCipherKey())) << length;
    const SaveCodec::Result back = SaveCodec::Decode(buffer, SaveCipherKey());
    ASSERT_TRUE(back.ok()) << length << ": " << back.error;
    EXPECT_EQ(back.text, plain);
  }
}

TEST(SaveCodecTest, Base64IsStandardWithPadding) {
  // One, two and three bytes give two, one and no '=' signs. The last pair produces both '+' and
  // '/', the two characters in which the URL variant of Base64 differs.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {Bytes({0xfb, 0xff}), "+/8="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(SaveCodec::Base64Encode(bytes), text);
    const SaveCodec::Result back = SaveCodec::Base64Decode(text);
    ASSERT_TRUE(back.ok()) << text << ": " << back.error;
    EXPECT_EQ(back.text, bytes);
  }
}

struct BadInput {
  std::string text;
  const char* reason;
};

TEST(SaveCodecTest, RejectsBadInputWithAOneLineReason) {
  const std::string key = SaveCipherKey();
  // 40 bytes of text make three whole cipher blocks, so the Base64 has no '=' to disturb.
  const std::string good = SaveCodec::Encode(std::string(40, 'z'), key);
  // The cases follow the order of the decoding steps, and each gets past the steps before it.
  // "TWFu" is valid Base64 for three bytes, so it fails only at the block size. Offsets in the
  // reasons count from zero.
  const std::vector<BadInput> cases = {
      {"", "file is empty"},
      {"TWF", "bad Base64: length 3 is not a multiple of 4"},
      {"T===", "bad Base64: '=' before the end at offset 1"},
      {"TW=u", "bad Base64: 'u' at offset 3 is not allowed there"},
      {"TQ=A", "bad Base64: 'A' at offset 3 is not allowed there"},
      {"TW u", "bad Base64: ' ' at offset 2 is not allowed there"},
      {"TW\x01u", "bad Base64: byte 0x01 at offset 2 is not allowed there"},
      {"TWFu", "cipher text of 3 bytes is not a whole number of 16-byte blocks"},
      {SaveCodec::Encode("{\"a\":1}", "22222222222222222222222222222222"),
       "bad padding after deciphering (wrong key or damaged file)"},
      // The last block altered: its padding no longer checks out.
      {good.substr(0, good.size() - 4) + "AAAA", "bad padding"},
  };
  for (const BadInput& c : cases) {
    const SaveCodec::Result result = SaveCodec::Decode(c.text, key);
    EXPECT_FALSE(result.ok()) << c.text;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.text << ": " << result.error;
    // The reason is put into a log line by the save code, so it must not contain a line break.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(SaveCodecTest, WhatAnEditorAddsIsIgnored) {
  const std::string key = SaveCipherKey();
  const std::string plain = R"({"Gold":12,"Stamina":30,"Diamond":4,"ShopRecords":{"keys":[1,2,3]}})";
  const std::string file = SaveCodec::Encode(plain, key);
  ASSERT_GT(file.size(), 76u);
  const auto wrapped = [&](std::size_t width, const std::string& lineEnd) {
    std::string out;
    // The last piece may be shorter than the width, and it gets a line end as well.
    for (std::size_t at = 0; at < file.size(); at += width) out += file.substr(at, width) + lineEnd;
    return out;
  };
  const std::string variants[] = {
      file + "\n",          file + "\r\n",           file + " \n\n", file + "\t",
      "\xEF\xBB\xBF" + file, "\xEF\xBB\xBF" + file + "\r\n", " " + file,
      wrapped(64, "\n"),    wrapped(76, "\r\n"),     "\xEF\xBB\xBF" + wrapped(76, "\n"),
  };
  for (const std::string& text : variants) {
    const SaveCodec::Result result = SaveCodec::Decode(text, key);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.text, plain);
  }
  // A blank inside the text is still damage, and so is a mark that is not at the start.
  EXPECT_FALSE(SaveCodec::Decode(file.substr(0, 8) + " " + file.substr(8), key).ok());
  EXPECT_FALSE(SaveCodec::Decode(file.substr(0, 8) + "\xEF\xBB\xBF" + file.substr(8), key).ok());
  // Once the mark and the line breaks are taken away nothing is left, so the reason is the same as
  // for a file of zero bytes.
  EXPECT_EQ(SaveCodec::Decode("\n", key).error, "file is empty");
  EXPECT_EQ(SaveCodec::Decode("\xEF\xBB\xBF\r\n", key).error, "file is empty");
}

TEST(SaveCodecTest, JsonNestedTooDeeplyIsRefusedBeforeParsing) {
  std::string error;
  // The brackets are balanced, so depth is the only ground for refusal. The limit is passed at the
  // 257th bracket, which is byte 256 counted from zero.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(SaveCodec::ParseJson(deep, error).has_value());
  EXPECT_NE(error.find("nested deeper than 256 levels (at byte 256)"), std::string::npos) << error;

  // Up to the limit is fine, and brackets inside strings do not count.
  const std::string atLimit = std::string(256, '[') + std::string(256, ']');
  EXPECT_TRUE(SaveCodec::ParseJson(atLimit, error).has_value()) << error;
  // If brackets in strings counted, these 1000 would go past the limit. The escaped quote after
  // them does not end the string, so the brace that follows is text as well.
  const std::string inString = "{\"a\":\"" + std::string(1000, '[') + "\\\"{\"}";
  EXPECT_TRUE(SaveCodec::ParseJson(inString, error).has_value()) << error;
}

TEST(SaveCodecTest, KeyIsThirtyTwoDecimalDigits) {
  const std::string& key = SaveCipherKey();
  ASSERT_EQ(key.size(), 32u);
  EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
  // A key of the wrong length is a caller's mistake and throws, whereas damaged file text is
  // reported through the result.
  EXPECT_THROW(SaveCodec::Encode("x", "short"), std::invalid_argument);
}

TEST(SaveCodecTest, JsonIsCompactAndParseErrorsSayWhere) {
  // The members come back in the order written, b before a, and the accented letter is kept as
  // UTF-8 and not turned into an escape.
  EXPECT_EQ(SaveCodec::DumpJson(SaveJson::parse(R"({ "b" : [1, 2], "a" : "é" })")),
            "{\"b\":[1,2],\"a\":\"é\"}");
  std::string error;
  EXPECT_FALSE(SaveCodec::ParseJson("{\"a\":", error).has_value());
  EXPECT_NE(error.find("bad JSON"), std::string::npos);
  EXPECT_NE(error.find("column"), std::string::npos) << error;

  // A number too large for any member is damage too, not a crash (found by the fuzzer).
  error.clear();
  // The error text was emptied first, because the failure above also says "bad JSON" and would let
  // this check pass. 1e400 is beyond the range of a double, which ends near 1.8e308.
  EXPECT_FALSE(SaveCodec::ParseJson(R"({"Gold":1e400})", error).has_value());
  EXPECT_NE(error.find("bad JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace vornel
