/*
 * Ties component types to the name strings under which ComponentRegistry knows them. The single
 * function runs its list once per process, and the types come from the headers included above. A
 * new component needs both its header and a line in the list.
 */
#include "engine/ui/ToolkitComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterToolkitComponents() {
  // The initialiser of a local static runs on the first call only, and the language makes
  // concurrent first callers wait for it. Should a registration throw, `done` stays uninitialised
  // and the next call starts the list again from the top.
  static const bool done = [] {
    // The name is a literal of its own, so renaming a C++ class leaves the registered name as it
    // was.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<ParallaxLayer>("ParallaxLayer");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    // The value only gives the static something to hold.
    return true;
  }();
  (void)done;
}

}  // namespace engine
