#!/usr/bin/env bash
# scripts/test's closing line and exit status, with stand-ins for the set-up, git, CMake,
# CTest, clang-format and the fuzz targets that fail where each case says: every failed step
# counts, and the script fails exactly when the line does not say 0 failed.
#   test_closing_line_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# A copy of the scripts in a tree of their own, whose tools fail as $QM_FAIL says (a list of
# words: setup, format, configure-PRESET, build-PRESET, ctest-PRESET, ctest-crash-PRESET,
# fuzz-TARGET).
make_tree() {
  local root=$1
  mkdir -p "$root/scripts" "$root/stubs"
  cp "$source_dir/scripts/test" "$source_dir/scripts/common.sh" "$root/scripts/"
  cat >"$root/scripts/setup" <<'EOT'
#!/usr/bin/env bash
[[ " $QM_FAIL " != *" setup "* ]]
EOT
  cat >"$root/stubs/git" <<'EOT'
#!/usr/bin/env bash
echo a.cpp
EOT
  cat >"$root/stubs/clang-format" <<'EOT'
#!/usr/bin/env bash
[[ " $QM_FAIL " != *" format "* ]]
EOT
  cat >"$root/stubs/cmake" <<'EOT'
#!/usr/bin/env bash
# cmake --preset P | cmake --build --preset P [--target ...]
if [ "$1" = --build ]; then
  [[ " $QM_FAIL " != *" build-$3 "* ]]
else
  [[ " $QM_FAIL " != *" configure-$2 "* ]]
fi
EOT
  cat >"$root/stubs/ctest" <<'EOT'
#!/usr/bin/env bash
# ctest --preset P ...: three tests, one of them failing for ctest-P; nothing but a status
# for ctest-crash-P.
if [[ " $QM_FAIL " == *" ctest-crash-$2 "* ]]; then
  echo "CMake Error: something went wrong"
  exit 8
elif [[ " $QM_FAIL " == *" ctest-$2 "* ]]; then
  echo "67% tests passed, 1 tests failed out of 3"
  exit 8
fi
echo "100% tests passed, 0 tests failed out of 3"
EOT
  mkdir -p "$root/build/fuzz/bin"
  # shellcheck disable=SC1090
  . <(grep '^QM_FUZZ_TARGETS=' "$source_dir/scripts/common.sh")
  for target in "${QM_FUZZ_TARGETS[@]}"; do
    mkdir -p "$root/tests/fuzz/corpus/$target"
    cat >"$root/build/fuzz/bin/${target}_fuzzer" <<EOT
#!/usr/bin/env bash
[[ " \$QM_FAIL " != *" fuzz-$target "* ]] && echo "Done 10 runs in 1 second(s)"
EOT
  done
  chmod +x "$root/scripts/setup" "$root/stubs/"* "$root/build/fuzz/bin/"*
}

fuzz_count=$(
  # shellcheck disable=SC1090
  . <(grep '^QM_FUZZ_TARGETS=' "$source_dir/scripts/common.sh")
  echo ${#QM_FUZZ_TARGETS[@]}
)
all_passed=$((3 * 3 + fuzz_count))
failures=0

# case QM_FAIL EXPECTED_LINE EXPECTED_STATUS
check() {
  local fail=$1 expected=$2 expected_status=$3
  local root="$work/tree" status=0
  rm -rf "$root"
  make_tree "$root"
  PATH="$root/stubs:$PATH" QM_FAIL="$fail" QM_CCACHE=0 QM_FUZZ_SECONDS=1 \
    bash "$root/scripts/test" >"$work/out" 2>&1 </dev/null || status=$?
  local line
  line=$(tail -n 1 "$work/out")
  if [ "$line" != "$expected" ] || [ "$status" -ne "$expected_status" ]; then
    echo "FAIL [$fail]: '$line' with status $status; expected '$expected' with $expected_status"
    sed 's/^/    /' "$work/out" | tail -n 15
    failures=$((failures + 1))
  else
    echo "ok   [$fail]: $line (status $status)"
  fi
}

check "" "tests: $all_passed passed, 0 failed" 0
check "setup" "tests: 0 passed, 1 failed" 1
check "format" "tests: $all_passed passed, 1 failed" 1
check "configure-windows" "tests: $((all_passed - 3)) passed, 1 failed" 1
check "build-asan" "tests: $((all_passed - 3)) passed, 1 failed" 1
check "ctest-linux" "tests: $((all_passed - 1)) passed, 1 failed" 1
check "ctest-crash-windows" "tests: $((all_passed - 3)) passed, 1 failed" 1
check "build-fuzz" "tests: $((all_passed - fuzz_count)) passed, 1 failed" 1
check "fuzz-mesh ctest-asan format" "tests: $((all_passed - 2)) passed, 3 failed" 1

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "every case as expected"
