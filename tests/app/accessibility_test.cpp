// Screen readers can read every form: each control of each window has a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QByteArray>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/message/message_window.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "ui/controls/control.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::app {
namespace {

using test_support::Local;

// Adds nothing to ClientTest; each test gets its fresh globals and seams and its recorded system
// messages.
class AccessibilityTest : public test_support::ClientTest {};

// The message globals are set before any window is made. The message case also calls OnCreated, as
// the other message-window tests do before inspecting its controls.
TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    AssignText(MessageTitle, Local("提示"));
    AssignText(MessageText, Local("看看就好，没用的"));
    MessageIconKind = MessageIcon::Information;
    struct Case {
        const char* window;
        // A factory, so that each window is built inside the loop and destroyed at the end of its
        // own iteration.
        std::function<std::unique_ptr<ui::FormWindow>()> make;
    };
    const Case cases[] = {
        {"login", [] { return std::make_unique<LoginWindow>(); }},
        {"main", [] { return std::make_unique<MainWindow>(); }},
        {"message",
         [] {
             auto window = std::make_unique<MessageWindow>();
             window->OnCreated();
             return window;
         }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ui::FormWindow> window = c.make();
        const auto controls = window->findChildren<ui::Control*>();
        // Guards against a vacuous pass: a window with no Control children would otherwise satisfy
        // the inner loop.
        ASSERT_FALSE(controls.empty()) << c.window;
        for (const ui::Control* control : controls) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << c.window << ": " << control->objectName().toStdString();
        }
    }
}

TEST_F(AccessibilityTest, ControlsReportTheirRoles) {
    AssignText(CurrentUser, Local("demo"));
    struct Case {
        const char* control;
        QAccessible::Role role;
    };
    // Controls are found by object name through Control<>. A label or picture that takes clicks
    // must report Link or Button and not StaticText or Graphic.
    const Case loginCases[] = {
        {"编辑框EX1", QAccessible::EditableText}, {"按钮EX3", QAccessible::Button},
        {"标签EX1", QAccessible::Link},  // takes clicks
        {"标签EX4", QAccessible::StaticText},     {"图片框EX1", QAccessible::Graphic},
        {"图片框EX8", QAccessible::Button},  // the close picture takes clicks
    };
    const Case mainCases[] = {
        {"超级按钮EX1", QAccessible::Button},    {"图片按钮EX7", QAccessible::Button},
        {"选择夹EX1", QAccessible::PageTabList}, {"进度条EX1", QAccessible::ProgressBar},
        {"进度条EX2", QAccessible::ProgressBar}, {"图片框EX3", QAccessible::Graphic},
    };
    LoginWindow login;
    MainWindow main;
    // std::span lets both fixed arrays, of different lengths, run through one loop paired with
    // their window.
    for (const auto& [window, cases] :
         {std::pair<QWidget*, std::span<const Case>>{&login, loginCases}, {&main, mainCases}}) {
        for (const Case& c : cases) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(&Control<ui::Control>(*window, c.control));
            ASSERT_NE(face, nullptr) << c.control;
            EXPECT_EQ(face->role(), c.role) << c.control;
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << c.control;
        }
    }
}

// Only picture-only controls (ImagebuttonEx, PictureBoxEx) whose SpokenRole is Button must carry a
// tooltip, since no visible text names what they do.
TEST_F(AccessibilityTest, PictureOnlyControlsThatTakeClicksNameTheirActionInATooltip) {
    AssignText(MessageTitle, Local("提示"));
    MessageIconKind = MessageIcon::Information;
    LoginWindow login;
    MainWindow main;
    MessageWindow message;
    message.OnCreated();
    int checked = 0;
    for (QWidget* window : {static_cast<QWidget*>(&login), static_cast<QWidget*>(&main),
                            static_cast<QWidget*>(&message)}) {
        for (const ui::Control* control : window->findChildren<ui::Control*>()) {
            const bool pictureOnly = qobject_cast<const ui::ImagebuttonEx*>(control) != nullptr ||
                                     qobject_cast<const ui::PictureBoxEx*>(control) != nullptr;
            if (pictureOnly && control->SpokenRole() == QAccessible::Button) {
                EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
                ++checked;
            }
        }
    }
    // checked > 0 proves at least one such control exists, so the loop cannot pass by finding
    // none; the three named controls then pin their exact texts ("close" and "sign out").
    EXPECT_GT(checked, 0);
    EXPECT_EQ(Control<ui::PictureBoxEx>(login, "图片框EX8").toolTip(), QStringLiteral("关闭"));
    EXPECT_EQ(Control<ui::ImagebuttonEx>(main, "图片按钮EX7").toolTip(),
              QStringLiteral("退出登录"));
    EXPECT_EQ(Control<ui::ImagebuttonEx>(message, "图片按钮EX1").toolTip(), QStringLiteral("关闭"));
}

