/*
 * Hands one light's shadow settings to the shader globals, which materials share rather than own.
 * Publish only reads the fields, so calling it repeatedly is harmless.
 */
#include "presentation/FakeLight.h"

#include "engine/render/ShaderGlobals.h"
#include "engine/ui/UiFields.h"

namespace vornel {

void FakeLight::Publish() const {
  engine::ShaderGlobals::SetFloat("_shadowHight", shadowHight);
  engine::ShaderGlobals::SetVector("_shadowColor", shadowColor.r, shadowColor.g, shadowColor.b,
                                   shadowColor.a);
  engine::ShaderGlobals::SetVector("_shadowDir", shadowDir.x, shadowDir.y, shadowDir.z);
}

// Changes the fields only; the shaders see the new values at the next Publish.
void FakeLight::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  engine::ReadField(fields, "shadowHight", shadowHight, context);
  engine::ReadColorField(fields, "shadowColor", shadowColor, context);
  engine::ReadVec3Field(fields, "shadowDir", shadowDir, context);
}

}  // namespace vornel
