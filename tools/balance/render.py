#!/usr/bin/env python3
"""Writes docs/balance.md from the JSON of `vornel-sim balance` runs (scripts/balance).

    render.py --seeds N --minutes M --jobs J --profiles FILE RESULT.json...

Checks the campaign's targets against the table and says which hold and which fail.
"""

import argparse
import json
import sys

BOTS = ["idle", "novice", "average", "expert"]
DIFS = ["normal", "hard"]


def load(paths):
    rows = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            rows += json.load(f)["results"]
    return rows


def find(rows, chapter, dif, bot, profile):
    for r in rows:
        if (r["chapter"], r["difficulty"], r["bot"], r["profile"]) == (chapter, dif, bot, profile):
            return r
    return None


def pct(r):
    return 100.0 * r["win_rate"]


def check(rows):
    """[(target, holds, detail)]"""
    out = []
    idle = [r for r in rows if r["bot"] == "idle"]
    won = [r for r in idle if r["wins"] > 0]
    late = [r for r in idle if r["waves_reached"] > 2.0]
    out.append(("`idle` wins nothing and falls within the first waves",
                 bool(idle) and not won and not late,
                 f"{len(idle)} rows, {sum(r['wins'] for r in idle)} wins, most waves reached "
                 f"{max((r['waves_reached'] for r in idle), default=0):.1f}"))
    r = find(rows, 1, "normal", "novice", "fresh")
    out.append(("`novice`, fresh, clears chapter 1 normal in ≥ 80 %",
                 r is not None and pct(r) >= 80, f"{pct(r):.0f} %" if r else "not measured"))
    avg = [find(rows, c, "normal", "average", "chapter") for c in range(1, 7)]
    bad = [f"ch{c} {pct(r):.0f} %" for c, r in enumerate(avg, 1) if r is None or pct(r) < 60]
    out.append(("`average`, chapter profile, clears chapters 1–6 normal in ≥ 60 % each",
                 all(avg) and not bad, "below: " + ", ".join(bad) if bad else "all hold"))
    exp = [find(rows, c, "normal", "expert", "chapter") for c in range(1, 13)]
    bad = [f"ch{c} {pct(r):.0f} %" for c, r in enumerate(exp, 1) if r is None or pct(r) < 70]
    out.append(("`expert`, chapter profile, clears each chapter normal in ≥ 70 %",
                 all(exp) and not bad, "below: " + ", ".join(bad) if bad else "all hold"))
    fresh = find(rows, 12, "hard", "expert", "fresh")
    up = find(rows, 12, "hard", "expert", "chapter")
    out.append(("`expert`, chapter 12 hard: fresh < 30 %",
                 fresh is not None and pct(fresh) < 30, f"{pct(fresh):.0f} %" if fresh else "not measured"))
    out.append(("`expert`, chapter 12 hard: with the profile ≥ 50 %",
                 up is not None and pct(up) >= 50, f"{pct(up):.0f} %" if up else "not measured"))
    rises = []
    for bot in BOTS:
        for dif in DIFS:
            prof = "fresh" if bot == "idle" else "chapter"
            series = [find(rows, c, dif, bot, prof) for c in range(1, 13)]
            for c in range(2, 13):
                a, b = series[c - 2], series[c - 1]
                if a and b and pct(b) > pct(a) + 5:
                    rises.append(f"{dif} {bot} ch{c - 1}→{c}: {pct(a):.0f}→{pct(b):.0f} %")
    out.append(("Difficulty rises: no chapter's win rate > 5 points above the one before",
                 not rises, "; ".join(rises) if rises else "every series holds"))
    boss = [r for r in rows if r["profile"] == "chapter"]
    not_boss = [f"{r['difficulty']} {r['bot']} ch{r['chapter']} (wave {r['hardest_wave']})"
                for r in boss if r["hardest_wave"] != r["waves_total"]]
    out.append(("The boss wave is the hardest wave (most health lost by the runs that reach it)",
                 not not_boss, "elsewhere: " + ", ".join(not_boss) if not_boss else "every row"))
    length = [r for r in rows if r["difficulty"] == "normal" and r["profile"] == "chapter" and r["wins"] > 0]
    off = [f"{r['bot']} ch{r['chapter']} {r['win_seconds'] / 60:.1f} min" for r in length
           if not 240 <= r["win_seconds"] <= 600]
    out.append(("A won normal run lasts 4–10 minutes of game time",
                 not off, "outside: " + ", ".join(off) if off else
                 f"{min(r['win_seconds'] for r in length) / 60:.1f}–{max(r['win_seconds'] for r in length) / 60:.1f} min"))
    return out


