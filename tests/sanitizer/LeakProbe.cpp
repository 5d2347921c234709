// Leaks on purpose: the sanitizer build's leak check must still name a leak of our own code
// (the display libraries' leaks are suppressed, ours never are).
#include <cstdio>

namespace {
int* g_kept = nullptr;
}

int main() {
  g_kept = new int[7];
  g_kept = nullptr;  // the only pointer is gone: a direct leak of 28 bytes
  std::puts("leak probe: 28 bytes leaked");
  return 0;
}
