#include "data/config/ContentVersion.h"

#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "data/save/Md5Utils.h"

namespace vornel {

std::string ContentVersion::Current() {
  std::string all;
  ForEachConfigType([&]<typename T>() {
    const std::string name(T::TableName());
    const auto text = ConfigManager::ReadText(std::string(ConfigManager::RESOURCE_BASE_PATH) + name);
    // Name and length first, so moving text from one table to the next still differs.
    all += name;
    all += '\n';
    all += std::to_string(text ? text->size() : 0);
    all += '\n';
    if (text) all += *text;
  });
  return Md5Utils::Md5Hex(all);
}

}  // namespace vornel
