#pragma once

namespace engine {

// Progress of an asynchronous scene load: Progress rises from 0 to 1 over later frames and
// IsDone turns true in the frame the new scene becomes active.
class AsyncOperation {
 public:
  float Progress() const { return m_progress; }
  bool IsDone() const { return m_done; }
  // When false the load stops at 0.9 until it is set back to true.
  bool AllowSceneActivation() const { return m_allowActivation; }
  void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
  // True when the load could not be carried out (unknown index, or the source threw); the
  // operation is then done with progress 0.
  bool Failed() const { return m_failed; }

 private:
  friend class SceneManager;
  float m_progress = 0.0f;
  bool m_done = false;
  bool m_allowActivation = true;
  bool m_failed = false;
  int m_sceneIndex = -1;
  int m_stage = 0;
};

}  // namespace engine
