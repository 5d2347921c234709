"""Recipes of every sound of the game, by sound id ("Audio/" + id is the
asset). A recipe is a list of voices laid over each other:

    tone(f, dur, ...)    a pitched voice: f -> f_end glide, wave sine/square/
                         saw/tri, attack and decay seconds, damp (exponential
                         fade per second), vibrato
    noise(dur, ...)      filtered noise: low-pass lp -> lp_end, high-pass hp

`at` delays a voice. Loudness is normalised to `peak` afterwards.

Timing carries meaning (ART.md): a wind-up's cast sound starts with the pose
and lasts about as long as the shortest wind-up, so a player can block by
ear; a guard breaker rings a low bell, a held skill roars, a perfect block
rings clean and long, a plain block is a short dull click.
"""


def tone(f, dur, **kw):
    return dict(type="tone", f=f, dur=dur, **kw)


def noise(dur, **kw):
    return dict(type="noise", dur=dur, **kw)


def sfx(*voices, peak=0.8):
    return {"voices": list(voices), "peak": peak}


def whoosh(dur, lo, hi, gain=0.7, at=0.0):
    """Air moved by a weapon: a band of noise sweeping up."""
    return noise(dur, lp=lo, lp_end=hi, hp=300, attack=dur * 0.55, decay=dur * 0.45, gain=gain, at=at)


def draw(f, dur=0.3):
    """Steel drawn back: a rising whoosh with a thin ring on top."""
    return [whoosh(dur, 900, 4500), tone(f, dur, f_end=f * 1.5, wave="tri", attack=dur * 0.6,
                                         decay=dur * 0.4, gain=0.12)]


def clank(f, dur=0.18, gain=0.6):
    return [noise(0.05, lp=3500, lp_end=900, gain=gain), tone(f, dur, wave="square", damp=24,
                                                              gain=gain * 0.25),
            tone(f * 2.76, dur, damp=30, gain=gain * 0.2)]


def thud(f=110, dur=0.22, gain=0.9):
    return [tone(f, dur, f_end=f * 0.45, curve=2, damp=12, gain=gain),
            noise(0.08, lp=900, lp_end=200, gain=gain * 0.6)]


def ring(f, dur=0.9, gain=0.5):
    """A clean bell: inharmonic partials fading at their own speeds."""
    return [tone(f, dur, damp=3.5, gain=gain), tone(f * 2.01, dur, damp=5, gain=gain * 0.5),
            tone(f * 3.02, dur * 0.7, damp=8, gain=gain * 0.3)]


