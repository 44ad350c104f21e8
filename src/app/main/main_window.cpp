/*
 * Implements the main window. Its constructor builds the form, binds the controls, then connects
 * the clock timer, navigation buttons, search, exit, dashboard action and page-area tab to their
 * handlers. OnCreated starts a one-second clock and shows CurrentUser. After that each tick
 * rewrites the clock text, and each navigation click applies one row of kNavigationTable. Sign-out
 * sends the session globals to the service before ending the event loop.
 */
#include "app/main/main_window.h"

#include <QCoreApplication>

#include "app/main/clock_text.h"
#include "app/main/main_form.h"
#include "app/main/navigation.h"
#include "app/main/page_area_slide.h"
#include "app/message/message_window.h"
#include "app/shell/form_lookup.h"
#include "app/shell/globals.h"
#include "app/shell/open_window.h"
#include "app/shell/service_exchange.h"
#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/selectthefolder_ex.h"
#include "ui/controls/superbutton_ex.h"
#include "ui/window/window_timer.h"

namespace korvane::app {

namespace form = main_form;

MainWindow::MainWindow()
    : ui::FormWindow(form::kForm.width, form::kForm.height),
      controls_(BuildAndBind(*this, form::kForm, form::Bind)) {
    setWindowTitle(QStringLiteral("Korvane"));

    connect(&controls_.clockTimer, &ui::WindowTimer::tick, this, &MainWindow::ClockTick);
    // row is captured by value, so each button's lambda keeps its own index; that index later
    // selects the table row in Navigate.
    for (int row = 0; row < static_cast<int>(controls_.navigationButtons.size()); ++row) {
        connect(controls_.navigationButtons[static_cast<std::size_t>(row)],
                &ui::SuperbuttonEx::clicked, this, [this, row] { Navigate(row); });
    }
    connect(&Find(*this, form::kSearchButton), &ui::ButtonEx::clicked, this,
            &MainWindow::ShowSearchMessage);
    connect(&Find(*this, form::kExitButton), &ui::ImagebuttonEx::clicked, this,
            &MainWindow::SignOutAndExit);
    // A dashboard action that is not offered yet.
    connect(&Find(*this, form::kDashboardAction), &ui::ImagebuttonEx::clicked, this, [] {});
    connect(&controls_.pageArea, &ui::SelectthefolderEx::tabClicked, this,
            &MainWindow::SlidePageIn);

    // The window takes focus itself once here, and after that only when clicked.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::OnCreated() {
    controls_.clockTimer.SetPeriod(1000);
    controls_.accountName.SetText(CurrentUser);
}

void MainWindow::ClockTick() {
    controls_.clockText.SetText(ClockTextNow());
}

void MainWindow::Navigate(int row) {
    // row comes only from the constructor's loop, so it is below the button count. That count is
    // the size of kNavigationButtons, which is also the table's size.
    const NavigationRow& state = kNavigationTable[static_cast<std::size_t>(row)];
    const auto& buttons = controls_.navigationButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->SetSelected(state.selected[i]);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->SetTextColour(state.colours[i]);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->SetIconPath(QString::fromLatin1(state.icons[i]));
    }
    controls_.cardPages.SetCurrentPage(state.page);
}

void MainWindow::ShowSearchMessage() {
    ShowMessageOver(*this, text::Utf8ToLocal("提示"), MessageIcon::Information,
                    text::Utf8ToLocal("看看就好，没用的"));
}

void MainWindow::SignOutAndExit() {
    // The reply is not inspected: its text is released and the program exits with 0 whether the
    // logout succeeded or not.
    service::ServiceReply reply = CallService([](service::ServiceClient& client) {
        return client.Logout(CurrentUser, CurrentPassword, CurrentToken);
    });
    ReleaseText(reply.text);
    QCoreApplication::exit(0);
}

void MainWindow::SlidePageIn() {
    StartPageAreaIn(controls_.pageArea.Ref());
}

MainWindow* OpenMainWindow() {
    return OpenWindow<MainWindow>();
}

}  // namespace korvane::app
