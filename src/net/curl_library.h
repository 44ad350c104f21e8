#pragma once

#include <curl/curl.h>

// libcurl, loaded when the first request needs it rather than with the program: the library
// and the tree of libraries behind it cost every start-up time and memory before the first
// window is drawn, and a start that never reaches the network never pays for them.
namespace korvane::net {

// The entry points the client calls, with libcurl's own signatures.
struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_share_init) shareInit;
    decltype(&::curl_share_setopt) shareSetopt;
    decltype(&::curl_share_cleanup) shareCleanup;
};

// The library, loaded and set up (curl_global_init) once for the process, from any thread;
// nullptr when it is missing or cannot be set up, and every request then fails as one that
// never left. It stays loaded until the program ends.
const CurlLibrary* Curl();

}  // namespace korvane::net
