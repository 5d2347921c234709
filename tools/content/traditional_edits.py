"""Hand edits of the two traditional columns, kept apart from the
converter's output so a re-run of convert_traditional.py cannot undo them.

traditional.json holds exactly what OpenCC writes (s2twp for tcn, s2hk for
gcn); the generator applies these edits on top, in order. Every edit names
its column(s), the wrong and the right wording, the text ids it is limited
to (None: every text that holds the wrong wording) and why it is made.
test_generate.py fails when an edit no longer changes anything, so a stale
edit is noticed instead of silently lingering.
"""

from collections import namedtuple

Edit = namedtuple("Edit", "columns wrong right ids reason")

TW, HK, BOTH = ("tcn",), ("gcn",), ("tcn", "gcn")

EDITS = [
    # Glyphs the converter picks from the wrong word.
    Edit(BOTH, "揹包", "背包", None,
         "the bag is 背包; 揹 is only the verb 'carry on the back'"),
    Edit(BOTH, "襬攤", "擺攤", None,
         "setting up a stall is 擺攤; 襬 is the hem of a robe"),
    Edit(BOTH, "最多隻能", "最多只能", None,
         "只能 'can only'; the converter reads 多隻 as a measure word"),
    Edit(BOTH, "水中游蕩", "水中遊蕩", None,
         "the wraiths 遊蕩 (wander) in the water; the converter splits it as 中游 (midstream)"),

    # Words the converter chooses for a computer and that mean something else here.
    Edit(TW, "視窗", "窗口", None,
         "the block window is a span of time, not a computer window"),
    Edit(BOTH, "回覆", "回復", None,
         "healing is 回復 (restore); 回覆 means to reply"),
    Edit(TW, "透過", "通過", (150061, 610001, 901121),
         "to pass through a gate or clear a chapter is 通過; 透過 means 'by means of'"),
    Edit(TW, "開啟", "打開", (148070, 901042, 901051),
         "doors, gates and cages are 打開 in Taiwan; 開啟 reads like switching on a device"),
    Edit(TW, "點選", "點擊", None,
         "a tap on the screen is 點擊; 點選 reads as picking an entry from a list"),
    Edit(TW, "當前", "目前", None, "Taiwan says 目前 for the current level or stamina"),

    # Hong Kong vocabulary where it differs from the mainland word (s2hk
    # changes glyphs only; these follow what Hong Kong software and games say).
    Edit(HK, "保存", "儲存", None, "Hong Kong says 儲存 for saving a game"),
    Edit(HK, "文件", "檔案", None, "a file on disk is 檔案 in Hong Kong"),
    Edit(HK, "幾率", "機率", None, "chance is 機率 in Hong Kong"),
    Edit(HK, "設置", "設定", None, "the settings are 設定 in Hong Kong"),
    Edit(HK, "項鍊", "項鏈", None, "Hong Kong writes a chain 鏈 (項鏈, 鐵鏈); 鍊 is the Taiwan form"),
    Edit(HK, "鏽", "銹", None, "rust is 銹 in Hong Kong (生銹, 不銹鋼); 鏽 is the Taiwan form"),

    # Quotation marks inside dialogue: corner brackets in traditional writing.
    Edit(BOTH, "“", "「", None, "traditional Chinese quotes with corner brackets"),
    Edit(BOTH, "”", "」", None, "traditional Chinese quotes with corner brackets"),
]


def _targets(edit, ids_of):
    """The simplified texts an edit may touch: all (None) or those of its ids."""
    if edit.ids is None:
        return None
    return {ids_of[i] for i in edit.ids if i in ids_of}


def apply_edits(raw, ids_of, edits=EDITS):
    """Returns ({simplified: [tcn, gcn]} with every edit applied, [unused
    edits]). `raw` is the converter's output keyed by simplified text;
    `ids_of` maps text id -> simplified text. An edit is unused when it
    changes no entry (its wording is gone or its ids no longer exist)."""
    out = {cn: list(forms) for cn, forms in raw.items()}
    unused = []
    for edit in edits:
        targets = _targets(edit, ids_of)
        if edit.ids is not None and len(targets) != len(edit.ids):
            unused.append(edit)
            continue
        changed = set()
        for cn, forms in out.items():
            if targets is not None and cn not in targets:
                continue
            for col in edit.columns:
                k = 0 if col == "tcn" else 1
                if edit.wrong in forms[k]:
                    forms[k] = forms[k].replace(edit.wrong, edit.right)
                    changed.add(cn)
        # A limited edit must still change every text it names.
        if not changed or (targets is not None and changed != targets):
            unused.append(edit)
    return out, unused
