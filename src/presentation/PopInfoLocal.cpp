/*
 * Feeds a projected world point into the launch that PopInfo uses for its anchors.
 */
#include "presentation/PopInfoLocal.h"

namespace vornel {

void PopInfoLocal::Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
                         const std::string& msg) {
  BattleInfoBase::Setup(parent, bindTrans, msg);
  Launch(WorldInParent(Pos), msg);
}

}  // namespace vornel
