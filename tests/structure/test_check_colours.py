"""The colour check catches a colour written out beside a control, and lets the skin's names
through."""

import unittest

from check_colours import problems_in


class Colours(unittest.TestCase):
    def test_cases(self):
        cases = [  # line, caught
            ("painter.setBrush(QColor(0xEE, 0xF0, 0xF5));", True),
            ("painter.setPen(QPen(QColor(0, 0, 0, 18), 1));", True),
            ("QColor border(Qt::white);", True),
            ("text = Qt::white;", True),
            ("out[x] = qRgba(16, 28, 64, alpha);", True),
            ("label->SetColour(0xFF026CFA);", True),
            ('const QColor c("#1D9BFB");', True),
            ("painter.setBrush(FromArgb(look_.hairline));", False),
            ("palette.setColor(QPalette::Base, Qt::transparent);", False),  # no colour at all
            ("QColor tint = FromArgb(colour::kAccent);", False),
            ("constexpr int kMask = 0xFF;", False),
            ("// drawn in 0xFF333333 once", False),
        ]
        for line, caught in cases:
            with self.subTest(line=line):
                self.assertEqual(bool(problems_in("f.cpp", [line])), caught)


if __name__ == "__main__":
    unittest.main()
