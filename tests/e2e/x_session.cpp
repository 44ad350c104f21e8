/*
 * Runs end-to-end tests on a private X server. ChildProcess forks and execs a program in a process
 * group of its own, and on destruction it signals that whole group and reaps it. RunCommand runs a
 * program to its end and collects its standard output. VirtualDisplay starts Xvfb as a
 * ChildProcess, learns its display number through a pipe, then starts the chosen window manager
 * and waits for it. Every query and input (window lists, geometry, clicks, keys, screenshots,
 * pixels) runs xdotool, xprop or import through Run with DISPLAY set, and WaitUntil's polling
 * serves both the window manager start-up and ChildProcess::WaitForExit.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

extern char** environ;

namespace korvane::e2e {

namespace {

// Builds an execve environment: each NAME=value entry of environ goes into a map, entries without
// '=' are skipped, and each pair of changes then replaces or adds a name. For example PATH=/bin
// plus {DISPLAY: ":1"} yields {"DISPLAY=:1", "PATH=/bin"}, in name order because the map sorts.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            // Splits at the first '=', so a value may itself hold '='; a name that appears twice
            // in environ keeps its last value.
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        merged[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) {
        out.push_back(name + "=" + value);
    }
    return out;
}

// Returns a null-terminated pointer array into texts, as execve wants; the pointers stay valid
// only while texts lives unchanged, which is why it takes a non-const reference to strings the
// caller keeps alive across the fork.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment, int keepFd) {
    // argv is copied because Pointers needs writable strings; all four vectors are built before
    // fork so the child only reads them.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = EnvironmentWith(environment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    // When fork fails pid_ holds -1, and Running and the destructor then treat the object as
    // having no process.
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        const int null = ::open("/dev/null", O_RDWR);
        // Standard input becomes /dev/null so the child never reads the test's own input; standard
        // output and error are inherited.
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
        }
        // Clearing FD_CLOEXEC lets this one descriptor survive execve; VirtualDisplay hands over
        // the write end of a pipe made with O_CLOEXEC this way.
        if (keepFd >= 0) {
            ::fcntl(keepFd, F_SETFD, 0);
        }
        // A group of its own, so that what it starts (a session bus and the services the bus
        // starts) ends with it.
        ::setpgid(0, 0);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
}

// SIGTERM to -pid_ reaches the child and everything in its group, then up to 5 s are given for it
// to be reaped through Running; nothing is sent when there is no process or its exit was already
// collected.
ChildProcess::~ChildProcess() {
    if (pid_ <= 0 || status_) {
        return;
    }
    ::kill(-pid_, SIGTERM);
    // WaitForExit also returns nothing for a child reaped after dying by a signal, so the !status_
    // test keeps SIGKILL and the blocking waitpid for a child that has not been reaped yet.
    if (!WaitForExit(std::chrono::seconds(5)) && !status_) {
        ::kill(-pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// Polls without blocking; once waitpid reports the exit, status_ keeps the raw status and later
// calls return false without calling waitpid again.
bool ChildProcess::Running() {
    if (pid_ <= 0 || status_) {
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    // Polls Running every 50 ms for up to limit; a child ended by a signal leaves status_ set but
    // WIFEXITED false, so it returns nothing, just as a timeout does.
    WaitUntil([this] { return !Running(); }, limit);
    if (status_ && WIFEXITED(*status_)) {
        return WEXITSTATUS(*status_);
    }
    return std::nullopt;
}

// Leaves display_ empty, so Ok() is false, when the pipe, Xvfb or the window manager fails.
VirtualDisplay::VirtualDisplay(int width, int height, Managed managed) {
    int ends[2];
    // Both ends are close-on-exec; ChildProcess clears the flag on the write end, and only in the
    // Xvfb child.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    // Xvfb's WIDTHxHEIGHTxDEPTH form; for example 1280 and 800 give "1280x800x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen",
                                 "0", screen, "-nolisten", "tcp", "-noreset"},
        std::map<std::string, std::string>{}, ends[1]);
    ::close(ends[1]);
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    // Reads one byte per poll until a newline, end of file, a read error, or 20 s with no new
    // byte. The parent's write end was closed first so that end of file can come once Xvfb closes
    // its end. For "1\n", number becomes "1" and display_ ":1".
    while (::poll(&ready, 1, 20000) > 0) {
        char c = 0;
        if (::read(ends[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(ends[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
    // A display whose window manager did not come up is cleared so callers see it as unusable;
    // Xvfb itself keeps running until server_ is destroyed.
    if (!display_.empty() && !StartWindowManager(managed)) {
        display_.clear();
    }
}

VirtualDisplay::~VirtualDisplay() {
    windowManager_.reset();  // before its display goes
}

// kBare forces "none"; otherwise a non-empty KORVANE_E2E_WM wins, else openbox. Only openbox and
// xfwm4 are started. "none" succeeds with nothing started, and any other name returns false, which
// makes the constructor clear the display.
bool VirtualDisplay::StartWindowManager(Managed managed) {
    const char* chosen = std::getenv("KORVANE_E2E_WM");
    windowManagerName_ = managed == Managed::kBare              ? "none"
                         : chosen != nullptr && *chosen != '\0' ? chosen
                                                                : "openbox";
    std::vector<std::string> argv;
    if (windowManagerName_ == "openbox") {
        argv = {"/usr/bin/openbox", "--sm-disable"};
    } else if (windowManagerName_ == "xfwm4") {
        // Its settings come from xfconfd, which it reaches over a session bus of its own.
        argv = {"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4", "--compositor=off",
                "--sm-client-disable"};
    } else {
        return windowManagerName_ == "none";
    }
    // Without a screen reader of its own: the accessibility bus would outlive the test.
    windowManager_ = std::make_unique<ChildProcess>(
        argv, std::map<std::string, std::string>{{"DISPLAY", display_}, {"NO_AT_BRIDGE", "1"}});
    // A window manager announces itself on the root window once it manages the screen.
    return WaitUntil([this] {
        // Ready once xprop's output for the root property holds "window id"; xprop runs anew every
        // 50 ms for up to WaitUntil's default 20 s.
        return Run({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
               std::string::npos;
    });
}

std::string VirtualDisplay::Run(const std::vector<std::string>& argv) {
    return RunCommand(argv, {{"DISPLAY", display_}});
}

// Returns whatever the program wrote to standard output, or an empty string when the pipe cannot
// be made; the exit status is reaped but not returned, and standard error is inherited.
std::string RunCommand(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment,
                       const std::filesystem::path& folder) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env = EnvironmentWith(environment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const std::string where = folder.string();
    const pid_t pid = ::fork();
    // In the child the pipe's write end becomes standard output; dup2's copy is not close-on-exec,
    // while both original ends close at execve. A chdir failure exits with 127, like a failed
    // execve.
    if (pid == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        if (!where.empty() && ::chdir(where.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string out;
    std::array<char, 4096> buffer{};
    pollfd readable{ends[0], POLLIN, 0};
    // Reads 4096-byte chunks until end of file, a read error, or 20 s with nothing to read; the
    // parent closed its write end above so that end of file can arrive.
    while (::poll(&readable, 1, 20000) > 0) {
        const ssize_t got = ::read(ends[0], buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        out.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    // Reaps the child; this wait has no limit, even when reading stopped on the 20 s timeout.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// Parses xdotool's --shell lines such as X=10, Y=20, WIDTH=640, HEIGHT=480 into an XWindow; other
// keys are ignored and a non-numeric value reads as 0 through atoi.
std::optional<XWindow> VirtualDisplay::Geometry(const std::string& id) {
    const std::string shell = Run({"/usr/bin/xdotool", "getwindowgeometry", "--shell", id});
    XWindow window{id};
    bool mapped = false;
    std::istringstream lines(shell);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X") {
            window.x = value;
        } else if (key == "Y") {
            window.y = value;
        } else if (key == "WIDTH") {
            window.width = value;
            // Only a WIDTH line marks the window as found; for a window that is gone, xdotool
            // prints no such line and the result is nothing.
            mapped = true;
        } else if (key == "HEIGHT") {
            window.height = value;
        }
    }
    if (!mapped) {
        return std::nullopt;
    }
    return window;
}

// Takes the ids of visible windows of pid, one per line, then asks for each one's geometry; a
// window that disappears between the two calls is dropped.
std::vector<XWindow> VirtualDisplay::WindowsOf(pid_t pid) {
    std::vector<XWindow> windows;
    std::istringstream ids(
        Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}));
    for (std::string id; std::getline(ids, id);) {
        if (auto window = Geometry(id)) {
            windows.push_back(*window);
        }
    }
    return windows;
}

std::vector<XWindow> VirtualDisplay::WindowsNamed(const std::string& name) {
    std::vector<XWindow> windows;
    std::istringstream ids(
        Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}));
    for (std::string id; std::getline(ids, id);) {
        if (auto window = Geometry(id)) {
            windows.push_back(*window);
        }
    }
    return windows;
}

void VirtualDisplay::Click(int x, int y) {
    MovePointer(x, y);
    // Let the pointer arrive (enter events, focus under the pointer) before the click.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Run({"/usr/bin/xdotool", "click", "1"});
}

void VirtualDisplay::Tap(int x, int y) {
    // One xdotool run chains the move and the click, so no pause comes between them, unlike Click.
    Run({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void VirtualDisplay::HeldClick(int x, int y) {
    MovePointer(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Press and release are separate runs with 120 ms between them, so the button stays down at
    // least that long.
    Run({"/usr/bin/xdotool", "mousedown", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    Run({"/usr/bin/xdotool", "mouseup", "1"});
}

void VirtualDisplay::MovePointer(int x, int y) {
    Run({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void VirtualDisplay::Type(const std::string& text) {
    // 40 ms between keystrokes.
    Run({"/usr/bin/xdotool", "type", "--delay", "40", text});
}

void VirtualDisplay::Key(const std::string& key) {
    Run({"/usr/bin/xdotool", "key", key});
}

void VirtualDisplay::Focus(const XWindow& window) {
    Run({"/usr/bin/xdotool", "windowfocus", window.id});
}

bool VirtualDisplay::Screenshot(const std::filesystem::path& file,
                                const std::optional<XWindow>& area) {
    // Creates any missing folders of the target; import picks the image format from the file's
    // extension.
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::string> argv = {"/usr/bin/import", "-window", "root"};
    if (area) {
        argv.push_back("-crop");
        // ImageMagick geometry WxH+X+Y: a 640x480 window at (10, 20) gives "640x480+10+20";
        // +repage drops the crop offset from the saved image.
        argv.push_back(std::to_string(area->width) + "x" + std::to_string(area->height) + "+" +
                       std::to_string(area->x) + "+" + std::to_string(area->y));
        argv.push_back("+repage");
    }
    argv.push_back(file.string());
    Run(argv);
    // Success is judged only by the file existing afterwards, since Run gives no exit status.
    return std::filesystem::exists(file);
}

// ready is called before the deadline test, so it runs at least once even with a limit of 0, and a
// condition that turns true during the last sleep is still seen by one more call.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (ready()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<std::uint32_t> VirtualDisplay::Pixel(int x, int y) {
    // One line per pixel, e.g. "0,0: (29,155,251)  #1D9BFB  srgb(29,155,251)".
    const std::string text = Run({"/usr/bin/import", "-window", "root", "-crop",
                                  "1x1+" + std::to_string(x) + "+" + std::to_string(y), "+repage",
                                  "-depth", "8", "txt:-"});
    // Searching from the first newline skips the header line of the txt: output; with no newline
    // the inner find gives npos, and so does the outer one.
    const std::size_t hash = text.find('#', text.find('\n'));
    // Six hex digits must follow the '#'.
    if (hash == std::string::npos || hash + 7 > text.size()) {
        return std::nullopt;
    }
    const std::string digits = text.substr(hash + 1, 6);
    if (digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        return std::nullopt;
    }
    // For example the digits "1D9BFB" give 0x1D9BFB, which is 1940475.
    return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace korvane::e2e
