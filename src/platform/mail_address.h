#pragma once

#include <string_view>

namespace korvane::platform {

// A plain mailbox, UTF-8: one "@" with text on both sides, and nothing that the mail server
// could read as the end of the address or the start of a parameter, a list or a header (no
// spaces, angle brackets, commas, double quotes, brackets, semicolons, colons, backslashes or
// control characters). An apostrophe stays: it is common in names and means nothing to SMTP.
bool IsPlainMailAddress(std::string_view utf8);

}  // namespace korvane::platform
