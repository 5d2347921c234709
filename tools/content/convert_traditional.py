#!/usr/bin/env python3
"""Writes traditional.json: the traditional forms of every simplified text
the generator knows, as the OpenCC command line (Debian package `opencc`)
converts them: s2twp for the tcn column (Taiwan), s2hk for gcn (Hong Kong).

The file is the converter's raw output and nothing else, so it can be
written again at any time; corrections belong in traditional_edits.py,
which the generator applies on top. Read the edited forms of new texts
over before committing (generate.py writes them into TextCfg.txt).
"""

import json
import shutil
import subprocess
import sys

import generate
from textbook import TRADITIONAL_PATH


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


def raw_forms(texts):
    """{simplified: [tcn, gcn]} exactly as OpenCC converts them."""
    texts = sorted(texts)
    tw = convert(texts, "s2twp.json")
    hk = convert(texts, "s2hk.json")
    return {cn: [t, h] for cn, t, h in zip(texts, tw, hk)}


def have_opencc():
    return shutil.which("opencc") is not None


def main():
    if not have_opencc():
        print("opencc not found: apt-get install opencc", file=sys.stderr)
        return 1
    forms = raw_forms(generate.build_book().chinese())
    with open(TRADITIONAL_PATH, "w", encoding="utf-8") as f:
        json.dump(forms, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    print(f"{len(forms)} traditional entries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
