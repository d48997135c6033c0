#!/usr/bin/env bash
# The Debian package: CPack makes ny92_VERSION_ARCH.deb with its run-time dependencies
# declared (ncursesw, cairo, which is loaded at run time, and the font of the printed pages,
# each a package this machine knows; the C++ run time is linked in); unpacked with dpkg-deb -x
# into a temporary root it holds the program, its data, the manual page and the docs under /usr, and the unpacked ny92 runs --version,
# --calc and a session with the user's files in the user's directory.
# Usage: bash package_deb.sh BUILD_DIR
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.bash"

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg") >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
version=$("$build/ny92" --version | cut -d' ' -f2)
deb=$tmp/pkg/ny92_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/pkg")"
[ "$(dpkg-deb -f "$deb" Package)" = ny92 ] || fail "the package is not named ny92"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/^ *//; s/ *$//')
for p in libc6 libncursesw6 libtinfo6 libcairo2 fonts-dejavu-core; do
  echo "$names" | grep -qxF "$p" || fail "Depends lacks $p: $depends"
done
# Every declared package is a real one: installed here, as the build needs them all.
for p in $names; do
  dpkg -s "$p" >/dev/null 2>&1 || fail "the declared dependency $p is not a package this machine has"
done

dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x failed"
for f in usr/bin/ny92 usr/share/ny92/NYSCRN1.S92 usr/share/ny92/NY92.S92 usr/share/ny92/NYFORMS.S92 \
  usr/share/ny92/NY201.P92 usr/share/ny92/EPSON9.DRV usr/share/man/man1/ny92.1 usr/share/doc/ny92/README.md; do
  [ -s "$tmp/root/$f" ] || fail "the package lacks /$f"
done
check_installed "$tmp/root/usr/bin/ny92"
echo "PASS"
