/*
 * Computes a hex MD5 over text re-encoded as GB2312. MD5Encrypt passes the output of ToGb2312 to
 * Md5Hex. The conversion walks the text one character at a time and replaces what it cannot
 * convert, so bad input alters the digest instead of raising an error, while a missing converter
 * or a failed digest throws.
 */
#include "data/save/Md5Utils.h"

#include <iconv.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace vornel {

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t SequenceLength(std::string_view text) {
  // Needs non-empty text. The lead byte's high bits give the length: 0xE4 starts with 1110, so 3;
  // a lone 0x80 matches no pattern and gives 0.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t len = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0)
    len = 2;
  else if ((lead & 0xF0) == 0xE0)
    len = 3;
  else if ((lead & 0xF8) == 0xF0)
    len = 4;
  if (len == 0 || len > text.size()) return 0;
  for (std::size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  return len;
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

}  // namespace

std::string Md5Utils::ToGb2312(std::string_view utf8) {
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  // iconv_open reports failure as -1, not null, so this test has to come before the guard takes
  // the handle.
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv has no GB2312 converter");
  std::unique_ptr<void, IconvCloser> guard(cd);
  std::string out;
  std::size_t at = 0;
  // One character at a time, so an unconvertible one becomes '?' like the runtime's encoder.
  while (at < utf8.size()) {
    const std::size_t len = SequenceLength(utf8.substr(at));
    if (len == 0) {
      // Skips a single byte, so a cut-off sequence E4 BD at the end yields two '?'.
      out += '?';
      ++at;
      continue;
    }
    std::array<char, 8> buf{};
    char* in = const_cast<char*>(utf8.data() + at);
    std::size_t inLeft = len;
    char* outPtr = buf.data();
    std::size_t outLeft = buf.size();
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      // Puts the converter back in its initial state before the next character.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buf.data(), buf.size() - outLeft);
    }
    at += len;
  }
  return out;
}

std::string Md5Utils::Md5Hex(std::string_view bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1)
    throw std::runtime_error("MD5 digest failed");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string Md5Utils::MD5Encrypt(std::string_view text) {
  return Md5Hex(ToGb2312(text));
}

}  // namespace vornel
