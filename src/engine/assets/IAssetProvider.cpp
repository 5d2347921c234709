/*
 * Keeps one process-wide pointer to the asset provider; setting a new one does not delete the old.
 */
#include "engine/assets/IAssetProvider.h"

namespace engine {

namespace {
IAssetProvider* g_provider = nullptr;
}

IAssetProvider* GetAssetProvider() {
  return g_provider;
}

void SetAssetProvider(IAssetProvider* provider) {
  g_provider = provider;
}

}  // namespace engine
