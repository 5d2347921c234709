/*
 * Gives the error for a failed SingleMono lookup its fixed message.
 */
#include "core/SingleMono.h"

namespace vornel {

MissingInstanceError::MissingInstanceError() : std::runtime_error("缺少实例对象") {}

}  // namespace vornel
