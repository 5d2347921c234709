#pragma once

#include <array>
#include <string_view>

namespace vornel {

// The message key table. Keys are compared as exact strings; most
// values equal the constant's name, a few differ (typos included, as the saves and screens
// depend on them) and the opaque ones are fixed, unique 32-hex-digit strings. Payloads,
// senders and observers are noted by each key.
struct MsgDefine {
  // ---- Keys of the message bus (MsgManager) ----

  // Tutorial guide
  static constexpr std::string_view GUIDE_UI_OPEN = "GUIDE_UI_OPEN";
  static constexpr std::string_view GUIDE_UI_CLOSE = "GUIDE_UI_CLOSE";

  // Screen openers
  static constexpr std::string_view OPEN_UI_CHANGE_EQEUIPMENT = "OPEN_CHANGE_EQUIPMENT";
  static constexpr std::string_view OPEN_UI_CHANGE_ROLE = "OPEN_CHANGE_ROLE";
  static constexpr std::string_view OPEN_UI_MAIN_CHAPTER = "OPEN_MAIN_CHAPTER";
  static constexpr std::string_view OPEN_UI_EQUIPMENT = "OPEN_EQUIPMENT_UI";
  static constexpr std::string_view OPEN_UI_TRAINING = "OPEN_TRAINING_UI";
  static constexpr std::string_view OPEN_UI_BACKPACK = "OPEN_BACKPACK_UI";
  static constexpr std::string_view OPEN_UI_SHOP = "OPEN_SHOP_UI";

  // Refresh callbacks from the progression systems
  static constexpr std::string_view CALLBACK_FRESH_INFO_EQUIPMENT = "CALLBACK_FRESH_INFO_EQUIPMENT";
  static constexpr std::string_view CALLBACK_FRESH_LIST_EQUIPMENT = "CALLBACK_FRESH_LIST_EQUIPMENT";
  static constexpr std::string_view CALLBACK_FRESH_ROLE_MODEL = "CALLBACK_FRESH_ROLE_MODEL";
  static constexpr std::string_view CALLBACK_FRESH_BACKPACK = "CALLBACK_FRESH_BACKPACK";
  static constexpr std::string_view CALLBACK_FRESH_GOLD = "CALLBACK_FRESH_GOLD";
  static constexpr std::string_view CALLBACK_FRESH_STAMINA = "CALLBACK_FRESH_STAMINA";
  static constexpr std::string_view CALLBACK_FRESH_STAMINA_TIME = "CALLBACK_FRESH_STAMINA_TIME";
  static constexpr std::string_view CALLBACK_FRESH_DIAMOND = "CALLBACK_FRESH_DIAMOND";
  static constexpr std::string_view CALLBACK_FRESH_TRAINING_LIST = "CALLBACK_FRESH_TRAINING_LIST";
  static constexpr std::string_view CALLBACK_FRESH_SHOP_LIST = "CALLBACK_FRESH_SHOP_LIST";
  static constexpr std::string_view CALLBACK_FRESH_MISSION_ITEM = "CALLBACK_FRESH_MISSION_ITEM";
  static constexpr std::string_view CALLBACK_FRESH_GEMSLIST_ITEM = "CALLBACK_FRESH_GEMSLIST_ITEM";
  static constexpr std::string_view CALLBACK_FRESH_GEMSSYN_LIST = "CALLBACK_FRESH_GEMSSYN_LIST";
  static constexpr std::string_view CALLBACK_FRESH_EXP = "CALLBACK_FRESH_EXP";
  static constexpr std::string_view CALLBACK_FRESH_BATTLE_COIN = "CALLBACK_FRESH_BATTLE_COIN";
  static constexpr std::string_view CALLBACK_FRESH_BATTLE_QEUIP = "CALLBACK_FRESH_BATTLE_EQUIP";

  // Red dots of the lobby
  static constexpr std::string_view FRESH_REDPOINT_MISSION = "FRESH_REDPOINT_MISSION";
  static constexpr std::string_view FRESH_REDPOINT_TRAINING = "FRESH_REDPOINT_TRAINING";
  static constexpr std::string_view FRESH_REDPOINT_EQIUP = "FRESH_REDPOINT_EQIUP";

