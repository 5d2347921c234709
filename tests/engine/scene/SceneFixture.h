#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

// A fresh headless world per test: empty scenes, no routines or tweens, time at zero, and
// an App stepping 1/10 s frames.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    SceneManager::Reset();
    Tweens::Reset();
    Time::Reset();
    Screen::Reset();
    app.SetFixedFrameTime(0.1f);
  }
  ~SceneTest() override {
    SceneManager::Reset();
    Tweens::Reset();
    Time::Reset();
  }

  App app;
  // Lifecycle calls noted by Recorders; outlives the teardown in the destructor.
  std::vector<std::string> journal;
};

// Writes "<object name>.<call>" to a shared journal for every lifecycle call.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr) : m_journal(journal) {}
  void SetJournal(std::vector<std::string>* journal) { m_journal = journal; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) {
    if (m_journal != nullptr) m_journal->push_back(Name() + "." + call);
  }
  std::vector<std::string>* m_journal;
};

}  // namespace engine::testing
