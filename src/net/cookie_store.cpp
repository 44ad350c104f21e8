/*
 * Provides one process-wide libcurl share handle that shares cookies among easy handles. It is
 * made on first use and guarded by one mutex per libcurl lock kind. A failure at any setup step
 * leaves the handle null, and SharedCookieStore also returns null when libcurl itself could not be
 * loaded.
 */
#include "net/cookie_store.h"

#include <array>
#include <mutex>

#include "net/curl_handles.h"

namespace korvane::net {

namespace {

class CookieShare {
  public:
    CookieShare() : share_(Curl()->shareInit()) {
        if (share_ == nullptr) {
            return;
        }
        // The && chain stops at the first refused option; USERDATA must be this object because
        // Lock and Unlock reach their mutexes through it.
        const bool ok =
            Curl()->shareSetopt(share_, CURLSHOPT_LOCKFUNC, &CookieShare::Lock) == CURLSHE_OK &&
            Curl()->shareSetopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieShare::Unlock) == CURLSHE_OK &&
            Curl()->shareSetopt(share_, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
            Curl()->shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) == CURLSHE_OK;
        if (!ok) {
            // A half-configured share is released, so callers get either a full cookie share or
            // nullptr.
            Curl()->shareCleanup(share_);
            share_ = nullptr;
        }
    }
    ~CookieShare() {
        if (share_ != nullptr) {
            Curl()->shareCleanup(share_);
        }
    }
    CookieShare(const CookieShare&) = delete;
    CookieShare& operator=(const CookieShare&) = delete;

    CURLSH* Handle() const { return share_; }

  private:
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        // Kinds at or beyond CURL_LOCK_DATA_LAST are ignored, so no value can index past locks_.
        if (static_cast<unsigned>(data) < CURL_LOCK_DATA_LAST) {
            static_cast<CookieShare*>(self)->locks_[data].lock();
        }
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        if (static_cast<unsigned>(data) < CURL_LOCK_DATA_LAST) {
            static_cast<CookieShare*>(self)->locks_[data].unlock();
        }
    }

    // One mutex per lock kind, indexed by curl_lock_data, though only the cookie kind is shared
    // here.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
    CURLSH* share_;
};

}  // namespace

CURLSH* SharedCookieStore() {
    // Checked before the static is built, so no share is attempted without libcurl; the static
    // itself is then made once by the first caller.
    if (Curl() == nullptr) {
        return nullptr;
    }
    static CookieShare store;
    return store.Handle();
}

}  // namespace korvane::net
