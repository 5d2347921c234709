#pragma once

#include <string>

namespace vornel {

// One gem stack owned by the player or inlaid in a piece of equipment.
struct GemsData {
  int id = 0;        // identity of the gem
  int cfgID = 0;     // GemsCfg id
  int num = 0;       // count; 1 when made
  std::string icon;  // sprite name copied from the table
  int rare = 0;      // copied from the table
  bool isInlay = false;
  int lv = 0;

  template <typename B>
  void Bind(B& b) {
    b("id", id);
    b("cfgID", cfgID);
    b("num", num);
    b("icon", icon);
    b("rare", rare);
    b("isInlay", isInlay);
    b("lv", lv);
  }

  bool operator==(const GemsData&) const = default;
};

}  // namespace vornel
