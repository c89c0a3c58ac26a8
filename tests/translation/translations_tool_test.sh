#!/usr/bin/env bash
# The translators' tool as a translator uses it: a table written by hand as comma-separated
# text goes through the binary stream and the stored property and comes back byte for byte;
# the missing texts are listed per language; wrong command lines and bad files (of every
# form, and tables the tab-separated form cannot hold) are refused with a message and their
# own exit status.
#   translations_tool_test.sh TOOL WORK_DIR
set -uo pipefail
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs the tool; fails unless it exits with the expected status and its standard error holds
# the expected text.
expect_status() {
  local status=$1 message=$2
  shift 2
  "$tool" "$@" >"$work/out" 2>"$work/err"
  local actual=$?
  [ "$actual" -eq "$status" ] || fail "'$*' exited with $actual, expected $status: $(cat "$work/err")"
  [ -z "$message" ] || grep -qF -- "$message" "$work/err" || fail "'$*' did not say '$message': $(cat "$work/err")"
}

# A table as the tool writes it: rows "Items" + languages, then item, texts; sorted names,
# quoted cells, doubled quotes, CR LF between rows and none after the last, UTF-16LE.
printf '%s\r\n' \
  '"Items","Dansk","Deutsch","English"' \
  '"MANUAL.ViewDistance","","Sichtweite","View ""distance"", far"' \
  '"ROOT.chkLensflare.Caption","Linseskær","","Lens flare"' \
  '"ROOT.lblHeight.Caption","Højde [m]","Höhe [m]","Height [m]"' |
  head -c -2 | iconv -f UTF-8 -t UTF-16LE >"$work/table.csv" || fail "iconv"

# Through all three forms and back, in both directions.
expect_status 0 "" convert "$work/table.csv" "$work/table.qmt"
expect_status 0 "" convert "$work/table.qmt" "$work/table.bin"
expect_status 0 "" convert "$work/table.bin" "$work/again.csv"
cmp -s "$work/table.csv" "$work/again.csv" || fail "csv -> qmt -> bin -> csv changed the table"
expect_status 0 "" convert "$work/table.csv" "$work/direct.bin"
cmp -s "$work/table.bin" "$work/direct.bin" || fail "csv -> bin differs from csv -> qmt -> bin"
expect_status 0 "" convert "$work/direct.bin" "$work/again.qmt"
cmp -s "$work/table.qmt" "$work/again.qmt" || fail "bin -> qmt differs from csv -> qmt"
expect_status 0 "" convert "$work/again.qmt" "$work/AGAIN.CSV"
cmp -s "$work/table.csv" "$work/AGAIN.CSV" || fail "qmt -> csv changed the table"

# The stored property holds the names and texts as the value stream writes them.
grep -qa "Sichtweite" "$work/table.bin" || fail "the stored property lacks a plain text"
[ "$(head -c 1 "$work/table.bin" | od -An -tu1 | tr -d ' ')" = 1 ] ||
  fail "the stored property does not begin with a list"
[ "$(tail -c 1 "$work/table.bin" | od -An -tu1 | tr -d ' ')" = 0 ] ||
  fail "the stored property does not end its list"

# The tab-separated form as a spreadsheet or an editor on Windows saves it gives the same table:
# CRLF line ends, with a UTF-8 byte-order mark, or as UTF-16 ("Unicode text").
expect_status 0 "" convert "$work/table.csv" "$work/table.tsv"
grep -q $'\r' "$work/table.tsv" && fail "the tool wrote a carriage return into the .tsv"
sed 's/$/\r/' "$work/table.tsv" >"$work/crlf.tsv"
{ printf '\xEF\xBB\xBF'; cat "$work/crlf.tsv"; } >"$work/bom.tsv"
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$work/crlf.tsv"; } >"$work/utf16.tsv"
for saved in crlf bom utf16; do
  expect_status 0 "" convert "$work/$saved.tsv" "$work/$saved.qmt"
  cmp -s "$work/table.qmt" "$work/$saved.qmt" || fail "$saved.tsv gave another table"
