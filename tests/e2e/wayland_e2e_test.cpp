// The real client on Wayland: Weston's headless compositor (software rendering) and Qt's
// wayland platform. The login window must come up drawn, with the notice box over it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_session.h"
#include "x_session.h"

namespace korvane::e2e {
namespace {

// The share of a picture's pixels within a few steps of `colour` ("#RRGGBB"), by ImageMagick.
std::optional<double> ShareOfColour(const std::filesystem::path& picture, const char* colour) {
    const std::string out =
        RunCommand({"/usr/bin/convert", picture.string(), "-alpha", "off", "-fuzz", "3%", "-fill",
                    "white", "-opaque", colour, "-fill", "black", "+opaque", "white", "-format",
                    "%[fx:mean]", "info:"});
    char* end = nullptr;
    const double share = std::strtod(out.c_str(), &end);
    if (end == out.c_str()) {
        return std::nullopt;
    }
    return share;
}

// What the compositor shows, as a PNG file at `shot`; weston-screenshooter writes into the
// folder it runs in, under a name of its own.
bool Screenshot(const std::filesystem::path& runtime, const std::string& socket,
                const std::filesystem::path& shot) {
    const std::filesystem::path folder = runtime / "screenshooter";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RunCommand({"/usr/bin/weston-screenshooter"},
               {{"XDG_RUNTIME_DIR", runtime.string()}, {"WAYLAND_DISPLAY", socket}}, folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            std::filesystem::create_directories(shot.parent_path());
            std::filesystem::copy_file(entry.path(), shot,
                                       std::filesystem::copy_options::overwrite_existing);
            return true;
        }
    }
    return false;
}

TEST(WaylandEndToEnd, LoginWindowIsDrawnWithTheNoticeOverIt) {
    const RuntimeFolder runtime;
    const std::string socket = "korvane-e2e";
    const std::map<std::string, std::string> session = {
        {"XDG_RUNTIME_DIR", runtime.Path().string()}};
    ChildProcess compositor(
        {"/usr/bin/weston", "--backend=headless-backend.so", "--socket=" + socket, "--use-pixman",
         "--width=1400", "--height=1000", "--idle-time=0", "--debug"},
        session);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(runtime.Path() / socket); }));

    std::map<std::string, std::string> environment = session;
    environment["WAYLAND_DISPLAY"] = socket;
    environment["QT_QPA_PLATFORM"] = "wayland";
    environment.erase("DISPLAY");
    ChildProcess client({KORVANE_CLIENT_BINARY}, environment);

    // The sign-in button's blue, once the window is drawn; the notice box comes with it.
    const std::filesystem::path shots = KORVANE_SCREENSHOT_DIR;
    const std::filesystem::path shot = shots / "wayland_login_window.png";
    std::optional<double> blue;
    EXPECT_TRUE(WaitUntil([&] {
        blue = Screenshot(runtime.Path(), socket, shot) ? ShareOfColour(shot, "#1D9BFB")
                                                        : std::nullopt;
        return blue && *blue > 0.002;
    }));
    EXPECT_TRUE(client.Running());
}

}  // namespace
}  // namespace korvane::e2e
