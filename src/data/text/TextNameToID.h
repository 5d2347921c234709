/*
 * Gives names to ids of the text table, so that callers need not write bare numbers. All ids share
 * one number space and come in three forms: single constants, families computed from a base and an
 * index, and inclusive blocks for texts that content records refer to. The constants end at
 * 180063, below the lowest block, which starts at 191010. Each number is a lookup key, so changing
 * one here without moving its table row makes TextManager::GetText return another text or its
 * missing-text message.
 */
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace vornel {

// Text ids the code names. Ids of content records (roles, shop entries, equipment, passive
// skills, missions, gems, dialogue lines) live in the blocks below and are read from the
// tables' own text-id columns; the families of numbered ids are computed.
struct TextNameToID {
  // As the lowest value it comes first in Named(), so a loop over that list meets 0 before the
  // first UI text.
  static constexpr int data_start = 0;
  static constexpr int UI_Confirm = 1;
  static constexpr int UI_Cancel = 2;
  static constexpr int UI_Use = 10001;
  static constexpr int UI_Used = 10002;
  static constexpr int UI_WatchAd = 10003;
  // Numbers jump between groups, here from 10003 to 100000, so an id cannot be found by counting
  // on from the previous name.
  static constexpr int battle_block = 100000;
  static constexpr int battle_attack = 100001;
  static constexpr int First_Info = 100002;
  static constexpr int Change_Character = 100003;
  // The six slot names run without a gap from 100010 to 100015, in the order weapon, helmet,
  // armor, boots, ring, necklace.
  static constexpr int UI_Slot_Weapon = 100010;
  static constexpr int UI_Slot_Helmet = 100011;
  static constexpr int UI_Slot_Armor = 100012;
  static constexpr int UI_Slot_Boots = 100013;
  static constexpr int UI_Slot_Ring = 100014;
  static constexpr int UI_Slot_Necklace = 100015;
  static constexpr int UI_Toggle_Chapter = 120000;
  static constexpr int UI_Toggle_Shop = 120001;
  static constexpr int UI_Toggle_Backpack = 120002;
  static constexpr int UI_Toggle_Equipment = 120003;
  static constexpr int UI_Toggle_Roles = 120004;
  static constexpr int UI_Toggle_Training = 120005;
  static constexpr int UI_StaminaInfo_Desc = 121000;
  static constexpr int UI_StaminaInfo_Ads = 121001;
  static constexpr int UI_StaminaInfo_Value = 121002;
  static constexpr int UI_StaminaInfo_Full = 121003;
  // Differs from UI_TapToClose (180016) only in the case of one letter, yet names a separate row.
  // Check the number when picking one of the two.
  static constexpr int UI_TaptoClose = 121004;
  static constexpr int UI_LoadEquipment = 130000;
  static constexpr int UI_UnloadEquipment = 130001;
  static constexpr int UI_NoEquipment = 130002;
  static constexpr int UI_NoPlusProperty = 130003;
  static constexpr int UI_NoEquipmentSkill = 130004;
  static constexpr int UI_NoBaseProperty = 130005;
  static constexpr int UI_SelectEquip = 130006;
  static constexpr int UI_CanBuild = 131000;
  static constexpr int UI_SellEquipment = 131001;
  static constexpr int UI_FrameCount = 131002;
  static constexpr int UI_EquipUp = 131003;
  static constexpr int UI_LevelMax = 131004;
  static constexpr int UI_Waitting = 131005;
  static constexpr int UI_Training = 131006;
  static constexpr int UI_ChangeLan = 131007;
  static constexpr int UI_LastRestartTime = 131008;
  static constexpr int UI_BK_Build = 131009;
  static constexpr int UI_BK_Has = 131010;
  static constexpr int UI_BK_None = 131011;
  static constexpr int UI_Award = 131012;
  static constexpr int UI_Mission = 131013;
  static constexpr int UI_Cumulative_Time = 131014;
  static constexpr int UI_Cooling_Time = 131015;
  static constexpr int UI_Get = 131016;
  static constexpr int UI_NowLevel = 131017;
  static constexpr int UI_NextLevel = 131018;
  static constexpr int UI_SpecialSkill = 131019;
  static constexpr int UI_NoSpecailSkill = 131020;
  static constexpr int UI_EquipToggle1 = 131021;
  static constexpr int UI_EquipToggle2 = 131022;
  static constexpr int UI_MayP = 131023;
  static constexpr int UI_Propertys = 131024;
  static constexpr int UI_Start_Task = 131025;
  static constexpr int UI_NoSkill = 131026;
  static constexpr int UI_NeedPass_Hard = 131027;
  static constexpr int UI_FirstUI_1 = 131028;
  static constexpr int UI_FirstUI_2 = 131029;
  static constexpr int UI_FirstUI_3 = 131030;
  static constexpr int UI_FirstUI_4 = 131031;
  static constexpr int UI_FirstUI_5 = 131032;
  static constexpr int UI_Gem_Nor = 131033;
  static constexpr int UI_Gem_High = 131034;
  static constexpr int UI_Gem_Inlay = 131035;
  // Not the same id as UI_GemUnload (150123), which lacks the second underscore. UI_Gem_NoInlay
  // (131038) and UI_GemNoInlay (150122) form another such pair.
  static constexpr int UI_Gem_Unload = 131036;
  static constexpr int UI_Gem_Name = 131037;
  static constexpr int UI_Gem_NoInlay = 131038;
  static constexpr int UI_Gem_Syn_Suc = 131039;
  static constexpr int UI_Gem_Lv = 131040;
  static constexpr int UI_Time_Sec = 131041;
  static constexpr int UI_Time_Min = 131042;
  static constexpr int UI_Time_Hour = 131043;
  static constexpr int UI_HasGet = 131044;
  static constexpr int UI_HasRemove = 131045;
  static constexpr int UI_EquipFrame = 131046;
  static constexpr int UI_FreeDiamond = 131047;
  static constexpr int UI_Panel_Diamond = 131048;
  static constexpr int UI_Panel_Gold = 131049;
  static constexpr int UI_Warn_PassGroup = 131050;
  static constexpr int UI_Warn_NeedPass = 131051;
  static constexpr int UI_LackOfTicket = 131052;
  static constexpr int UI_CostStamina = 131053;
  static constexpr int UI_HasStamina = 131054;
  static constexpr int UI_Title_Cross = 131055;
  static constexpr int UI_BuyMax = 131056;
  static constexpr int UI_BuyBtn = 131057;
  static constexpr int UI_BuyInfo1 = 131058;
  static constexpr int UI_BuyInfo2 = 131059;
  static constexpr int UI_NotDiamond = 131060;
  static constexpr int UI_MaxStaminaCount = 131061;
  static constexpr int UI_BuyStaminaBtn = 131062;
  static constexpr int UI_ShopOut = 131063;
  static constexpr int UI_ShopLastCount = 131064;
  static constexpr int UI_NoAttack = 131065;
  static constexpr int UI_AutoAttack = 131066;
  static constexpr int UI_CamShake = 131067;
  static constexpr int UI_GiveUpGame = 131068;
  static constexpr int UI_Title_No = 131069;
  static constexpr int UI_Title_PlusP = 131070;
  // The fourteen UI_PT_ names from here to 131084 repeat their own value, so renumbering one means
  // renaming it as well.
  static constexpr int UI_PT_131071 = 131071;
  static constexpr int UI_PT_131072 = 131072;
  static constexpr int UI_PT_131073 = 131073;
  static constexpr int UI_PT_131074 = 131074;
  static constexpr int UI_PT_131075 = 131075;
  static constexpr int UI_PT_131076 = 131076;
  static constexpr int UI_PT_131077 = 131077;
  static constexpr int UI_PT_131078 = 131078;
  static constexpr int UI_PT_131079 = 131079;
  static constexpr int UI_PT_131080 = 131080;
  static constexpr int UI_PT_131081 = 131081;
  static constexpr int UI_PT_131082 = 131082;
  static constexpr int UI_PT_131083 = 131083;
  static constexpr int UI_PT_131084 = 131084;
  static constexpr int UI_StartTip = 131085;
  static constexpr int UI_MissionLocked = 131086;  // {0}: the chapter to clear
  static constexpr int UI_BuildRarity = 131087;    // {0}, {1}: lowest and highest rarity name
  // The numbers here are also reached by formula: ChapterGroupName(1) is 149010 and
  // ChapterGroupDesc(1) is 149011, the value of UI_ForestTitle. Moving a constant or the family
  // base alone would separate the two routes.
  static constexpr int UI_DungonTitle = 149010;
  static constexpr int UI_ForestTitle = 149011;
  static constexpr int UI_DungonDesc = 149020;
  static constexpr int UI_ForestDesc = 149021;
  // The digits after UI_TD_ are the offset from 149000. The four ids equal the name and
  // description ids that the chapter group family computes for groups 3 and 4.
  static constexpr int UI_TD_30 = 149030;
  static constexpr int UI_TD_31 = 149031;
  static constexpr int UI_TD_40 = 149040;
  static constexpr int UI_TD_41 = 149041;
  // This run starts right after ChapterDesc(12), which is 150121. Chapter 13 would give 150130 and
  // 150131, past the run's end at 150128, but a third text for chapter 12 at offset 2 would land
  // on this id.
  static constexpr int UI_GemNoInlay = 150122;
  static constexpr int UI_GemUnload = 150123;
  static constexpr int UI_GemHasInlay = 150124;
  static constexpr int UI_HasCompound = 150125;
  static constexpr int UI_HasInlayGem = 150126;
  static constexpr int UI_GemNoSel = 150127;
  static constexpr int UI_GrmNoSyn = 150128;
  static constexpr int UI_NotEnoughGold = 180001;
  static constexpr int UI_NotEnoughEquipmentFrames = 180002;
  static constexpr int UI_NotEnoughBackpackSpace = 180003;
  static constexpr int UI_NotEnoughStamina = 180004;
  static constexpr int UI_WarningRoleLocked = 180005;
  static constexpr int UI_WarningChapterLocked = 180006;
  static constexpr int UI_WarningTrainingLocked = 180007;
  static constexpr int UI_WarningTrainingFull = 180008;
  static constexpr int UI_InfoGetNewEquipment = 180009;
  static constexpr int UI_InfoGetNewGoldLobby = 180010;
  static constexpr int UI_SucEquipmentUp = 180011;
  static constexpr int UI_SucTrainingUP = 180012;
  static constexpr int UI_InfoGetEquipmentFrame = 180013;
  static constexpr int UI_NoWeapon = 180014;
  static constexpr int UI_NotEnoughEquipmentTraining = 180015;
  static constexpr int UI_TapToClose = 180016;
  static constexpr int UI_NewEnemy = 180017;
  static constexpr int UI_Defeat = 180018;
  static constexpr int UI_DefeatAdDesc = 180019;
  static constexpr int UI_Rerise = 180020;
  static constexpr int UI_Leave = 180021;
  static constexpr int UI_ADNotOver = 180022;
  static constexpr int UI_ChapterStmInfo = 180023;
  // The run skips 180024, so the difference between two ids is not always the number of names
  // between them.
  static constexpr int UI_LevelUp = 180025;
  static constexpr int UI_LevelDesc = 180026;
  static constexpr int UI_NoAds = 180027;
  static constexpr int UI_Pguide_Title = 180028;
  // The six guide ids are ordered by first number, then second: 3_2 is 180029 + 2 * 2 + 1 =
  // 180034.
  static constexpr int UI_Pguide_1_1 = 180029;
  static constexpr int UI_Pguide_1_2 = 180030;
  static constexpr int UI_Pguide_2_1 = 180031;
  static constexpr int UI_Pguide_2_2 = 180032;
  static constexpr int UI_Pguide_3_1 = 180033;
  static constexpr int UI_Pguide_3_2 = 180034;
  static constexpr int UI_GameOver_Title_Win = 180035;
  static constexpr int UI_GameOver_Title_Lose = 180036;
  static constexpr int UI_GameOver_Panel_Gold = 180037;
  static constexpr int UI_GameOver_Panel_Item = 180038;
  static constexpr int UI_GameOver_Desc_Win = 180039;
  static constexpr int UI_GameOver_Panel_Up = 180040;
  static constexpr int UI_GameOver_Panel_Full = 180041;
  static constexpr int UI_GameOver_Panel_UpDesc = 180042;
  static constexpr int UI_GameOver_Panel_FullDesc = 180043;
  static constexpr int UI_GameOver_Btn_Back = 180044;
  static constexpr int UI_GameOver_Btn_Next = 180045;
  static constexpr int UI_GameOver_Btn_Restry = 180046;
  static constexpr int UI_GameOver_Btn_Ad = 180047;
  static constexpr int UI_CancelBattle_Title = 180048;
  static constexpr int UI_CancelBattle_Desc = 180049;
  static constexpr int UI_Toggle_Music = 180050;
  static constexpr int UI_Toggle_Audio = 180051;
  static constexpr int UI_Setting_Title = 180052;
  static constexpr int UI_Warrning_TrainingCurve = 180053;
  static constexpr int UI_Newer_Title = 180054;
  static constexpr int UI_Newer_Desc = 180055;
  static constexpr int UI_Stage_Normal = 180056;
  static constexpr int UI_Stage_Hard = 180057;
  static constexpr int UI_Stage_Property = 180058;
  static constexpr int UI_State_You = 180059;
  static constexpr int UI_State_Enemy = 180060;
  static constexpr int UI_Stage_Drop = 180061;
  static constexpr int UI_Stage_FirstDrop = 180062;
  // The highest single constant. A new one above it must stay below 191010, where the shop block
  // begins.
  static constexpr int _UI_Stage_Battle = 180063;

  // Families.
  static constexpr int ChapterName(int chapter) { return 150000 + 10 * chapter; }  // 1-12
  // Names sit on multiples of ten and the description takes the next number: chapter 3 gives
  // 150030 and 150031. The argument is not checked, so a chapter outside the table still yields a
  // number, just one without a matching text.
  static constexpr int ChapterDesc(int chapter) { return ChapterName(chapter) + 1; }
  // Group 100 would give 150000, the base of the chapter family, so groups have to stay below
  // that.
  static constexpr int ChapterGroupName(int group) { return 149000 + 10 * group; }
  static constexpr int ChapterGroupDesc(int group) { return ChapterGroupName(group) + 1; }
  // Rarity counts from 0, so the base is itself an id: 0 gives 170000 and 4 gives 170040.
  static constexpr int RarityName(int rarity) { return 170000 + 10 * rarity; }  // 0-4
  // Property types must stay below 1000. Type 999 gives 169990 and 169991, while 1000 would give
  // 170000, the name of rarity 0.
  static constexpr int PropertyName(int propertyType) { return 160000 + 10 * propertyType; }
  static constexpr int PropertyDesc(int propertyType) { return PropertyName(propertyType) + 1; }
  // Groups must stay below 100: TrainingDesc(100) would be 111001, the same id as
  // MonsterClassName(0).
  static constexpr int TrainingName(int group) { return 110000 + 10 * group; }
  static constexpr int TrainingDesc(int group) { return TrainingName(group) + 1; }
  // Steps by one rather than ten, as no description goes with the name: types 0 to 3 give 111001
  // to 111004.
  static constexpr int MonsterClassName(int monsterType) { return 111001 + monsterType; }  // 0-3

  // Blocks of content-record texts, inclusive.
  struct Block {
    // The view does not own its characters. The blocks below pass string literals, which last for
    // the whole program.
    std::string_view name;
    // Blocks are filled by position, and both bounds are int, so swapping these two fields would
    // still compile but leave Contains false for every id in the blocks below.
    int first;
    int last;
    // Both ends count: for the mission block 700001 and 700104 are inside and 700105 is not. A hit
    // says only that the number lies in the range, not that the table has a row for it.
    constexpr bool Contains(int id) const { return id >= first && id <= last; }
  };
  // The blocks do not overlap, so an id belongs to at most one of them. They are not listed in
  // numeric order: the shop block after this one has lower numbers.
  static constexpr Block kRoleTexts{"role", 200100, 210191};
  static constexpr Block kShopTexts{"shop entry", 191010, 194031};
  static constexpr Block kEquipmentTexts{"equipment", 300011, 410011};
  static constexpr Block kPassiveSkillTexts{"passive skill", 510050, 560471};
  static constexpr Block kMissionTexts{"mission", 700001, 700104};
  // The inclusive end makes 850000 itself a gem id; 850001 to 899999 belong to no block.
  static constexpr Block kGemTexts{"gem", 800001, 850000};
  static constexpr Block kDialogueTexts{"dialogue line", 900000, 906407};

  // Every individually named id, in id order, with its name (data_start included).
  static std::span<const std::pair<std::string_view, int>> Named();
};

}  // namespace vornel
