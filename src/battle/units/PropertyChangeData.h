#pragma once

#include <string_view>

namespace vornel {

// One committed change of a property, the payload of its change notification. Records are
// pooled per role: an observer must not keep one beyond its call.
struct PropertyChangeData {
  std::string_view msg;  // the notification key ("1.d", "5.f", ...), a static string
  int value = 0;         // new value minus old value
};

}  // namespace vornel
