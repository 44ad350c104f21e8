#pragma once

#include <memory>

#include "net/curl_library.h"

// Owners for libcurl's handles, so every early return releases what was made so far. A handle
// exists only once the library has been loaded, so its deleter finds the library loaded.
namespace korvane::net {

struct EasyDeleter {
    void operator()(CURL* handle) const { Curl()->easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { Curl()->slistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct UrlDeleter {
    void operator()(CURLU* url) const { Curl()->urlCleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Applies options one by one, stopping at the first that libcurl refuses.
class Settings {
  public:
    explicit Settings(CURL* easy) : easy_(easy) {}

    template <typename T>
    void Set(CURLoption option, T value) {
        if (ok_) {
            ok_ = Curl()->easySetopt(easy_, option, value) == CURLE_OK;
        }
    }
    bool Ok() const { return ok_; }

  private:
    CURL* easy_;
    bool ok_ = true;
};

}  // namespace korvane::net
