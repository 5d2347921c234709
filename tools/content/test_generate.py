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
from textbook import TextBook  # noqa: E402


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
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                found = problems_after(change)
                self.assertTrue(any(expected in p for p in found), f"{expected!r} not in {found}")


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
