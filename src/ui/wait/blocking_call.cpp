#include "ui/wait/blocking_call.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "ui/wait/busy_pointer.h"
#include "ui/wait/gui_handoff.h"
#include "ui/wait/input_hold.h"

namespace korvane::ui {

void RunBlockingCall(const std::function<void()>& call) {
    if (qGuiApp == nullptr || QThread::currentThread() != qGuiApp->thread()) {
        call();
        return;
    }
    const BusyPointer busy;
    const InputHold hold;
    QEventLoop loop;
    // The loop to wake, read and cleared on the GUI thread only: the wake-up handed off by the
    // call's thread may arrive after the wait has ended.
    auto wake = std::make_shared<QEventLoop*>(&loop);
    std::atomic<bool> done{false};
    std::thread worker([&call, &done, wake] {
        call();
        done.store(true);
        RunOnGuiThread([wake] {
            if (*wake != nullptr) {
                (*wake)->quit();
            }
        });
    });
    // Nothing on this thread drains the hand-off before exec starts, so the wake-up cannot be
    // lost. A loop left for another reason (the application is ending) is entered again; once
    // the application has ended, exec returns at once and the call is waited for where it
    // stands, bounded by its own time limits.
    while (!done.load()) {
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) < 0) {
            break;
        }
    }
    *wake = nullptr;
    worker.join();
}

}  // namespace korvane::ui
