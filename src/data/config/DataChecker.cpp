/*
 * Loads the content tables from a text source and checks the rules that tie cells, records and
 * tables together, collecting faults instead of stopping at the first. Loading fills one slot per
 * table before any check starts, because references run between tables in both directions. The
 * checks then walk the records and report through shared helpers into a single problem list. Cells
 * that load but do not parse go to a separate warning list. Each run uses a new Checker, and
 * DataChecker keeps only the source, the counts and the warnings.
 */
#include "data/config/DataChecker.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "data/config/ConfigTables.h"
#include "data/config/GlobalCfg.h"
#include "data/text/TextNameToID.h"

// The checker is split into named steps: loading, then one step per group of tables. Each
// step reads the rules the battle, campaign and progression code rely on; a reference into a
// table that is itself missing is not reported again (the missing table already is).

namespace vornel {

// Uses the same layout as ConfigError's message. A record that does not exist has no line, so it
// reads for example "ItemCfg:0: ID: record 1000 is missing (the sweep ticket)".
std::string DataProblem::ToString() const {
  return table + ":" + std::to_string(line) + ": " + (field.empty() ? "-" : field) + ": " + reason;
}

namespace {

using TextSource = ConfigManager::TextSource;

// The slot of one table. records and lines run in parallel: lines[i] is the text line that
// records[i] came from, and index maps an ID to that shared position i.
template <typename T>
struct Loaded {
  // Stays false only when the source gives no text. A table whose lines all failed to parse still
  // counts as present.
  bool present = false;
  std::vector<std::unique_ptr<T>> records;
  std::vector<int> lines;
  std::unordered_map<int, size_t> index;
  // IDs of lines that could not be read; already reported, so references to them are not.
  std::set<int> unreadable;

  // Can be true for an ID whose line failed to parse, where Find gives nullptr. Callers therefore
  // test Find's result even after a reference was accepted.
  bool Known(int id) const { return index.contains(id) || unreadable.contains(id); }

