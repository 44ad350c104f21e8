/*
 * Helpers for the end-to-end tests that drive the client on a virtual display. Each wait polls
 * through WaitUntil: for a window of a process, recognised by its content size inside an even
 * shadow band; for the system message box to close; for two captures to match; or for devservice
 * to log requests. ClientEnvironment builds a client's environment, and RuntimeFolder supplies a
 * per-process folder that its destructor removes.
 */
#include "client_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace korvane::e2e {

namespace {

using korvane::test_support::JsonValue;

// A window whose content is width × height inside an even shadow band of at most 40 px.
std::optional<XWindow> Content(const XWindow& window, int width, int height) {
    const int marginX = window.width - width;
    const int marginY = window.height - height;
    // Both margins must be equal, even and at most 80, which is 40 px per side. For content of
    // 760×470, an 840×550 window passes with its content at x+40, y+40, while 850×560 (margin 90)
    // or 800×470 (uneven margins) is rejected.
    if (marginX < 0 || marginX != marginY || marginX % 2 != 0 || marginX > 80) {
        return std::nullopt;
    }
    XWindow content = window;
    content.x += marginX / 2;
    content.y += marginY / 2;
    content.width = width;
    content.height = height;
    return content;
}

// The value of the environment variable `name` with `option` added.
std::string WithOption(const char* name, const std::string& option) {
    const char* given = std::getenv(name);
    // An unset or empty variable yields only `option`; otherwise `option` is appended after a
    // colon, so "a=1" becomes "a=1:" followed by `option`.
    return given != nullptr && *given != '\0' ? std::string(given) + ":" + option : option;
}

}  // namespace

std::optional<XWindow> WaitForWindow(VirtualDisplay& display, pid_t pid, int width, int height) {
    std::optional<XWindow> found;
    WaitUntil([&] {
        for (const XWindow& window : display.WindowsOf(pid)) {
            if ((found = Content(window, width, height))) {
                return true;
            }
        }
        return false;
    });
    // Empty on timeout: any match ends the wait at once, so the last stored value is then a failed
    // match.
    return found;
}

// A process with no windows at all counts as gone.
bool Gone(VirtualDisplay& display, pid_t pid, int width, int height) {
    return WaitUntil([&] {
        for (const XWindow& window : display.WindowsOf(pid)) {
            if (Content(window, width, height)) {
                return false;
            }
        }
        return true;
    });
}

bool CloseSystemMessageBox(VirtualDisplay& display) {
    std::vector<XWindow> boxes;
    if (!WaitUntil([&] { return !(boxes = display.WindowsNamed("信息：")).empty(); })) {
        return false;
    }
    // A window manager may hand the focus on only after the box is mapped, so a Return sent
    // too early goes nowhere: press it again while the box stays, on the box as it is now.
    const auto closed = [&] { return (boxes = display.WindowsNamed("信息：")).empty(); };
    // At most six rounds of focus and Return, each waiting up to 4 s; `closed` refreshes `boxes`,
    // so each round focuses the box as currently listed.
    for (int attempt = 0; attempt < 6 && !boxes.empty(); ++attempt) {
        display.Focus(boxes[0]);
        display.Key("Return");
        if (WaitUntil(closed, std::chrono::seconds(4))) {
            return true;
        }
    }
    // `boxes` holds the last listing taken, so this is true only if the box vanished after the
    // final wait.
    return boxes.empty();
}

bool WaitForStillPicture(VirtualDisplay& display, const XWindow& area) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-still-" + std::to_string(::getpid()));
    const std::filesystem::path before = folder / "before.png";
    const std::filesystem::path after = folder / "after.png";
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each poll takes two captures 150 ms apart and compares the files byte for byte; a failed
    // capture only makes that poll fail.
    const bool still = WaitUntil([&] {
        if (!display.Screenshot(before, area)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return display.Screenshot(after, area) && bytes(before) == bytes(after);
    });
    // Cleanup errors are ignored so they cannot change the result.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return still;
}

std::size_t CountRequests(korvane::test_support::DevService& service, std::string_view endpoint) {
    std::size_t count = 0;
    const JsonValue log = service.GetJson("/admin/requests");
    for (const JsonValue& request : log["requests"].Items()) {
        // Endpoints must match exactly.
        count += request["endpoint"].String() == endpoint ? 1 : 0;
    }
    return count;
}

std::map<std::string, std::string> ClientEnvironment(const VirtualDisplay& display,
                                                     const std::filesystem::path& runtime) {
    return {{"DISPLAY", display.Display()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"XDG_RUNTIME_DIR", runtime.string()},
            {"LSAN_OPTIONS", WithOption("LSAN_OPTIONS", "suppressions=" KORVANE_LSAN_SUPPRESSIONS)},
            {"TSAN_OPTIONS", WithOption("TSAN_OPTIONS", "ignore_noninstrumented_modules=1")}};
}

// The name depends only on the process id, so two live instances in one process share one folder.
RuntimeFolder::RuntimeFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("korvane-e2e-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    // Replaces all permission bits with owner read, write and execute.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

RuntimeFolder::~RuntimeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvane::e2e
