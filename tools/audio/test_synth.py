#!/usr/bin/env python3
"""Checks of the synthesizer: sounds come out as audible WAV of the right
length, a second run rewrites nothing, and a changed recipe is remade."""

import os
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import recipes  # noqa: E402
import synth  # noqa: E402


class SynthTest(unittest.TestCase):
    def setUp(self):
        self.keep = (dict(recipes.SFX), dict(recipes.MUSIC))
        recipes.SFX.clear()
        recipes.MUSIC.clear()
        recipes.SFX["Hit/Hit_Miss"] = self.keep[0]["Hit/Hit_Miss"]
        recipes.SFX["UI_Refused"] = self.keep[0]["UI_Refused"]
        self.out = tempfile.mkdtemp()

    def tearDown(self):
        recipes.SFX.clear()
        recipes.SFX.update(self.keep[0])
        recipes.MUSIC.update(self.keep[1])

    def run_synth(self):
        sys.argv = ["synth.py", self.out]
        self.assertEqual(synth.main(), 0)

    def test_writes_audible_wavs_and_only_what_changed(self):
        self.run_synth()
        path = os.path.join(self.out, "Audio", "Hit", "Hit_Miss.wav")
        with wave.open(path) as w:
            self.assertEqual(w.getframerate(), synth.RATE)
            frames = w.readframes(w.getnframes())
            self.assertGreater(w.getnframes(), int(0.2 * synth.RATE))
        peak = max(abs(int.from_bytes(frames[i:i + 2], "little", signed=True))
                   for i in range(0, len(frames), 2))
        self.assertGreater(peak, 16000, "normalised near its peak")
        root = os.path.join(self.out, "Audio", "UI_Refused.wav")
        before = os.path.getmtime(root)
        os.utime(path, (0, 0))
        self.run_synth()
        self.assertEqual(os.path.getmtime(path), 0, "unchanged recipes are not rewritten")
        recipes.SFX["UI_Refused"] = recipes.sfx(recipes.tone(300, 0.1))
        self.run_synth()
        self.assertNotEqual(os.path.getmtime(root), before)

    def test_a_sound_whose_recipe_is_gone_is_removed(self):
        self.run_synth()
        del recipes.SFX["UI_Refused"]
        self.run_synth()
        self.assertFalse(os.path.exists(os.path.join(self.out, "Audio", "UI_Refused.wav")))

    def test_notes(self):
        self.assertAlmostEqual(synth.note_hz("A4"), 440.0)
        self.assertAlmostEqual(synth.note_hz("A5"), 880.0)
        self.assertAlmostEqual(synth.note_hz("C#5"), 554.365, places=2)


if __name__ == "__main__":
    unittest.main()
