#!/usr/bin/env python3
"""Writes src/base/case_fold_table.inc from the Unicode character database's CaseFolding.txt.

The table holds Unicode's simple case folding (statuses C and S): one pair of code points per
character that folds to another, sorted by the first. Debian's unicode-data package has the
file:

    tools/unicode/make_case_fold_table.py [/usr/share/unicode/CaseFolding.txt]
"""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/CaseFolding.txt")
target = pathlib.Path(__file__).resolve().parents[2] / "src" / "base" / "case_fold_table.inc"

version = "unknown"
pairs = []
for line in source.read_text(encoding="utf-8").splitlines():
    match = re.match(r"# CaseFolding-(\S+)\.txt", line)
    if match:
        version = match.group(1)
    fields = [field.strip() for field in line.split("#", 1)[0].split(";")]
    if len(fields) >= 3 and fields[1] in ("C", "S"):
        pairs.append((int(fields[0], 16), int(fields[2], 16)))
pairs.sort()

lines = [
    "// Unicode " + version + " simple case folding (statuses C and S): each pair is a character",
    "// and what it folds to, sorted by the character. Made by tools/unicode/make_case_fold_table.py.",
    "// clang-format off",
]
row = []
for code, folded in pairs:
    row.append("{0x%04X, 0x%04X}," % (code, folded))
    if len(row) == 5:
        lines.append("    " + " ".join(row))
        row = []
if row:
    lines.append("    " + " ".join(row))
lines.append("// clang-format on")
target.write_text("\n".join(lines) + "\n", encoding="utf-8")
print(f"{target}: {len(pairs)} pairs from Unicode {version}")
