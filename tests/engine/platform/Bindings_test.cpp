// Key codes and their names, and the player's bindings kept as preferences.
#include "engine/platform/Bindings.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/platform/KeyCodes.h"
#include "engine/services/Prefs.h"
#include "engine/services/TempDataDir.h"

namespace engine {
namespace {

// Goes both ways, because a name shown to the player must lead back to the same code. Letters have
// lower-case codes but upper-case names, and F5 is F1 + 4.
TEST(KeyCodes, NamesReadBackAsTheirCodes) {
  const struct {
    std::int32_t code;
    const char* name;
  } cases[] = {{'j', "J"},
               {'7', "7"},
               {',', ","},
               {KeyCodes::Return, "Enter"},
               {KeyCodes::Escape, "Esc"},
               {KeyCodes::Space, "Space"},
               {KeyCodes::Up, "Up"},
               {KeyCodes::F1 + 4, "F5"},
               {KeyCodes::F11, "F11"}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodes::Name(c.code), c.name);
    EXPECT_EQ(KeyCodes::FromName(c.name), c.code) << c.name;
  }
  // Reading is more lenient than writing: case doesn't matter, and Return is understood although
  // the name given out is Enter.
  EXPECT_EQ(KeyCodes::FromName("return"), KeyCodes::Return);
  EXPECT_EQ(KeyCodes::FromName("j"), 'j');
  // A special code without a name of its own still gets a text that can be shown, made from its
  // number.
  EXPECT_EQ(KeyCodes::Name(KeyCodes::kSpecial | 200),
            "Key " + std::to_string(KeyCodes::kSpecial | 200));
  // 0 stands for no key, so its name is empty, and the empty name in turn reads back as nothing.
  EXPECT_EQ(KeyCodes::Name(0), "");
  for (const char* unknown : {"F13", "F0", "Jump", ""}) EXPECT_FALSE(KeyCodes::FromName(unknown));
  // An event made from a Key also carries the code, and one made from a code also carries the Key.
  EXPECT_EQ(InputEvent::KeyPress(Key::Left).keyCode, KeyCodes::Left);
  EXPECT_EQ(InputEvent::KeyCodePress(KeyCodes::Escape).key, Key::Escape);
}

TEST(KeyCodes, EveryPadButtonHasANameThatReadsBack) {
  // Starts at 1 to leave out the value 0; kPadButtonCount is one past the last button.
  for (int i = 1; i < kPadButtonCount; ++i) {
    const auto button = static_cast<PadButton>(i);
    const std::string_view name = KeyCodes::PadName(button);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(KeyCodes::PadFromName(name), button) << name;
  }
  EXPECT_EQ(KeyCodes::PadFromName("leftshoulder"), PadButton::LeftShoulder);
  EXPECT_EQ(KeyCodes::PadFromName("DPadUp"), PadButton::DPadUp);
  // None marks an empty slot and is no button, so it can't be read from a name.
  EXPECT_FALSE(KeyCodes::PadFromName("None"));
  EXPECT_FALSE(KeyCodes::PadFromName("Z"));
}

// Bindings are static, so they are cleared on both sides of a test. The data member is built
// before the constructor's body and destroyed after the destructor's, so the temporary directory
// exists during both resets.
class BindingsTest : public ::testing::Test {
 protected:
  BindingsTest() { Bindings::Reset(); }
  ~BindingsTest() override { Bindings::Reset(); }
  static void DefineFight() {
    // Each action has two key slots and two pad slots; 0 and PadButton::None mean an empty one.
    Bindings::Define("Attack", {'j', 'z'}, {PadButton::X, PadButton::None});
    Bindings::Define("Block", {'k', 0}, {PadButton::Y, PadButton::LeftShoulder});
  }
  testing::TempDataDir data;
};

TEST_F(BindingsTest, AKeyOrButtonMovesToItsNewSlotAndBothActionsAreKept) {
  DefineFight();
  // Attack still has Z, so it may lose J: its first slot becomes 0 and Z doesn't move up.
  ASSERT_TRUE(Bindings::SetKey("Block", 1, 'j'));
  ASSERT_TRUE(Bindings::SetPad("Attack", 1, PadButton::Y));
  EXPECT_EQ(Bindings::Find("Attack")->keys, (Bindings::Keys{0, 'z'}));
  EXPECT_EQ(Bindings::Find("Block")->keys, (Bindings::Keys{'k', 'j'}));
  EXPECT_EQ(Bindings::Find("Block")->pads[0], PadButton::None);
  EXPECT_TRUE(Bindings::IsDown("Block", InputEvent::KeyCodePress('j')));
  EXPECT_FALSE(Bindings::IsDown("Attack", InputEvent::KeyCodePress('j')));
  EXPECT_TRUE(Bindings::IsDown("Attack", InputEvent::PadPress(PadButton::Y)));
  EXPECT_TRUE(Bindings::IsUp("Attack", InputEvent::PadPress(PadButton::Y, false)));

  // Read back after a restart: the stored slots win over the defaults.
  ASSERT_TRUE(Prefs::Save());
  // Drops the values in memory, so what DefineFight finds next was read from the saved file.
  // Without the Save above the changes would be lost.
  Prefs::Reset();
  Bindings::Reset();
  DefineFight();
  EXPECT_EQ(Bindings::Find("Attack")->keys, (Bindings::Keys{0, 'z'}));
  EXPECT_EQ(Bindings::Find("Attack")->pads, (Bindings::Pads{PadButton::X, PadButton::Y}));
  EXPECT_EQ(Bindings::Find("Block")->keys, (Bindings::Keys{'k', 'j'}));

  Bindings::RestoreDefaults();
  EXPECT_EQ(Bindings::Find("Attack")->keys, (Bindings::Keys{'j', 'z'}));
  // The stored entries go too, or they would win over the defaults at the next start. Slots count
  // from 1 in their names: slot 0 is Key1.
  EXPECT_FALSE(Prefs::HasKey("Bind.Attack.Key1"));
}

TEST_F(BindingsTest, TakingAnActionsOnlyKeySwapsAndWithNothingToGiveIsRefused) {
  DefineFight();
  Bindings::DefineMenu();
  // Block takes Down's only key: Down gets the K that Block's slot held.
  ASSERT_TRUE(Bindings::SetKey("Block", 0, KeyCodes::Down));
  EXPECT_EQ(Bindings::Find("Block")->keys, (Bindings::Keys{KeyCodes::Down, 0}));
  EXPECT_EQ(Bindings::Find(Bindings::Down)->keys, (Bindings::Keys{'k', 0}));
  // The swap is stored for the action that lost its key as well, so both sides agree after a
  // restart.
  EXPECT_EQ(Prefs::GetInt("Bind.Down.Key1"), 'k');
  // Block's empty second slot has nothing to give Up for its only key.
  EXPECT_FALSE(Bindings::SetKey("Block", 1, KeyCodes::Up));
  // The refusal leaves both actions as they were; otherwise the menu would have no key for Up.
  EXPECT_EQ(Bindings::Find(Bindings::Up)->keys, (Bindings::Keys{KeyCodes::Up, 0}));
  EXPECT_EQ(Bindings::Find("Block")->keys[1], 0);
  // A key an action has a second of simply moves.
  ASSERT_TRUE(Bindings::SetKey("Block", 1, KeyCodes::Space));
  EXPECT_EQ(Bindings::Find(Bindings::Confirm)->keys, (Bindings::Keys{KeyCodes::Return, 0}));
  // Pad buttons follow the same rule.
  ASSERT_TRUE(Bindings::SetPad("Attack", 0, PadButton::B));
  // Back still has Start, so B simply moves and leaves an empty slot behind.
  EXPECT_EQ(Bindings::Find(Bindings::Back)->pads,
            (Bindings::Pads{PadButton::None, PadButton::Start}));
  ASSERT_TRUE(Bindings::SetPad("Attack", 0, PadButton::A));
  // A was Confirm's only button, so this is a swap: Confirm gets B, which Attack's slot held since
  // the step before.
  EXPECT_EQ(Bindings::Find(Bindings::Confirm)->pads[0], PadButton::B);
}

TEST_F(BindingsTest, RefusedChangesAndRepeatsChangeNothing) {
  DefineFight();
  // One bad argument per call: an action never defined, a slot beyond the two, a negative code,
  // and a button past the last.
  EXPECT_FALSE(Bindings::SetKey("Jump", 0, 'q'));
  EXPECT_FALSE(Bindings::SetKey("Attack", 2, 'q'));
  EXPECT_FALSE(Bindings::SetKey("Attack", 0, -5));
  EXPECT_FALSE(Bindings::SetPad("Attack", 0, static_cast<PadButton>(kPadButtonCount)));
  EXPECT_EQ(Bindings::Find("Attack")->keys, (Bindings::Keys{'j', 'z'}));
  // A refused change doesn't even mark the preferences as needing a save.
  EXPECT_FALSE(Prefs::Dirty());
  InputEvent repeat = InputEvent::KeyCodePress('j');
  repeat.repeat = true;
  EXPECT_FALSE(Bindings::IsDown("Attack", repeat));
  // Repeats of a held key count only where the caller asks for them, so holding J is one attack
  // and not many.
  EXPECT_TRUE(Bindings::IsDown("Attack", repeat, /*repeats=*/true));
  EXPECT_FALSE(Bindings::IsDown("Attack", InputEvent::KeyPress(Key::Other)));  // no code
  EXPECT_FALSE(Bindings::IsDown("Jump", InputEvent::KeyCodePress('j')));
}

TEST_F(BindingsTest, AStoredValueThatIsNoKeyIsNamedAndTheDefaultKept) {
  // Stored before the action is defined, because Define is what reads and checks the stored slots.
  Prefs::SetInt("Bind.Attack.Key2", -3);
  Prefs::SetInt("Bind.Attack.Pad1", 999);
  Prefs::SetInt("Bind.Attack.Key1", 'q');
  LogCapture log;
  DefineFight();
  EXPECT_TRUE(log.Contains("prefs: Bind.Attack.Key2 = -3 is no key; using the default"));
  EXPECT_TRUE(log.Contains("prefs: Bind.Attack.Pad1 = 999 is no pad button; using the default"));
  // Each slot is judged by itself: the stored Q is taken, while the bad second value falls back to
  // Z.
  EXPECT_EQ(Bindings::Find("Attack")->keys, (Bindings::Keys{'q', 'z'}));
  EXPECT_EQ(Bindings::Find("Attack")->pads[0], PadButton::X);
}

}  // namespace
}  // namespace engine
