#pragma once

#include <gtest/gtest.h>
#include <QWidget>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/window_input.h"

namespace korvane::app::test_support {

// Client text of a UTF-8 literal.
std::string Local(std::string_view utf8);

// Fresh globals and seams for every test: the system box records instead of showing, and
// every window left open by a test is closed afterwards.
class ClientTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> systemMessages_;
};

// Returns `waited` after recording it in milliseconds as the test property "wait_ms <what>",
// so that a run with --gtest_output=xml lists how long each misbehaving peer held the client.
std::chrono::steady_clock::duration RecordWait(const std::string& what,
                                               std::chrono::steady_clock::duration waited);

// Shows `window` and waits (bounded) until it is the active window, so focus events flow.
bool ShowActive(QWidget& window);

// Input through the window's own hit-testing, shared with the control tests.
using korvane::test_support::Click;
using korvane::test_support::ClickAt;
using korvane::test_support::PressKey;
using korvane::test_support::PressReceiver;
using korvane::test_support::QueueClick;
using korvane::test_support::QueueCloseRequest;
using korvane::test_support::ReplaceText;
using korvane::test_support::TypeText;

// Every top-level widget of class T that is still alive.
template <class T>
std::vector<T*> OpenWindows();

}  // namespace korvane::app::test_support

#include <QApplication>

template <class T>
std::vector<T*> korvane::app::test_support::OpenWindows() {
    std::vector<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget)) {
            found.push_back(window);
        }
    }
    return found;
}
