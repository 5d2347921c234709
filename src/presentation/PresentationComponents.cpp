/*
 * Ties the name strings used in prefabs to the C++ behaviour types of the presentation layer.
 * Register is one flat list of independent entries, each pairing a concrete type with its key. It
 * has to run before a prefab naming one of these types is built; Simulator calls it at the start
 * of its Awake for that reason.
 */
#include "presentation/PresentationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/BattleControllUI.h"
#include "presentation/BattleInfoUI.h"
#include "presentation/BindPointHandler.h"
#include "presentation/CamController.h"
#include "presentation/CamCtr.h"
#include "presentation/CameraRoot.h"
#include "presentation/ColorAssistTint.h"
#include "presentation/EffectHandler.h"
#include "presentation/EffectHandler_Follow.h"
#include "presentation/FakeLight.h"
#include "presentation/HPBarInfo.h"
#include "presentation/HPBarInfoPlayer.h"
#include "presentation/PopInfo.h"
#include "presentation/PopInfoLocal.h"
#include "presentation/PopInfoUI.h"
#include "presentation/PopInfoUIItem.h"
#include "presentation/Rotate.h"
#include "presentation/Simulator.h"
#include "presentation/BlockTimingLabel.h"
#include "presentation/TouchButton.h"

namespace vornel {

void PresentationComponents::Register() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<EffectHandler>("EffectHandler");
  // A derived behaviour needs an entry beside its base's, because the template argument fixes
  // which concrete type a name stands for.
  ComponentRegistry::Register<EffectHandler_Follow>("EffectHandler_Follow");
  ComponentRegistry::Register<BindPointHandler>("BindPointHandler");
  ComponentRegistry::Register<ColorAssistTint>("ColorAssistTint");
  ComponentRegistry::Register<TouchButton>("TouchButton");
  ComponentRegistry::Register<BlockTimingLabel>("BlockTimingLabel");
  // The string is a lookup key, so its spelling has to match the prefabs letter for letter, and
  // renaming the class does not change it.
  ComponentRegistry::Register<BattleControllUI>("BattleControllUI");
  ComponentRegistry::Register<BattleInfoUI>("BattleInfoUI");
  ComponentRegistry::Register<HPBarInfo>("HPBarInfo");
  ComponentRegistry::Register<HPBarInfoPlayer>("HPBarInfoPlayer");
  ComponentRegistry::Register<PopInfo>("PopInfo");
  ComponentRegistry::Register<PopInfoLocal>("PopInfoLocal");
  ComponentRegistry::Register<PopInfoUI>("PopInfoUI");
  ComponentRegistry::Register<PopInfoUIItem>("PopInfoUIItem");
  ComponentRegistry::Register<CamController>("CamController");
  ComponentRegistry::Register<CamCtr>("CamCtr");
  ComponentRegistry::Register<CameraRoot>("CameraRoot");
  ComponentRegistry::Register<FakeLight>("FakeLight");
  ComponentRegistry::Register<Rotate>("Rotate");
  // Simulator's own Awake calls Register, so this entry may be made again while a Simulator
  // already exists.
  ComponentRegistry::Register<Simulator>("Simulator");
}

}  // namespace vornel
