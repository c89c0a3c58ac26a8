#!/usr/bin/env bash
# The pictures of the options window in its five languages, docs/options-da.png ...
# docs/options-it.png: the Windows module's options window under Wine, at 96 pixels per inch
# and its design size. The options window's test takes them as it chooses each language; this
# builds what it needs, runs it and copies them.
#   tools/make_options_pictures.sh [OUTPUT_DIR]
# Default: docs/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=${1:-$root/docs}
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --target QuillmarMobiles dialog_probe recording_opener
ctest --preset windows -R '^windows\.options_dialog$' --output-on-failure
for language in da de en fr it; do
  cp "build/windows/options-dialog-test/options-$language.png" "$output/options-$language.png"
  echo "wrote $output/options-$language.png"
done
