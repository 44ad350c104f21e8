#pragma once

#include <string>
#include <string_view>

namespace korvane::platform {

// One plain-text mail as the SMTP session sends it: Date, From, To, the subject as RFC 2047
// encoded words, a Message-ID, and the body in base64 with CR LF line breaks. Every text is
// UTF-8.
std::string ComposeMail(std::string_view from, std::string_view to, std::string_view subject,
                        std::string_view body);

}  // namespace korvane::platform
