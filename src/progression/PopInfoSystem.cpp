#include "progression/PopInfoSystem.h"

#include <string>

#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/AtlasManager.h"

namespace vornel {

void PopInfoSystem::OnStart() {
  List.clear();
  MsgManager::Instance().AddObserver(MsgDefine::INFO_SEND_POPINFO,
                                     MsgHandler(this, &PopInfoSystem::Active));
}

void PopInfoSystem::OnDestroy() {
  MsgManager::Instance().RemoveObserver(MsgDefine::INFO_SEND_POPINFO,
                                        MsgHandler(this, &PopInfoSystem::Active));
}

void PopInfoSystem::Active(MsgData& msg) {
  PopInfoData line;
  line.Str = msg.msg1;
  if (msg.arg1 != 0) line.Str += "<color=#0AFF00>" + std::to_string(msg.arg1) + "</color>";
  if (!msg.msg2.empty()) line.Icon = AtlasManager::GetSprite(msg.msg2);
  List.push_back(std::move(line));
}

}  // namespace vornel