SFX = {
    # Wind-ups (cast sounds): they start with the pose.
    "Attack/Swing_Light_1": sfx(*draw(880, 0.28)),
    "Attack/Swing_Light_2": sfx(*draw(990, 0.26)),
    "Attack/Swing_Light_3": sfx(*draw(784, 0.3)),
    "Attack/Thrust_1": sfx(whoosh(0.3, 600, 3000), tone(660, 0.3, f_end=990, wave="tri", gain=0.1)),
    "Attack/Thrust_2": sfx(whoosh(0.32, 500, 2800), tone(587, 0.32, f_end=880, wave="tri", gain=0.1)),
    "Attack/Swing_Heavy_1": sfx(whoosh(0.5, 300, 1800, 0.8),
                                tone(70, 0.5, f_end=110, wave="saw", attack=0.3, gain=0.25)),
    "Attack/Swing_Heavy_2": sfx(whoosh(0.55, 260, 1600, 0.8),
                                tone(62, 0.55, f_end=98, wave="saw", attack=0.3, gain=0.25)),
    "Attack/Punch_1": sfx(whoosh(0.16, 700, 2400), noise(0.04, lp=1200, gain=0.3, at=0.12)),
    "Attack/Punch_2": sfx(whoosh(0.15, 800, 2600), noise(0.04, lp=1300, gain=0.3, at=0.11)),
    "Attack/Punch_3": sfx(whoosh(0.17, 650, 2200), noise(0.04, lp=1100, gain=0.3, at=0.13)),
    # Guard breakers ring a low bell under the wind-up: block it and it breaks through.
    "Attack/Bash_Windup": sfx(*ring(196, 0.9, 0.6), whoosh(0.5, 300, 2000, 0.4)),
    "Attack/Thrust_Windup": sfx(*ring(185, 0.9, 0.6), whoosh(0.5, 400, 2600, 0.4)),
    "Attack/Palm_Windup": sfx(*ring(208, 0.8, 0.6), whoosh(0.4, 500, 2400, 0.4)),
    "Attack/Bone_Windup": sfx(*ring(165, 1.0, 0.6), noise(0.5, lp=2500, hp=1500, gain=0.2, damp=4)),
    # A held skill roars for as long as it gathers.
    "Attack/Charge_Roar": sfx(tone(90, 1.4, f_end=160, wave="saw", attack=0.5, decay=0.4,
                                   vibrato=0.03, vibrato_hz=9, gain=0.5),
                              noise(1.4, lp=600, lp_end=2400, attack=0.8, decay=0.3, gain=0.35)),
    "Attack/Bone_Rattle_1": sfx(*[noise(0.03, lp=5000, hp=1800, gain=0.5, at=i * 0.045)
                                  for i in range(6)], whoosh(0.3, 800, 3000, 0.4)),
    "Attack/Bone_Rattle_2": sfx(*[noise(0.03, lp=4200, hp=1500, gain=0.5, at=i * 0.05)
                                  for i in range(5)], whoosh(0.3, 700, 2800, 0.4)),
    "Attack/Soul_Windup": sfx(tone(330, 0.9, f_end=220, wave="sine", vibrato=0.05, vibrato_hz=5,
                                   attack=0.3, gain=0.4),
                              tone(495, 0.9, f_end=330, wave="tri", vibrato=0.04, attack=0.4,
                                   gain=0.2), noise(0.9, lp=1200, attack=0.5, gain=0.15)),
    # Blows that land.
    "Hit/Hit_Blade_1": sfx(noise(0.12, lp=9000, lp_end=2500, hp=1500, gain=0.8),
                           tone(2100, 0.15, damp=30, gain=0.2), *thud(160, 0.12, 0.5)),
    "Hit/Hit_Blade_2": sfx(noise(0.12, lp=8500, lp_end=2200, hp=1400, gain=0.8),
                           tone(1900, 0.15, damp=30, gain=0.2), *thud(150, 0.12, 0.5)),
    "Hit/Hit_Blade_3": sfx(noise(0.14, lp=8000, lp_end=2000, hp=1200, gain=0.8),
                           tone(2300, 0.15, damp=30, gain=0.2), *thud(170, 0.12, 0.5)),
    "Hit/Hit_Pierce_1": sfx(*thud(200, 0.14, 0.7), noise(0.06, lp=6000, hp=2000, gain=0.5)),
    "Hit/Hit_Pierce_2": sfx(*thud(180, 0.14, 0.7), noise(0.06, lp=5500, hp=1800, gain=0.5)),
    "Hit/Hit_Blunt_1": sfx(*thud(120, 0.25, 1.0)),
    "Hit/Hit_Blunt_2": sfx(*thud(95, 0.3, 1.0)),
    "Hit/Hit_GuardBreak": sfx(*thud(80, 0.4, 1.0), *clank(320, 0.35, 0.8),
                              noise(0.35, lp=7000, lp_end=800, gain=0.6)),
    "Hit/Hit_Bone_1": sfx(*[noise(0.025, lp=6000, hp=2000, gain=0.6, at=i * 0.03) for i in range(5)],
                          *thud(140, 0.12, 0.5)),
    "Hit/Hit_Bone_2": sfx(*[noise(0.025, lp=5500, hp=1800, gain=0.6, at=i * 0.035) for i in range(4)],
                          *thud(130, 0.12, 0.5)),
    "Hit/Hit_Curse": sfx(*thud(100, 0.3, 0.7), tone(233, 0.6, f_end=175, vibrato=0.06, damp=4,
                                                    wave="saw", gain=0.25)),
    "Hit/Hit_Soul": sfx(*thud(110, 0.3, 0.7), tone(660, 0.7, f_end=330, vibrato=0.05, damp=4, gain=0.3)),
    "Hit/Hit_Quake": sfx(tone(45, 1.0, f_end=30, damp=3, gain=1.0), noise(1.0, lp=400, lp_end=120,
                                                                         damp=3, gain=0.8)),
    "Hit/Hit_Miss": sfx(whoosh(0.22, 1500, 6000, 0.6)),
    # The poise break: a crack, a falling tone, ringing debris.
    "Hit/Hit_Break": sfx(noise(0.3, lp=9000, lp_end=1000, gain=0.9), *thud(70, 0.5, 1.0),
                         tone(880, 0.6, f_end=220, curve=1.5, wave="tri", gain=0.3),
                         *ring(1244, 0.6, 0.15)),
    # Blocks: raising the guard, the dull click of a block, the clean ring of a perfect one.
    "Block/OnBlock": sfx(noise(0.08, lp=2500, lp_end=800, gain=0.5), tone(300, 0.08, damp=40,
                                                                         gain=0.2), peak=0.5),
    "Block/Block_1": sfx(*clank(420)),
    "Block/Block_2": sfx(*clank(380), *[noise(0.02, lp=5000, hp=2000, gain=0.3, at=0.03 * i)
                                        for i in range(3)]),
    "Block/Block_3": sfx(*clank(460)),
    "Block/Block_Perfect_1": sfx(*ring(1568, 1.0, 0.6), noise(0.04, lp=9000, hp=3000, gain=0.5)),
    "Block/Block_Perfect_2": sfx(*ring(1760, 1.0, 0.6), noise(0.04, lp=9000, hp=3000, gain=0.5)),
    # Buffs.
    "Buff/Buff_Reborn": sfx(*[tone(f, 0.9 - 0.1 * i, at=0.09 * i, damp=3, gain=0.35, wave="tri")
                              for i, f in enumerate((523, 659, 784, 1047, 1319))]),
    "Buff/Buff_Frost": sfx(*ring(2637, 0.7, 0.3), *ring(3136, 0.6, 0.2), noise(0.4, lp=9000, hp=4000,
                                                                           gain=0.2, damp=6)),
    "Buff/Buff_Storm": sfx(noise(0.8, lp=500, lp_end=3000, attack=0.3, decay=0.4, gain=0.8)),
    "Buff/Buff_Thunder": sfx(noise(0.08, lp=9000, gain=1.0), noise(0.9, lp=500, lp_end=90, damp=3,
                                                                   gain=0.9, at=0.05)),
    "Buff/Buff_HellFire": sfx(noise(0.7, lp=1800, hp=200, attack=0.2, gain=0.6),
                              *[noise(0.02, lp=7000, hp=2500, gain=0.5, at=0.07 * i) for i in range(9)]),
    "Buff/Buff_Xiuluo": sfx(tone(55, 1.0, f_end=82, wave="saw", attack=0.5, gain=0.5),
                            tone(110, 1.0, f_end=165, wave="saw", attack=0.6, gain=0.25)),
    # Screens and rewards.
    "UI/UI_GetCoin": sfx(tone(1319, 0.1, damp=10, gain=0.4, wave="tri"),
                         tone(1760, 0.3, damp=8, gain=0.4, wave="tri", at=0.07), peak=0.6),
    "UI_GetExp": sfx(*[tone(f, 0.2, at=0.05 * i, damp=10, gain=0.3) for i, f in
                       enumerate((784, 988, 1175, 1568))], peak=0.6),
    "UI_Purchase": sfx(*ring(1047, 0.5, 0.4), tone(1568, 0.4, at=0.08, damp=6, gain=0.3), peak=0.6),
    "UI_Refused": sfx(tone(196, 0.12, wave="square", gain=0.3),
                      tone(147, 0.2, wave="square", gain=0.3, at=0.13), peak=0.5),
    "UI/UI_StopAudio": sfx(noise(0.03, lp=3000, gain=0.4), tone(600, 0.05, damp=40, gain=0.2), peak=0.4),
    "UI/UI_GameWin": sfx(*[tone(f, 0.5 if i < 3 else 1.2, at=0.16 * i, wave="saw", attack=0.01,
                                damp=2.5, gain=0.25) for i, f in enumerate((523, 659, 784, 1047))],
                         *ring(523, 1.6, 0.3)),
    "UI/UI_GameLose": sfx(*[tone(f, 0.6 if i < 3 else 1.4, at=0.3 * i, wave="tri", damp=2,
                                 gain=0.35) for i, f in enumerate((392, 349, 311, 262))]),
}

