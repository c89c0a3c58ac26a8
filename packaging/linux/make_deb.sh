#!/usr/bin/env bash
# Builds the Debian package of the Linux program from a configured build tree.
#   make_deb.sh BUILD_DIR OUT_DIR
# Builds what the package holds, then writes OUT_DIR/quillmar-mobiles_VERSION_ARCH.deb and
# prints its path.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: make_deb.sh BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

cmake --build "$build" --target quillmar-mobiles saver_files package_changelog >&2
# cpack's own work folder goes beside the package, out of the build tree.
rm -f "$out"/quillmar-mobiles_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/quillmar-mobiles_*.deb)

# cpack gives every package with a shared library below /usr/lib maintainer scripts that run
# ldconfig. The physics library lies in the program's private folder, which ldconfig does not
# look at, and the program loads it by its full path: the package needs no scripts at all.
unpacked="$out/unpacked"
rm -rf "$unpacked"
dpkg-deb -R "$deb" "$unpacked"
rm -f "$unpacked/DEBIAN/postinst" "$unpacked/DEBIAN/postrm"
dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$deb" >&2
rm -rf "$unpacked"
echo "$deb"
