"""The layering check catches what it is for, and lets through what the layers allow."""

import os
import tempfile
import unittest

from check_layering import check, problems_in


class Includes(unittest.TestCase):
    def test_cases(self):
        cases = [  # folder, line, caught
            ("service", '#include "script/json_doc.h"', False),
            ("net", '#include "net/url_parts.h"', False),
            ("net", '#include "text/char_walk.h"', False),  # the one use within a floor
            ("text", '#include "net/url_parts.h"', True),
            ("verify", '#include "korvane/config.h"', False),
            ("app", "#include <QWidget>", False),
            ("script", '#include "service/request.h"', True),  # up a floor
            ("ui", '#include "script/json_doc.h"', True),  # sideways
            ("anim", '#include "text/code_page.h"', True),  # lower, but not a use it has
            ("ui", '#include "../app/globals.h"', True),
            ("net", "#include <QString>", True),
            ("platform", "#include <QtCore/QThread>", True),
            ("text", "#  include <qglobal.h>", True),
            ("text", "#include <string>", False),
        ]
        for folder, line, caught in cases:
            with self.subTest(folder=folder, line=line):
                self.assertEqual(bool(problems_in(folder, "f.cpp", [line])), caught)


class Rooms(unittest.TestCase):
    def test_cases(self):
        cases = [  # folder, room, line, caught
            ("ui", "controls", '#include "ui/paint/skin.h"', False),
            ("ui", "controls", '#include "ui/controls/control.h"', False),
            ("ui", "paint", '#include "ui/controls/control.h"', True),  # up the rooms
            ("ui", "wait", '#include "ui/form/form_builder.h"', True),
            ("app", "start", '#include "app/login/login_window.h"', False),
            ("app", "shell", '#include "app/login/login_window.h"', True),
            ("app", "message", '#include "app/main/main_window.h"', True),  # sideways
        ]
        for folder, room, line, caught in cases:
            with self.subTest(folder=folder, room=room, line=line):
                found = problems_in(folder, f"{folder}/{room}/f.cpp", [line], room)
                self.assertEqual(bool(found), caught)

    def test_a_file_outside_the_rooms_is_caught(self):
        with tempfile.TemporaryDirectory() as src:
            os.makedirs(os.path.join(src, "ui", "paint"))
            for name in ("ui/loose.h", "ui/paint/skin.h"):
                with open(os.path.join(src, name), "w", encoding="utf-8") as f:
                    f.write("#pragma once\n")
            found = check(src)
        self.assertEqual(len(found), 1)
        self.assertIn("loose.h", found[0])


if __name__ == "__main__":
    unittest.main()
