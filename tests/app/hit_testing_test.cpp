// What the person sees is what takes their click: a press at a point of a window reaches the
// control drawn on top there, never one hidden under another.
#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/message/message_window.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/control.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::app {
namespace {

using test_support::Local;
using test_support::PressReceiver;

// The form control a widget belongs to (itself, or the control holding it, such as the
// editor inside an edit box), by its form name; "" for none (the window's background).
std::string ControlNameOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (qobject_cast<const ui::Control*>(widget) != nullptr &&
            !widget->objectName().isEmpty()) {
            return widget->objectName().toStdString();
        }
    }
    return "";
}

struct Point {
    const char* what;
    QPoint at;  // in form coordinates
    const char* reaches;
};

void ExpectReached(ui::FormWindow& window, const std::vector<Point>& points, const char* scene) {
    for (const Point& p : points) {
        const QPoint at = window.Surface()->mapTo(&window, p.at);
        EXPECT_EQ(ControlNameOf(PressReceiver(window, at).data()), p.reaches)
            << scene << ": " << p.what;
    }
}

class HitTestingTest : public test_support::ClientTest {};

TEST_F(HitTestingTest, LoginWindowCoverHidesThePanelUnderIt) {
    QPointer<LoginWindow> window = new LoginWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(test_support::ShowActive(*window));

    ExpectReached(*window,
                  {
                      {"registration box under the cover", {208, 173}, "图片框EX1"},
                      {"code button under the cover", {276, 306}, "图片框EX1"},
                      {"register button under the cover", {207, 357}, "图片框EX1"},
                      {"sign-in link under the cover", {287, 392}, "图片框EX1"},
                      {"account box", {561, 202}, "编辑框EX1"},
                      {"icon drawn over the account box", {475, 202}, "编辑框EX1"},
                      {"icon drawn over the password box", {475, 258}, "编辑框EX2"},
                      {"sign-in button", {560, 314}, "按钮EX3"},
                      {"registration link", {482, 376}, "标签EX1"},
                      {"close picture", {656, 84}, "图片框EX8"},
                      {"banner", {524, 139}, "图片框EX2"},
                      {"background", {720, 440}, ""},
                  },
                  "cover at 60");

    Control<ui::PictureBoxEx>(*window, "图片框EX1").SetLeft(350);
    ExpectReached(*window,
                  {
                      {"account box under the cover", {561, 202}, "图片框EX1"},
                      {"sign-in button under the cover", {560, 314}, "图片框EX1"},
                      {"registration link under the cover", {482, 376}, "图片框EX1"},
                      {"registration box", {208, 173}, "编辑框EX3"},
                      {"icon drawn over the registration box", {122, 173}, "编辑框EX3"},
                      {"code button", {276, 306}, "按钮EX4"},
                      {"register button", {207, 357}, "按钮EX1"},
                      {"sign-in link", {287, 392}, "标签EX3"},
                      {"close picture over the cover", {656, 84}, "图片框EX8"},
                  },
                  "cover at 350");
}

TEST_F(HitTestingTest, ClicksOnTheCoverDoNothingToWhatItHides) {
    QPointer<LoginWindow> window = new LoginWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(test_support::ShowActive(*window));
    AssignText(VerificationCode, Local("123456"));
    const int coverLeft = Control<ui::PictureBoxEx>(*window, "图片框EX1").Left();

    // The code button, the register button and the sign-in link lie under the cover.
    for (const QPoint at : {QPoint(276, 306), QPoint(207, 357), QPoint(287, 392)}) {
        test_support::ClickAt(*window, window->Surface()->mapTo(window.data(), at));
    }
    EXPECT_EQ(VerificationCode, Local("123456"));
    EXPECT_TRUE(systemMessages_.empty());
    EXPECT_EQ(Control<ui::PictureBoxEx>(*window, "图片框EX1").Left(), coverLeft);
}

TEST_F(HitTestingTest, MainWindowControlsTakeTheirOwnClicks) {
    AssignText(CurrentUser, Local("demo"));
    QPointer<MainWindow> window = OpenMainWindow();
    ASSERT_TRUE(test_support::ShowActive(*window));
    ExpectReached(*window,
                  {
                      {"first navigation button", {115, 255}, "超级按钮EX1"},
                      {"third navigation button", {115, 351}, "超级按钮EX3"},
                      {"sign-out arrow", {67, 715}, "图片按钮EX7"},
                      {"search box", {812, 99}, "编辑框EX1"},
                      {"magnifier drawn over the search box", {641, 99}, "编辑框EX1"},
                      {"search button", {956, 99}, "按钮EX1"},
                      {"avatar", {116, 112}, "图片框EX1"},
                      {"play button on the map card", {302, 429}, "图片按钮EX1"},
                      {"map card", {400, 300}, "图片框EX3"},
                      {"page tab", {270, 162}, "选择夹EX1"},
                  },
                  "main window");
}

TEST_F(HitTestingTest, MessageWindowControlsTakeTheirOwnClicks) {
    AssignText(MessageTitle, Local("提示"));
    AssignText(MessageText, Local("看看就好，没用的"));
    MessageIconKind = MessageIcon::Information;
    QPointer<MessageWindow> window = new MessageWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->OnCreated();
    ASSERT_TRUE(test_support::ShowActive(*window));
    ExpectReached(*window,
                  {
                      {"OK", {235, 164}, "按钮EX1"},
                      {"Cancel", {315, 164}, "按钮EX2"},
                      {"close button", {342, 46}, "图片按钮EX1"},
                      {"icon", {74, 106}, "图片框EX1"},
                      {"title", {60, 49}, "标签EX1"},
                  },
                  "message window");
}

}  // namespace
}  // namespace korvane::app
