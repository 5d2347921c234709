#pragma once

namespace vornel {

// Registers every widget class by name so screen prefabs can name them. Safe to call more
// than once.
void RegisterWidgetComponents();

}  // namespace vornel