// Typing hides the hint text, yet each editor's accessible name must still be its box's hint; EX2
// and EX4 share the same password hint.
TEST_F(AccessibilityTest, LoginBoxesAreCalledByTheirHintsAfterTheHintIsGone) {
    struct NamedBox {
        const char* box;
        const char* name;
    };
    const NamedBox boxes[] = {
        {"编辑框EX1", "请输入账号"},        {"编辑框EX2", "请输入密码"},
        {"编辑框EX3", "请输入手机号/邮箱"}, {"编辑框EX4", "请输入密码"},
        {"编辑框EX6", "请再次输入密码"},    {"编辑框EX5", "验证码"},
    };
    LoginWindow window;
    for (const NamedBox& named : boxes) {
        auto& box = Control<ui::EditboxEx>(window, named.box);
        box.SetText("typed");
        EXPECT_EQ(box.Editor()->accessibleName(), QString::fromUtf8(named.name)) << named.box;
    }
}

// The accessible children of `parent`, in order.
std::vector<QAccessibleInterface*> ChildrenOf(QAccessibleInterface* parent) {
    // Children are taken by index 0..childCount()−1 in order, so a child's position in the vector
    // can be compared with indexOfChild.
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        children.push_back(parent->child(i));
    }
    return children;
}

// The login window's only accessible child is its surface. Each EditboxEx must appear there once,
// as its inner QLineEdit, and not as the box plus its editor.
TEST_F(AccessibilityTest, ABoxIsOneObjectAndCoveredControlsAreNotShowing) {
    LoginWindow login;
    login.show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&login);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);  // a frame, not a dialog
    ASSERT_EQ(window->childCount(), 1);
    QAccessibleInterface* surface = window->child(0);

    // Each box once, as its editor with the box's name, in the box's place.
    std::vector<QString> editables;
    const std::vector<QAccessibleInterface*> children = ChildrenOf(surface);
    for (std::size_t i = 0; i < children.size(); ++i) {
        QAccessibleInterface* child = children[i];
        if (child->role() == QAccessible::EditableText) {
            editables.push_back(child->text(QAccessible::Name));
            EXPECT_EQ(child->object()->metaObject()->className(), QByteArray("QLineEdit"));
            EXPECT_EQ(child->parent(), surface);
            // A child's place in the list must agree with indexOfChild, so navigating by index and
            // by object reach the same item.
            EXPECT_EQ(surface->indexOfChild(child), static_cast<int>(i));
        }
    }
    // Both sides are sorted because only the set of names is checked, not their order. The
    // password hint appears twice, so two entries must match it.
    std::sort(editables.begin(), editables.end());
    const std::vector<QString> boxes = {
        QStringLiteral("请再次输入密码"), QStringLiteral("请输入密码"),
        QStringLiteral("请输入密码"),     QStringLiteral("请输入手机号/邮箱"),
        QStringLiteral("请输入账号"),     QStringLiteral("验证码")};
    std::vector<QString> expected = boxes;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(editables, expected);

    // Under the cover at its first resting place: the registration panel.
    const auto showing = [&](const char* name) {
        // A box is looked through to its editor, the object that carries the accessible state. A
        // control that is not showing must also not be focusable, so covered controls cannot be
        // reached by focus.
        QWidget* widget = &Control<ui::Control>(login, name);
        if (auto* box = qobject_cast<ui::EditboxEx*>(widget)) {
            widget = box->Editor();
        }
        const QAccessible::State state = QAccessible::queryAccessibleInterface(widget)->state();
        EXPECT_TRUE(!state.invisible || !state.focusable) << name;
        return !state.invisible;
    };
    const char* registration[] = {"编辑框EX3", "编辑框EX6", "编辑框EX5", "按钮EX4", "按钮EX1"};
    const char* signIn[] = {"编辑框EX1", "编辑框EX2", "按钮EX3"};
    for (const char* name : registration) {
        EXPECT_FALSE(showing(name)) << name;
    }
    for (const char* name : signIn) {
        EXPECT_TRUE(showing(name)) << name;
    }
    // Moving the cover picture to x = 350 uncovers the registration controls and covers the
    // sign-in ones, the reverse of the first resting place.
    Control<ui::PictureBoxEx>(login, "图片框EX1").SetLeft(350);
    for (const char* name : registration) {
        EXPECT_TRUE(showing(name)) << name;
    }
    for (const char* name : signIn) {
        EXPECT_FALSE(showing(name)) << name;
    }
}

// Password mode must reach the editor. The passwordEdit flag is set, and both the Value text and
// the text interface read six stars for the six letters of "secret", never the typed letters.
TEST_F(AccessibilityTest, APasswordBoxIsReadAsItsStars) {
    LoginWindow login;
    auto& box = Control<ui::EditboxEx>(login, "编辑框EX2");
    box.SetInputMode(ui::EditboxEx::kPassword);
    box.SetText("secret");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box.Editor());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().passwordEdit);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("******"));
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()),
              QStringLiteral("******"));
}

// After BecomeDialogOf a shown login window, the message window reports Dialog, unlike the login
// window's own Window role.
TEST_F(AccessibilityTest, AMessageWindowStaysADialog) {
    AssignText(MessageTitle, Local("提示"));
    MessageIconKind = MessageIcon::Information;
    LoginWindow login;
    login.show();
    MessageWindow message;
    message.BecomeDialogOf(&login);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&message)->role(), QAccessible::Dialog);
}

}  // namespace
}  // namespace korvane::app
