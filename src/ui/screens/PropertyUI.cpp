/*
 * Shows the player's combined property values and opens an explanation for each row. Refresh reads
 * the equipment sum, the training sum and the equipment per mille for a property, and RowValue
 * turns them into text by the row's form. OnOpen wires the buttons before the first Refresh.
 */
#include "ui/screens/PropertyUI.h"

#include <array>
#include <string>

#include "app/PlayerManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/EquipmentSystem.h"
#include "progression/TrainingSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/CommonDescUI.h"

namespace vornel {

namespace {
enum class Form { Scaled, Poise, Percent, CritDamage };

// The position in kRows is also the number in the screen's "Row0" to "Row7" objects and the row
// index RowValue takes, so reordering the table moves the values on screen.
struct Row {
  int property;  // PropertyTypes
  Form form;
  int title;  // popup title; its description is one above
};

// Health, defence, poise, magic defence, attack, critical rate, accuracy, critical damage.
constexpr std::array<Row, PropertyUI::kRowCount> kRows = {{
    {1, Form::Scaled, 160010},   {3, Form::Scaled, 160030},   {5, Form::Poise, 160050},
    {4, Form::Scaled, 160040},   {2, Form::Scaled, 160020},   {40, Form::Percent, 160100},
    {43, Form::Percent, 160130}, {12, Form::CritDamage, 160120},
}};
}  // namespace

// With E 100, T 50 and P 200, Scaled gives 1200 * 150 / 1000 = 180 and Poise ignores the sums and
// gives 1200. With E 300, T 200 and P 100, Percent gives 1100 * 500 / 10000 = "55%" and CritDamage
// adds the base 150 for "205%". Divisions drop the fraction, and long long keeps the product from
// overflowing int. The row must lie within kRows, as it is not checked.
std::string PropertyUI::RowValue(int row, int E, int T, int P) {
  const long long scale = static_cast<long long>(P) + 1000;
  const long long sum = static_cast<long long>(E) + T;
  switch (kRows[static_cast<std::size_t>(row)].form) {
    case Form::Scaled:
      return std::to_string(scale * sum / 1000);
    case Form::Poise:
      return std::to_string(scale);
    case Form::Percent:
      return std::to_string(scale * sum / 10000) + "%";
    case Form::CritDamage:
      return std::to_string(scale * sum / 10000 + 150) + "%";
  }
  return {};
}

void PropertyUI::OnOpen() {
  engine::GameObject* rows = Ref("rows");
  for (std::size_t i = 0; rows != nullptr && i < kRows.size(); ++i) {
    const int title = kRows[i].title;
    OnItemClick(rows->Find("Row" + std::to_string(i) + "/InfoBtn"), [title] {
      if (auto* desc = UIManager::Instance().OpenUI<CommonDescUI>())
        desc->SetUp(TextManager::GetText(title), TextManager::GetText(title + 1));
    });
  }
  OnClick("closeBtn", [this] { Close(); });
  Refresh();
}

void PropertyUI::Refresh() {
  const EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>();
  const TrainingSystem* training = PlayerManager::Instance().GetAspect<TrainingSystem>();
  engine::GameObject* rows = Ref("rows");
  // If either system is not there, the rows keep their earlier text rather than show partial sums.
  if (equipment == nullptr || training == nullptr || rows == nullptr) return;
  const auto values = [&](int property) {
    return std::array<int, 3>{equipment->GetProperty(property), training->GetProperty(property),
                              equipment->GetPercProperty(property)};
  };
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const auto [E, T, P] = values(kRows[i].property);
    SetItemText(rows, "Row" + std::to_string(i) + "/Value", RowValue(static_cast<int>(i), E, T, P));
  }
  const auto [mE, mT, mP] = values(4);
  engine::Log::Info("魔法防御：{0},{1},{2}", mE, mT, mP);
  // Rows 5 and 6 of kRows are properties 40 and 43; the numbers here must follow that table.
  engine::Log::Info("暴击{}  命中{}", RowValue(5, values(40)[0], values(40)[1], values(40)[2]),
                    RowValue(6, values(43)[0], values(43)[1], values(43)[2]));
}

}  // namespace vornel