# ---- music ---------------------------------------------------------------------
# Instruments are voice lists; a track's tokens are notes ("A4", "C#5"), rests
# ("."), with "*n" holding a token for n steps.

DRUMS = {
    "taiko": [tone(90, 0.3, f_end=45, curve=2, damp=9, gain=1.0),
              noise(0.06, lp=900, gain=0.4)],
    "rim": [noise(0.04, lp=6000, hp=2500, gain=0.35), tone(900, 0.05, damp=60, gain=0.15)],
    "shaker": [noise(0.05, lp=9000, hp=5000, attack=0.02, gain=0.18)],
}
INSTRUMENTS = {
    "taiko": DRUMS["taiko"], "rim": DRUMS["rim"], "shaker": DRUMS["shaker"],
    "pluck": [dict(type="tone", wave="tri", damp=5, gain=0.35, attack=0.004),
              dict(type="tone", wave="sine", ratio=2.0, damp=8, gain=0.12)],
    "flute": [dict(type="tone", wave="sine", attack=0.05, vibrato=0.008, vibrato_hz=5.5, gain=0.32,
                   legato=0.9),
              dict(type="tone", wave="tri", ratio=2.0, attack=0.06, gain=0.05, legato=0.9)],
    "bass": [dict(type="tone", wave="saw", damp=3, gain=0.3, attack=0.01, legato=0.8),
             dict(type="tone", wave="sine", ratio=0.5, damp=3, gain=0.3, legato=0.8)],
    "pad": [dict(type="tone", wave="tri", attack=0.4, gain=0.12, legato=1.0),
            dict(type="tone", wave="sine", ratio=1.5, attack=0.5, gain=0.06, legato=1.0)],
}