  // Refusals shown as warning tips
  static constexpr std::string_view NOT_ENOUGH_EQUIPMENTFRAMES = "NOT_ENOUGH_EQUIPMENTFRAMES";
  static constexpr std::string_view NOT_ENOUGH_BACKPACK_SPACE = "NOT_ENOUGH_BACKPACK_SPACE";
  static constexpr std::string_view NOT_ENOUGH_GOLD = "NOT_ENOUGH_GOLD";
  static constexpr std::string_view NOT_ENOUGH_STAMINA = "NOT_ENOUGH_STAMINA";
  static constexpr std::string_view NOT_ENOUGH_EQUIPMENT_TRAINING =
      "NOT_ENOUGH_EQUIOPMENT_TRAINING";
  static constexpr std::string_view WARRNING_ROLE_LOCKED = "WARRNING_ROLE_LOCKED";
  static constexpr std::string_view WARRNING_CHAPTER_LOCKED = "WARRNING_CHAPTER_LOCKED";
  static constexpr std::string_view WARRNING_TRAINING_LOCKED = "WARRNING_TRAINING_LOCKED";
  static constexpr std::string_view WARRNING_TRAINING_FULL = "WARRNING_TRAINING_FULL";
  static constexpr std::string_view WARRNING_NO_WEAPON = "WARRNING_NO_WEAPON";
  static constexpr std::string_view WARRNING_AD_NOT_OVER = "WARRNING_AD_NOT_OVER";
  static constexpr std::string_view WARRNING_NO_ADS = "WARRNING_NO_ADS";
  static constexpr std::string_view WARRNING_PASS_NEED_FOR_HARD = "WARRNING_PASS_NEED_FOR_HARD";
  static constexpr std::string_view WARRNING_TRAINING_CURVE = "WARNING_TRAINING_CURVE";
  static constexpr std::string_view UI_GEM_NO_INLAY = "UI_GEM_NO_INLAY";
  static constexpr std::string_view UI_HAS_INLAY_GEM = "UI_HAS_INLAY_GEM";
  static constexpr std::string_view UI_HAS_COMPOUND = "UI_HAS_COMPOUND";
  static constexpr std::string_view UI_GEM_UNLOAD = "UI_GEM_UNLOAD";
  static constexpr std::string_view UI_GEM_HAS_INLAY = "UI_GEM_HAS_INLAY";
  static constexpr std::string_view UI_GEM_NO_SEL = "UI_GEM_NO_SEL";
  static constexpr std::string_view UI_GEM_NO_SYN = "UI_GEM_NO_SYN";

  // Pop-up information and items
  static constexpr std::string_view INFO_SEND_POPINFO = "INFO_SEND_POPINFO";
  static constexpr std::string_view INFO_SEND_POPINFO_JUMP_ID = "INFO_SEND_POPINFO_JUMP_ID";
  static constexpr std::string_view INFO_SEND_POPINFO_JUMP_TXT = "INFO_SEND_POPINFO_JUMP_TXT";
  static constexpr std::string_view INFO_GET_EXP = "INFO_GET_EXP";
  static constexpr std::string_view SUC_GETITEM = "SUC_GETITEM";

  // Battle
  static constexpr std::string_view BATTLE_GET_EVENT_SKILL = "BATTLE_GET_EVENT_SKILL";
  static constexpr std::string_view BATTLE_LEVEL_UP = "BATTLE_LEVEL_UP";
  static constexpr std::string_view BATTLE_CHASECOUNT = "BATTLE_CHASECOUNT";
  static constexpr std::string_view BATTLE_CHASECOUNT_END = "BATTLE_CHASECOUNT_END";
  static constexpr std::string_view BATTLE_PLAYER_GET_BUFF = "BATTLE_PLAYER_GET_BUFF";
  static constexpr std::string_view BATTLE_PLAYER_REMOVE_BUFF = "BATTLE_PLAYER_REMOVE_BUFF";
  static constexpr std::string_view BATTLE_PLAYER_BUFF_FRESH = "BATTLE_PLAYER_BUFF_FRESH";
  static constexpr std::string_view BATTLE_ON_DIALOGUE = "BATTLE_ON_DIALOGUE";
  static constexpr std::string_view BATTLE_ON_PLAYER_PERFECT_BLOCK =
      "BATTLE_ON_PLAYER_PERFECT_BLOCK";
  static constexpr std::string_view BATTLE_ON_PLAYER_BLOCK = "BATTLE_ON_PLAYER_BLOCK";
  // How a block of the player's was timed (BlockTiming: arg1 = kind, arg2 = ms).
  static constexpr std::string_view BATTLE_BLOCK_TIMING = "BATTLE_BLOCK_TIMING";
  // A run of a chapter has just been started by the player (its battle is being set up).
  static constexpr std::string_view BATTLE_RUN_START = "BATTLE_RUN_START";
  static constexpr std::string_view BATTLE_ON_PLAYER_ATTACK = "BATTLE_ON_PLAYER_ATTACK";
  // A blow of the enemy landed on the player (not blocked, not dodged).
  static constexpr std::string_view BATTLE_ON_PLAYER_HIT = "BATTLE_ON_PLAYER_HIT";
  static constexpr std::string_view MSG_SHAKE_CAM = "MSG_SHAKE_CAM";
  static constexpr std::string_view BATTLE_SHOW_INFO =
      "4f3e02a2ebb9bc6d266a92b8b8378978";  // opaque
  static constexpr std::string_view BATTLE_STATE_WAVE_START =
      "f50e00f9447c31aa3a40940886095014";  // opaque

