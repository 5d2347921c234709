#!/usr/bin/env python3
"""Synthesizes the game's sounds and music from the recipes in recipes.py
into WAV files (mono, 16 bit) under OUT/Audio/, using only Python's standard
library.

    tools/audio/synth.py OUT        write what changed (the build runs this)
    tools/audio/synth.py --list     print every sound id

A sound is rewritten only when its recipe or this synthesizer changed
(OUT/.synth-hashes.json remembers), so a rebuild costs nothing.
"""

import argparse
import array
import hashlib
import json
import math
import os
import random
import sys
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import recipes  # noqa: E402

RATE = 22050
TAU = 2 * math.pi
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    """'A4' -> 440, 'C#5', 'Eb3'."""
    letter, rest = name[0], name[1:]
    semis = NOTES[letter]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / max(a, 1)
    if i > n - r:
        return max(0.0, (n - i) / max(r, 1))
    return 1.0


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2 * p - 1
    if kind == "tri":
        return 4 * abs(p - 0.5) - 1
    raise ValueError(f"unknown wave {kind}")


def render_tone(buf, start, v):
    """A pitched voice: frequency glides f -> f_end, shaped by attack/decay."""
    dur = v["dur"]
    n = int(dur * RATE)
    f0, f1 = v["f"], v.get("f_end", v["f"])
    gain, kind = v.get("gain", 0.5), v.get("wave", "sine")
    attack, decay = v.get("attack", 0.005), v.get("decay", dur)
    vib, vib_hz = v.get("vibrato", 0.0), v.get("vibrato_hz", 6.0)
    curve = v.get("curve", 1.0)  # >1: the glide happens early
    phase = 0.0
    s0 = int(start * RATE)
    for i in range(n):
        if s0 + i >= len(buf):
            break
        t = i / n
        f = f0 + (f1 - f0) * (1 - (1 - t) ** curve)
        if vib:
            f *= 1 + vib * math.sin(TAU * vib_hz * i / RATE)
        phase += f / RATE
        e = envelope(i, n, attack, decay) * math.exp(-v.get("damp", 0.0) * i / RATE)
        buf[s0 + i] += gain * e * osc(kind, phase)


def render_noise(buf, start, v, rng):
    """Filtered noise: a one-pole low-pass sweeping lp -> lp_end, optional high-pass."""
    dur = v["dur"]
    n = int(dur * RATE)
    gain = v.get("gain", 0.5)
    attack, decay = v.get("attack", 0.002), v.get("decay", dur)
    lp0, lp1 = v.get("lp", 8000.0), v.get("lp_end", v.get("lp", 8000.0))
    hp = v.get("hp", 0.0)
    low = 0.0
    high_prev_in = 0.0
    high = 0.0
    s0 = int(start * RATE)
    a_hp = 1.0 / (1.0 + TAU * hp / RATE) if hp else 0.0
    for i in range(n):
        if s0 + i >= len(buf):
            break
        t = i / n
        cut = lp0 + (lp1 - lp0) * t
        a = 1.0 - math.exp(-TAU * cut / RATE)
        x = rng.uniform(-1.0, 1.0)
        low += a * (x - low)
        y = low
        if hp:
            high = a_hp * (high + y - high_prev_in)
            high_prev_in = y
            y = high
        e = envelope(i, n, attack, decay) * math.exp(-v.get("damp", 0.0) * i / RATE)
        buf[s0 + i] += gain * e * y


def render_voices(voices, length, seed):
    buf = [0.0] * int(length * RATE)
    rng = random.Random(seed)
    for v in voices:
        at = v.get("at", 0.0)
        if v["type"] == "tone":
            render_tone(buf, at, v)
        elif v["type"] == "noise":
            render_noise(buf, at, v, rng)
        else:
            raise ValueError(f"unknown voice type {v['type']}")
    return buf


