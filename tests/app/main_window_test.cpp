/*
 * Opens the main window for a signed-in account and checks what it shows and does: the account
 * label, the clock, the sliding page area, the card pages with their play buttons, the navigation
 * state and the search message. SetUp assigns CurrentUser before OpenMainWindow, because the
 * account label is expected to hold that text once the window exists. Controls are found by form
 * name through a fixture wrapper over app::Control, which stops the program if a name is missing.
 * The search test replaces Seams().runMessageWindow, so the message window is inspected and
 * answered right there, and afterwards it checks the message and mask globals that the click left
 * behind.
 */
#include "app/main/main_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "app/main/clock_text.h"
#include "app/main/main_form.h"
#include "app/message/message_window.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/selectthefolder_ex.h"
#include "ui/controls/superbutton_ex.h"
#include "ui/paint/picture.h"
#include "ui/paint/skin.h"
#include "ui/window/window_timer.h"

namespace korvane::app {
namespace {

using test_support::Click;
using test_support::Local;

class MainWindowTest : public test_support::ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        AssignText(CurrentUser, Local("张三@example.com"));
        window_ = OpenMainWindow();
        ASSERT_TRUE(test_support::ShowActive(*window_));
    }

    template <class T>
    T& Control(const char* name) {
        // This only spares each test from passing *window_; a missing name still ends the program
        // through qFatal.
        return app::Control<T>(*window_, name);
    }

    // The navigation buttons, top to bottom.
    ui::SuperbuttonEx& NavigationButton(std::size_t i) {
        // i must be 0, 1 or 2, naming the buttons from top to bottom.
        static constexpr const char* kNames[] = {"超级按钮EX1", "超级按钮EX2", "超级按钮EX3"};
        return Control<ui::SuperbuttonEx>(kNames[i]);
    }

    QPointer<MainWindow> window_;
};

TEST_F(MainWindowTest, CreationStartsTheClockAndShowsTheAccount) {
    EXPECT_EQ(Control<ui::LabelEx>("标签EX2").Text(), CurrentUser);
    // The clock 时钟1 ticks every 1000 ms, and until its first tick the time label keeps its
    // placeholder text "Time".
    EXPECT_EQ(Control<ui::WindowTimer>("时钟1").Period(), 1000);
    EXPECT_EQ(Control<ui::LabelEx>("标签EX4").Text(), "Time");

    // The clock then runs by itself: its first tick shows the time.
    QSignalSpy ticks(&Control<ui::WindowTimer>("时钟1"), &ui::WindowTimer::tick);
    // QSignalSpy waits up to 10 s for a tick signal; the spy is attached after creation, so it
    // counts ticks that come later.
    ASSERT_TRUE(ticks.wait(10'000));
    EXPECT_NE(Control<ui::LabelEx>("标签EX4").Text(), "Time");
}

// The account label as it is first painted: what the person sees in the window's first frame.
class FirstPaintOfTheAccount : public QObject {
  public:
    // The filter is app-wide and lasts as long as this object; copying is deleted because only
    // this instance is registered with qApp.
    FirstPaintOfTheAccount() { qApp->installEventFilter(this); }
    ~FirstPaintOfTheAccount() override { qApp->removeEventFilter(this); }
    FirstPaintOfTheAccount(const FirstPaintOfTheAccount&) = delete;
    FirstPaintOfTheAccount& operator=(const FirstPaintOfTheAccount&) = delete;

    std::optional<std::string> text;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first Paint of the object named 标签EX2 is recorded, and the !text check keeps
        // later paints from overwriting it.
        if (event->type() == QEvent::Paint && !text &&
            watched->objectName() == QStringLiteral("标签EX2")) {
            if (auto* label = qobject_cast<ui::LabelEx*>(watched)) {
                text = label->Text();
            }
        }
        // Returning false lets every event, the paint included, go on to its widget unchanged.
        return false;
    }
};

TEST_F(MainWindowTest, TheFirstFrameShowsTheAccountName) {
    // The window from SetUp is deleted and the filter installed before the new window is opened,
    // so no paint of the fresh window can slip past it.
    delete window_.data();
    const FirstPaintOfTheAccount firstPaint;
    window_ = OpenMainWindow();
    ASSERT_TRUE(firstPaint.text.has_value());
    EXPECT_EQ(*firstPaint.text, CurrentUser);
}

TEST_F(MainWindowTest, ClockTickShowsTheLocalTime) {
    // The time is read both before and after the tick, so a second boundary crossed during the
    // tick still passes: the label must equal one of the two readings.
    const std::string before = ClockTextNow();
    window_->ClockTick();
    const std::string after = ClockTextNow();
    const std::string shown = Control<ui::LabelEx>("标签EX4").Text();
    EXPECT_TRUE(shown == before || shown == after) << shown;
}

TEST_F(MainWindowTest, LongAccountNameKeepsBothEndsOnOneLine) {
    auto& name = Control<ui::LabelEx>("标签EX2");
    const QString whole = QStringLiteral("firstname.lastname.department@example-company.com");
    name.SetTextQ(whole);
    const QString shown = name.ShownText();
    EXPECT_NE(shown, whole);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("first"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".com"))) << shown.toStdString();
    // U+2026 is the horizontal ellipsis that marks the elided middle, and the shown text must
    // still fit the label's width when measured in the skin font at its pixel size.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(QFontMetrics(ui::SkinFont(name.FontPixelSize())).horizontalAdvance(shown),
              name.width());
    // The full name moves into the tooltip only while it is elided; a short name is shown whole
    // and leaves the tooltip empty.
    EXPECT_EQ(name.toolTip(), whole);

    name.SetTextQ(QStringLiteral("demo"));
    EXPECT_EQ(name.ShownText(), QStringLiteral("demo"));
    EXPECT_TRUE(name.toolTip().isEmpty());
}

