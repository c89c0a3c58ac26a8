# Sourced by the Windows packaging scripts (make_installer.sh, make_msi.sh), which are called as
#   SCRIPT BUILD_DIR OUT_FILE
# Sets build, out and root (the repository), fail, the module and the physics library of the
# build tree (checked to be there, as absolute paths) and the project's version, which the
# module's resources state too.
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_FILE" >&2
  exit 2
fi
build=$1
out=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

module=$build/bin/QuillmarMobiles.scr
library=$build/bin/ode-Single.dll
[ -f "$module" ] || fail "no module at $module (build the Windows preset first)"
[ -f "$library" ] || fail "no physics library at $library"
module=$(cd "$(dirname "$module")" && pwd)/$(basename "$module")
library=$(cd "$(dirname "$library")" && pwd)/$(basename "$library")

# The project's version (project() of CMakeLists.txt), as the build tree was configured with
# it: the module's resources state the same.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\.[0-9]*\)$/\1/p' \
  "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt (configure the Windows preset first)"
