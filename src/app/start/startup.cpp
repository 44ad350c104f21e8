#include "app/start/startup.h"

#include <QApplication>
#include <QPointer>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "app/login/login_window.h"
#include "app/message/message_globals.h"
#include "app/shell/assets.h"
#include "app/shell/globals.h"
#include "app/start/termination.h"
#include "app/start/warm_up.h"
#include "ui/controls/accessible_control.h"
#include "ui/paint/skin.h"

namespace korvane::app {

void CreateGlobals() {
    TheServiceClient = std::make_unique<service::ServiceClient>();
    ServiceResponse = std::make_unique<script::JsonDoc>();
    MaskRect = std::make_unique<MaskRectangle>();
}

void ExitCleanup() {
    ReleaseText(VerificationCode);
    TheServiceClient.reset();
    ServiceResponse.reset();
    ReleaseText(MessageTitle);
    ReleaseText(MessageText);
    MaskRect.reset();
    ReleaseText(CurrentUser);
    ReleaseText(CurrentPassword);
    ReleaseText(CurrentToken);
}

bool RegisterExitCleanup() {
    static std::atomic<bool> registered{false};
    if (registered.exchange(true)) {
        return false;
    }
    std::atexit([] { ExitCleanup(); });
    return true;
}

int Startup(int argc, char** argv) {
    const WarmUp warmUp;
    LoadAssets();
    QApplication application(argc, argv);
    ui::InstallAccessibleRoles();
    ui::UseSkinFamiliesByDefault();
    // Matches the installed desktop entry, so the taskbar groups the windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));
    CreateGlobals();
    RegisterExitCleanup();
    const TerminationSignals termination;

    // The icon is decoded and goes to the window manager once the login window is drawn: its
    // sizes are some hundreds of kilobytes for the display to take in, and decoding them on a
    // thread of their own during start-up slowed the rest on a machine with two cores.
    OpenLoginWindow([] { QApplication::setWindowIcon(ApplicationIcon()); });
    if (!termination.Requested()) {
        QApplication::exec();
    }

    // Windows still open when the end-program command ran go before the application does.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    return 0;
}

}  // namespace korvane::app