TEST_F(MainWindowTest, PageAreaHidesWhatItSlidesOver) {
    auto& pages = Control<ui::SelectthefolderEx>("选择夹EX1");
    // A grab at left 0 renders the page area where it would sit over the navigation column, and
    // every pixel must have alpha 255; both loops stop at the first pixel that is not opaque.
    pages.SetLeft(0);  // where a slide starts, over the navigation column
    const QImage drawn = pages.grab().toImage();
    bool opaque = true;
    for (int y = 0; y < drawn.height() && opaque; ++y) {
        for (int x = 0; x < drawn.width() && opaque; ++x) {
            opaque = qAlpha(drawn.pixel(x, y)) == 255;
        }
    }
    EXPECT_TRUE(opaque);
}

TEST_F(MainWindowTest, EveryCardPageHasThePlayButtonOnItsMapCard) {
    auto& cards = Control<ui::SelectthefolderEx>("选择夹EX2");
    for (int page = 0; page < cards.PageCount(); ++page) {
        // Each card page of 选择夹EX2 must hold a map picture, identified by its accessible name, and
        // exactly one image button placed at offset (34, 173) from it.
        const auto maps = cards.Page(page)->findChildren<ui::PictureBoxEx*>();
        const auto map = std::find_if(maps.begin(), maps.end(), [](const ui::PictureBoxEx* p) {
            return p->accessibleName() == QStringLiteral("全球节点地图");
        });
        ASSERT_NE(map, maps.end()) << page;
        const auto buttons = cards.Page(page)->findChildren<ui::ImagebuttonEx*>();
        ASSERT_EQ(buttons.size(), 1) << page;
        EXPECT_EQ(buttons[0]->pos() - (*map)->pos(), QPoint(34, 173)) << page;
        EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("播放")) << page;
    }
}

// What each navigation button's click shows: that button selected in the accent colour and the
// others muted, each button's icon, and the card page.
struct ExpectedNavigation {
    std::size_t selected;
    std::array<const char*, 3> icons;
    int page;
};
// Each row is indexed by the clicked button: its selected index and its card page both equal that
// index, and the blue icon goes only to the selected button.
constexpr ExpectedNavigation kExpectedNavigation[] = {
    {0,
     {":/assets/nav_home_blue.png", ":/assets/nav_panels_grey.png", ":/assets/nav_info_grey.png"},
     0},
    {1,
     {":/assets/nav_home_grey.png", ":/assets/nav_panels_blue.png", ":/assets/nav_info_grey.png"},
     1},
    {2,
     {":/assets/nav_home_grey.png", ":/assets/nav_panels_grey.png", ":/assets/nav_info_blue.png"},
     2},
};
// Both colours are ARGB values compared with TextColour.
constexpr std::uint32_t kSelectedColour = 0xFF4A4FEA;
constexpr std::uint32_t kIdleColour = 0xFFA0A0A0;

TEST_F(MainWindowTest, StartsInTheFirstNavigationState) {
    const ExpectedNavigation& expected = kExpectedNavigation[0];
    for (std::size_t i = 0; i < std::size(expected.icons); ++i) {
        auto& button = NavigationButton(i);
        EXPECT_EQ(button.Selected(), i == expected.selected);
        EXPECT_EQ(button.TextColour(), i == expected.selected ? kSelectedColour : kIdleColour);
        EXPECT_EQ(button.Icon(), ui::LoadPicture(QString::fromLatin1(expected.icons[i])));
    }
    EXPECT_EQ(Control<ui::SelectthefolderEx>("选择夹EX2").CurrentPage(), 0);
}

