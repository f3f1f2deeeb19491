#!/usr/bin/env python3
"""tools/check_includes.py on a small tree of its own: clean it passes, each include planted
against the layers' direction makes it fail and named by file and line; its table is the one
docs/HACKING.md shows."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SCRIPT = REPO / "tools" / "check_includes.py"

# One file per layer, each including what its layer may: the clean tree.
CLEAN = {
    "core/model.h": "#include <QString>\n",
    "core/model.cpp": '#include "core/model.h"\n',
    "platform/desktop.h": '#include "core/model.h"\n',
    "ui/widgets/selector.h": '#include "platform/desktop.h"\n#include "core/model.h"\n',
    "ui/dialogs/dialog.cpp": '#include "ui/widgets/selector.h"\n',
    "ui/person/settings.cpp": '#include "ui/widgets/selector.h"\n',
    "ui/tools/notepad.h": '#include "ui/widgets/selector.h"\n',
    "ui/reorder/list.h": '#include "ui/widgets/selector.h"\n',
    "ui/main/window.h": '#include "ui/widgets/selector.h"\n',
    "ui/main/window.cpp": (
        '#include "ui/main/window.h"\n'
        '#include "ui/dialogs/dialog.h"\n#include "ui/person/settings.h"\n'
        '#include "ui/tools/notepad.h"\n#include "ui/reorder/list.h"\n'
    ),
    "ui/startup/sequence.cpp": '#include "ui/main/window.h"\n#include "ui/tools/notepad.h"\n',
    "app/main.cpp": '#include "ui/startup/sequence.h"\n#include "core/model.h"\n',
}

# A file, a line planted at its end, and whether the check must refuse it.
PLANTED = [
    ("core/model.cpp", '#include "platform/desktop.h"', True),
    ("core/model.h", '#include "ui/widgets/selector.h"', True),
    ("platform/desktop.h", '#include "ui/main/window.h"', True),
    ("platform/desktop.h", '#include "app/command_line.h"', True),
    ("ui/widgets/selector.h", '#include "ui/main/window.h"', True),
    ("ui/widgets/selector.h", '#include "ui/tools/notepad.h"', True),
    ("ui/tools/notepad.h", '#include "ui/main/window.h"', True),
    ("ui/tools/notepad.h", "#  include <ui/main/window.h>", True),
    ("ui/person/settings.cpp", '#include "ui/main/person_selector.h"', True),
    ("ui/person/settings.cpp", '#include "ui/tools/notepad.h"', True),
    ("ui/dialogs/dialog.cpp", '#include "ui/reorder/list.h"', True),
    ("ui/reorder/list.h", '#include "ui/startup/sequence.h"', True),
    ("ui/main/window.cpp", '#include "ui/startup/sequence.h"', True),
    ("ui/main/window.cpp", '#include "app/command_line.h"', True),
    ("ui/widgets/selector.h", '#include "ui/shared.h"', True),  # no layer at all
    ("ui/main/window.cpp", '#include "ui/tools/notepad.h"', False),
    ("ui/startup/sequence.cpp", '#include "ui/person/settings.h"', False),
    ("app/main.cpp", '#include "ui/main/window.h"', False),
    ("ui/tools/notepad.h", '#include "tools_texts.h"', False),  # beside it
    ("ui/tools/notepad.h", "// #include is how ui/main would be reached", False),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def check(src):
    return subprocess.run([sys.executable, str(SCRIPT), str(src)], capture_output=True, text=True)


class CheckIncludes(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(Path(root), CLEAN)
            result = check(Path(root) / "src")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(result.stdout, "")

    def test_planted_include(self):
        for name, line, refused in PLANTED:
            with self.subTest(file=name, include=line), tempfile.TemporaryDirectory() as root:
                files = dict(CLEAN)
                files[name] += line + "\n"
                write_tree(Path(root), files)
                result = check(Path(root) / "src")
                where = f"src/{name}:{files[name].count(chr(10))}:"
                if refused:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                    self.assertTrue(result.stdout.startswith(where), result.stdout)
                else:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_every_offence_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            files = dict(CLEAN)
            files["ui/tools/notepad.h"] = '#include "ui/main/window.h"\n' + files["ui/tools/notepad.h"]
            files["core/model.h"] += '#include "platform/desktop.h"\n'
            write_tree(Path(root), files)
            result = check(Path(root) / "src")
            self.assertEqual(result.returncode, 1)
            self.assertEqual([line.split(" ")[0] for line in result.stdout.splitlines()],
                             ["src/core/model.h:2:", "src/ui/tools/notepad.h:1:"])

    def test_folder_outside_the_table_fails(self):
        with tempfile.TemporaryDirectory() as root:
            files = dict(CLEAN)
            files["ui/history/history_window.cpp"] = '#include "ui/widgets/selector.h"\n'
            write_tree(Path(root), files)
            result = check(Path(root) / "src")
            self.assertEqual(result.returncode, 1)
            self.assertIn("src/ui/history/history_window.cpp", result.stdout)

    def test_table_is_the_one_hacking_shows(self):
        table = subprocess.run([sys.executable, str(SCRIPT), "--table"], capture_output=True, text=True, check=True)
        hacking = (REPO / "docs" / "HACKING.md").read_text()
        self.assertIn(table.stdout.strip(), hacking)


if __name__ == "__main__":
    unittest.main()
