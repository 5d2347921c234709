#!/usr/bin/env python3
"""Tests of the content generator: its checks catch broken content, the
cell writer refuses what the table format cannot carry, and --check finds
drift between sources and tables.  Run: python3 tools/content/test_generate.py
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import generate  # noqa: E402
from schema import format_cell  # noqa: E402
from textbook import TextBook, load_traditional, traditional_forms  # noqa: E402
import convert_traditional  # noqa: E402
from traditional_edits import EDITS, Edit, apply_edits  # noqa: E402


def fresh():
    book = TextBook()
    return generate.build(book), book


def problems_after(change):
    tables, book = fresh()
    change(tables)
    return generate.check(tables, book)


class ContentChecks(unittest.TestCase):
    def test_shipped_content_has_no_problems(self):
        tables, book = fresh()
        self.assertEqual(generate.check(tables, book), [])

    def test_broken_content_is_reported(self):
        def drop(table, rid):
            return lambda t: t.__setitem__(table, [r for r in t[table] if r["ID"] != rid])

        def set_field(table, rid, field, value):
            def change(t):
                next(r for r in t[table] if r["ID"] == rid)[field] = value
            return change

        cases = [
            ("wave out of order", set_field("WaveCfg", 104, "ID", 126), "chapter 1 waves"),
            ("missing stun buff", drop("BuffCfg", 10002), "BuffCfg 10002"),
            ("missing default weapon", drop("EquipmentCfg", 100), "EquipmentCfg 100"),
            ("dangling monster", set_field("WaveCfg", 101, "Monster", 1), "MonsterCfg 1 does not exist"),
            ("unreadable wind-up", set_field("SkillCfg", 202, "PrepareTime", 300), "SkillCfg 202"),
            ("missing text", set_field("RoleCfg", 1001, "Name", 123), "text 123 does not exist"),
            ("thin talent pool", set_field("ChapterLevelCfg", 10, "TalentPool", [2001, 2002, 2003]),
             "talent pool 10"),
            ("reachable level cap", set_field("ChapterLevelCfg", 10, "Exp", 100), "cap"),
            ("stamina entry not free", set_field("ShopCfg", 201, "CurrencyType", 3), "ShopCfg 201"),
            ("single map block", set_field("ChapterCfg", 1, "MapBlocks", [11, 11]), "two distinct"),
            ("a jab the armour swallows", set_field("SkillCfg", 208, "Damage", 20),
             "role 1005 skill 208 deals"),
            ("a boss softer than the one before", set_field("MonsterCfg", 10625, "Hp", 100),
             "boss hits to kill do not rise"),
            ("boss taunt on a regular wave", set_field("WaveCfg", 1207, "DeadD", 126), "WaveCfg 1207: death lines"),
            ("taunt reached through a change", set_field("DialogueGroupCfg", 7, "Change", [1, 126]),
             "of group 126 speak as the foe"),
            ("night watch open to a new player", set_field("MissionCfg", 6, "UnlockChapter", 0),
             "MissionCfg 6: one run pays up to 11999"),
            ("free sweeps", set_field("ChapterCfg", 8, "SweepTickets", 0), "ChapterCfg 8: a sweep takes"),
            ("cheap tickets", set_field("ItemCfg", 1000, "Price", 20), "sweep tickets cost"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                found = problems_after(change)
                self.assertTrue(any(expected in p for p in found), f"{expected!r} not in {found}")


    def test_gem_texts_state_what_the_gem_adds(self):
        tables, book = fresh()
        rows = {r["ID"]: r for r in book.rows(traditional_forms(book))}
        for gem in tables["GemsCfg"]:
            prop, amount = gem["Attribute"]
            shown = f"+{amount // 10}%" if prop == 40 else f"+{amount}"  # critical rate is in per mille
            for lang in ("cn", "en", "jp", "tcn", "gcn"):
                with self.subTest(gem=gem["ID"], lang=lang):
                    self.assertIn(shown, rows[gem["Desc"]][lang])


class Cells(unittest.TestCase):
    def test_cells_the_format_cannot_carry_are_refused(self):
        for kind, value in (("str", "a|b"), ("str", "two\nlines"), ("strs", ["a,b"]),
                            ("strs", [" "]), ("int", "7"), ("ints", [1, "2"])):
            with self.subTest(kind=kind, value=value):
                with self.assertRaises(ValueError):
                    format_cell("T", "F", kind, value)

    def test_cells_as_the_parser_reads_them(self):
        self.assertEqual(format_cell("T", "F", "float", 2.0), "2")
        self.assertEqual(format_cell("T", "F", "float", 0.05), "0.05")
        self.assertEqual(format_cell("T", "F", "bool", True), "1")
        self.assertEqual(format_cell("T", "F", "ints", []), "")
        self.assertEqual(format_cell("T", "F", "ints", [1, 0, 3]), "1,0,3")


class Texts(unittest.TestCase):
    def test_an_id_cannot_carry_two_wordings(self):
        book = TextBook()
        book.add(5, "甲", "a", "あ", "first")
        book.add(5, "甲", "a", "あ", "same again")
        with self.assertRaises(ValueError):
            book.add(5, "乙", "b", "い", "second")

    def test_missing_traditional_form_is_an_error(self):
        book = TextBook()
        book.add(5, "新文本", "new", "新", "test")
        with self.assertRaises(ValueError):
            book.rows({})


class TraditionalEdits(unittest.TestCase):
    def test_every_edit_is_explained_and_changes_something(self):
        for e in EDITS:
            with self.subTest(e.wrong):
                self.assertTrue(e.reason.strip())
                self.assertNotEqual(e.wrong, e.right)
                self.assertTrue(set(e.columns) <= {"tcn", "gcn"} and e.columns)
        traditional_forms(generate.build_book())  # raises on an edit that changes nothing

    def test_stale_edits_are_reported(self):
        raw = {"甲门": ["甲開啟", "甲開啟"], "乙门": ["乙開啟", "乙打開"]}
        ids_of = {1: "甲门", 2: "乙门"}
        cases = [
            ("wording gone", Edit(("tcn",), "透過", "通過", None, "r"), True),
            ("id gone", Edit(("tcn",), "開啟", "打開", (1, 9), "r"), True),
            ("one named text lacks it", Edit(("gcn",), "開啟", "打開", (1, 2), "r"), True),
            ("limited and live", Edit(("tcn",), "開啟", "打開", (2,), "r"), False),
        ]
        for name, edit, stale in cases:
            with self.subTest(name):
                forms, unused = apply_edits(raw, ids_of, [edit])
                self.assertEqual(bool(unused), stale)
        forms, _ = apply_edits(raw, ids_of, [cases[3][1]])
        self.assertEqual(forms, {"甲门": ["甲開啟", "甲開啟"], "乙门": ["乙打開", "乙打開"]})
        self.assertEqual(raw["乙门"], ["乙開啟", "乙打開"])  # the raw forms are left alone

    def test_stale_edit_stops_the_generator(self):
        book = generate.build_book()
        raw = dict(load_traditional())
        cn = book.chinese_of()[148070]
        raw[cn] = [raw[cn][0].replace("開啟", "打開"), raw[cn][1]]
        with self.assertRaisesRegex(ValueError, "開啟"):
            traditional_forms(book, raw)

    def test_known_faults_are_gone_from_both_columns(self):
        book = generate.build_book()
        forms = traditional_forms(book)
        for tcn, gcn in forms.values():
            for text in (tcn, gcn):
                for wrong in ("揹包", "襬攤", "多隻能", "中游蕩", '"', "“", "”", "回覆"):
                    self.assertNotIn(wrong, text)
        ids = book.chinese_of()
        self.assertEqual(forms[ids[120002]], ["背包", "背包"])
        self.assertEqual(forms[ids[901042]][0], "城塞的大門緩緩打開。")
        self.assertEqual(forms[ids[193021]][1], "用金幣兑換20顆鑽石")  # one Hong Kong form throughout

    @unittest.skipUnless(convert_traditional.have_opencc(), "opencc not installed")
    def test_file_is_the_converters_raw_output_and_edits_survive_a_rerun(self):
        book = generate.build_book()
        fresh = convert_traditional.raw_forms(book.chinese())
        # Nothing in the file differs from the converter without a recorded edit...
        self.assertEqual(fresh, load_traditional())
        # ...and every edit still lands on what a re-run produces.
        edited, unused = apply_edits(fresh, book.chinese_of())
        self.assertEqual(unused, [])
        self.assertEqual(edited, traditional_forms(book))


class DriftCheck(unittest.TestCase):
    def run_main(self, *args):
        err = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
            code = generate.main(list(args))
        return code, err.getvalue()

    def test_check_names_the_differing_and_the_foreign_file(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(self.run_main("--out", out)[0], 0)
            self.assertEqual(self.run_main("--check", "--out", out)[0], 0)
            with open(os.path.join(out, "SkillCfg.txt"), "a", encoding="utf-8") as f:
                f.write("999|x\n")
            with open(os.path.join(out, "OldCfg.txt"), "w", encoding="utf-8") as f:
                f.write("1\n")
            code, err = self.run_main("--check", "--out", out)
            self.assertEqual(code, 1)
            self.assertIn("SkillCfg.txt", err)
            self.assertIn("OldCfg.txt", err)
            self.assertNotIn("WaveCfg.txt", err)


if __name__ == "__main__":
    unittest.main()
