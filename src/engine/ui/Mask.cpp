/*
 * Loads a mask's single setting, whether its own graphic is drawn.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "showMaskGraphic", showMaskGraphic, context);
}

}  // namespace engine
