#include "ui/wait/gui_handoff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <mutex>
#include <utility>
#include <vector>

namespace korvane::ui {
namespace {

class HandoffReceiver;

// The receiver of the live application. Set when an application object is made and cleared
// from its destructor before it tears anything down, both on the GUI thread and under the
// mutex; a post made under the mutex therefore always reaches a live receiver.
constinit std::mutex handoffMutex;
constinit HandoffReceiver* liveReceiver = nullptr;  // guarded by handoffMutex

const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lives on the GUI thread as a child of the application, which deletes it, and any work still
// pending, after the post routine below has forgotten it.
class HandoffReceiver : public QObject {
  public:
    explicit HandoffReceiver(QObject* app) : QObject(app) {}

    // Called with handoffMutex held.
    void Queue(std::function<void()> work) {
        const bool asleep = pending_.empty();
        pending_.push_back(std::move(work));
        if (asleep) {
            // Made under the mutex, which the drain takes before Qt frees the event.
            QCoreApplication::postEvent(this, new QEvent(kWake));
        }
    }

    // On the GUI thread. Work that hands off more work while it runs is drained next time.
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            const std::lock_guard lock(handoffMutex);
            work.swap(pending_);
        }
        for (const auto& run : work) {
            run();
        }
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() != kWake) {
            return QObject::event(event);
        }
        Drain();
        return true;
    }

  private:
    std::vector<std::function<void()>> pending_;  // guarded by handoffMutex
};

void ForgetApplication() {
    const std::lock_guard lock(handoffMutex);
    liveReceiver = nullptr;
}

void WatchApplication() {
    auto* receiver = new HandoffReceiver(QCoreApplication::instance());  // the application owns it
    const std::lock_guard lock(handoffMutex);
    liveReceiver = receiver;
    // Post routines run once per application object: each new one registers again.
    qAddPostRoutine(&ForgetApplication);
}

// Runs in every application constructor, or at once if an application already exists.
Q_COREAPP_STARTUP_FUNCTION(WatchApplication)

}  // namespace

void RunOnGuiThread(std::function<void()> work) {
    std::unique_lock lock(handoffMutex);
    HandoffReceiver* receiver = liveReceiver;
    if (receiver == nullptr) {
        return;
    }
    if (QThread::currentThread() != receiver->thread()) {
        receiver->Queue(std::move(work));
        return;
    }
    // Only this thread can forget the receiver, so it outlives this call without the lock.
    lock.unlock();
    receiver->Drain();
    work();
}

}  // namespace korvane::ui
