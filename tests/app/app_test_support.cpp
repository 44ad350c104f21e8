/*
 * Implements the shared fixture and helpers of the client tests. ClientTest::SetUp clears
 * leftovers, creates the globals and resets the seams, in that order. It then replaces the system
 * message box with a recorder and fails on any unexpected message window. TearDown closes every
 * top-level widget before resetting the seams and cleaning up again, so no window outlives its
 * test. Local, RecordWait and ShowActive are small helpers for client text, timing reports and
 * window activation.
 */
#include "app_test_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app/start/startup.h"
#include "text/code_page.h"

namespace korvane::app::test_support {

std::string Local(std::string_view utf8) {
    return text::Utf8ToLocal(utf8);
}

namespace {

void CloseAllWindows() {
    // The windows are gathered first and held through QPointer. Deleting one window can delete
    // others, which then read as null, and deleting a null pointer does nothing.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        windows.emplace_back(widget);
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    // Runs pending deleteLater requests now, so widgets queued for deletion are gone before the
    // next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void ClientTest::SetUp() {
    // Cleanup runs before the globals are created, so state left by an earlier test is cleared
    // first.
    ExitCleanup();
    CreateGlobals();
    CountdownTicks = 0;
    ResetSeams();
    Seams().showSystemMessage = [this](const std::string& text) {
        systemMessages_.push_back(text);
    };
    // Any message window that opens fails the test unless a fixture replaces this seam, as the
    // busy-call and delivery tests do.
    Seams().runMessageWindow = [](MessageWindow&) { ADD_FAILURE() << "unexpected message window"; };
}

void ClientTest::TearDown() {
    CloseAllWindows();
    ResetSeams();
    ExitCleanup();
}

std::chrono::steady_clock::duration RecordWait(const std::string& what,
                                               std::chrono::steady_clock::duration waited) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    ::testing::Test::RecordProperty("wait_ms " + what, static_cast<int>(ms));
    return waited;
}

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // Waits at most 5000 ms; false means the window never became active, and focus-dependent input
    // would then go elsewhere.
    return QTest::qWaitForWindowActive(&window, 5000);
}

}  // namespace korvane::app::test_support
