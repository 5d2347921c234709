#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens a web page in the player's browser (the store page, the maker's social page). In a
// window it asks the system; headless there is no browser and nothing opens. Addresses come
// from build settings, never from outside input.
class WebLink {
 public:
  // False (logged) when the address is empty or nothing could open it.
  static bool Open(const std::string& url);
  // Replaces how pages open (tests); empty restores the system's way.
  static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace engine
