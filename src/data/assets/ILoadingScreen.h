#pragma once

namespace vornel {

// The loading screen as the LoadManager sees it; the screen itself lives with the UI.
class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;
  // Shows progress as a fraction 0..1.
  virtual void SetProgress(float fraction) = 0;
  // Fades the screen out and closes it; the LoadManager forgets it right after.
  virtual void Close() = 0;
};

}  // namespace vornel
