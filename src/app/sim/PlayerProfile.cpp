/*
 * Turns a profile name into a choice and brings the player's systems to the state that choice
 * stands for, without fighting a battle. Apply walks the cleared chapters in order: income goes to
 * the wallet and into a running fragment tally, then pieces are built and worn, gems bought and
 * inlaid, and the remaining gold spent. The tally and the record of built pieces live across all
 * chapters, so fragments left short in one chapter count towards the next. The helpers use the
 * systems unchecked and rely on Apply having tested them first.
 */
#include "app/sim/PlayerProfile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/ShopSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {

namespace {

constexpr std::string_view kFresh = "fresh";
constexpr std::string_view kChapter = "chapter-";
constexpr std::string_view kHard = "hard-";
constexpr int kGemGoods = 5;  // ShopCfg ItemType of gems
constexpr int kGoldCurrency = 2;
// Upper bound on purchases in one SpendGold call, so the loop ends even if prices never outgrow
// the wallet.
constexpr int kMaxSteps = 100000;

template <typename T>
T* Aspect() {
  return PlayerManager::Instance().GetAspect<T>();
}

// The weapon family a new player starts with: only its pieces are worn as weapons.
int StartingWeaponType() {
  const EquipmentCfg* sword = ConfigManager::GetConfigByID<EquipmentCfg>(100);
  return sword != nullptr ? sword->ViceType : 0;
}

// The weapon family matters only for weapons; other kinds need only be shown. If config 100 is
// missing, the family compared against is 0.
bool Wearable(const EquipmentCfg& cfg) {
  return cfg.Show && (cfg.Type != EquipmentSystem::weapon || cfg.ViceType == StartingWeaponType());
}

// The piece's main property at its top level: what a player compares when choosing.
int Worth(const EquipmentData& piece) {
  return EquipmentDataReader(piece).GetValue(EquipmentDataReader::MaxLevel);
}

}  // namespace

// "hard-3" gives chapter 3 with `hard` set. The prefix is cut off first, and everything after it
// has to be the number.
std::optional<PlayerProfile::Choice> PlayerProfile::Parse(std::string_view text) {
  if (text == kFresh) return Choice{};
  Choice choice;
  std::string_view digits;
  if (text.substr(0, kChapter.size()) == kChapter) {
    digits = text.substr(kChapter.size());
  } else if (text.substr(0, kHard.size()) == kHard) {
    digits = text.substr(kHard.size());
    choice.hard = true;
  } else {
    return std::nullopt;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), choice.chapter);
  // from_chars stops at the first character it cannot use, so "chapter-3x" parses 3 but leaves
  // `end` short of the text's end and is refused. Overflow shows up in `ec`, and "chapter-0" fails
  // the lower bound.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      choice.chapter < 1) {
    return std::nullopt;
  }
  return choice;
}

std::string PlayerProfile::Name(const Choice& choice) {
  if (choice.chapter <= 0) return std::string(kFresh);
  return std::string(choice.hard ? kHard : kChapter) + std::to_string(choice.chapter);
}

bool PlayerProfile::Apply(const Choice& choice, Summary& summary, std::string& problem) {
  summary = Summary{};
  // chapter-4 means 3 Normal clears and no Hard ones; hard-4 means 4 Normal and 3 Hard. Fresh and
  // chapter-1 both come to no clears and return early with an empty summary, before any system is
  // touched.
  const int normalCleared = choice.hard ? choice.chapter : choice.chapter - 1;
  const int hardCleared = choice.hard ? choice.chapter - 1 : 0;
  if (normalCleared <= 0) return true;
  WalletSystem* wallet = Aspect<WalletSystem>();
  if (wallet == nullptr || Aspect<EquipmentSystem>() == nullptr ||
      Aspect<TrainingSystem>() == nullptr || Aspect<GemsSystem>() == nullptr ||
      Aspect<ShopSystem>() == nullptr) {
    problem = "the player's records did not load";
    return false;
  }
  const long long before = wallet->GoldCurrent();
  std::map<int, double> fragments;
  std::map<int, int> used;
  for (int c = 1; c <= normalCleared; ++c) {
    // A choice beyond the last configured chapter stops here, keeping what the existing chapters
    // gave. The check also lets Collect use the chapter's config without testing for null.
    if (!ConfigManager::CheckConfigByID<ChapterCfg>(c)) break;
    // Measured around the Collect calls alone, so the purchases further down do not lower the
    // earned figure.
    const long long had = wallet->GoldCurrent();
    Collect(c, false, fragments);
    if (c <= hardCleared) Collect(c, true, fragments);
    summary.goldEarned += wallet->GoldCurrent() - had;
    ++summary.chaptersCleared;
    // The order matters: gems and levels go to worn pieces, so wearing comes first. SpendGold
    // comes last because it drains the wallet until the cheapest step is out of reach, which would
    // leave little for the gem purchase.
    BuildAndWear(fragments, used);
    BuyGems(summary);
    InlayGems();
    SpendGold(c);
    // A chapter takes the average player about a day: the shop's daily counters start again.
    PlayerManager::Instance().DailyResetAction.Invoke();
  }
  // Start plus earnings minus what is left: 100 held, 5000 earned and 300 remaining make 4800
  // spent.
  summary.goldSpent = before + summary.goldEarned - wallet->GoldCurrent();
  const TrainingSystem* training = Aspect<TrainingSystem>();
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    // A line at level 1 counts as nothing bought; one at level 4 adds 3.
    summary.trainingLevels += training->GetTrainingLevel(group.ID) - 1;
  }
  EquipmentSystem* equipment = Aspect<EquipmentSystem>();
  for (int slot = 0; slot < EquipmentSaveData::kSlotCount; ++slot) {
    if (const EquipmentData* piece = equipment->GetEqiupment(slot)) {
      ++summary.piecesWorn;
      summary.pieceLevels += piece->Level;
      summary.gemsInlaid += static_cast<int>(piece->dicGems.Count());
    }
  }
  return true;
}

