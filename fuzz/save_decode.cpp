// Save decoding under fuzzing: Base64 -> AES -> JSON -> every record type.
// The first input byte picks the stage the rest enters at, so the fuzzer is not stuck behind
// the cipher: 0 = the file text, 1 = deciphered JSON text, 2 = plain text that is enciphered
// first (reaches the decipher path with valid padding).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/save/SaveCodec.h"
#include "data/save/SaveFileTool.h"
#include "data/save/SaveKey.h"

namespace {

void IntoEveryRecord(std::string_view jsonText) {
  std::string error;
  const auto json = vornel::SaveCodec::ParseJson(jsonText, error);
  if (!json) return;
  for (const std::string& type : vornel::SaveFileTool::RecordTypeNames()) {
    std::vector<std::string> unknown;
    const auto record = vornel::SaveFileTool::NormalizeRecord(type, *json, error, &unknown);
    // A record that read cleanly must write and read back to itself.
    if (record) {
      const auto again = vornel::SaveFileTool::NormalizeRecord(type, *record, error);
      if (!again || *again != *record) __builtin_trap();
    }
    // The game's tolerant read takes any object, and what it makes of it reads back strictly.
    std::optional<vornel::SaveJson> mended;
    {
      vornel::SaveRepairs repairs;
      mended = vornel::SaveFileTool::NormalizeRecord(type, *json, error);
    }
    if (json->is_object() && !mended) __builtin_trap();
    if (mended) {
      const auto again = vornel::SaveFileTool::NormalizeRecord(type, *mended, error);
      if (!again || *again != *mended) __builtin_trap();
    }
  }
}

void FromFileText(std::string_view text) {
  const auto plain = vornel::SaveCodec::Decode(text, vornel::SaveCipherKey());
  if (plain.ok()) IntoEveryRecord(plain.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      FromFileText(rest);
      break;
    case 1:
      IntoEveryRecord(rest);
      break;
    default:
      FromFileText(vornel::SaveCodec::Encode(rest, vornel::SaveCipherKey()));
      break;
  }
  return 0;
}
