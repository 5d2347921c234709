#pragma once

#include <string>
#include <string_view>

namespace marrowKite::battle {

// The base of the battle's action objects. An action is submitted through four notification
// phases (validate, prepare, effect, late) so that systems and buffs can veto, change or
// react to it; a validate observer that clears `verified` stops it before any other phase.
struct Action {
  virtual ~Action() = default;
  // Resets every field to its default before the action is handed out again.
  virtual void Reset() = 0;
  // The four notification keys of the action's class.
  virtual std::string_view ValidateKey() const = 0;
  virtual std::string_view PreKey() const = 0;
  virtual std::string_view EffKey() const = 0;
  virtual std::string_view LafKey() const = 0;

  bool verified = true;
};

// The notification keys of an action class, built once from its simple name: validate is the
// name itself ("AttackAction"), then "<name>.pre", "<name>.eff" and "<name>.laf".
template <typename T>
struct ActionHelper {
  static std::string_view Validate() { return T::ClassName; }
  static std::string_view Pre() { return Key(".pre"); }
  static std::string_view Eff() { return Key(".eff"); }
  static std::string_view Laf() { return Key(".laf"); }

 private:
  static std::string_view Key(std::string_view suffix) {
    // Three keys per class, built on first use and kept for the process.
    static const std::string pre = std::string(T::ClassName) + ".pre";
    static const std::string eff = std::string(T::ClassName) + ".eff";
    static const std::string laf = std::string(T::ClassName) + ".laf";
    if (suffix == ".pre") return pre;
    if (suffix == ".eff") return eff;
    return laf;
  }
};

// Fills the virtual key accessors of an action class from ActionHelper.
template <typename T>
struct ActionOf : Action {
  std::string_view ValidateKey() const override { return ActionHelper<T>::Validate(); }
  std::string_view PreKey() const override { return ActionHelper<T>::Pre(); }
  std::string_view EffKey() const override { return ActionHelper<T>::Eff(); }
  std::string_view LafKey() const override { return ActionHelper<T>::Laf(); }
};

}  // namespace marrowKite::battle