# Battle: driving 8ths in A minor pentatonic, drums that never let up.
SWORD_DANCE = {
    "bpm": 138, "steps_per_beat": 2, "instruments": INSTRUMENTS, "peak": 0.7,
    "tracks": [
        {"inst": "taiko", "repeat": 8, "notes": "A1 . . A1 . . A1 . A1 . . A1 . A1 A1 ."},
        {"inst": "rim", "repeat": 8, "notes": ". . A1 . . . A1 . . . A1 . . A1 . A1"},
        {"inst": "shaker", "repeat": 16, "notes": "A1 A1 A1 A1 A1 A1 A1 A1"},
        {"inst": "bass", "repeat": 4,
         "notes": "A2 . A2 A2 . A2 C3 D3 A2 . A2 A2 . G2 E2 G2 "
                  "F2 . F2 F2 . F2 G2 A2 G2 . G2 G2 . E2 D2 E2"},
        {"inst": "pluck", "repeat": 2, "offset": 32,
         "notes": "A4 C5 D5 E5 G5*2 E5 D5 C5 D5 E5*2 A4*2 . . "
                  "G4 A4 C5 D5 E5*2 D5 C5 A4 C5 D5*2 E5*4 "
                  "A5 G5 E5 D5 E5*2 G5 A5 C6*2 A5 G5 E5*2 D5 E5 "
                  "C5 D5 E5 G5 E5 D5 C5 A4 G4 A4*3 . . . ."},
        {"inst": "flute", "repeat": 1, "offset": 96,
         "notes": "E5*4 D5*2 C5*2 D5*4 E5*4 A5*6 G5*2 E5*8"},
    ],
}

# Lobby: a calmer march in D dorian with a flute over plucked strings.
THUNDER_BLADE = {
    "bpm": 100, "steps_per_beat": 2, "instruments": INSTRUMENTS, "peak": 0.65,
    "tracks": [
        {"inst": "taiko", "repeat": 6, "notes": "D1 . . . . . D1 . D1 . . . . . . ."},
        {"inst": "rim", "repeat": 6, "notes": ". . . . D1 . . . . . . . D1 . D1 ."},
        {"inst": "pad", "repeat": 3,
         "notes": "D3*8 C3*8 A#2*8 C3*8"},
        {"inst": "bass", "repeat": 3,
         "notes": "D2 . D2 . A2 . D2 . C2 . C2 . G2 . C2 . "
                  "A#1 . A#1 . F2 . A#1 . C2 . C2 . G2 . E2 ."},
        {"inst": "pluck", "repeat": 3,
         "notes": "D4 F4 A4 F4 D4 F4 A4 C5 C4 E4 G4 E4 C4 E4 G4 A4 "
                  "A#3 D4 F4 D4 A#3 D4 F4 A4 C4 E4 G4 E4 C4 E4 G4 B4"},
        {"inst": "flute", "repeat": 1, "offset": 32,
         "notes": "A4*4 D5*2 E5*2 F5*4 E5*2 D5*2 C5*4 D5*2 A4*2 G4*8 "
                  "A4*4 C5*2 D5*2 E5*4 F5*2 G5*2 A5*6 G5*2 F5*2 E5*2 D5*4"},
    ],
}

MUSIC = {
    "BGM/Sword_dance": SWORD_DANCE,
    "BGM/迅雷宝刀乱舞": THUNDER_BLADE,
}
