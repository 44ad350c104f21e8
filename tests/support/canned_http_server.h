#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/loopback_acceptor.h"

namespace korvane::test_support {

// A loopback HTTP server that answers every request with the same bytes and keeps the raw
// requests it received.
class CannedHttpServer {
  public:
    explicit CannedHttpServer(std::string response);
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    // Whole requests, oldest first; each got the response.
    std::vector<std::string> Requests() const;

  private:
    void Answer(int connection);

    std::string response_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    LoopbackAcceptor acceptor_;  // last: its threads use everything above
};

// A whole HTTP/1.1 response with the body's length and a closing connection.
std::string HttpResponse(std::string_view statusLine, std::string_view body);

// An account service stand-in that answers every request with one fixed reply, encrypted
// under `key` as the real service does.
class CannedService : public CannedHttpServer {
  public:
    CannedService(std::string_view replyJson, std::string_view key);
};

}  // namespace korvane::test_support