  // Platform and settings
  static constexpr std::string_view SYSTEM_ADS_LOADED = "SYSTEM_AD_LOADED";
  static constexpr std::string_view SYSTEM_ADS_WATCHED = "SYSTEM_AD_WATCHED";
  static constexpr std::string_view COLOR_ASSIST_TOGGLE =
      "60227e1c5e57cd88e3892b5710d1f3a4";                                                 // opaque
  static constexpr std::string_view AUDIO_PURCHASE = "c85d3fec28f1829c2d21e8bb7426f1ac";  // opaque
  static constexpr std::string_view AUDIO_GET_COIN = "c98a2f793e050c1f8f751fee26a2b0a2";  // opaque
  static constexpr std::string_view AUDIO_GET_EXP = "ba003d0dd66161f528305fd9e76df65a";   // opaque
  static constexpr std::string_view AUDIO_REFUSED = "1448280eed32254127d3ac9d9d6fd7c2";   // opaque
  static constexpr std::string_view EQUIP_UNLOCK_SLOT =
      "5c122790e6a2ea4fdcb58b29867e93aa";  // opaque

  // ---- Ad purposes: the msg1 of SYSTEM_ADS_WATCHED and the argument of an ad request ----
  static constexpr std::string_view ADINFO_GETSTAMINA = "ADINFO_GETSTAMINA";
  static constexpr std::string_view ADINFO_BATTLE_RESTART = "ADINFO_BATTLE_RESTART";
  static constexpr std::string_view ADINFO_LEVEL_EVENT = "ADINFO_LEVEL_EVENT";
  static constexpr std::string_view ADINFO_RESULT = "ADINFO_RESULT";
  static constexpr std::string_view ADINFO_LOBBY_DIAMOND = "ADINFO_LOBBY_DIAMOND";

  // ---- Per-unit notifications (MessageDispatcher::PostNotification) ----
  // A flag (bool): stun begins or ends.
  static constexpr std::string_view BATTLE_ROLE_ON_STUN = "BATTLE_ROLE_ON_STUN";
  // A number (float): stun time left.
  static constexpr std::string_view MSG_STUN_DELAY = "MSG_STUN_DELAY";
  // A number (float): time until the enemy's next attack.
  static constexpr std::string_view MSG_AI_ATTACK_DELAY = "MSG_AI_ATTACK_DELAY";
  // Carries the buff validator.
  static constexpr std::string_view MSG_BUFF_VALIDATE = "MSG_BUFF_VALIDATE";

  // ---- Telegram ids (MessageDispatcher::DispatchMessage) ----
  static constexpr int MSG_AI_ATTACK_PRENOTICE = 10001;
  static constexpr int MSG_AI_ATTACK_EFFECT = 10002;
  static constexpr int MSG_AI_BREAK = 10003;
  static constexpr int MSG_AI_SKILL_START = 10005;
  static constexpr int MSG_AI_SKILL_BLOCK_END = 10006;
  static constexpr int MSG_AI_SKILL_CHARGE_END = 10007;
  static constexpr int MSG_SKILL_CHECK = 20001;
  static constexpr int MSG_SKILL_END_CHARGE = 20002;
  static constexpr int MSG_ROLE_BREAK = 30002;
  static constexpr int MSG_ROLE_DEAD = 30003;
  static constexpr int MSG_ROLE_ENTER_IDLE = 40001;
  static constexpr int MSG_ROLE_BREAK_END = 40002;

  struct Entry {
    std::string_view name;
    std::string_view value;
    bool opaque;
  };
  // Every key of the bus, in table order (for checks and tools).
  static const std::array<Entry, 76> kBusKeys;
};

}  // namespace vornel
