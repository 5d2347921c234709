"""Registry of every player-facing text.

Texts are written in simplified Chinese, English and Japanese next to the
content that uses them. The two traditional columns (tcn: Taiwan usage,
gcn: Hong Kong usage) come from traditional.json, keyed by the simplified
text; refresh it with convert_traditional.py after changing a Chinese text
and read the result over. That file is the converter's raw output; the
hand edits live in traditional_edits.py and are applied on top here.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TRADITIONAL_PATH = os.path.join(HERE, "traditional.json")


class TextBook:
    def __init__(self):
        self._texts = {}  # id -> (cn, en, jp, origin)

    def add(self, text_id, cn, en, jp, origin=""):
        """Registers one text; returns its id so callers can write
        `Name=book.add(...)`. A second registration of an id is an error
        unless it carries the same wording."""
        if not isinstance(text_id, int) or text_id <= 0:
            raise ValueError(f"text id {text_id!r} ({origin}) must be a positive int")
        for lang, value in (("cn", cn), ("en", en), ("jp", jp)):
            if not isinstance(value, str) or not value.strip():
                raise ValueError(f"text {text_id} ({origin}): empty {lang} column")
        old = self._texts.get(text_id)
        if old is not None and old[:3] != (cn, en, jp):
            raise ValueError(
                f"text {text_id} registered twice with different wording "
                f"({old[3]} and {origin})")
        self._texts[text_id] = (cn, en, jp, origin)
        return text_id

    def has(self, text_id):
        return text_id in self._texts

    def ids(self):
        return sorted(self._texts)

    def chinese_of(self):
        """text id -> simplified text."""
        return {i: v[0] for i, v in self._texts.items()}

    def chinese(self):
        return sorted({v[0] for v in self._texts.values()})

    def rows(self, traditional):
        """TextCfg rows in id order; raises when a simplified text has no
        traditional forms yet."""
        missing = [cn for cn in self.chinese() if cn not in traditional]
        if missing:
            raise ValueError(
                f"{len(missing)} Chinese text(s) lack traditional forms, first: "
                f"{missing[0]!r}; run tools/content/convert_traditional.py")
        out = []
        for text_id in self.ids():
            cn, en, jp, _ = self._texts[text_id]
            tcn, gcn = traditional[cn]
            out.append({"ID": text_id, "cn": cn, "en": en, "tcn": tcn,
                        "gcn": gcn, "jp": jp})
        return out


def traditional_forms(book, raw=None):
    """{simplified: [tcn, gcn]}: the converter's output with the hand edits
    applied; raises when an edit no longer changes what it names."""
    from traditional_edits import apply_edits
    forms, unused = apply_edits(load_traditional() if raw is None else raw,
                                book.chinese_of())
    if unused:
        e = unused[0]
        raise ValueError(f"{len(unused)} traditional edit(s) change nothing, first: "
                         f"{e.wrong!r} -> {e.right!r} ({e.reason}); update "
                         "tools/content/traditional_edits.py")
    return forms


def load_traditional():
    if not os.path.exists(TRADITIONAL_PATH):
        return {}
    with open(TRADITIONAL_PATH, encoding="utf-8") as f:
        return json.load(f)
