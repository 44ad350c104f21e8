#pragma once

#include <string>

namespace korvane::app {

// Replaces a text global, giving back the storage of the previous value first.
void AssignText(std::string& global, std::string value);

// Gives back the storage of a text global; an unset one is left alone.
void ReleaseText(std::string& global);

}  // namespace korvane::app
