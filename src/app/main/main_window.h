#pragma once

#include "app/main/main_form.h"
#include "app/shell/open_window.h"
#include "ui/window/form_window.h"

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
    const main_form::Controls controls_;
};

// Opens the main window (not modal) and runs its creation handler. The window deletes itself
// when closed.
MainWindow* OpenMainWindow();

}  // namespace korvane::app
