#pragma once

#include <string>
#include <string_view>

// The parts of a URL as the fetch reads them; a text that is not a URL gives empty parts.
namespace korvane::net {

// The host, with its port when `keepPort`.
std::string UrlHost(std::string_view url, bool keepPort);
// The port written after the host; 0 when none can be read.
int UrlPort(std::string_view url);
// Everything after the host and port, "/" included.
std::string UrlPath(std::string_view url);

}  // namespace korvane::net
