#pragma once

class QWidget;

namespace korvane::ui {

// Lets screen readers learn each control's role (button, edit box, label, picture, tab list,
// progress bar) besides its name, the windows' kinds (a frame, or a dialog of another window),
// and only what a person can see: an edit box is one object (its editor, named as the box), and
// a control that a picture lies over whole is neither showing nor focusable. Call once the
// application object exists, before the first window; calling again changes nothing.
void InstallAccessibleRoles();

// Tells screen readers which children of `parent` a picture now hides or no longer hides;
// controls call it when they move or change size. Nothing happens while no reader listens.
void SpokenCoverageMayHaveChanged(QWidget* parent);

}  // namespace korvane::ui
