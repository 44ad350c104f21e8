#include "net/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace korvane::net {

namespace {

// The name libcurl's ABI goes by; the headers we build against describe this one.
constexpr const char* kLibraryName = "libcurl.so.4";

template <typename Function>
bool Find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

std::optional<CurlLibrary> Load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    CurlLibrary curl{};
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool found = Find(library, "curl_global_init", globalInit) &&
                       Find(library, "curl_easy_init", curl.easyInit) &&
                       Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Find(library, "curl_easy_setopt", curl.easySetopt) &&
                       Find(library, "curl_easy_perform", curl.easyPerform) &&
                       Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                       Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                       Find(library, "curl_slist_append", curl.slistAppend) &&
                       Find(library, "curl_slist_free_all", curl.slistFreeAll) &&
                       Find(library, "curl_url", curl.url) &&
                       Find(library, "curl_url_set", curl.urlSet) &&
                       Find(library, "curl_url_cleanup", curl.urlCleanup) &&
                       Find(library, "curl_share_init", curl.shareInit) &&
                       Find(library, "curl_share_setopt", curl.shareSetopt) &&
                       Find(library, "curl_share_cleanup", curl.shareCleanup);
    // Never closed: libcurl is not torn down while the client runs.
    if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return std::nullopt;
    }
    return curl;
}

}  // namespace

const CurlLibrary* Curl() {
    // Made by the first caller, whichever thread; later callers wait for it.
    static const std::optional<CurlLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace korvane::net
