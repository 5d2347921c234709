/*
 * Holds the bot profiles as a compile-time table that is searched by name and listed in table
 * order. The pointers Find hands out lead into static storage, so they stay valid for the whole
 * program and a Bot can keep a plain reference to its profile.
 */
#include "app/sim/BotProfile.h"

#include <array>

namespace vornel {

namespace {

// name, fights, reaction, sd, latency, sd, timing sd, lapses, tap interval, reading, 2nd chance
constexpr std::array<BotProfile, 5> kProfiles{{
    {"idle", false, 0, 0, 0, 0, 0, 0, 0, 600, false},
    {"novice", true, 300, 60, 110, 25, 80, 250, 350, 1200, true},
    {"average", true, 250, 40, 90, 20, 50, 100, 250, 900, true},
    {"expert", true, 210, 25, 70, 12, 25, 20, 180, 600, true},
    {"perfect", true, 0, 0, 0, 0, 0, 0, 100, 0, true},
}};

}  // namespace

// Names must match exactly, case included: "expert" is found, "Expert" gives nullptr.
const BotProfile* BotProfile::Find(std::string_view name) {
  for (const BotProfile& profile : kProfiles) {
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

std::vector<std::string> BotProfile::Names() {
  std::vector<std::string> names;
  for (const BotProfile& profile : kProfiles) names.emplace_back(profile.name);
  return names;
}

std::string BotProfile::NameList() {
  std::string list;
  for (const BotProfile& profile : kProfiles) {
    if (!list.empty()) list += ", ";
    list += profile.name;
  }
  return list;
}

}  // namespace vornel
