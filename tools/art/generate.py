#!/usr/bin/env python3
"""Writes the game's drawn assets under assets/ from the readable recipes in
tools/art/: fighter rigs (body parts, weapons, model prefabs, poses, the
animator controller), effects, icons and scenery.

    tools/art/generate.py           write them (only files whose text changed)
    tools/art/generate.py --check   exit 1 naming the files that differ from
                                    what would be written (CI keeps them in step)

Sounds are not written here: tools/audio/synth.py makes them at build time.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import effects  # noqa: E402
import fighters  # noqa: E402
import icons  # noqa: E402
import notices  # noqa: E402
import scenery  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")

# Folders this tool owns entirely: a file in them that it no longer writes is stale.
OWNED = fighters.OWNED_DIRS + effects.OWNED_DIRS + icons.OWNED_DIRS + scenery.OWNED_DIRS + notices.OWNED_DIRS


def collect():
    """Every generated file: relative path under assets/ -> text."""
    files = {}
    for module in (fighters, effects, icons, scenery, notices):
        for rel, content in module.files().items():
            if rel in files:
                raise SystemExit(f"generate.py: {rel} is written twice")
            files[rel] = content if isinstance(content, str) else json.dumps(
                content, ensure_ascii=False, indent=1) + "\n"
    return files


def stale(files):
    out = []
    for d in OWNED:
        root = os.path.join(ASSETS, d)
        for base, _, names in os.walk(root):
            for n in names:
                rel = os.path.relpath(os.path.join(base, n), ASSETS).replace(os.sep, "/")
                if rel not in files:
                    out.append(rel)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    files = collect()
    differ = []
    for rel, text in sorted(files.items()):
        path = os.path.join(ASSETS, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        differ.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    old_files = stale(files)
    if args.check:
        for rel in differ + old_files:
            print(f"assets/{rel}: not what tools/art/generate.py writes")
        return 1 if differ or old_files else 0
    for rel in old_files:
        os.remove(os.path.join(ASSETS, rel))
    print(f"art: {len(files)} files, {len(differ)} written, {len(old_files)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
