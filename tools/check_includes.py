#!/usr/bin/env python3
"""Checks that the layers of src/ include one another only downwards (see docs/HACKING.md).

    check_includes.py [SRC]     the folder to check; by default src/ beside this script's folder
    check_includes.py --table   the table below as Markdown rows, as docs/HACKING.md shows it

Prints each include that breaks the rule as FILE:LINE and exits 1; exits 0 when there is none.
"""

import re
import sys
from pathlib import Path

# Which layer may include which: a layer always includes itself, and `app` anything. A folder of
# src/ that is not listed here is an error too, so a new layer is placed before it is used.
LOWER = ["platform", "core"]
WINDOW = ["ui/widgets"] + LOWER
ALLOWED = {
    "core": [],
    "platform": ["core"],
    "ui/widgets": LOWER,
    "ui/dialogs": WINDOW,
    "ui/person": WINDOW,
    "ui/tools": WINDOW,
    "ui/reorder": WINDOW,
    "ui/main": ["ui/dialogs", "ui/person", "ui/tools", "ui/reorder"] + WINDOW,
    "ui/startup": ["ui/main", "ui/dialogs", "ui/person", "ui/tools", "ui/reorder"] + WINDOW,
    "app": None,  # anything
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
TOP_FOLDERS = {"core", "platform", "ui", "app"}


def layer_of(parts):
    """The layer of a path inside src/ given as its parts; None for a path outside every layer."""
    if not parts or parts[0] not in TOP_FOLDERS:
        return None
    if parts[0] == "ui":
        return "ui/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def problems(src):
    found = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file()):
        shown = path.relative_to(src.parent).as_posix()
        layer = layer_of(path.relative_to(src).parts)
        if layer not in ALLOWED:
            found.append(f"{shown}: in no layer of the table in {Path(__file__).name}")
            continue
        allowed = ALLOWED[layer]
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            parts = included.split("/")
            if parts[0] not in TOP_FOLDERS:
                continue  # Qt, the standard library, a file beside it
            target = layer_of(parts)
            if target == layer or allowed is None:
                continue
            if target not in allowed:
                found.append(f"{shown}:{number}: {layer} may not include {included}")
    return found


def table_rows():
    rows = []
    for layer, allowed in ALLOWED.items():
        may = "anything" if allowed is None else ", ".join(f"`{a}`" for a in allowed) or "nothing else"
        rows.append(f"| `{layer}` | {may} |")
    return rows


def main(argv):
    if argv[1:] == ["--table"]:
        print("\n".join(table_rows()))
        return 0
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = Path(argv[1]) if len(argv) == 2 else Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"{src}: no such folder", file=sys.stderr)
        return 2
    found = problems(src.resolve())
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the layers' direction; see docs/HACKING.md", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
