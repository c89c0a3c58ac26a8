#!/usr/bin/env bash
# The options window's stored translation table is what the translators' tool makes of its
# tab-separated source, and the source holds the five languages and 58 items.
#   options_table_up_to_date.sh TOOL SOURCE.tsv STORED.bin
set -euo pipefail
tool=$1
source=$2
stored=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" convert "$source" "$work/made.bin"
if ! cmp -s "$work/made.bin" "$stored"; then
  echo "$stored is not what $source makes: run" >&2
  echo "  quillmar-translations convert $source $stored" >&2
  exit 1
fi
header=$(head -n 1 "$source")
[ "$header" = "$(printf 'Items\tDansk\tDeutsch\tEnglish\tFrançais\tItaliano')" ] ||
  { echo "unexpected languages: $header" >&2; exit 1; }
items=$(($(wc -l <"$source") - 1))
[ "$items" -eq 60 ] || { echo "$items items, not 60" >&2; exit 1; }
echo "up to date: 5 languages, $items items"
