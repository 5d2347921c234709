"""Column layout of every content table.

Each table is a list of (field, type) in file-column order. Types:
int, float, str, bool, ints (int[]), strs (string[]).
The game's parser reads the columns by position, so this order is the file format.
"""

TABLES = {
    "BuffCfg": [
        ("ID", "int"), ("Name", "str"), ("Group", "str"), ("Class", "str"),
        ("Life", "int"), ("BaseValues", "ints"), ("StartVFX", "str"),
        ("StartVfxPoint", "int"), ("VFX", "str"), ("VfxPoint", "int"),
        ("VFXs", "strs"), ("Audios", "strs"), ("MsgObj", "str"),
    ],
    "ChapterCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Group", "int"),
        ("Gold", "int"), ("Icon", "str"), ("Map", "int"), ("MapBlocks", "ints"),
        ("FirstCoins", "ints"), ("FirstEquipType", "ints"),
        ("FirstEquipCount", "ints"), ("FirstDifEquip", "ints"),
        ("FirstDifCount", "ints"), ("SweepTickets", "int"),
    ],
    "ChapterChoiceCfg": [
        ("ID", "int"), ("Desc", "int"), ("ResultDesc", "int"), ("Icon", "str"),
        ("Type", "int"), ("Value", "int"),
    ],
    "ChapterEventCfg": [
        ("ID", "int"), ("Name", "int"), ("Icon", "str"), ("Desc", "int"),
        ("Choices", "ints"),
    ],
    "ChapterLevelCfg": [("ID", "int"), ("Exp", "int"), ("TalentPool", "ints")],
    "CharacterCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("RoleID", "int"),
        ("UnlockType", "int"), ("UnlockValue", "int"),
    ],
    "DialogueCfg": [
        ("ID", "int"), ("Camp", "int"), ("Desc", "int"), ("Func", "int"),
        ("Value", "ints"), ("Strs", "strs"), ("FuncF", "int"),
        ("ValueF", "ints"), ("StrsF", "strs"),
    ],
    "DialogueGroupCfg": [
        ("ID", "int"), ("List", "ints"), ("Count", "int"), ("Change", "ints"),
        ("TriggerType", "int"), ("TriggerCount", "int"),
        ("ChapterReset", "bool"),
    ],
    "EquipmentCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Type", "int"),
        ("ViceType", "int"), ("Show", "bool"), ("Rare", "int"),
        ("Property", "int"), ("Value", "int"), ("UpBaseValue", "float"),
        ("UpRate", "float"), ("Model", "strs"), ("Scale", "int"),
        ("Icon", "str"), ("BuildCount", "int"), ("Order", "int"),
        ("Price", "int"),
    ],
    "EquipPlusPropertyCfg": [
        ("ID", "int"), ("Desc", "int"), ("Types", "ints"), ("Property", "int"),
        ("AddType", "int"), ("Min", "int"), ("Max", "int"),
    ],
    "GemsCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Icon", "str"),
        ("Rare", "int"), ("Attribute", "ints"),
    ],
    "ItemCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Icon", "str"),
        ("Rare", "int"), ("Page", "int"), ("Value", "int"),
        ("PriceType", "int"), ("Price", "int"),
    ],
    "MapBlockCfg": [("ID", "int"), ("Model", "str"), ("Length", "float")],
    "MissionCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Time", "int"),
        ("Type", "int"), ("Icon1", "str"), ("Icon2", "str"), ("Rare", "int"),
        ("ItemType1", "int"), ("ItemType2", "ints"), ("Value1", "ints"),
        ("Value2", "int"), ("RefreshNum", "int"), ("CDTime", "int"),
        ("UnlockChapter", "int"),
    ],
    "ModelCfg": [
        ("ID", "int"), ("Model", "str"), ("Scale", "int"), ("Material", "str"),
    ],
    "MonsterCfg": [
        ("ID", "int"), ("Type", "int"), ("RoleID", "ints"), ("Hp", "int"),
        ("Atk", "int"), ("Def", "int"), ("Defm", "int"), ("Blk", "int"),
        ("Cri", "int"), ("Dodge", "int"), ("WaitTime", "ints"),
        ("MaxAtkCount", "int"), ("PassiveSkills", "ints"),
    ],
    "PassiveSkillCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Icon", "str"),
        ("Type", "int"), ("Values", "ints"), ("ValuesT", "ints"),
        ("ADplus", "int"),
    ],
    "RoleCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Volume", "int"),
        ("Weapon", "int"), ("RoleType", "int"), ("Hp", "int"), ("Atk", "int"),
        ("Def", "int"), ("Defm", "int"), ("Blk", "int"),
        ("BlockSkill", "int"), ("AttackSkill", "ints"),
        ("PassiveSkill", "ints"), ("HurtStaggerTime", "int"),
        ("BlockStaggerTime", "int"), ("BreakStaggerTime", "int"),
        ("Model", "ints"), ("Icon", "str"), ("ShowUp", "bool"),
    ],
    "ShopCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Icon", "str"),
        ("Page", "int"), ("CurrencyType", "int"), ("Price", "int"),
        ("PayId", "int"), ("ItemType", "int"), ("Value", "int"),
        ("Limit", "int"), ("PricePlus", "int"), ("Value2", "int"),
        ("FirstDouble", "bool"),
    ],
    "SkillCfg": [
        ("ID", "int"), ("Name", "str"), ("Desc", "str"), ("Handler", "str"),
        ("skillType", "int"), ("Damage", "int"), ("CastTrigger", "str"),
        ("Rd", "int"), ("CastVFX", "strs"), ("CastSE", "strs"),
        ("PrepareTime", "int"), ("RecoverTime", "int"), ("AIDelay", "int"),
        ("HitVFX", "str"), ("HitSE", "strs"), ("AtkCount", "ints"),
    ],
    "TextCfg": [
        ("ID", "int"), ("cn", "str"), ("en", "str"), ("tcn", "str"),
        ("gcn", "str"), ("jp", "str"),
    ],
    "TraningCfg": [
        ("ID", "int"), ("Property", "int"), ("Value", "int"), ("Level", "int"),
        ("Price", "int"), ("Group", "int"),
    ],
    "TraningGroupCfg": [
        ("ID", "int"), ("Name", "int"), ("Desc", "int"), ("Icon", "str"),
        ("UnlockChapter", "int"), ("Order", "int"),
    ],
    "WaveCfg": [
        ("ID", "int"), ("Chapter", "int"), ("Monster", "int"), ("Type", "int"),
        ("Gold", "ints"), ("Exp", "int"), ("DropList", "ints"),
        ("DropCount", "ints"), ("EventPool", "ints"), ("StartD", "int"),
        ("DeadD", "int"), ("EndD", "int"), ("OtherD", "ints"),
    ],
}


