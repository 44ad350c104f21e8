/*
 * Tests the system message box: SystemBoxText, which turns client text into what the box shows,
 * and ShowSystemMessageBox, which opens a modal box whose window is transient for the FormWindow.
 */
#include "ui/window/system_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

#include "text/code_page.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

TEST(SystemMessageBox, ShowsAtMostTwoThousandCharactersAndFortyLines) {
    std::string fortyLines;
    for (int i = 0; i < 40; ++i) {
        fortyLines += "line\r\n";
    }
    const QString shownForty = QString("line\n").repeated(40);
    struct Case {
        const char* name;
        std::string clientText;
        QString shown;
    };
    // \r\n becomes \n. The limit counts characters, not bytes, so 公 plus 1999 letters fits
    // exactly. Over 2000, the text is cut to 2000 and given an ellipsis (U+2026). Forty line
    // breaks are kept whole, but a 41st line cuts after the 40th line's text, replacing its last
    // \n with the ellipsis.
    const Case cases[] = {
        {"short", text::Utf8ToLocal("以下为公告内容\r\nabc"),
         QString::fromUtf8("以下为公告内容\nabc")},
        {"2000 characters", text::Utf8ToLocal("公" + std::string(1999, 'a')),
         QString::fromUtf8("公") + QString(1999, QLatin1Char('a'))},
        {"2001 characters", std::string(2001, 'b'),
         QString(2000, QLatin1Char('b')) + QChar(0x2026)},
        {"a megabyte", std::string(1 << 20, 'c'), QString(2000, QLatin1Char('c')) + QChar(0x2026)},
        {"40 line breaks", fortyLines, shownForty},
        {"41 lines", fortyLines + "more", shownForty.chopped(1) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemBoxText(c.clientText), c.shown) << c.name;
    }
}

// The box stays over the window it belongs to on every window manager and compositor.
TEST(SystemMessageBox, IsTransientForTheClientsWindow) {
    FormWindow window(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* transientParent = nullptr;
    // The box runs its own modal loop, so this zero-delay timer fires inside it, records the
    // transient parent and closes the box, letting ShowSystemMessageBox return.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            transientParent = box->windowHandle()->transientParent();
            box->close();
        }
    });
    ShowSystemMessageBox(text::Utf8ToLocal("以下为公告内容"));
    EXPECT_EQ(transientParent, window.windowHandle());
}

}  // namespace
}  // namespace korvane::ui
