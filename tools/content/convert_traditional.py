#!/usr/bin/env python3
"""Fills traditional.json with first-pass traditional forms of every
simplified text the generator knows, using the OpenCC command line
(Debian package `opencc`): s2twp for the tcn column, s2hk for gcn.

Existing entries are kept as they are (they may have been corrected by
hand); only new simplified texts are converted. Entries for texts that are
no longer used are dropped. Read new entries over before committing.
"""

import json
import shutil
import subprocess
import sys

import generate
from textbook import TRADITIONAL_PATH, load_traditional


# Phrase conversions OpenCC gets wrong for game texts: a block "window" is
# not a computer window, and healing is 回復 (restore), not 回覆 (reply).
FIXES = {
    "tcn": [("視窗", "窗口"), ("回覆", "回復")],
    "gcn": [("回覆", "回復"), ("兑", "兌")],
}


def fix(text, column):
    for wrong, right in FIXES[column]:
        text = text.replace(wrong, right)
    return text


def convert(texts, config):
    # One text per line; the texts never hold line breaks (checked by the
    # table writer), so the line structure survives the round trip.
    joined = "\n".join(texts) + "\n"
    result = subprocess.run(["opencc", "-c", config], input=joined,
                            capture_output=True, text=True, check=True)
    lines = result.stdout.split("\n")[: len(texts)]
    if len(lines) != len(texts):
        raise RuntimeError(f"opencc {config} returned {len(lines)} lines for {len(texts)}")
    return lines


def main():
    if shutil.which("opencc") is None:
        print("opencc not found: apt-get install opencc", file=sys.stderr)
        return 1
    book = generate.build_book()
    known = load_traditional()
    wanted = book.chinese()
    new = [t for t in wanted if t not in known]
    if new:
        tw = convert(new, "s2twp.json")
        hk = convert(new, "s2hk.json")
        for cn, t, h in zip(new, tw, hk):
            known[cn] = [t, h]
    kept = {cn: [fix(known[cn][0], "tcn"), fix(known[cn][1], "gcn")] for cn in wanted}
    with open(TRADITIONAL_PATH, "w", encoding="utf-8") as f:
        json.dump(kept, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    print(f"{len(new)} new, {len(kept)} total traditional entries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
