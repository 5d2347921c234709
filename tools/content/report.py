"""Balance figures behind docs/content.md (`generate.py --report`).

The reference player of chapter c has trained HP, attack and defence to
level 3c (at most 40), wears tier-g pieces of rarity 1 (g = the chapter's
group) upgraded to level 3c, and fights with the sword (skill 101).
"""

import math

from data import common, economy

RARE_PRICE = [100, 115, 130, 145, 160]


# Minutes of fighting in a run of 25 waves: the simulator's average bot with the
# chapter's profile (vornel-sim run --bot average --profile chapter-N, seeds 1
# and 2, logic frames x 30 ms); dialogue, skill choices, loading and the result
# screen add about a minute and a half.
FIGHT_MINUTES = {1: 4.3, 4: 5.0, 8: 5.0, 12: 7.0}
RUN_OVERHEAD_MINUTES = 1.5
REPLAY_STAMINA = 3
ECONOMY_CHAPTERS = (1, 4, 8, 12)


def run_minutes(chapter):
    return FIGHT_MINUTES[chapter] + RUN_OVERHEAD_MINUTES


def run_gold(t, chapter, dif):
    """Expected gold of one run (dif 0 Normal, 1 Hard): each wave's gold plus
    the mean of its 0-2 random extra; talents that raise gold not counted."""
    return sum(w["Gold"][dif] + 1 for w in t["WaveCfg"] if w["Chapter"] == chapter)


def sweep_gold(t, chapter, dif):
    """A sweep pays the waves' gold without the random extra or the ad bonus."""
    return sum(w["Gold"][dif] for w in t["WaveCfg"] if w["Chapter"] == chapter)


def mission_gold_per_hour(m):
    """Mean gold an hour of one mission, collected the moment each run ends:
    RefreshNum runs (at least one) and the cooling make one cycle."""
    if len(m["Value1"]) < 2:
        return 0.0
    base, spread = m["Value1"]
    mean = base + (spread - 1) / 2 if spread > 0 else base
    runs = max(1, m["RefreshNum"])
    return mean * runs * 3600 / (runs * m["Time"] + m["CDTime"])


def economy_figures(t):
    """Per chapter c of ECONOMY_CHAPTERS, for a player who has cleared c and
    replays it on Normal: gold an hour of play and of missions, and gold per
    stamina of playing and of sweeping."""
    chapters = {c["ID"]: c for c in t["ChapterCfg"]}
    ticket = next(i for i in t["ItemCfg"] if i["ID"] == 1000)["Price"]
    rows = []
    for c in ECONOMY_CHAPTERS:
        open_missions = [m for m in t["MissionCfg"] if m["UnlockChapter"] <= c]
        tickets = chapters[c]["SweepTickets"]
        sweep = sweep_gold(t, c, 0)
        rows.append({
            "chapter": c,
            "run": run_gold(t, c, 0),
            "minutes": run_minutes(c),
            "play_hour": round(run_gold(t, c, 0) * 60 / run_minutes(c)),
            "missions": len(open_missions),
            "mission_hour": round(sum(mission_gold_per_hour(m) for m in open_missions)),
            "play_stamina": run_gold(t, c, 0) / REPLAY_STAMINA,
            "ad_stamina": (run_gold(t, c, 0) + chapters[c]["Gold"]) / REPLAY_STAMINA,
            "tickets": tickets,
            "ticket_share": tickets * ticket / sweep,
            "sweep_stamina": (sweep - tickets * ticket) / REPLAY_STAMINA,
        })
    return rows


def print_economy(t):
    rows = economy_figures(t)
    print("\nGold an hour: play (a cleared chapter replayed on Normal) vs every open mission "
          "collected on time")
    print("ch | run gold | run min | play/h | missions open | missions/h | play : missions")
    for r in rows:
        print(f"{r['chapter']:2} | {r['run']:8} | {r['minutes']:7} | {r['play_hour']:6} | {r['missions']:13} | "
              f"{r['mission_hour']:10} | {r['play_hour'] / max(1, r['mission_hour']):.1f} : 1")
    print(f"\nGold per stamina ({REPLAY_STAMINA} a replay or a sweep): play, play with the ad bonus, "
          "sweep after its tickets")
    print("ch | play | play+ad | tickets | ticket share | sweep")
    for r in rows:
        print(f"{r['chapter']:2} | {r['play_stamina']:4.0f} | {r['ad_stamina']:7.0f} | "
              f"{r['tickets']:7} | {100 * r['ticket_share']:11.0f}% | {r['sweep_stamina']:5.0f}")


def print_report(t):
    train = {r["ID"]: r for r in t["TraningCfg"]}
    mons = {m["ID"]: m for m in t["MonsterCfg"]}
    roles = {r["ID"]: r for r in t["RoleCfg"]}
    chapters = {c["ID"]: c for c in t["ChapterCfg"]}

    print("Gold per run (expected) and first clears")
    print("ch | normal | hard | ad bonus | first N | first H | frags N | frags H")
    for c in range(1, common.CHAPTERS + 1):
        waves = [w for w in t["WaveCfg"] if w["Chapter"] == c]
        gn = run_gold(t, c, 0)
        gh = run_gold(t, c, 1)
        fn = sum(w["DropCount"][0] for w in waves)
        fh = sum(w["DropCount"][1] for w in waves)
        ch = chapters[c]
        print(f"{c:2} | {gn:6} | {gh:5} | {ch['Gold']:8} | {ch['FirstCoins'][0]:7} | "
              f"{ch['FirstCoins'][1]:7} | {fn:7} | {fh:7}")

    print_economy(t)

    print("\nTraining: gold to reach level L on one line (HP line / gate line)")
    for level in (10, 20, 30, 40):
        hp = sum(train[100 + lv]["Price"] for lv in range(1, level))
        gate = sum(train[2000 + lv]["Price"] for lv in range(1, level))
        print(f"L{level}: {hp} / {gate}")

    print("\nEquipment upgrade gold, level 0 to L, by rarity 0 / 4")
    for level in (10, 20, 30, 40):
        cost = [sum(80 * train[2001 + lv]["Price"] * RARE_PRICE[r] // 10000 for lv in range(level))
                for r in (0, 4)]
        print(f"L{level}: {cost[0]} / {cost[1]}")

    print("\nEnemy poise (normal / hard) and perfect blocks to break it at player poise 1000")
    for c in (1, 6, 12):
        for w in (1, 12, 13, 25):
            m = mons[10000 + 100 * c + w]
            r = roles[m["RoleID"][0]]
            pn = int((1000 + m["Blk"]) * (1000 + r["Blk"]) / 1000)
            ph = int((1000 + int(1.5 * m["Blk"])) * (1000 + r["Blk"]) / 1000)
            print(f"ch{c} wave {w}: {pn} / {ph} -> {math.ceil(pn / 80)} / {math.ceil(ph / 80)} perfect blocks")
