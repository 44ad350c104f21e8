#pragma once

#include <array>

#include "app/shell/open_window.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
class LabelEx;
class SelectthefolderEx;
class SuperbuttonEx;
class WindowTimer;
}  // namespace korvane::ui

namespace korvane::app {

// The window of a signed-in person: account, clock, navigation, dashboard, search and the
// sign-out button that ends the program.
class MainWindow : public ui::FormWindow {
    Q_OBJECT
  public:
    MainWindow();
    ~MainWindow() override;

    // Creation: starts the clock and shows the account name. It goes to no network, so it runs
    // before the first frame, which then shows the name.
    static constexpr CreationHandler kCreationHandler = CreationHandler::BeforeFirstFrame;
    void OnCreated();

    void ClockTick();
    // Applies row `row` of the navigation table.
    void Navigate(int row);
    void ShowSearchMessage();
    // Signs out with the session values, then ends the program with exit code 0.
    void SignOutAndExit();
    // The page area glides in from the left.
    void SlidePageIn();

  private:
    // The controls the handlers use, bound once the form is built.
    struct Controls {
        ui::LabelEx& accountName;
        ui::LabelEx& clockText;
        ui::WindowTimer& clockTimer;
        ui::SelectthefolderEx& pageArea;
        ui::SelectthefolderEx& cardPages;
        std::array<ui::SuperbuttonEx*, 3> navigationButtons;
    };
    static Controls BuildAndBind(MainWindow& window);

    const Controls controls_;
};

// Opens the main window (not modal) and runs its creation handler. The window deletes itself
// when closed.
MainWindow* OpenMainWindow();

}  // namespace korvane::app
