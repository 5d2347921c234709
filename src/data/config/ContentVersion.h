#pragma once

#include <string>

namespace vornel {

// The version of the content a run was played with: a hash over the text of every content
// table, in table order. Two builds with the same tables agree; any change to a cell differs.
// Replays keep it so a recording is never played against other numbers than its own.
class ContentVersion {
 public:
  // MD5 (hex) over each table's name and text as the current text source gives them; a
  // missing table counts as empty.
  static std::string Current();
};

}  // namespace vornel
