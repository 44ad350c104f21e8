#include "app/shell/startup.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "app/login/login_window.h"
#include "app/shell/assets.h"
#include "app/shell/globals.h"
#include "app/shell/termination.h"
#include "app/shell/warm_up.h"
#include "ui/accessible_control.h"
#include "ui/skin.h"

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
    // Qt takes the first thread that uses it for its main thread: this one, before the icon's
    // pictures start decoding on another, while the application connects to the display.
    QThread::currentThread();
    LoadAssets();
    ui::PictureBatch iconPictures(ApplicationIconPaths(), 1.0);
    QApplication application(argc, argv);
    ui::InstallAccessibleRoles();
    ui::UseSkinFamiliesByDefault();
    // Matches the installed desktop entry, so the taskbar groups the windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));
    CreateGlobals();
    RegisterExitCleanup();
    const TerminationSignals termination;

    // The icon goes to the window manager once the login window is drawn: its sizes are some
    // hundreds of kilobytes that the display would otherwise take in before the first frame.
    OpenLoginWindow(
        [&iconPictures] { QApplication::setWindowIcon(ApplicationIcon(iconPictures)); });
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