// The first clear and the runs of one chapter on one difficulty: gold into the wallet,
// fragments counted as their expected share of each wave's draws, the first Hard clear's gem.
void PlayerProfile::Collect(int chapter, bool hard, std::map<int, double>& fragments) {
  const ChapterCfg* cfg = ConfigManager::GetConfigByID<ChapterCfg>(chapter);
  WalletSystem* wallet = Aspect<WalletSystem>();
  // Index into the per-difficulty lists, 0 for Normal and 1 for Hard. A list too short for it
  // contributes nothing.
  const std::size_t dif = hard ? 1 : 0;
  const int runs = hard ? kHardRunsPerChapter : kRunsPerChapter;
  long long gold = cfg->FirstCoins.size() > dif ? cfg->FirstCoins[dif] : 0;
  const std::vector<int>& firstIds = hard ? cfg->FirstDifEquip : cfg->FirstEquipType;
  const std::vector<int>& firstCounts = hard ? cfg->FirstDifCount : cfg->FirstEquipCount;
  // Ids and counts are parallel lists; entries without a partner are ignored.
  for (std::size_t i = 0; i < firstIds.size() && i < firstCounts.size(); ++i) {
    fragments[firstIds[i]] += firstCounts[i];
  }
  for (const WaveCfg& wave : ConfigManager::GetConfigList<WaveCfg>()) {
    if (wave.Chapter != chapter) continue;
    if (wave.Gold.size() > dif) gold += static_cast<long long>(runs) * wave.Gold[dif];
    if (wave.DropList.empty() || wave.DropCount.size() <= dif) continue;
    // Example: 3 runs with 2 draws each from a list of 4 ids add 6 / 4 = 1.5 fragments per entry.
    // An id listed twice collects two shares.
    const double share = static_cast<double>(runs) * wave.DropCount[dif] /
                         static_cast<double>(wave.DropList.size());
    for (int id : wave.DropList) fragments[id] += share;
  }
  wallet->GoldGet(static_cast<int>(gold), false);
  if (hard) {
    if (const int gem = ChapterSystem::FirstHardClearGem(chapter); gem != 0) {
      Aspect<GemsSystem>()->CreateGems(gem, 1);
    }
  }
}

// Builds what the fragments allow (each piece once) and wears the best piece of every slot.
void PlayerProfile::BuildAndWear(const std::map<int, double>& fragments, std::map<int, int>& used) {
  EquipmentSystem* equipment = Aspect<EquipmentSystem>();
  for (const auto& [id, count] : fragments) {
    const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(id);
    if (cfg == nullptr || !Wearable(*cfg) || used[id] > 0 || cfg->BuildCount <= 0) continue;
    // Sums of fractional shares can land a hair below a whole number: ten times 0.1 adds up to
    // just under 1 and would floor to 0. The small margin restores the fragment.
    const int whole = static_cast<int>(std::floor(count + 1e-9));
    if (whole < cfg->BuildCount) continue;
    // Gives only the fragments still lacking for one build: with 30 needed and 10 already held, 20
    // are added.
    equipment->EquipmentFrameGet(id, cfg->BuildCount - equipment->GetFrameNum(id), false);
    if (equipment->EquipmentBuild(id) != nullptr) used[id] = 1;
  }
  for (int slot = 0; slot < EquipmentSaveData::kSlotCount; ++slot) {
    const EquipmentData* worn = equipment->GetEqiupment(slot);
    // The worn piece sets the mark to beat and wins ties, so equipment changes only for a strictly
    // better piece. An empty slot starts at the lowest int, letting a wearable piece of ordinary
    // worth in.
    int best = worn != nullptr ? Worth(*worn) : std::numeric_limits<int>::min();
    int bestId = 0;
    for (EquipmentData* piece : equipment->GetEquipments(slot)) {
      const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(piece->CfgID);
      if (cfg == nullptr || !Wearable(*cfg)) continue;
      if (const int worth = Worth(*piece); worth > best) {
        best = worth;
        bestId = piece->ID;
      }
    }
    if (bestId != 0) equipment->EquipmentSet(slot, bestId);
  }
}