TEST_F(MainWindowTest, NavigationButtonsApplyTheirRow) {
    // Every button, then the selected one again.
    const int clicks[] = {1, 2, 0, 0, 2, 2, 1};
    auto& pages = Control<ui::SelectthefolderEx>("选择夹EX1");
    // The page area 选择夹EX1 is recorded first, because navigation may only change the card pages in
    // 选择夹EX2.
    const int pageAreaPage = pages.CurrentPage();
    for (int clicked : clicks) {
        Click(NavigationButton(static_cast<std::size_t>(clicked)));
        const ExpectedNavigation& expected = kExpectedNavigation[clicked];
        for (std::size_t i = 0; i < std::size(expected.icons); ++i) {
            auto& button = NavigationButton(i);
            EXPECT_EQ(button.Selected(), i == expected.selected) << clicked << " " << i;
            EXPECT_EQ(button.TextColour(), i == expected.selected ? kSelectedColour : kIdleColour)
                << clicked << " " << i;
            EXPECT_EQ(button.Icon(), ui::LoadPicture(QString::fromLatin1(expected.icons[i])))
                << clicked << " " << i;
            // A non-null icon rules out the case where both LoadPicture calls fail and two null
            // pictures compare equal.
            EXPECT_FALSE(button.Icon().isNull());
        }
        EXPECT_EQ(Control<ui::SelectthefolderEx>("选择夹EX2").CurrentPage(), expected.page);
        EXPECT_EQ(pages.CurrentPage(), pageAreaPage);
    }
}

TEST_F(MainWindowTest, SearchShowsTheInformationMessageOverTheWindow) {
    auto& search = Control<ui::EditboxEx>("编辑框EX1");
    Click(search);
    test_support::TypeText(*window_, QStringLiteral("whatever"));
    const std::string typed = search.Text();
    // The check uses find, so the test passes as long as the typed word appears anywhere in the
    // box's text.
    ASSERT_NE(typed.find("whatever"), std::string::npos);

    int shown = 0;
    // The seam receives the message window in place of running it, so the labels, the icon and the
    // mask can be checked while the message is open; clicking 按钮EX1 there answers it.
    Seams().runMessageWindow = [&](MessageWindow& message) {
        ++shown;
        EXPECT_EQ(message.findChild<ui::LabelEx*>(QStringLiteral("标签EX1"))->Text(),
                  Local("提示"));
        EXPECT_EQ(message.findChild<ui::LabelEx*>(QStringLiteral("标签EX2"))->Text(),
                  Local("看看就好，没用的"));
        EXPECT_EQ(message.findChild<ui::PictureBoxEx*>(QStringLiteral("图片框EX1"))->Picture(),
                  ui::LoadPicture(QStringLiteral(":/assets/message_information.png")));
        // The mask veils the whole main window while the message is open.
        auto* mask = window_->findChild<ui::FilterEx*>(QStringLiteral("滤镜_遮罩"));
        EXPECT_NE(mask, nullptr);
        if (mask != nullptr) {
            EXPECT_TRUE(mask->isVisible());
            // The mask covers the whole 1100 by 800 window, and the same size is checked again in
            // MaskRect once the message has been answered.
            EXPECT_EQ(mask->geometry(), QRect(0, 0, 1100, 800));
            EXPECT_EQ(mask->Effect(), 0);
        }
        message.show();
        Click(*message.findChild<ui::ButtonEx*>(QStringLiteral("按钮EX1")));
    };
    Click(Control<ui::ButtonEx>("按钮EX1"));

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(MessageIconKind, MessageIcon::Information);
    EXPECT_EQ(MessageTitle, Local("提示"));
    EXPECT_EQ(MessageText, Local("看看就好，没用的"));
    // MessageResult 1 is what the click on 按钮EX1 inside the seam leaves behind.
    EXPECT_EQ(MessageResult, 1);
    EXPECT_EQ(MessageOwner.window, window_.data());
    ASSERT_NE(MaskRect, nullptr);
    EXPECT_EQ(MaskRect->width, 1100);
    EXPECT_EQ(MaskRect->height, 800);
    EXPECT_EQ(MaskMode, MaskKind::Filter);
    EXPECT_EQ(MaskFilterValue, 0);
    // The mask is gone after the message closes, and the search box keeps the text typed into it
    // before the message was shown.
    EXPECT_EQ(window_->findChild<ui::FilterEx*>(QStringLiteral("滤镜_遮罩")), nullptr);
    EXPECT_EQ(search.Text(), typed);
}

}  // namespace
}  // namespace korvane::app
