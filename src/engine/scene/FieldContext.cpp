/*
 * Builds a field error's message, putting the field's source in front when the context knows it,
 * and throws it.
 */
#include "engine/scene/FieldContext.h"

namespace engine {

void ThrowFieldError(std::string_view name, const std::string& problem,
                     const FieldContext& context) {
  std::string message = "field \"" + std::string(name) + "\": " + problem;
  const std::string where = context.Where();
  if (!where.empty()) message = where + ": " + message;
  throw FieldError(std::string(name), message);
}

}  // namespace engine
