/*
 * Shows a short tip when a warning message arrives on the bus. Rows pairs each message key with a
 * recipe for its text, and Register subscribes one Entry per row. An arriving message reaches
 * Entry::OnMessage, which has TipText build the text and passes it to the owner's m_show. The bus
 * handlers point at entries owned here, so the destructor unsubscribes them.
 */
#include "app/WarningTips.h"

#include "app/CommonMethod.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "ui/core/UIManager.h"

namespace vornel {

const std::vector<WarningTips::Row>& WarningTips::Rows() {
  using S = Source;
  // Built on the first call and shared by all instances. WARRNING_TRAINING_CURVE, for example,
  // takes text 180053 and puts "63" in its {0}. The last two rows need no textId, because their
  // text comes from the message.
  static const std::vector<Row> rows{
      {MsgDefine::WARRNING_CHAPTER_LOCKED, S::Text, 180006},
      {MsgDefine::WARRNING_ROLE_LOCKED, S::Text, 180005},
      {MsgDefine::WARRNING_TRAINING_FULL, S::Text, 180008},
      {MsgDefine::WARRNING_TRAINING_LOCKED, S::Text, 180007},
      {MsgDefine::NOT_ENOUGH_BACKPACK_SPACE, S::Text, 180003},
      {MsgDefine::NOT_ENOUGH_EQUIPMENTFRAMES, S::Text, 180002},
      {MsgDefine::NOT_ENOUGH_GOLD, S::Text, 180001},
      {MsgDefine::NOT_ENOUGH_STAMINA, S::Text, 180004},
      {MsgDefine::WARRNING_NO_WEAPON, S::Text, 180014},
      {MsgDefine::NOT_ENOUGH_EQUIPMENT_TRAINING, S::Text, 180015},
      {MsgDefine::WARRNING_AD_NOT_OVER, S::Text, 180022},
      {MsgDefine::WARRNING_NO_ADS, S::Text, 180027},
      {MsgDefine::WARRNING_TRAINING_CURVE, S::FormatNumber, 180053, 63},
      {MsgDefine::WARRNING_PASS_NEED_FOR_HARD, S::FormatEmpty, 131027},
      {MsgDefine::UI_GEM_NO_INLAY, S::Text, 150122},
      {MsgDefine::UI_HAS_INLAY_GEM, S::Text, 150126},
      {MsgDefine::UI_HAS_COMPOUND, S::Text, 150125},
      {MsgDefine::UI_GEM_UNLOAD, S::Text, 150123},
      {MsgDefine::UI_GEM_HAS_INLAY, S::Text, 150124},
      {MsgDefine::UI_GEM_NO_SEL, S::Text, 150127},
      {MsgDefine::UI_GEM_NO_SYN, S::Text, 150128},
      {MsgDefine::INFO_SEND_POPINFO_JUMP_ID, S::TextOfArg1},
      {MsgDefine::INFO_SEND_POPINFO_JUMP_TXT, S::Msg1},
  };
  return rows;
}

WarningTips::WarningTips(ShowTip show) : m_show(std::move(show)) {
  // An empty function would throw when called, so m_show is given a target here and OnMessage need
  // not check it.
  if (!m_show) m_show = [](const std::string& tip) { UIManager::ShowTip(tip); };
}

WarningTips::~WarningTips() {
  Unregister();
}

void WarningTips::Register() {
  // A filled m_entries doubles as the sign that the handlers are registered.
  if (!m_entries.empty()) return;
  for (const Row& row : Rows()) {
    // Each entry has its own heap allocation, so the pointer in its handler stays valid while the
    // vector grows.
    auto entry = std::make_unique<Entry>(Entry{this, row});
    MsgManager::Instance().AddObserver(row.key, MsgHandler(entry.get(), &Entry::OnMessage));
    m_entries.push_back(std::move(entry));
  }
}

void WarningTips::Unregister() {
  if (m_entries.empty()) return;
  MsgManager& bus = MsgManager::Instance();
  for (const auto& entry : m_entries) {
    // The handler is rebuilt from the same entry and method as in Register, so this has to happen
    // before clear destroys the entries.
    bus.RemoveObserver(entry->row.key, MsgHandler(entry.get(), &Entry::OnMessage));
  }
  m_entries.clear();
}

std::string WarningTips::TipText(const Row& row, const MsgData& msg) {
  switch (row.source) {
    case Source::Text:
      return TextManager::GetText(row.textId);
    case Source::FormatNumber:
      return CommonMethod::Format(TextManager::GetText(row.textId), {std::to_string(row.number)});
    case Source::FormatEmpty:
      return CommonMethod::Format(TextManager::GetText(row.textId), {});
    case Source::TextOfArg1:
      return TextManager::GetText(msg.arg1);
    case Source::Msg1:
      return msg.msg1;
  }
  // Reached only if `source` holds a value outside the enum.
  return {};
}

void WarningTips::Entry::OnMessage(MsgData& msg) {
  owner->m_show(TipText(row, msg));
}

}  // namespace vornel
