#pragma once

// Attachment points on a role's model (body, node, block, life bar). The enumeration is
// stored in the content tables, so it lives with the table records; this header is where the
// battle code takes it from.
#include "data/config/ConfigEnums.h"

namespace vornel {

using vornel::BindPoints;

}  // namespace vornel
