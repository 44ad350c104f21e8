#pragma once

namespace korvane::ui {

// Lets screen readers learn each control's role (button, edit box, label, picture, tab list,
// progress bar) besides its name. Call once the application object exists, before the first
// window; calling again changes nothing.
void InstallAccessibleRoles();

}  // namespace korvane::ui