def voices_of_sfx(recipe):
    return recipe["voices"], max(v.get("at", 0) + v["dur"] for v in recipe["voices"]) + 0.02


def voices_of_music(song):
    """A song: tempo, bars, and tracks of note strings (one token a step)."""
    beat = 60.0 / song["bpm"]
    step = beat / song.get("steps_per_beat", 2)
    out = []
    length = 0.0
    for track in song["tracks"]:
        inst = song["instruments"][track["inst"]]
        t = track.get("offset", 0.0) * step
        for _ in range(track.get("repeat", 1)):
            for token in track["notes"].split():
                hold = 1
                if "*" in token:
                    token, hold = token.split("*")
                    hold = int(hold)
                if token not in (".", "-"):
                    for v in inst:
                        voice = dict(v)
                        voice["at"] = t + v.get("at", 0.0)
                        if voice["type"] == "tone" and "f" not in v:
                            hz = note_hz(token) * v.get("ratio", 1.0)
                            voice["f"] = hz
                            voice["f_end"] = hz * v.get("glide", 1.0)
                        voice["dur"] = v.get("dur", step * hold * v.get("legato", 0.95))
                        out.append(voice)
                t += step * hold
        length = max(length, t)
    return out, length + 1.0


def normalise(buf, peak):
    top = max((abs(x) for x in buf), default=0.0)
    if top <= 0:
        return buf
    k = peak / top
    return [x * k for x in buf]


def write_wav(path, buf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", (int(max(-1.0, min(1.0, x)) * 32767) for x in buf))
    if sys.byteorder == "big":
        data.byteswap()
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
    os.replace(tmp, path)


def all_sounds():
    """id -> (kind, recipe)."""
    out = {sid: ("sfx", r) for sid, r in recipes.SFX.items()}
    out.update({sid: ("music", r) for sid, r in recipes.MUSIC.items()})
    return out


def fingerprint(sid, recipe):
    with open(os.path.abspath(__file__), "rb") as f:
        me = f.read()
    return hashlib.sha1(me + repr(sorted(recipe.items(), key=str)).encode() + sid.encode()).hexdigest()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out", nargs="?")
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    sounds = all_sounds()
    if args.list:
        for sid in sorted(sounds):
            print(sid)
        return 0
    if not args.out:
        ap.error("OUT is required")
    started = time.monotonic()
    hashes_path = os.path.join(args.out, ".synth-hashes.json")
    try:
        with open(hashes_path, encoding="utf-8") as f:
            hashes = json.load(f)
    except (OSError, ValueError):
        hashes = {}
    made = 0
    for sid, (kind, recipe) in sorted(sounds.items()):
        path = os.path.join(args.out, "Audio", *sid.split("/")) + ".wav"
        fp = fingerprint(sid, recipe)
        if hashes.get(sid) == fp and os.path.exists(path):
            continue
        if kind == "sfx":
            voices, length = voices_of_sfx(recipe)
        else:
            voices, length = voices_of_music(recipe)
        buf = render_voices(voices, length, seed=int(hashlib.md5(sid.encode()).hexdigest()[:8], 16))
        write_wav(path, normalise(buf, recipe.get("peak", 0.8)))
        hashes[sid] = fp
        made += 1
    # Sounds whose recipe is gone leave with it.
    audio_root = os.path.join(args.out, "Audio")
    for base, _, names in os.walk(audio_root):
        for n in names:
            rel = os.path.relpath(os.path.join(base, n), audio_root).replace(os.sep, "/")
            if rel.endswith(".wav") and rel[:-4] not in sounds:
                os.remove(os.path.join(base, n))
                hashes.pop(rel[:-4], None)
    os.makedirs(args.out, exist_ok=True)
    with open(hashes_path, "w", encoding="utf-8") as f:
        json.dump(hashes, f, ensure_ascii=False, indent=0, sort_keys=True)
    print(f"sounds: {len(sounds)} ids, {made} synthesized in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