  const T* Find(int id) const {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : records[found->second].get();
  }
};

// Unpacks the type list into a tuple with one slot per record type, so a type added to
// AllConfigTypes gets its slot without a change here.
template <typename List>
struct LoadedTuple;
template <typename... Ts>
struct LoadedTuple<ConfigTypeList<Ts...>> {
  using type = std::tuple<Loaded<Ts>...>;
};

// Buff classes of the battle code, by simple class name.
const std::set<std::string_view> kBuffClasses = {
    "AttackEffectBuff", "BattleSpriteBuff", "BladeHeartBuff", "BladeHitBuff",
    "BlockBuff",        "CurseBuff",        "DamageAddBuff",  "DefensePoiseBuff",
    "DizBuff",          "DraonHeartBuff",   "ExtraGoldBuff",  "FireBuff",
    "FocusBuff",        "ForceAttackBuff",  "GhostBuff",      "HeavyWeaponBuff",
    "HellBuff",         "HellKillBuff",     "KillHealBuff",   "MonkBuff",
    "RebornBuff",       "RedDemonBuff",     "RockBuff",       "RustyWeaponEffectBuff",
    "SamuraiBuff",      "SelfBuff",         "SkeletonBuff",   "SnowBuff",
    "StormBuff",        "SuckBloodBuff",    "ThunderBuff",    "WarriorBuff",
    "WuSengBuff",       "WuSengTBuff",      "XiuluoBuff",     "YanfanBuff",
};

// What a buff class reads from its record and from the passive skill that adds it.
struct BuffNeeds {
  bool vfx = false;    // VFXs[0]
  bool audio = false;  // Audios[0]
  int baseValues = 0;  // entries of BaseValues
  int values = 0;      // entries of the passive skill's Values
};

// A class without an entry needs nothing, which also covers names that are no buff class. For
// example, KillHealBuff gives {true, false, 0, 1}: one entry in VFXs, none required in Audios or
// BaseValues, and one in the Values of the passive skill.
BuffNeeds NeedsOf(std::string_view buffClass) {
  static const std::unordered_map<std::string_view, BuffNeeds> kNeeds = {
      {"BlockBuff", {false, false, 0, 2}},       {"CurseBuff", {false, false, 1, 0}},
      {"DamageAddBuff", {false, false, 0, 2}},   {"FireBuff", {false, false, 1, 0}},
      {"ForceAttackBuff", {false, false, 0, 1}}, {"GhostBuff", {false, false, 0, 2}},
      {"HeavyWeaponBuff", {false, false, 0, 1}}, {"HellBuff", {true, true, 0, 0}},
      {"KillHealBuff", {true, false, 0, 1}},     {"RebornBuff", {true, true, 0, 0}},
      {"RedDemonBuff", {true, false, 0, 0}},     {"RustyWeaponEffectBuff", {false, false, 1, 0}},
      {"SelfBuff", {true, false, 0, 0}},         {"SkeletonBuff", {false, false, 0, 2}},
      {"SnowBuff", {true, true, 0, 0}},          {"StormBuff", {true, true, 0, 0}},
      {"SuckBloodBuff", {true, false, 0, 1}},    {"ThunderBuff", {true, true, 0, 0}},
      {"WarriorBuff", {true, false, 0, 0}},      {"XiuluoBuff", {true, true, 0, 0}},
      {"YanfanBuff", {false, false, 0, 0}},
  };
  const auto found = kNeeds.find(buffClass);
  return found == kNeeds.end() ? BuffNeeds{} : found->second;
}

const std::set<std::string_view> kSkillHandlers = {"SkillHandler", "AttackHandler", "BlockHandler"};

// The valid numbers form separate bands, and the gaps between them are refused: 22 passes, 23 and
// 30 fail, 31 passes. A plain range check from 0 to 47 would let the gaps through.
bool IsPropertyType(int value) {
  return (value >= 0 && value <= 5) || (value >= 10 && value <= 15) ||
         (value >= 20 && value <= 22) || (value >= 31 && value <= 33) ||
         (value >= 40 && value <= 47);
}

// Wave IDs are chapter * 100 + n with n from 1 to this count, so chapter 3 owns 301…325.
constexpr int kWavesPerChapter = 25;
constexpr int kNormalDifficultyPassive = 1009;
constexpr int kStunBuff = 10002;
constexpr int kSweepTicketItem = 1000;
constexpr int kDialogueFuncCount = 12;  // None … PauseBattle
constexpr int kDialogueAddBuff = 2;
constexpr int kDialogueOpenUI = 4;
constexpr int kDialoguePauseBattle = 11;
// An index into a role's Model list, so the player's role needs at least two entries.
constexpr int kPlayerModelVariant = 1;

// Names one list entry for a report, counted from 0: the third entry of Model becomes "Model[2]".
std::string Index(std::string_view field, size_t i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

// Does the work of a single run. It refers to the caller's text source without owning it, so the
// source must outlive the checker. The results are moved out at the end, which makes an instance
// good for one run only.
class Checker {
 public:
  explicit Checker(const TextSource& source) : m_source(source) {}

  // Every table is loaded before the first check, or a reference into a table later in the list
  // would find its slot empty. The counts are taken between the two phases: recordCount covers the
  // records that parsed, not the lines that were reported.
  std::vector<DataProblem> Run(int& tableCount, int& recordCount) {
    ForEachConfigType([&]<typename T>() { Load<T>(); });
    tableCount = 0;
    recordCount = 0;
    ForEachConfigType([&]<typename T>() {
      if (!Get<T>().present) return;
      ++tableCount;
      recordCount += static_cast<int>(Get<T>().records.size());
    });
    CheckSkillsAndBuffs();
    CheckRolesAndMonsters();
    CheckChaptersAndWaves();
    CheckRunLevels();
    CheckDialogue();
    CheckProgression();
    CheckNamedTexts();
    // m_problems is a member, so without the explicit move the whole list would be copied.
    return std::move(m_problems);
  }

  // To be called after Run, since loading is what fills the list. It is moved out, so a second
  // call gives nothing.
  std::vector<DataProblem> TakeWarnings() { return std::move(m_warnings); }

 private:
  template <typename T>
  Loaded<T>& Get() {
    // Selects the slot by type, which compiles only while each record type appears once in
    // AllConfigTypes.
    return std::get<Loaded<T>>(m_tables);
  }

  template <typename T>
  static std::string Name() {
    return std::string(T::TableName());
  }

  void Report(std::string table, int line, std::string field, std::string reason) {
    m_problems.push_back({std::move(table), line, std::move(field), std::move(reason)});
  }

  // ---- loading -------------------------------------------------------------------------

  template <typename T>
  void Load() {
    const std::string name = Name<T>();
    const std::optional<std::string> text =
        m_source(std::string(ConfigManager::RESOURCE_BASE_PATH) + name);
    // Leaving present at false silences the references into this table, so one absent file gives
    // one report and not one per reference.
    if (!text) {
      Report(name, 0, "", "table file is missing");
      return;
    }
    Loaded<T>& table = Get<T>();
    table.present = true;
    // Split by the same function ParseTable uses, so lines[n - 1] is the text of line n in its
    // errors. The views point into text, which must stay alive until the end of this function.
    const std::vector<std::string_view> lines = ConfigParser::SplitLines(*text);
    // With a sink, the parser reports a bad line and goes on, so one pass collects the faults of
    // the whole table. Each reported line is left out of the records.
    ParsedTable<T> parsed = ConfigParser::ParseTable<T>(*text, [&](const ConfigError& error) {
      Report(error.Table(), error.Line(), error.Column(), error.Reason());
      if (error.Line() >= 1 && static_cast<size_t>(error.Line()) <= lines.size()) {
        int id = 0;
        ResourceInitUtil::InitField(
            ResourceInitUtil::Split(lines[static_cast<size_t>(error.Line() - 1)], '|')[0], id);
        // Remembers the first cell of the rejected line as its ID. If the line of skill 7 is too
        // short, references to 7 elsewhere stay quiet, because the line itself is already
        // reported.
        table.unreadable.insert(id);
      }
    });
    table.records = std::move(parsed.records);
    table.lines = std::move(parsed.lines);
    // For keyed types the parser has already refused repeated IDs. For a type without a key,
    // emplace keeps the first record that carries an ID.
    for (size_t i = 0; i < table.records.size(); ++i) table.index.emplace(table.records[i]->ID, i);
    // A table whose lines were all rejected also has no records, but those lines are reported
    // already, so only a table without any such line is called empty.
    if (table.records.empty() && table.unreadable.empty()) {
      Report(name, 0, "", "the table has no records");
    }
    // Only lines that gave a record are looked at; a rejected line already has its error.
    for (int line : table.lines) CheckLenientCells<T>(name, line, lines[static_cast<size_t>(line - 1)]);

    int crLines = 0;
    int firstCrLine = 0;
    int lineNo = 0;
    for (std::string_view line : lines) {
      ++lineNo;
      if (line.ends_with('\r')) {
        // The test sees the count before it is raised, so only the first CR line is stored. A file
        // saved with CR LF throughout thus gives one report with a total, not one per line.
        if (crLines++ == 0) firstCrLine = lineNo;
      }
    }
    if (crLines > 0) {
      Report(
          name, firstCrLine, "",
          std::to_string(crLines) +
              " line(s) end with CR LF; tables use LF line ends (the CR stays in the last cell)");
    }
  }

  // Number cells the game reads leniently (a malformed one reads 0) are warned about, naming
  // the cell: the table loads, but what the designer wrote is not what the game uses.
  template <typename T>
  void CheckLenientCells(const std::string& name, int line, std::string_view text) {
    const std::vector<std::string_view> cells = ResourceInitUtil::Split(text, '|');
    const auto columns = T::Columns();
    // Stops at the shorter of the two lists, so cells beyond the last column are ignored.
    for (size_t k = 0; k < columns.size() && k < cells.size(); ++k) {
      const std::string why = LenientCellFault(columns[k].kind, cells[k]);
      if (why.empty()) continue;
      // Goes to the warnings and not to the problems, because the record did load.
      m_warnings.push_back({name, line, std::string(columns[k].name),
                            "column " + std::to_string(k) + ": " + why});
    }
  }

  static std::string StrictFault(CellKind kind, std::string_view cell) {
    // The parsed number is thrown away; only whether the strict parser throws matters, and its
    // message becomes the fault text. An empty result means the cell parses.
    try {
      if (kind == CellKind::Float)
        ResourceInitUtil::ParseStrictFloat(cell);
      else
        ResourceInitUtil::ParseStrictInt(cell);
    } catch (const CellFormatError& e) {
      return e.what();
    }
    return {};
  }

  static std::string LenientCellFault(CellKind kind, std::string_view cell) {
    // A blank cell gives no warning, and neither does a blank item in a list below.
    if (ResourceInitUtil::IsBlank(cell)) return {};
    if (kind == CellKind::Int || kind == CellKind::Float) {
      const std::string fault = StrictFault(kind, cell);
      if (fault.empty()) return {};
      return "\"" + std::string(cell) + "\" does not parse (" + fault + "); the game reads 0";
    }
    if (kind != CellKind::IntArray) return {};
    // Reports only the first bad item of a list: "3,x,y" names item 1 "x" and says nothing of "y".
    // Once that is corrected, the next run names the other.
    const std::vector<std::string_view> items = ResourceInitUtil::Split(cell, ',');
    for (size_t i = 0; i < items.size(); ++i) {
      if (ResourceInitUtil::IsBlank(items[i])) continue;
      const std::string fault = StrictFault(CellKind::Int, items[i]);
      if (fault.empty()) continue;
      return "item " + std::to_string(i) + " \"" + std::string(items[i]) + "\" of \"" +
             std::string(cell) + "\" does not parse (" + fault + "); the game reads 0";
    }
    return {};
  }

  template <typename T, typename F>
  void Each(F&& f) {
    // Passes each record together with its text line, in file order. A table that is absent has no
    // records, so its checks simply do not run.
    Loaded<T>& table = Get<T>();
    for (size_t i = 0; i < table.records.size(); ++i) f(*table.records[i], table.lines[i]);
  }

  // ---- references ----------------------------------------------------------------------

  // Reports `id` when the table of Target is present but has no such record.
  template <typename Target, typename Source>
  bool Ref(int line, const std::string& field, int id) {
    const Loaded<Target>& target = Get<Target>();
    // True means that nothing was reported, not that the record can be read: the target table may
    // be absent or the ID's line rejected. A caller that needs the record must still test Find for
    // nullptr.
    if (!target.present || target.Known(id)) return true;
    Report(Name<Source>(), line, field, Name<Target>() + " has no ID " + std::to_string(id));
    return false;
  }

  // The same, with 0 meaning "none".
  template <typename Target, typename Source>
  void RefOrZero(int line, const std::string& field, int id) {
    // For fields where 0 stands for "none". Ref itself treats 0 like any other ID and reports it
    // when no such record exists.
    if (id != 0) Ref<Target, Source>(line, field, id);
  }

  template <typename Target, typename Source>
  void RefEach(int line, std::string_view field, const std::vector<int>& ids) {
    // Checks every entry and names its position, so two bad IDs in a list give two reports. A 0 is
    // not skipped here.
    for (size_t i = 0; i < ids.size(); ++i) Ref<Target, Source>(line, Index(field, i), ids[i]);
  }

  template <typename Source>
  void Text(int line, const std::string& field, int id) {
    Ref<TextCfg, Source>(line, field, id);
  }

  template <typename T>
  void Required(int id, const std::string& why) {
    if (Get<T>().present && !Get<T>().Known(id)) {
      Report(Name<T>(), 0, "ID", "record " + std::to_string(id) + " is missing (" + why + ")");
    }
  }

  template <typename Source>
  void Range(int line, const std::string& field, int value, int low, int high) {
    // Both ends belong to the range: with 0 and 4, the values 0 and 4 pass and 5 is reported.
    if (value < low || value > high) {
      Report(Name<Source>(), line, field,
             std::to_string(value) + " is outside " + std::to_string(low) + "…" +
                 std::to_string(high));
    }
  }

  template <typename Source>
  void MinSize(int line, const std::string& field, size_t size, size_t needed,
               const std::string& why) {
    // Only a list that is too short is a fault; extra entries are accepted.
    if (size < needed) {
      Report(Name<Source>(), line, field,
             "has " + std::to_string(size) + " entries, needs " + std::to_string(needed) + " (" +
                 why + ")");
    }
  }

  // ---- skills and buffs ----------------------------------------------------------------

  void CheckSkillsAndBuffs() {
    Each<SkillCfg>([&](const SkillCfg& s, int line) {
      if (!kSkillHandlers.contains(s.Handler)) {
        Report(Name<SkillCfg>(), line, "Handler", "\"" + s.Handler + "\" names no skill handler");
      }
      // The five flags add up to 1 + 2 + 4 + 8 + 16 = 31, so this accepts every combination of
      // them, including none.
      Range<SkillCfg>(line, "skillType", static_cast<int>(s.skillType), 0, 31);
      // An Rd of 0 or less still counts as one variant: Rd 0 needs one sound in each list, Rd 3
      // needs three. Taking the maximum first also keeps a negative Rd from becoming a huge size.
      const size_t variants = static_cast<size_t>(std::max(s.Rd, 1));
      MinSize<SkillCfg>(line, "CastSE", s.CastSE.size(), variants, "one cast sound per variant");
      MinSize<SkillCfg>(line, "HitSE", s.HitSE.size(), variants, "one hit sound per variant");
    });
    for (int type = 0; type <= 4; ++type) {
      // Only weapon types that some weapon uses need their base skill.
      bool used = false;
      // Each cannot be left early, so the flag keeps its value once a matching weapon is found.
      // ViceType counts only for equipment of Type 0.
      Each<EquipmentCfg>(
          [&](const EquipmentCfg& e, int) { used = used || (e.Type == 0 && e.ViceType == type); });
      if (used)
        Required<SkillCfg>(100 + type, "base attack of weapon type " + std::to_string(type));
    }

    Each<BuffCfg>([&](const BuffCfg& b, int line) {
      if (!kBuffClasses.contains(b.Class)) {
        Report(Name<BuffCfg>(), line, "Class", "\"" + b.Class + "\" names no buff class");
      }
      // The range is checked although the field is an enum, because reading a number into it does
      // not ensure that an enumerator with that value exists.
      Range<BuffCfg>(line, "StartVfxPoint", static_cast<int>(b.StartVfxPoint), 0, 4);
      Range<BuffCfg>(line, "VfxPoint", static_cast<int>(b.VfxPoint), 0, 4);
      // An unknown class gets no needs, so a misspelt name gives one report and no follow-up about
      // its lists.
      const BuffNeeds needs = NeedsOf(b.Class);
      if (needs.vfx) MinSize<BuffCfg>(line, "VFXs", b.VFXs.size(), 1, b.Class + " plays VFXs[0]");
      if (needs.audio) {
        MinSize<BuffCfg>(line, "Audios", b.Audios.size(), 1, b.Class + " plays Audios[0]");
      }
      MinSize<BuffCfg>(line, "BaseValues", b.BaseValues.size(),
                       static_cast<size_t>(needs.baseValues), b.Class + " reads them");
    });
    Required<BuffCfg>(kStunBuff, "the stun of a broken role");
    // Find gives nullptr when the record does not exist or its line was rejected. Both are
    // reported already, so the group is compared only on a record that was read.
    if (const BuffCfg* stun = Get<BuffCfg>().Find(kStunBuff); stun && stun->Group != "DizBuff") {
      Report(Name<BuffCfg>(), LineOf<BuffCfg>(kStunBuff), "Group",
             "the stun buff must be in group \"DizBuff\", not \"" + stun->Group + "\"");
    }

    Each<PassiveSkillCfg>([&](const PassiveSkillCfg& p, int line) {
      Text<PassiveSkillCfg>(line, "Name", p.Name);
      Text<PassiveSkillCfg>(line, "Desc", p.Desc);
      Range<PassiveSkillCfg>(line, "Type", static_cast<int>(p.Type), 0, 2);
      RefOrZero<PassiveSkillCfg, PassiveSkillCfg>(line, "ADplus", p.ADplus);
      // A skill naming itself passes the reference check above, since its ID does exist, so it
      // needs a test of its own.
      if (p.ADplus != 0 && p.ADplus == p.ID) {
        Report(Name<PassiveSkillCfg>(), line, "ADplus", "names the skill itself");
      }
      // The meaning of ValuesT depends on Type. Here its first entry is a buff ID, and that buff's
      // class decides how many Values are needed: a BlockBuff takes 2, a FocusBuff none. For the
      // property types below, each entry is a property type instead.
      if (p.Type == PassiveSkillTypes::AddBuff) {
        if (p.ValuesT.empty()) {
          Report(Name<PassiveSkillCfg>(), line, "ValuesT",
                 "AddBuff needs the buff id in ValuesT[0]");
        } else if (Ref<BuffCfg, PassiveSkillCfg>(line, "ValuesT[0]", p.ValuesT[0])) {
          // The reference can be accepted without a readable record behind it, so the count is
          // checked only when the buff's class is known.
          if (const BuffCfg* buff = Get<BuffCfg>().Find(p.ValuesT[0])) {
            MinSize<PassiveSkillCfg>(line, "Values", p.Values.size(),
                                     static_cast<size_t>(NeedsOf(buff->Class).values),
                                     buff->Class + " reads them");
          }
        }
      } else if (p.Type == PassiveSkillTypes::ChangeProperty ||
                 p.Type == PassiveSkillTypes::ChangePropertyPerc) {
        // Values and ValuesT are read in pairs. With ValuesT "1,23" and Values "10" there are two
        // reports: Values has 1 entry but needs 2, and ValuesT[1] is 23, which is no property
        // type.
        MinSize<PassiveSkillCfg>(line, "Values", p.Values.size(), p.ValuesT.size(),
                                 "one value per property in ValuesT");
        for (size_t i = 0; i < p.ValuesT.size(); ++i) {
          if (!IsPropertyType(p.ValuesT[i])) {
            Report(Name<PassiveSkillCfg>(), line, Index("ValuesT", i),
                   std::to_string(p.ValuesT[i]) + " is not a property type");
          }
        }
      }
    });
    Required<PassiveSkillCfg>(kNormalDifficultyPassive, "the normal-difficulty bonus");
  }

  template <typename T>
  int LineOf(int id) {
    // Gives 0 for an ID without a readable record, the same line number that whole-table faults
    // use.
    const auto found = Get<T>().index.find(id);
    return found == Get<T>().index.end() ? 0 : Get<T>().lines[found->second];
  }

  // ---- roles and monsters --------------------------------------------------------------

  void CheckRolesAndMonsters() {
    Each<RoleCfg>([&](const RoleCfg& r, int line) {
      Text<RoleCfg>(line, "Name", r.Name);
      Text<RoleCfg>(line, "Desc", r.Desc);
      if (Ref<EquipmentCfg, RoleCfg>(line, "Weapon", r.Weapon)) {
        // The second test needs the equipment record itself. It is skipped when the ID is unknown,
        // already reported by Ref, or when the record could not be read.
        if (const EquipmentCfg* weapon = Get<EquipmentCfg>().Find(r.Weapon);
            weapon && weapon->Type != 0) {
          Report(Name<RoleCfg>(), line, "Weapon",
                 "equipment " + std::to_string(r.Weapon) + " is not a weapon (Type " +
                     std::to_string(weapon->Type) + ")");
        }
      }
      Range<RoleCfg>(line, "RoleType", static_cast<int>(r.RoleType), 0, 1);
      if (Ref<SkillCfg, RoleCfg>(line, "BlockSkill", r.BlockSkill)) {
        const SkillCfg* block = Get<SkillCfg>().Find(r.BlockSkill);
        // Tests one bit and not the whole value, so a block skill may carry other flags: skillType
        // 17 (Block and Armor) passes, 2 (Attack) is reported.
        if (block &&
            (static_cast<int>(block->skillType) & static_cast<int>(SkillTypes::Block)) == 0) {
          Report(Name<RoleCfg>(), line, "BlockSkill",
                 "skill " + std::to_string(r.BlockSkill) + " has no Block flag in skillType");
        }
      }
      RefEach<SkillCfg, RoleCfg>(line, "AttackSkill", r.AttackSkill);
      for (size_t i = 0; i < r.PassiveSkill.size(); ++i) {
        // A 0 entry in PassiveSkill means no skill in that place, unlike AttackSkill above, where
        // each entry must exist.
        RefOrZero<PassiveSkillCfg, RoleCfg>(line, Index("PassiveSkill", i), r.PassiveSkill[i]);
      }
      if (r.Model.empty()) Report(Name<RoleCfg>(), line, "Model", "no model");
      RefEach<ModelCfg, RoleCfg>(line, "Model", r.Model);
    });
    Each<ModelCfg>([&](const ModelCfg& m, int line) {
      if (m.Model.empty()) Report(Name<ModelCfg>(), line, "Model", "empty asset path");
    });

    Each<MonsterCfg>([&](const MonsterCfg& m, int line) {
      Range<MonsterCfg>(line, "Type", m.Type, 0, 3);
      if (m.RoleID.empty()) Report(Name<MonsterCfg>(), line, "RoleID", "no role to draw from");
      for (size_t i = 0; i < m.RoleID.size(); ++i) {
        if (!Ref<RoleCfg, MonsterCfg>(line, Index("RoleID", i), m.RoleID[i])) continue;
        const RoleCfg* role = Get<RoleCfg>().Find(m.RoleID[i]);
        // A negative Type is reported by the range check above. Converted to size_t it would
        // become a huge index, and every attack skill of the role would be reported as well.
        if (!role || m.Type < 0) continue;
        for (int skillId : role->AttackSkill) {
          const SkillCfg* skill = Get<SkillCfg>().Find(skillId);
          // The monster's Type is the index into AtkCount, so Type 2 needs at least three entries
          // in each attack skill of each role the monster can draw.
          if (skill && skill->AtkCount.size() <= static_cast<size_t>(m.Type)) {
            Report(Name<MonsterCfg>(), line, "Type",
                   "skill " + std::to_string(skillId) + " of role " + std::to_string(role->ID) +
                       " has no AtkCount entry for monster type " + std::to_string(m.Type));
          }
        }
      }
      // Both entries must exist before they are compared. Equal values pass; only a minimum above
      // the maximum is reported.
      if (m.WaitTime.size() < 2) {
        MinSize<MonsterCfg>(line, "WaitTime", m.WaitTime.size(), 2, "[min, max) in ms");
      } else if (m.WaitTime[0] > m.WaitTime[1]) {
        Report(Name<MonsterCfg>(), line, "WaitTime", "min is above max");
      }
      RefEach<PassiveSkillCfg, MonsterCfg>(line, "PassiveSkills", m.PassiveSkills);
    });

    // The player's role is set up with model variant 1.
    Each<CharacterCfg>([&](const CharacterCfg& c, int line) {
      Text<CharacterCfg>(line, "Name", c.Name);
      Text<CharacterCfg>(line, "Desc", c.Desc);
      Ref<RoleCfg, CharacterCfg>(line, "RoleID", c.RoleID);
      // Uses Find directly, as the line above has already reported an unknown role. A role with a
      // single Model entry is refused, because index 1 needs two.
      if (const RoleCfg* role = Get<RoleCfg>().Find(c.RoleID);
          role && role->Model.size() <= kPlayerModelVariant) {
        Report(Name<CharacterCfg>(), line, "RoleID",
               "role " + std::to_string(c.RoleID) + " has no Model entry for the player variant " +
                   std::to_string(kPlayerModelVariant));
      }
      // The return ends the check of this character only. An UnlockValue of 0 names no shop entry
      // and is left alone.
      if (c.UnlockValue == 0 || !Ref<ShopCfg, CharacterCfg>(line, "UnlockValue", c.UnlockValue)) {
        return;
      }
      // The link must hold in both directions: the character names a shop entry, and that entry
      // must hand out this character. Character 3 pointing to an entry with ItemType 2 and Value 4
      // is reported.
      if (const ShopCfg* entry = Get<ShopCfg>().Find(c.UnlockValue);
          entry && (entry->ItemType != 2 || entry->Value != c.ID)) {
        Report(Name<CharacterCfg>(), line, "UnlockValue",
               "shop entry " + std::to_string(c.UnlockValue) + " does not deliver character " +
                   std::to_string(c.ID) + " (needs ItemType 2, Value " + std::to_string(c.ID) +
                   ")");
      }
    });
    Required<CharacterCfg>(GlobalCfg::DefaultCharacter, "the character of a new player");
  }

  // ---- chapters and waves --------------------------------------------------------------

  void CheckChaptersAndWaves() {
    // Collects the group numbers while walking the chapters, so the texts of a group that several
    // chapters share are checked once.
    std::set<int> groups;
    Each<ChapterCfg>([&](const ChapterCfg& c, int line) {
      Text<ChapterCfg>(line, "Name", c.Name);
      Text<ChapterCfg>(line, "Desc", c.Desc);
      if (c.Group < 1) Report(Name<ChapterCfg>(), line, "Group", "groups are numbered from 1");
      groups.insert(c.Group);
      RefEach<MapBlockCfg, ChapterCfg>(line, "MapBlocks", c.MapBlocks);
      // The set drops repeats: "4,4,4" has three entries but only one distinct block, and is
      // reported.
      if (std::set<int>(c.MapBlocks.begin(), c.MapBlocks.end()).size() < 2) {
        Report(Name<ChapterCfg>(), line, "MapBlocks",
               "needs at least two distinct block ids (a block never follows itself)");
      }
      MinSize<ChapterCfg>(line, "FirstCoins", c.FirstCoins.size(), 2, "[0] Normal, [1] Hard");
      RefEach<EquipmentCfg, ChapterCfg>(line, "FirstEquipType", c.FirstEquipType);
      // Each equipment type needs a count at the same position, so the needed size is the length
      // of the other list. Two empty lists pass.
      MinSize<ChapterCfg>(line, "FirstEquipCount", c.FirstEquipCount.size(),
                          c.FirstEquipType.size(), "parallel to FirstEquipType");
      RefEach<EquipmentCfg, ChapterCfg>(line, "FirstDifEquip", c.FirstDifEquip);
      MinSize<ChapterCfg>(line, "FirstDifCount", c.FirstDifCount.size(), c.FirstDifEquip.size(),
                          "parallel to FirstDifEquip");
      if (c.SweepTickets < 1) {
        Report(Name<ChapterCfg>(), line, "SweepTickets", "a sweep takes at least one ticket");
      }
    });
    // Every number from 1 to Max_Chapter must exist, so a gap is found as well as a table that
    // ends early. Chapters beyond that are allowed.
    for (int chapter = 1; chapter <= GlobalCfg::Max_Chapter; ++chapter) {
      Required<ChapterCfg>(
          chapter, "the campaign has " + std::to_string(GlobalCfg::Max_Chapter) + " chapters");
    }
    for (int group : groups) {
      // Numbers below 1 were reported with their chapter, so no text ID is derived from them.
      if (group < 1) continue;
      Text<ChapterCfg>(0, "Group", TextNameToID::ChapterGroupName(group));
      Text<ChapterCfg>(0, "Group", TextNameToID::ChapterGroupDesc(group));
    }

    Each<WaveCfg>([&](const WaveCfg& w, int line) {
      if (Ref<ChapterCfg, WaveCfg>(line, "Chapter", w.Chapter)) {
        // For chapter 3 the first ID is 301 and the last 325, so 326 is reported and so is 401.
        // The test is skipped when the chapter itself is unknown.
        const int first = w.Chapter * 100 + 1;
        if (w.ID < first || w.ID >= first + kWavesPerChapter) {
          Report(Name<WaveCfg>(), line, "ID",
                 "a wave of chapter " + std::to_string(w.Chapter) + " needs an ID in " +
                     std::to_string(first) + "…" + std::to_string(first + kWavesPerChapter - 1));
        }
      }
      if (Ref<MonsterCfg, WaveCfg>(line, "Monster", w.Monster)) CheckWaveModels(w, line);
      Range<WaveCfg>(line, "Type", static_cast<int>(w.Type), 0, 3);
      MinSize<WaveCfg>(line, "Gold", w.Gold.size(), 2, "[0] Normal, [1] Hard");
      MinSize<WaveCfg>(line, "DropCount", w.DropCount.size(), 2, "[0] Normal, [1] Hard");
      // A positive count in any entry is enough to need a drop list; with counts of only 0 the
      // list may stay empty.
      const bool drops =
          std::any_of(w.DropCount.begin(), w.DropCount.end(), [](int count) { return count > 0; });
      if (drops && w.DropList.empty()) {
        Report(Name<WaveCfg>(), line, "DropList", "empty while DropCount draws fragments");
      }
      RefEach<EquipmentCfg, WaveCfg>(line, "DropList", w.DropList);
      RefOrZero<DialogueGroupCfg, WaveCfg>(line, "StartD", w.StartD);
      RefOrZero<DialogueGroupCfg, WaveCfg>(line, "DeadD", w.DeadD);
      RefOrZero<DialogueGroupCfg, WaveCfg>(line, "EndD", w.EndD);
      for (size_t i = 0; i < w.OtherD.size(); ++i) {
        if (!Ref<DialogueGroupCfg, WaveCfg>(line, Index("OtherD", i), w.OtherD[i])) continue;
        const DialogueGroupCfg* group = Get<DialogueGroupCfg>().Find(w.OtherD[i]);
        // The dialogue table itself allows TriggerType 0, but a group listed in OtherD needs 1 to
        // 3. A group that could not be read is passed over.
        if (group && (group->TriggerType < 1 || group->TriggerType > 3)) {
          Report(Name<WaveCfg>(), line, Index("OtherD", i),
                 "dialogue group " + std::to_string(group->ID) +
                     " is armed during the wave but has no trigger (TriggerType " +
                     std::to_string(group->TriggerType) + ")");
        }
      }
    });
    // Without this return, an absent WaveCfg would make every chapter list all 25 of its waves on
    // top of the one report that the file is not there.
    if (!Get<WaveCfg>().present) return;
    Each<ChapterCfg>([&](const ChapterCfg& c, int line) {
      std::vector<int> missing;
      for (int n = 1; n <= kWavesPerChapter; ++n) {
        // Uses Known, so a wave whose line was rejected is not listed as lacking too.
        if (!Get<WaveCfg>().Known(c.ID * 100 + n)) missing.push_back(c.ID * 100 + n);
      }
      if (missing.empty()) return;
      std::string list;
      // Joins the IDs into one report per chapter, for example "chapter 2 lacks wave(s) 207, 219
      // in WaveCfg".
      for (int id : missing) list += (list.empty() ? "" : ", ") + std::to_string(id);
      Report(Name<ChapterCfg>(), line, "ID",
             "chapter " + std::to_string(c.ID) + " lacks wave(s) " + list + " in WaveCfg");
    });
  }

  // The enemy uses model variant `Type` of its wave.
  void CheckWaveModels(const WaveCfg& w, int line) {
    const MonsterCfg* monster = Get<MonsterCfg>().Find(w.Monster);
    const int variant = static_cast<int>(w.Type);
    // A negative type is reported by the caller's range check and must not be converted to an
    // index. The monster can be unreadable even though its reference was accepted.
    if (!monster || variant < 0) return;
    for (int roleId : monster->RoleID) {
      const RoleCfg* role = Get<RoleCfg>().Find(roleId);
      // The variant is an index: a wave of type 3 needs four Model entries in every role its
      // monster can draw.
      if (role && role->Model.size() <= static_cast<size_t>(variant)) {
        Report(Name<WaveCfg>(), line, "Type",
               "role " + std::to_string(roleId) + " of monster " + std::to_string(w.Monster) +
                   " has no Model entry for variant " + std::to_string(variant));
      }
    }
  }

  // ---- run levels ----------------------------------------------------------------------

  void CheckRunLevels() {
    Loaded<ChapterLevelCfg>& levels = Get<ChapterLevelCfg>();
    if (!levels.present) return;
    Each<ChapterLevelCfg>([&](const ChapterLevelCfg& l, int line) {
      RefEach<PassiveSkillCfg, ChapterLevelCfg>(line, "TalentPool", l.TalentPool);
      if (l.Exp <= 0) Report(Name<ChapterLevelCfg>(), line, "Exp", "must be above 0");
    });
    // Level 0 needs a row as well, but the pool check below starts at level 1 and does not look at
    // its talents.
    for (int level = 0; level <= GlobalCfg::ChapterMaxLevel; ++level) {
      Required<ChapterLevelCfg>(level,
                                "run levels run 0…" + std::to_string(GlobalCfg::ChapterMaxLevel));
    }

    // Skills that may have been taken before an offer: one per earlier level-up, plus the
    // improved version of an ad upgrade.
    std::set<int> takeable;
    for (int level = 1; level <= GlobalCfg::ChapterMaxLevel; ++level) {
      const ChapterLevelCfg* row = levels.Find(level);
      // The gap is reported above. Later levels are still checked against the skills collected so
      // far.
      if (!row) continue;
      const std::set<int> distinct(row->TalentPool.begin(), row->TalentPool.end());
      size_t exposed = 0;
      // Counts the distinct skills of this pool that an earlier level could already have given.
      for (int id : distinct) exposed += takeable.contains(id) ? 1 : 0;
      // At most two skills per earlier level can be taken. At level 2 that is 2 * (2 - 1) = 2, so
      // a pool of 4 distinct skills, 3 of them seen before, has taken = min(3, 2) = 2 and needs 3
      // + 2 = 5: it is reported.
      const size_t taken = std::min(exposed, static_cast<size_t>(2 * (level - 1)));
      if (distinct.size() < 3 + taken) {
        Report(Name<ChapterLevelCfg>(), LineOf<ChapterLevelCfg>(level), "TalentPool",
               "level " + std::to_string(level) + " offers from " +
                   std::to_string(distinct.size()) + " distinct skill(s), " +
                   std::to_string(taken) + " of which may be taken already; an offer needs 3");
      }
      // Added only after this level was checked, so its own skills count against later levels but
      // not against itself. The ADplus version joins them because it can be taken in place of the
      // plain skill's single step.
      for (int id : row->TalentPool) {
        takeable.insert(id);
        if (const PassiveSkillCfg* skill = Get<PassiveSkillCfg>().Find(id);
            skill && skill->ADplus) {
          takeable.insert(skill->ADplus);
        }
      }
    }

    // Experience stops at the top level, but what a run already holds must never reach the
    // top row's Exp, or a further level-up would look for a row that does not exist.
    const ChapterLevelCfg* top = levels.Find(GlobalCfg::ChapterMaxLevel);
    // Without the top row or the waves there is nothing to compare, and their absence is reported
    // elsewhere.
    if (!top || !Get<WaveCfg>().present) return;
    std::unordered_map<int, long long> runExp;
    // A negative Exp counts as 0, so it cannot lower the sum and hide a chapter that gives too
    // much. The sum uses long long to leave room beyond the range of int.
    Each<WaveCfg>([&](const WaveCfg& w, int) { runExp[w.Chapter] += std::max(w.Exp, 0); });
    long long most = 0;
    for (const auto& [chapter, exp] : runExp) most = std::max(most, exp);
    // Equality is a fault too: if the richest chapter gives 5000, a top Exp of 5000 is reported
    // and 5001 passes.
    if (top->Exp <= most) {
      Report(Name<ChapterLevelCfg>(), LineOf<ChapterLevelCfg>(GlobalCfg::ChapterMaxLevel), "Exp",
             "the top level's Exp must exceed the most experience one chapter gives (" +
                 std::to_string(most) + ")");
    }
  }

  // ---- dialogue ------------------------------------------------------------------------

  void CheckDialogueFunc(int line, const std::string& funcField, int func,
                         const std::string& valueField, const std::vector<int>& values,
                         const std::string& strsField, const std::vector<std::string>& strs) {
    // The upper bound is the count less one, so 0 to 11 pass. Only three functions have their
    // arguments checked below; the others pass with whatever lists they have.
    Range<DialogueCfg>(line, funcField, func, 0, kDialogueFuncCount - 1);
    if (func == kDialogueAddBuff) {
      if (values.empty()) {
        Report(Name<DialogueCfg>(), line, valueField, "AddBuff needs the buff id");
      } else {
        Ref<BuffCfg, DialogueCfg>(line, valueField + "[0]", values[0]);
      }
    } else if (func == kDialogueOpenUI && (strs.empty() || strs[0].empty())) {
      Report(Name<DialogueCfg>(), line, strsField, "OpenUI needs the screen name");
    } else if (func == kDialoguePauseBattle && values.empty()) {
      Report(Name<DialogueCfg>(), line, valueField, "PauseBattle needs 1 (pause) or 0 (resume)");
    }
  }

  void CheckDialogue() {
    Each<DialogueCfg>([&](const DialogueCfg& d, int line) {
      Text<DialogueCfg>(line, "Desc", d.Desc);
      // A dialogue has two functions with argument lists of their own. Both follow the same rules,
      // and the field names passed along make the report name the right column.
      CheckDialogueFunc(line, "Func", d.Func, "Value", d.Value, "Strs", d.Strs);
      CheckDialogueFunc(line, "FuncF", d.FuncF, "ValueF", d.ValueF, "StrsF", d.StrsF);
    });
    Each<DialogueGroupCfg>([&](const DialogueGroupCfg& g, int line) {
      RefEach<DialogueCfg, DialogueGroupCfg>(line, "List", g.List);
      Range<DialogueGroupCfg>(line, "TriggerType", g.TriggerType, 0, 3);
      if (g.Change.empty()) return;
      // The size must be settled before entry 1 is used. Only the group ID in Change[1] is checked
      // as a reference; the count in Change[0] is not tested.
      if (g.Change.size() != 2) {
        Report(Name<DialogueGroupCfg>(), line, "Change",
               "must be empty or [count, group id], has " + std::to_string(g.Change.size()) +
                   " entries");
        return;
      }
      Ref<DialogueGroupCfg, DialogueGroupCfg>(line, "Change[1]", g.Change[1]);
    });
    Each<ChapterEventCfg>([&](const ChapterEventCfg& e, int line) {
      Text<ChapterEventCfg>(line, "Name", e.Name);
      Text<ChapterEventCfg>(line, "Desc", e.Desc);
      RefEach<ChapterChoiceCfg, ChapterEventCfg>(line, "Choices", e.Choices);
    });
    Each<ChapterChoiceCfg>([&](const ChapterChoiceCfg& c, int line) {
      Text<ChapterChoiceCfg>(line, "Desc", c.Desc);
      Text<ChapterChoiceCfg>(line, "ResultDesc", c.ResultDesc);
    });
    Each<MapBlockCfg>([&](const MapBlockCfg& b, int line) {
      if (b.Model.empty()) Report(Name<MapBlockCfg>(), line, "Model", "empty asset path");
      // Written as a negated comparison so that a NaN is reported as well; "Length <= 0" would let
      // it pass.
      if (!(b.Length > 0.0f)) Report(Name<MapBlockCfg>(), line, "Length", "must be above 0");
    });
  }

  // ---- progression ---------------------------------------------------------------------

  void CheckProgression() {
    Each<EquipmentCfg>([&](const EquipmentCfg& e, int line) {
      Text<EquipmentCfg>(line, "Name", e.Name);
      Text<EquipmentCfg>(line, "Desc", e.Desc);
      Range<EquipmentCfg>(line, "Type", e.Type, 0, 5);
      // ViceType is checked only for weapons; on other equipment its value is not looked at.
      if (e.Type == 0) Range<EquipmentCfg>(line, "ViceType", e.ViceType, 0, 4);
      Range<EquipmentCfg>(line, "Rare", e.Rare, 0, 4);
      if (!IsPropertyType(e.Property)) {
        Report(Name<EquipmentCfg>(), line, "Property",
               std::to_string(e.Property) + " is not a property type");
      }
      if (e.Model.empty()) Report(Name<EquipmentCfg>(), line, "Model", "write \"0\" for no model");
    });
    Required<EquipmentCfg>(GlobalCfg::Default_Weapon, "the starting weapon");
    // Known IDs can still lack a readable record, so the type is tested only when Find returns
    // one.
    if (const EquipmentCfg* weapon = Get<EquipmentCfg>().Find(GlobalCfg::Default_Weapon);
        weapon && weapon->Type != 0) {
      Report(Name<EquipmentCfg>(), LineOf<EquipmentCfg>(GlobalCfg::Default_Weapon), "Type",
             "the starting weapon must have Type 0");
    }
    Each<EquipPlusPropertyCfg>([&](const EquipPlusPropertyCfg& p, int line) {
      Text<EquipPlusPropertyCfg>(line, "Desc", p.Desc);
      for (size_t i = 0; i < p.Types.size(); ++i) {
        Range<EquipPlusPropertyCfg>(line, Index("Types", i), p.Types[i], 0, 5);
      }
      if (!IsPropertyType(p.Property)) {
        Report(Name<EquipPlusPropertyCfg>(), line, "Property",
               std::to_string(p.Property) + " is not a property type");
      }
      // Equal bounds are accepted and describe a fixed value.
      if (p.Min > p.Max) Report(Name<EquipPlusPropertyCfg>(), line, "Min", "is above Max");
    });
    Each<GemsCfg>([&](const GemsCfg& g, int line) {
      Text<GemsCfg>(line, "Name", g.Name);
      Text<GemsCfg>(line, "Desc", g.Desc);
      Range<GemsCfg>(line, "Rare", g.Rare, 0, 4);
    });
    Each<ItemCfg>([&](const ItemCfg& i, int line) {
      Text<ItemCfg>(line, "Name", i.Name);
      Text<ItemCfg>(line, "Desc", i.Desc);
      Range<ItemCfg>(line, "Rare", i.Rare, 0, 4);
      if (i.PriceType != 2 && i.PriceType != 3) {
        Report(Name<ItemCfg>(), line, "PriceType",
               std::to_string(i.PriceType) + " is neither 2 (gold) nor 3 (diamonds)");
      }
    });
    Required<ItemCfg>(kSweepTicketItem, "the sweep ticket");
    Each<MissionCfg>([&](const MissionCfg& m, int line) {
      Text<MissionCfg>(line, "Name", m.Name);
      Text<MissionCfg>(line, "Desc", m.Desc);
      RefEach<EquipmentCfg, MissionCfg>(line, "ItemType2", m.ItemType2);
      // An empty list is a fault only when Value2 is positive; without draws it may stay empty.
      if (m.Value2 > 0 && m.ItemType2.empty()) {
        Report(Name<MissionCfg>(), line, "ItemType2", "empty while Value2 draws fragments");
      }
      // The highest value allowed is one below Max_Chapter, while the training groups further down
      // may also use Max_Chapter itself.
      Range<MissionCfg>(line, "UnlockChapter", m.UnlockChapter, 0, GlobalCfg::Max_Chapter - 1);
    });
    Each<ShopCfg>([&](const ShopCfg& s, int line) {
      Text<ShopCfg>(line, "Name", s.Name);
      Text<ShopCfg>(line, "Desc", s.Desc);
      if (s.CurrencyType != 0 && s.CurrencyType != 2 && s.CurrencyType != 3) {
        Report(Name<ShopCfg>(), line, "CurrencyType",
               std::to_string(s.CurrencyType) + " is not 0 (free), 2 (gold) or 3 (diamonds)");
      }
      Range<ShopCfg>(line, "ItemType", s.ItemType, 0, 5);
      // ItemType decides which table Value points into: 2 a character, 3 a piece of equipment, 5 a
      // gem. For the other types Value is not checked as a reference.
      if (s.ItemType == 2) Ref<CharacterCfg, ShopCfg>(line, "Value", s.Value);
      if (s.ItemType == 3) Ref<EquipmentCfg, ShopCfg>(line, "Value", s.Value);
      if (s.ItemType == 5) {
        Ref<GemsCfg, ShopCfg>(line, "Value", s.Value);
        if (s.Value2 <= 0) {
          Report(Name<ShopCfg>(), line, "Value2", "a gem entry that gives no gems");
        }
      }
    });
    Required<ShopCfg>(GlobalCfg::BuyStaminaId, "the stamina and ad reward entry");
    Each<TraningGroupCfg>([&](const TraningGroupCfg& g, int line) {
      Text<TraningGroupCfg>(line, "Name", g.Name);
      Text<TraningGroupCfg>(line, "Desc", g.Desc);
      // The ID of a training group doubles as a property type, so it must lie in one of the valid
      // bands.
      if (!IsPropertyType(g.ID)) {
        Report(Name<TraningGroupCfg>(), line, "ID",
               std::to_string(g.ID) + " is not a property type");
      }
      Range<TraningGroupCfg>(line, "UnlockChapter", g.UnlockChapter, 0, GlobalCfg::Max_Chapter);
      // Avoids reporting every level of every group when the level table itself is absent.
      if (!Get<TraningCfg>().present) return;
      std::vector<int> missing;
      for (int level = 1; level <= GlobalCfg::Max_Training; ++level) {
        // Level rows are found by ID, group * 100 + level, so level 7 of group 12 is row 1207. The
        // report gives only the number of gaps and the first one, as a whole line may be lacking.
        if (!Get<TraningCfg>().Known(g.ID * 100 + level)) missing.push_back(g.ID * 100 + level);
      }
      if (missing.empty()) return;
      Report(Name<TraningGroupCfg>(), line, "ID",
             "TraningCfg lacks " + std::to_string(missing.size()) + " level row(s) of line " +
                 std::to_string(g.ID) + ", first " + std::to_string(missing.front()));
    });
  }

  // ---- texts the code names ------------------------------------------------------------

  void CheckNamedTexts() {
    const Loaded<TextCfg>& texts = Get<TextCfg>();
    if (!texts.present) return;
    // Reports under the name the code uses for the text, as there is no record or line to point
    // to. An ID on a rejected line counts as known.
    const auto missing = [&](const std::string& name, int id) {
      if (texts.Known(id)) return;
      Report(Name<TextCfg>(), 0, name,
             "text " + std::to_string(id) + " used by the game is missing");
    };
    for (const auto& [name, id] : TextNameToID::Named()) {
      // data_start is left out of the look-up, so no record is demanded for it.
      if (id != TextNameToID::data_start) missing(std::string(name), id);
    }
    // Covers the same 0 to 4 that the Rare columns are limited to, so each accepted rarity has a
    // name to show.
    for (int rarity = 0; rarity <= 4; ++rarity) {
      missing("rarity " + std::to_string(rarity) + " name", TextNameToID::RarityName(rarity));
    }
  }

  // A reference, not a copy: it is bound to the source held by the DataChecker that starts the
  // run.
  const TextSource& m_source;
  typename LoadedTuple<AllConfigTypes>::type m_tables;
  std::vector<DataProblem> m_problems;
  std::vector<DataProblem> m_warnings;
};

}  // namespace

const std::set<std::string_view>& DataChecker::KnownBuffClasses() {
  return kBuffClasses;
}

const std::set<std::string_view>& DataChecker::KnownSkillHandlers() {
  return kSkillHandlers;
}

DataChecker::DataChecker(const std::filesystem::path& dataDir)
    : m_source(ConfigManager::FolderTextSource(dataDir)) {}

DataChecker::DataChecker(ConfigManager::TextSource source) : m_source(std::move(source)) {}

DataChecker::~DataChecker() = default;

std::vector<DataProblem> DataChecker::Run() {
  // A new checker for each run, so tables and problems of an earlier run cannot leak into this
  // one. The source is asked again, which lets a second run see changed files.
  Checker checker(m_source);
  std::vector<DataProblem> problems = checker.Run(m_tableCount, m_recordCount);
  // Fetched after Run, which fills the list, and replaces the warnings of the run before.
  m_warnings = checker.TakeWarnings();
  return problems;
}

}  // namespace vornel
