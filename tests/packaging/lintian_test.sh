#!/usr/bin/env bash
# lintian_test.sh <folder> <version>: lintian finds no error and no warning in the
# korvane_<version>_<arch>.deb that the Debian package test left in <folder>.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
deb="$1/korvane_${2}_$(dpkg --print-architecture).deb"

[ -f "$deb" ] || fail "no $deb"
lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $(basename "$deb")"
echo "lintian ok: $(basename "$deb")"
