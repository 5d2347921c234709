/*
 * Turns save text into an enciphered, Base64 one-line form and back, and converts between that
 * text and JSON trees. Writing runs DumpJson, then Encode or EncodeInto; reading runs Decode, then
 * ParseJson. The functions share no state between calls, so the result depends only on the
 * arguments. Bad input is reported as text in the result, while a wrong key size, or a cipher
 * failure while enciphering, throws.
 */
#include "data/save/SaveCodec.h"

#include <openssl/evp.h>

#include "engine/assets/JsonLimits.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace vornel {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES works on 16-byte blocks, and PKCS#7 adds 1 to 16 bytes, so this is also the most that
// padding can add.
constexpr std::size_t kBlock = 16;

// '=' is left out because Base64Decode handles padding by position.
bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

bool IsTrailingBlank(char c) {
  return c == '\n' || c == '\r' || c == ' ' || c == '\t';
}

// Keeps error messages readable on one line: 'A' is shown quoted, while a raw 0xEF becomes "byte
// 0xef". The unsigned cast matters because a negative char would give a bad index into the digits.
std::string Printable(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
  static const char* hex = "0123456789abcdef";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

// OpenSSL takes the key as a bare pointer and reads 32 bytes for AES-256, so a shorter key would
// be read past its end.
void RequireKey(std::string_view key) {
  if (key.size() != SaveCodec::kKeySize)
    throw std::invalid_argument("save cipher key must be 32 bytes");
}

}  // namespace

std::string SaveCodec::Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes becomes 4 characters: 5 bytes give 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

SaveCodec::Result SaveCodec::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return {{}, "bad Base64: length " + std::to_string(text.size()) + " is not a multiple of 4"};
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      // Only the last two positions may hold '='. In "A===" the one at offset 1 fails here since 1
      // + 2 < 4; in "AB=C" the '=' passes and the 'C' after it is refused by the next branch.
      if (i + 2 < text.size())
        return {{}, "bad Base64: '=' before the end at offset " + std::to_string(i)};
      ++padding;
    } else if (padding > 0 || !IsBase64Char(c)) {
      return {{},
              "bad Base64: " + Printable(c) + " at offset " + std::to_string(i) +
                  " is not allowed there"};
    }
  }
  // Sized for full groups, padding included: "QUI=" takes 3 bytes here and is cut to 2 at the end.
  std::string out(text.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return {{}, "bad Base64: rejected by the decoder"};
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<std::size_t>(written) - padding);
  return {std::move(out), {}};
}

std::string SaveCodec::Encode(std::string_view plain, std::string_view key) {
  std::string out;
  EncodeInto(plain, key, out);
  return out;
}

// `plain` and `key` must not view `out`, since the resize may move or overwrite its contents
// before they are read.
void SaveCodec::EncodeInto(std::string_view plain, std::string_view key, std::string& out) {
  RequireKey(key);
  // The cipher goes to the back of the buffer and its Base64 to the front, which ends where
  // the cipher starts: one buffer, no copy.
  const std::size_t room = plain.size() + kBlock;
  // For 20 bytes of text, room is 36 and front is 4 * (38 / 3) = 48. The 32 cipher bytes start at
  // offset 48, and their 44 Base64 characters fit before them.
  const std::size_t front = 4 * ((room + 2) / 3);
  out.resize(front + room);
  auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + front;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1)
    throw std::runtime_error("AES encryption failed to start");
  int total = len;
  // Writes the last, padded block. Text that already fills whole blocks gets a further block of
  // padding, which is why room adds a full block.
  if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &len) != 1)
    throw std::runtime_error("AES encryption failed");
  total += len;
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), cipher, total);
  // Cuts off the cipher bytes left behind the Base64 text.
  out.resize(static_cast<std::size_t>(written));
}

SaveCodec::Result SaveCodec::Decode(std::string_view fileText, std::string_view key) {
  RequireKey(key);
  // What an editor or a shell may add must not cost the player an intact record: a byte-order
  // mark, blanks around the text, line breaks inside it (Base64 wrapped at 64 or 76).
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark is looked for before blanks are trimmed, so it counts only as the very first bytes.
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  while (!fileText.empty() && IsTrailingBlank(fileText.back())) fileText.remove_suffix(1);
  while (!fileText.empty() && IsTrailingBlank(fileText.front())) fileText.remove_prefix(1);
  if (fileText.empty()) return {{}, "file is empty"};
  // Declared at function scope because fileText becomes a view of it and is read after the block
  // ends.
  std::string unwrapped;
  // Only line breaks are dropped inside the text; a space or tab there still fails in
  // Base64Decode. Offsets in its errors count from the trimmed, unwrapped text.
  if (fileText.find_first_of("\r\n") != std::string_view::npos) {
    unwrapped.reserve(fileText.size());
    for (char c : fileText)
      if (c != '\r' && c != '\n') unwrapped += c;
    fileText = unwrapped;
  }
  Result bytes = Base64Decode(fileText);
  if (!bytes.ok()) return bytes;
  const std::string& cipher = bytes.text;
  if (cipher.empty() || cipher.size() % kBlock != 0)
    return {{},
            "cipher text of " + std::to_string(cipher.size()) +
                " bytes is not a whole number of 16-byte blocks"};
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The spare block is there because EVP_DecryptUpdate may need up to one block more than its
  // input.
  std::string plain(cipher.size() + kBlock, '\0');
  int len = 0;
  int total = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &len, reinterpret_cast<const unsigned char*>(cipher.data()),
                        static_cast<int>(cipher.size())) != 1)
    return {{}, "cannot decipher"};
  // The update holds back the last block until its padding can be checked: 32 cipher bytes holding
  // 20 of text give 16 here and 4 from the final call.
  total = len;
  if (EVP_DecryptFinal_ex(ctx.get(), out + total, &len) != 1)
    return {{}, "bad padding after deciphering (wrong key or damaged file)"};
  total += len;
  plain.resize(static_cast<std::size_t>(total));
  return {std::move(plain), {}};
}

std::string SaveCodec::DumpJson(const SaveJson& json) {
  // The replace handler matters because the library's default throws on invalid UTF-8.
  return json.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

// `error` is written only on failure, so test the returned optional. Any JSON value is accepted at
// the top level, including null or a number; callers that need an object must check.
std::optional<SaveJson> SaveCodec::ParseJson(std::string_view text, std::string& error) {
  if (const auto tooDeep = engine::JsonLimits::CheckDepth(text)) {
    error = "bad JSON: " + *tooDeep;
    return std::nullopt;
  }
  try {
    return SaveJson::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {  // syntax, and numbers too large to hold
    error = std::string("bad JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace vornel