// The gold Gem Pouch, once a day, when the wallet can spare it.
void PlayerProfile::BuyGems(Summary& summary) {
  (void)summary;
  ShopSystem* shop = Aspect<ShopSystem>();
  WalletSystem* wallet = Aspect<WalletSystem>();
  for (const ShopCfg& cfg : ConfigManager::GetConfigList<ShopCfg>()) {
    if (cfg.ItemType != kGemGoods || cfg.CurrencyType != kGoldCurrency) continue;
    // At a price of 500 the wallet must hold 1500. The balance is read again for each offer, so an
    // earlier purchase counts against the next.
    if (wallet->GoldCurrent() >= static_cast<long long>(kGemBuyFactor) * shop->GetPrice(cfg)) {
      shop->ShopItemBuy(cfg.ID);
    }
  }
}

// Every free gem goes into the first free socket of a worn piece.
void PlayerProfile::InlayGems() {
  EquipmentSystem* equipment = Aspect<EquipmentSystem>();
  GemsSystem* gems = Aspect<GemsSystem>();
  for (const GemsData& gem : gems->GetBagGems()) {
    bool placed = false;
    // Slots are filled in order, the lowest free socket first; `placed` ends this outer loop,
    // since the break leaves only the socket loop.
    for (int slot = 0; slot < EquipmentSaveData::kSlotCount && !placed; ++slot) {
      const EquipmentData* piece = equipment->GetEqiupment(slot);
      if (piece == nullptr) continue;
      for (int socket = 0; socket < EquipmentSystem::GemSocketCount; ++socket) {
        if (piece->dicGems.ContainsKey(socket)) continue;
        equipment->GemsInlay(piece->ID, gem, socket);
        placed = true;
        break;
      }
    }
    // A gem finds no place only when every socket of the worn pieces is taken, so the remaining
    // gems would not fit either.
    if (!placed) return;
  }
}

// The cheapest next step, a training level or a worn piece's level, until none is affordable.
void PlayerProfile::SpendGold(int cleared) {
  WalletSystem* wallet = Aspect<WalletSystem>();
  TrainingSystem* training = Aspect<TrainingSystem>();
  EquipmentSystem* equipment = Aspect<EquipmentSystem>();
  // One purchase per pass, with all candidates compared afresh, because a bought level changes
  // what the next one costs.
  for (int step = 0; step < kMaxSteps; ++step) {
    int price = std::numeric_limits<int>::max();
    // At most one of `line` and `slotToUp` decides the purchase: a nonzero `line` means training,
    // otherwise the slot is used. Training group ids must therefore not be 0.
    int line = 0;
    int slotToUp = -1;
    for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
      if (group.UnlockChapter > cleared || !training->TrainingMaxLevelCheck(group.ID) ||
          !training->TrainingCanLevelUp(group.ID)) {
        continue;
      }
      const TraningCfg* row = training->CurrentRow(group.ID);
      if (row != nullptr && row->Price < price) {
        price = row->Price;
        line = group.ID;
      }
    }
    for (int slot = 0; slot < EquipmentSaveData::kSlotCount; ++slot) {
      const EquipmentData* piece = equipment->GetEqiupment(slot);
      if (piece == nullptr) continue;
      const EquipmentDataReader reader(*piece);
      if (reader.IsMaxLevel() || !reader.CanUpgrade(*training)) continue;
      // The comparison is strict, so at equal prices training goes before a piece and the earlier
      // entry before the later. Clearing `line` hands the choice to the piece.
      if (const auto cost = reader.UpgradePrice(); cost && *cost < price) {
        price = *cost;
        slotToUp = slot;
        line = 0;
      }
    }
    // If the cheapest step is too dear, every other candidate is too, so the spending can stop
    // here.
    if ((line == 0 && slotToUp < 0) || !wallet->HasGold(price)) return;
    if (line != 0) {
      training->TrainingUp(line);
    } else {
      equipment->EquipmentPlus(*equipment->GetEqiupment(slotToUp));
    }
  }
}

}  // namespace vornel
