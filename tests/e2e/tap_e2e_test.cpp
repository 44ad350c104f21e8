// The real client under a window manager, clicked as a touchpad taps (press and release at
// once) and as a mouse clicks (the button held a moment): the first click after the start-up
// notice reaches the box under it, and a click on the window's background drags nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "client_session.h"
#include "support/dev_service.h"
#include "x_session.h"

namespace korvane::e2e {
namespace {

using korvane::test_support::DevService;

constexpr const char* kAccount = "demo";
constexpr const char* kPassword = "Korvane-2026";
// A point of the main window's background, which drags the window.
constexpr std::pair<int, int> kBackground{700, 40};

class TapEndToEnd : public ::testing::TestWithParam<bool> {
  protected:
    // A tap, or a held click.
    void ClickAt(VirtualDisplay& display, int x, int y) {
        if (GetParam()) {
            display.Tap(x, y);
        } else {
            display.HeldClick(x, y);
        }
    }
};

TEST_P(TapEndToEnd, FirstClickAfterTheNoticeTypesAndTheBackgroundDragsNothing) {
    DevService::Options options;
    options.fixedPorts = true;
    DevService service(options);
    ASSERT_TRUE(service.Ok()) << service.Log();
    service.CreateAccount(kAccount, kPassword);
    VirtualDisplay display(1400, 1000);
    ASSERT_TRUE(display.Ok());
    const RuntimeFolder runtime;
    ChildProcess client({KORVANE_CLIENT_BINARY}, ClientEnvironment(display, runtime.Path()));
    SCOPED_TRACE(display.WindowManager() + (GetParam() ? ", taps" : ", held clicks"));

    ASSERT_TRUE(CloseSystemMessageBox(display));
    std::optional<XWindow> login = WaitForWindow(display, client.Pid(), 760, 470);
    ASSERT_TRUE(login);

    // The first click into the account box takes what is typed.
    ClickAt(display, login->x + 453 + 120, login->y + 185 + 17);
    display.Type(kAccount);
    display.Key("Tab");
    display.Type(kPassword);
    display.Key("Return");
    const std::optional<XWindow> main = WaitForWindow(display, client.Pid(), 1100, 800);
    ASSERT_TRUE(main);
    EXPECT_EQ(CountRequests(service, "User/login"), 1u);

    // A click on the background, then the pointer goes on with no button down: the window
    // stays where it was.
    ClickAt(display, main->x + kBackground.first, main->y + kBackground.second);
    display.MovePointer(main->x + kBackground.first + 150, main->y + kBackground.second + 120);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::optional<XWindow> after = WaitForWindow(display, client.Pid(), 1100, 800);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->x, main->x);
    EXPECT_EQ(after->y, main->y);
}

INSTANTIATE_TEST_SUITE_P(Clicks, TapEndToEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& clicks) {
                             return clicks.param ? "Tap" : "HeldClick";
                         });

}  // namespace
}  // namespace korvane::e2e
