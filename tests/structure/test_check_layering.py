"""The layering check catches what it is for, and lets through what the layers allow."""

import unittest

from check_layering import problems_in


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


if __name__ == "__main__":
    unittest.main()