done

# The missing texts, per language.
expect_status 0 "" missing "$work/table.qmt"
cat >"$work/expected" <<'EOF'
Dansk: 1 of 3 items without a text
  MANUAL.ViewDistance
Deutsch: 1 of 3 items without a text
  ROOT.chkLensflare.Caption
English: every one of 3 items has a text
EOF
diff "$work/expected" "$work/out" || fail "missing lists other items"

# Help.
expect_status 0 "" --help
grep -q "convert IN OUT" "$work/out" || fail "--help does not show the usage"

# Wrong command lines: status 2, nothing written.
expect_status 2 "no command given"
expect_status 2 "unknown command \"translate\"" translate "$work/table.csv"
expect_status 2 "convert takes an input and an output file" convert "$work/table.csv"
expect_status 2 "missing takes one file" missing
expect_status 2 "from its extension" convert "$work/table.csv" "$work/table.txt"
[ -e "$work/table.txt" ] && fail "a refused command wrote a file"

# Bad files: status 1, nothing written, the file named.
expect_status 1 "Cannot open file" convert "$work/no-such.qmt" "$work/out.csv"
head -c 30 "$work/table.qmt" >"$work/cut.qmt"
expect_status 1 "cut.qmt" convert "$work/cut.qmt" "$work/cut.csv"
[ -e "$work/cut.csv" ] && fail "a bad file was converted"
{ cat "$work/table.bin"; printf 'x'; } >"$work/long.bin"
expect_status 1 "1 bytes follow the end" convert "$work/long.bin" "$work/long.csv"
head -c 3 "$work/table.csv" >"$work/odd.csv"
expect_status 1 "odd number of bytes" missing "$work/odd.csv"
expect_status 1 "Cannot create file" convert "$work/table.csv" "$work/no/such/folder.qmt"

# Bad tab-separated tables: status 1, the file and line named, nothing written.
while IFS='|' read -r name rows message; do
  printf '%b' "$rows" >"$work/$name.tsv"
  expect_status 1 "\"$work/$name.tsv\", $message" convert "$work/$name.tsv" "$work/$name.qmt"
  [ -e "$work/$name.qmt" ] && fail "the bad table $name.tsv was converted"
done <<'CASES'
empty||line 1: the first row must begin with "Items"
no-items|Names\tDansk\nA\ta\n|line 1: the first row must begin with "Items"
language-twice|Items\tDansk\tDansk\nA\ta\tb\n|line 1: the language "Dansk" comes twice
item-twice|Items\tDansk\nA\ta\nB\tb\nA\tc\n|line 4: the item "A" comes twice
short-row|Items\tDansk\tEnglish\nA\ta\tb\nB\tb\n|line 3: has 2 cells, the first row 3
long-row|Items\tDansk\nA\ta\tb\n|line 2: has 3 cells, the first row 2
CASES

# A table whose texts or item names hold a tab or a line end cannot be written as .tsv: the tab-separated form
# could not give them back.
while IFS='|' read -r name row; do
  printf '"Items","Dansk"\r\n%b' "$row" | iconv -f UTF-8 -t UTF-16LE >"$work/$name.csv" ||
    fail "iconv"
  expect_status 1 "\"$work/$name.tsv\": the text" convert "$work/$name.csv" "$work/$name.tsv"
  [ -e "$work/$name.tsv" ] && fail "$name.csv was written as .tsv"
done <<'CASES'
text-tab|"A","one\ttwo"
text-line-end|"A","one\r\ntwo"
item-tab|"A\tB","text"
item-line-end|"A\nB","text"
CASES

# A stored table over the size limit is refused before it is read.
truncate -s $(((256 << 20) + 1)) "$work/huge.bin"
expect_status 1 "\"$work/huge.bin\": 268435457 bytes is too large for a stored translation table" \
  convert "$work/huge.bin" "$work/huge.csv"
[ -e "$work/huge.csv" ] && fail "a table over the size limit was converted"
rm -f "$work/huge.bin"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all passed"