def format_cell(table, field, kind, value):
    """One cell as the parser expects it; raises ValueError on values the
    format cannot carry (a '|' or a line break inside a cell, a ',' inside
    an array item)."""
    where = f"{table}.{field}"
    if kind == "int":
        if isinstance(value, bool) or not isinstance(value, int):
            raise ValueError(f"{where}: expected int, got {value!r}")
        return str(value)
    if kind == "float":
        if not isinstance(value, (int, float)):
            raise ValueError(f"{where}: expected number, got {value!r}")
        text = repr(float(value))
        return text[:-2] if text.endswith(".0") else text
    if kind == "bool":
        return "1" if value else "0"
    if kind == "str":
        if not isinstance(value, str):
            raise ValueError(f"{where}: expected string, got {value!r}")
        if any(c in value for c in "|\n\r"):
            raise ValueError(f"{where}: '|' or line break in {value!r}")
        return value
    if kind == "ints":
        for v in value:
            if isinstance(v, bool) or not isinstance(v, int):
                raise ValueError(f"{where}: expected int list, got {value!r}")
        return ",".join(str(v) for v in value)
    if kind == "strs":
        for v in value:
            if not isinstance(v, str) or any(c in v for c in ",|\n\r"):
                raise ValueError(f"{where}: bad string list item {v!r}")
        if value and not "".join(value).strip():
            raise ValueError(f"{where}: a list of blanks reads as empty")
        return ",".join(value)
    raise ValueError(f"{where}: unknown column type {kind}")
