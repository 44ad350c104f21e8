"""Fails on an include in src/ that points up a floor or sideways against the allowed uses, and
on Qt outside the folders that draw windows.

Usage: check_layering.py <src folder>
"""

import os
import re
import sys

# Each folder and the folders it may include. The floors: text and net; script, platform and ui;
# service, verify and anim; app. A folder uses folders below its own floor, and not all of them:
# what it may use is listed here. The one use within a floor: net walks code-page-936 text with
# text's helpers.
ALLOWED = {
    "text": set(),
    "net": {"text"},
    "script": {"text"},
    "platform": {"net", "text"},
    "ui": {"text"},
    "service": {"net", "platform", "script", "text"},
    "verify": {"net", "platform", "text"},
    "anim": {"platform"},
    "app": {"text", "net", "script", "platform", "ui", "service", "verify", "anim"},
}
# The rooms of a folder on the top floors, and the rooms each may include besides its own.
ROOMS = {
    "ui": {
        "wait": set(),
        "paint": set(),
        "window": {"paint", "wait"},
        "controls": {"paint", "wait", "window"},
        "form": {"controls", "paint", "window"},
    },
    "app": {
        "shell": set(),
        "message": {"shell"},
        "main": {"message", "shell"},
        "login": {"main", "message", "shell"},
        "start": {"login", "main", "message", "shell"},
    },
}
QT_FOLDERS = {"ui", "app"}
# The compiled-in configuration, generated into the build folder: every layer may read it.
CONFIG = "korvane"

PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z0-9_]*\.h$)")


def room_of(folder: str, path: str):
    """The room a file of `folder` at `path` (relative to `src`) sits in, or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == folder else None


def problems_in(folder: str, path: str, lines, room=None) -> list:
    found = []
    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        project = PROJECT_INCLUDE.match(line)
        if project:
            target = project.group(1)
            if target.startswith("."):
                found.append(f"{where}: relative include \"{target}\"")
                continue
            used = target.split("/", 1)[0] if "/" in target else folder
            if used not in (folder, CONFIG) and used not in ALLOWED[folder]:
                found.append(f"{where}: {folder}/ may not include \"{target}\"")
            elif used == folder and folder in ROOMS:
                used_room = room_of(folder, target)
                if used_room not in ({room} | ROOMS[folder].get(room, set())):
                    found.append(f"{where}: {folder}/{room}/ may not include \"{target}\"")
        system = SYSTEM_INCLUDE.match(line)
        if system and QT_HEADER.match(system.group(1)) and folder not in QT_FOLDERS:
            found.append(f"{where}: Qt in {folder}/: <{system.group(1)}>")
    return found


def check(src: str) -> list:
    found = []
    for folder in sorted(os.listdir(src)):
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        if folder not in ALLOWED:
            found.append(f"{root}: a folder with no place among the layers")
            continue
        for directory, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                room = room_of(folder, os.path.relpath(path, src))
                if folder in ROOMS and room not in ROOMS[folder]:
                    found.append(f"{path}: a file with no place among {folder}/'s rooms")
                    continue
                with open(path, encoding="utf-8") as f:
                    found += problems_in(folder, path, f, room)
    return found


def run(argv, name: str, usage: str, check_src) -> int:
    """The command line of a structure check: one argument, the src folder; prints each problem
    and a summary; exits 1 on any problem."""
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    found = check_src(argv[1])
    for problem in found:
        print(problem)
    print(f"{name}: {len(found) or 'no'} problem{'' if len(found) == 1 else 's'}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(run(sys.argv, "layering", __doc__, check))
