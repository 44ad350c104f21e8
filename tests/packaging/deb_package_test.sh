#!/usr/bin/env bash
# deb_package_test.sh <build dir> <scratch dir> <version>: CPack makes korvane_<version>_<arch>.deb
# from the build tree in <scratch dir>/out; its control fields name the shared libraries and the
# fonts, and dpkg -x of it into a fresh folder gives the client (stripped, no build-tree run path),
# entry, icons, AppStream metadata and Debian's documents.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"
scratch="$2"
version="$3"

rm -rf "$scratch"
mkdir -p "$scratch"
"${CPACK_COMMAND:-cpack}" --config "$build/CPackConfig.cmake" -B "$scratch/out" \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }

arch="$(dpkg --print-architecture)"
deb="$scratch/out/korvane_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvane ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = net ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Either CJK font the skin can draw with satisfies the dependency.
grep -Eq '(^|, )fonts-wqy-microhei \| fonts-noto-cjk(,|$)' <<<"$(field Depends)" ||
  fail "Depends lacks fonts-wqy-microhei | fonts-noto-cjk: $(field Depends)"
grep -Eq '(^|, )qt6-wayland(,|$)' <<<"$(field Recommends)" ||
  fail "Recommends lacks qt6-wayland: $(field Recommends)"

# Package names only: versions and alternatives dropped.
# shellcheck disable=SC2020 # both separators become line breaks, one name a line
depends="$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$')"
for wanted in 'libqt6widgets6(t64)?' 'libqt6gui6(t64)?' 'libqt6core6(t64)?' \
  'libcurl4(t64)?' 'libpng16-16(t64)?' libc6 'libstdc\+\+6'; do
  grep -Eqx "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $(field Depends)"
done

dpkg -x "$deb" "$scratch/root"
check_file_set "$scratch/root" "usr/"
check_icons "$scratch/root/usr/share/icons/hicolor"
check_desktop_entry "$scratch/root/usr"
check_metainfo "$scratch/root/usr"
check_documents "$scratch/root/usr" "$version" "$build/CMakeCache.txt"

binary="$scratch/root/usr/bin/korvane"
[[ "$(file -b "$binary")" == *", stripped"* ]] || fail "korvane is not stripped: $(file -b "$binary")"
if readelf -d "$binary" | grep -E 'R(UN)?PATH'; then
  fail "korvane carries a run path"
fi
echo "deb package ok: $(basename "$deb")"
