#!/usr/bin/env bash
# build_flags_test.sh <source dir> <build dir> <scratch dir>: this tree (not the package one)
# treats warnings as errors; the package preset, configured into a fresh folder, does not, and
# compiles and links the client with every flag of dpkg-buildflags, hardening included.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source_dir="$1"
build="$2"
scratch="$3"

# Flags of the korvane target as CMake's file API reports them: "cxx", "c" (the Duktape engine
# linked into it) or "link", one per line.
target_flags() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import glob, json, os, shlex, sys
reply, kind = sys.argv[1], sys.argv[2]
index = json.load(open(sorted(glob.glob(os.path.join(reply, "index-*.json")))[-1]))
model = next(o for o in index["objects"] if o["kind"] == "codemodel")
config = json.load(open(os.path.join(reply, model["jsonFile"])))["configurations"][0]
def target(name):
    ref = next(t for t in config["targets"] if t["name"] == name)
    return json.load(open(os.path.join(reply, ref["jsonFile"])))
if kind == "link":
    fragments = [f["fragment"] for f in target("korvane")["link"]["commandFragments"]
                 if f["role"] == "flags"]
else:
    name, language = ("korvane", "CXX") if kind == "cxx" else ("korvane_duktape", "C")
    fragments = [f["fragment"] for g in target(name)["compileGroups"] if g["language"] == language
                 for f in g.get("compileCommandFragments", [])]
for fragment in fragments:
    print("\n".join(shlex.split(fragment)))
PY
}

# This tree keeps -Werror on the client's own code.
/usr/bin/python3 - "$build/compile_commands.json" <<'PY' || fail "this tree compiles start/main.cpp without -Werror"
import json, shlex, sys
entry = next(e for e in json.load(open(sys.argv[1])) if e["file"].endswith("src/app/start/main.cpp"))
sys.exit(0 if "-Werror" in shlex.split(entry["command"]) else 1)
PY

rm -rf "$scratch"
mkdir -p "$scratch/.cmake/api/v1/query"
touch "$scratch/.cmake/api/v1/query/codemodel-v2"
(cd "$source_dir" && "${CMAKE_COMMAND:-cmake}" --preset package -B "$scratch") >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "the package preset does not configure"; }
reply="$scratch/.cmake/api/v1/reply"

# Debian's flags of every <kind> given, on one line.
debian() {
  local kind
  for kind in "$@"; do
    (cd "$source_dir" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$kind")
  done | tr '\n' ' '
}
# has <kind> <flag...>: every flag is among the target's flags of that kind.
has() {
  local kind="$1" flags flag
  shift
  flags="$(target_flags "$reply" "$kind")"
  for flag in "$@"; do
    grep -qxF -- "$flag" <<<"$flags" || fail "the package preset's $kind flags lack $flag"
  done
}
read -ra cxx <<<"$(debian CXXFLAGS CPPFLAGS)"
read -ra c <<<"$(debian CFLAGS CPPFLAGS)"
read -ra ld <<<"$(debian LDFLAGS)"
has cxx "${cxx[@]}" -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wall
has c "${c[@]}" -fstack-protector-strong -D_FORTIFY_SOURCE=2
has link "${ld[@]}" -Wl,-z,relro -Wl,-z,now
if target_flags "$reply" cxx | grep -qx -- -Werror; then
  fail "the package preset turns warnings into errors"
fi
echo "package preset flags ok"
