/*
 * Serves one fixed HTTP response on each loopback connection and records every complete request it
 * read, for tests that inspect what a client sent. The acceptor hands each accepted socket to
 * Answer. Answer reads until Complete sees the headers and Content-Length body, stores the request
 * under mutex_, and then writes the whole response. Requests copies the store under the same
 * mutex. CannedService is this server with a reply already encoded for a key.
 */
#include "support/canned_http_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <utility>

#include "service/authcode.h"

namespace korvane::test_support {

namespace {

// Each wait for more bytes is capped; a client silent this long gets no reply and no record.
constexpr int kReadTimeoutMs = 5000;

// The request is complete once its header block and Content-Length bytes of body are in.
bool Complete(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    if (end == std::string::npos) {
        return false;
    }
    std::size_t length = 0;
    const std::size_t field = request.find("Content-Length:");
    // Only a field before the blank line counts, so body text cannot set the length; an absent
    // field means no body. For "Content-Length: 12" with end at 100, the request is complete at
    // 116 bytes.
    if (field != std::string::npos && field < end) {
        // 15 is the length of "Content-Length:"; strtoul skips the space after it.
        length = std::strtoul(request.c_str() + field + 15, nullptr, 10);
    }
    return request.size() >= end + 4 + length;
}

}  // namespace

CannedHttpServer::CannedHttpServer(std::string response)
    : response_(std::move(response)),
      acceptor_(8, [this](int fd) -> LoopbackAcceptor::Conversation {
          // The conversation ignores the flag it is given and just answers the one connection.
          return [this, fd](const std::atomic<bool>&) { Answer(fd); };
      }) {}

std::string CannedHttpServer::BaseUrl() const {
    return LoopbackBaseUrl(acceptor_.Port());
}

std::vector<std::string> CannedHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void CannedHttpServer::Answer(int connection) {
    std::string request;
    char chunk[4096];
    while (!Complete(request)) {
        pollfd readable{connection, POLLIN, 0};
        // A timeout or poll error drops the connection unrecorded.
        if (::poll(&readable, 1, kReadTimeoutMs) != 1) {
            return;
        }
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        // Zero means the peer closed; either way the request is left unrecorded.
        if (n <= 0) {
            return;
        }
        request.append(chunk, static_cast<std::size_t>(n));
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    for (std::size_t sent = 0; sent < response_.size();) {
        const ssize_t n =
            ::send(connection, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string HttpResponse(std::string_view statusLine, std::string_view body) {
    std::string response(statusLine);
    // Connection: close tells the client the response ends with the body.
    response += "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n";
    response += body;
    return response;
}

CannedService::CannedService(std::string_view replyJson, std::string_view key)
    : CannedHttpServer(HttpResponse("HTTP/1.1 200 OK", service::AuthcodeEncode(replyJson, key))) {}

}  // namespace korvane::test_support
