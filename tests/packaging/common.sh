# shellcheck shell=bash
# Shared by the packaging tests: failure reporting, the file set an install must hold and the
# checks of what it holds.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

icon_sizes=(16 24 32 48 64 128 256 512)
# The AppStream component id; its metadata file is named after it.
component_id=test.korvane.korvane

# Every file an install puts under its prefix, relative to it, sorted.
expected_files() {
  {
    echo bin/korvane
    echo share/applications/korvane.desktop
    echo share/doc/korvane/changelog.gz
    echo share/doc/korvane/copyright
    echo share/man/man1/korvane.1.gz
    echo "share/metainfo/$component_id.metainfo.xml"
    echo share/icons/hicolor/scalable/apps/korvane.svg
    for n in "${icon_sizes[@]}"; do
      echo "share/icons/hicolor/${n}x${n}/apps/korvane.png"
    done
  } | LC_ALL=C sort
}

# Fails unless <root> holds exactly the expected files under <prefix> ("" or "usr/").
check_file_set() {
  local root="$1" prefix="$2" actual expected
  actual="$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
  expected="$(expected_files | sed "s|^|$prefix|")"
  if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "$root does not hold exactly the expected files (- missing, + unexpected)"
  fi
}

# Every icon must be a PNG of the size its folder names, the drawing an SVG.
check_icons() {
  local icons="$1" n info
  for n in "${icon_sizes[@]}"; do
    info="$(file -b "$icons/${n}x${n}/apps/korvane.png")"
    [[ "$info" == "PNG image data, $n x $n,"* ]] || fail "${n}x${n} icon is: $info"
  done
  info="$(file -b "$icons/scalable/apps/korvane.svg")"
  [[ "$info" == "SVG Scalable Vector Graphics image"* ]] || fail "scalable icon is: $info"
}

# The entry must validate and name a command and an icon that the same tree holds.
check_desktop_entry() {
  local root="$1" entry="$1/share/applications/korvane.desktop" exec icon
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  exec="$(sed -n 's/^Exec=//p' "$entry")"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -x "$root/bin/$exec" ] || fail "Exec=$exec is not an executable in $root/bin"
  [ -f "$root/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "Icon=$icon is not installed"
}

# The tree's AppStream metadata validates, is named after its id and launches an installed entry.
# The override accepts only that the validator does not know the reserved top-level domain .test.
check_metainfo() {
  appstreamcli validate-tree --no-net --strict --override=cid-maybe-not-rdns=pedantic "$1" ||
    fail "appstreamcli rejects the metadata in $1"
}

# The text of the stand-alone "License: Expat" paragraph of a copyright file, trailing blanks
# dropped.
expat_paragraph() {
  awk 'p && /^$/ {exit} p; {if (first && tolower($0) ~ /^license: expat$/) p = 1; first = /^$/}' "$1" |
    sed 's/[[:space:]]*$//'
}

# Debian's documents: a machine-readable copyright file that keeps Duktape's own notice, a
# changelog whose entry is this version, and a manual page naming the compiled-in addresses.
# <cache> is the build tree's CMakeCache.txt.
check_documents() {
  local root="$1" version="$2" cache="$3" doc="$1/share/doc/korvane" page wanted
  [ "$(head -n1 "$doc/copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in the machine-readable format"
  local duktape=/usr/share/doc/duktape-dev/copyright
  [ -n "$(expat_paragraph "$duktape")" ] || fail "no Expat paragraph in $duktape"
  [ "$(expat_paragraph "$doc/copyright")" = "$(expat_paragraph "$duktape")" ] ||
    fail "the copyright file does not carry Duktape's notice as duktape-dev states it"

  gzip -t "$doc/changelog.gz" || fail "changelog.gz is not gzip"
  [ "$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not $version"

  cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
  page="$(LC_ALL=C MANWIDTH=200 man -l "$root/share/man/man1/korvane.1.gz")" ||
    fail "man cannot show korvane.1.gz"
  for wanted in "$(cached KORVANE_SERVICE_URL)" "$(cached KORVANE_SMS_GATEWAY_URL)" \
    "$(cached KORVANE_SMTP_HOST), port $(cached KORVANE_SMTP_PORT)" "$(cached KORVANE_MAIL_SENDER)"; do
    grep -qF -- "$wanted" <<<"$page" || fail "the manual page does not name $wanted"
  done
}
