/*
 * Ties each widget class to the text name under which the component registry knows it. A new
 * widget needs its include and one line here before data can name it.
 */
#include "ui/widgets/WidgetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/EventThroughView.h"
#include "ui/widgets/InfiniteItem.h"
#include "ui/widgets/InfiniteView.h"
#include "ui/widgets/LongTouchButton.h"
#include "ui/widgets/LongTouchOrClickButton.h"
#include "ui/widgets/Materials.h"
#include "ui/widgets/ModelRotationView.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RadarView.h"
#include "ui/widgets/SliderButton.h"
#include "ui/widgets/TextSizeFitter.h"
#include "ui/widgets/TextVerticalSizeFitter.h"
#include "ui/widgets/UIArrow.h"
#include "ui/widgets/UIButtonEffect.h"

namespace vornel {

void RegisterWidgetComponents() {
  using engine::ComponentRegistry;
  // The names carry no namespace, so this class from lumenra shares one flat set of names with
  // those of vornel. The text is separate from the class name: renaming a class leaves data valid,
  // while changing the text breaks data that uses it.
  ComponentRegistry::Register<lumenra::EventThroughView>("EventThroughView");
  ComponentRegistry::Register<InfiniteView>("InfiniteView");
  ComponentRegistry::Register<InfiniteItem>("InfiniteItem");
  ComponentRegistry::Register<RadarView>("RadarView");
  ComponentRegistry::Register<SliderButton>("SliderButton");
  ComponentRegistry::Register<LongTouchButton>("LongTouchButton");
  // A derived class needs its own entry, as the one for LongTouchButton names only the base type.
  ComponentRegistry::Register<LongTouchOrClickButton>("LongTouchOrClickButton");
  ComponentRegistry::Register<ProgressBar>("ProgressBar");
  ComponentRegistry::Register<TextSizeFitter>("TextSizeFitter");
  ComponentRegistry::Register<TextVerticalSizeFitter>("TextVerticalSizeFitter");
  ComponentRegistry::Register<UIArrow>("UIArrow");
  ComponentRegistry::Register<UIButtonEffect>("UIButtonEffect");
  ComponentRegistry::Register<ModelRotationView>("ModelRotationView");
  ComponentRegistry::Register<Materials>("Materials");
}

}  // namespace vornel
