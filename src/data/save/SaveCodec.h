#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/save/SaveFields.h"

namespace vornel {

// The save file encoding: UTF-8 JSON text -> AES-256-ECB with PKCS#7 padding -> standard
// Base64 with '=' padding, one line. Every failure comes back as a one-line reason; nothing
// here throws on bad input.
class SaveCodec {
 public:
  static constexpr std::size_t kKeySize = 32;

  struct Result {
    std::string text;   // the output when ok
    std::string error;  // why it failed, one line; empty when ok
    bool ok() const { return error.empty(); }
  };

  // Enciphers plain text under a 32-byte key (std::invalid_argument for any other size).
  static std::string Encode(std::string_view plain, std::string_view key);
  // The same into `out`, which is reused whole (cipher and Base64 in one buffer): a writer that
  // keeps it between saves allocates nothing once it has grown.
  static void EncodeInto(std::string_view plain, std::string_view key, std::string& out);
  // Reverses Encode; a UTF-8 byte-order mark, blanks around the text and line breaks inside
  // it are ignored. Reasons:
  // empty file, bad Base64, not whole cipher blocks, bad padding (which is what a wrong key
  // gives, too).
  static Result Decode(std::string_view fileText, std::string_view key);

  static std::string Base64Encode(std::string_view bytes);
  // Strict standard Base64: length a multiple of 4, '=' only as the last one or two characters.
  static Result Base64Decode(std::string_view text);

  // Compact JSON as written into save files; invalid UTF-8 in strings becomes U+FFFD.
  static std::string DumpJson(const SaveJson& json);
  // Parses JSON text; the error names the byte offset. Text nested deeper than
  // engine::JsonLimits::kMaxDepth is refused before parsing.
  static std::optional<SaveJson> ParseJson(std::string_view text, std::string& error);
};

}  // namespace vornel
