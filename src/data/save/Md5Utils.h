#pragma once

#include <string>
#include <string_view>

namespace vornel {

class Md5Utils {
 public:
  // MD5 of the UTF-8 text re-encoded as GB2312, as 32 lower-case hex digits. Characters that
  // GB2312 cannot hold, and bytes that are not UTF-8, count as '?'.
  static std::string MD5Encrypt(std::string_view text);

  // The GB2312 bytes used by MD5Encrypt.
  static std::string ToGb2312(std::string_view utf8);
  // MD5 of raw bytes, lower-case hex.
  static std::string Md5Hex(std::string_view bytes);
};

}  // namespace vornel
