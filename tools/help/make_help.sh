#!/usr/bin/env bash
# Makes the help documents content/Documents/Help_LL.pdf from the sources help_LL.ms
# (UTF-8, groff's ms macros and tbl tables) with groff, preconv and gropdf, and the logo
# content/Pictures/Logo.png with make_logo.py.
#
#   tools/help/make_help.sh           writes the documents and the logo into content/
#   tools/help/make_help.sh --check   makes them in a temporary folder and compares them with
#                                     the committed ones; status 1 when any differs
#
# The output is reproducible: the fonts are PDF's standard Times and Helvetica (not embedded),
# and the dates that gropdf writes into the document information are taken out.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
docs="$root/content/Documents"
languages=(da de en fr it)

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

for tool in groff preconv gropdf python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/setup installs it)" >&2; exit 2; }
done

make_pdf() { # make_pdf SOURCE OUTPUT
  local tmp="$2.tmp"
  # A fixed date, then removed: gropdf writes /CreationDate and /ModDate into the document
  # information; replacing each entry by blanks of the same length keeps every byte offset
  # of the file valid.
  SOURCE_DATE_EPOCH=946684800 LC_ALL=C.UTF-8 \
    groff -k -K utf-8 -t -ms -Tpdf -dpaper=a4 -P-pa4 -ww -b "$here/style.ms" "$1" >"$tmp"
  python3 - "$tmp" <<'PY'
import re, sys
path = sys.argv[1]
data = open(path, "rb").read()
data, n = re.subn(rb"/(?:CreationDate|ModDate)\s*\(D:[^)]*\)", lambda m: b" " * len(m.group(0)), data)
if n != 2:
    sys.exit(f"{path}: expected two dates in the document information, found {n}")
open(path, "wb").write(data)
PY
  mv "$tmp" "$2"
}

if $check; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
else
  out="$docs"
  mkdir -p "$out"
fi

status=0
for lang in "${languages[@]}"; do
  make_pdf "$here/help_$lang.ms" "$out/Help_$lang.pdf"
  if $check; then
    if ! cmp -s "$out/Help_$lang.pdf" "$docs/Help_$lang.pdf"; then
      echo "content/Documents/Help_$lang.pdf differs from what tools/help/help_$lang.ms makes;" \
        "run tools/help/make_help.sh and commit the result" >&2
      status=1
    fi
  fi
done
if $check; then
  python3 "$here/make_logo.py" --check || status=1
  [ $status -eq 0 ] && echo "help documents up to date (${languages[*]})"
else
  python3 "$here/make_logo.py"
fi
exit $status
