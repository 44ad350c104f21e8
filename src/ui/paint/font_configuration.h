#pragma once

namespace korvane::ui {

// Reads the system's font configuration now, from any thread, so that Qt finds it read when
// the first text is measured. Reading it (dozens of files) is the largest single cost between
// a start and the first frame. Does nothing where fonts are not configured that way.
void ReadFontConfiguration();

}  // namespace korvane::ui