def table(rows, dif):
    lines = ["| chapter | bot | profile | runs | win rate | waves reached | run length | won run | hardest wave |",
             "|---|---|---|---|---|---|---|---|---|"]
    for r in sorted((r for r in rows if r["difficulty"] == dif),
                    key=lambda r: (r["chapter"], BOTS.index(r["bot"]), r["profile"])):
        won = f"{r['win_seconds'] / 60:.1f} min" if r["wins"] else "–"
        lines.append(f"| {r['chapter']} | {r['bot']} | {r['profile']} | {r['runs']} | "
                     f"{pct(r):.0f} % | {r['waves_reached']:.1f} / {r['waves_total']} | "
                     f"{r['run_seconds'] / 60:.1f} min | {won} | {r['hardest_wave']} |")
    return "\n".join(lines)


def profile_table(path):
    lines = ["| profile | gold earned | training levels | levels of worn pieces | gems inlaid |",
             "|---|---|---|---|---|"]
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            p = json.loads(line)
            lines.append(f"| {p['profile']} | {p['profile_gold']} | {p['profile_training']} | "
                         f"{p['profile_piece_levels']} | {p['profile_gems']} |")
    return "\n".join(lines)


HEAD = """# Balance: the campaign as the simulator plays it

This page is written by `scripts/balance` (do not edit it by hand): it plays every chapter on
both difficulties with the simulator's bots (`docs/bots.md`), {seeds} seeds per chapter,
difficulty, bot and profile, in {jobs} worker processes of the release build, and checks the
targets below. The last regeneration took {minutes:.0f} minutes on the development machine
(`scripts/balance -j {jobs}`); `scripts/balance --seeds 10` gives a rough table in a tenth of that.

## Targets

| target | holds | measured |
|---|---|---|
{targets}

## Method

Each row is one chapter, difficulty, bot and profile over seeds 1 to {seeds}: the share of
runs won, the mean of the waves cleared (of 25), the mean battle time of all runs and of the
won runs (30 ms logic frames, so dialogue and screens do not count), and the hardest wave,
the one where the runs that reached it lost most health on average. The bots (not `idle`)
take the second chances the game offers after a fall, as a player who wants to win does.

Profiles: `fresh` is a new player with the starting sword. `chapter` gives each case the
upgrades of an average player who has just reached it (`vornel-sim run --profile chapter-N`
for Normal chapter N, `hard-N` for Hard chapter N). The rule, for every chapter cleared:

1. Earn the first Normal clear (its gold and fragments) and three Normal runs of the chapter
   (their expected wave gold and fragment draws; a run pays the waves, not the ad bonus). For
   `hard-N` the chapters before N are also cleared on Hard: the first Hard clear (gold,
   next-tier fragments and the boss's gem) and one Hard run.
2. Build every piece the fragments allow and wear the best of each slot (weapons of the sword
   family only: the bots fight with the sword a new player has).
3. Buy the gold Gem Pouch when the wallet holds three times its price, and inlay every free gem.
4. Spend the rest on the cheapest next step, a training level (lines open from their chapter)
   or a level of a worn piece (up to its forge gate), until nothing is affordable. A chapter
   counts as a day, so the shop's daily limits start again.

All of it goes through the game's own wallet, equipment, gem, shop and training systems, so
the battle sees the upgrades as it sees a player's save. What the profiles buy:

{profiles}

## Normal

{normal}

## Hard

{hard}

## Chart

Win rate per chapter of each bot with the chapter profile (`--plot`):

![win rates](balance.svg)
"""


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", type=int, required=True)
    ap.add_argument("--jobs", type=int, required=True)
    ap.add_argument("--minutes", type=float, required=True)
    ap.add_argument("--profiles", required=True)
    ap.add_argument("results", nargs="+")
    args = ap.parse_args(argv)
    rows = load(args.results)
    targets = "\n".join(f"| {t} | {'yes' if ok else '**no**'} | {d} |" for t, ok, d in check(rows))
    sys.stdout.write(HEAD.format(seeds=args.seeds, jobs=args.jobs, minutes=args.minutes,
                                 targets=targets, profiles=profile_table(args.profiles),
                                 normal=table(rows, "normal"), hard=table(rows, "hard")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
