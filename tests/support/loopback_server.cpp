/*
 * Runs a small HTTP/1.1 server for tests on top of LoopbackAcceptor, with each accepted connection
 * served on its own thread and optionally wrapped in TLS. Serve reads one request at a time
 * through ReadRequest and records it. It looks up the reply for the request's target and writes it
 * with SendReply, stopping when a read fails or the reply ends the connection. The test thread and
 * the connection threads share the reply table and the record, so every access to them goes
 * through mutex_. The fields of a Reply choose the behaviour to play: silence, delay, extra
 * trailing bytes, holding the connection open or closing it.
 */
#include "support/loopback_server.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>

namespace korvane::test_support {

namespace {

// Caps on buffered bytes: a head past 1 MiB ends the read, and a declared body is clamped to 64
// MiB, so a huge Content-Length cannot make the server wait for or buffer more than that.
constexpr std::size_t kMaxHead = 1 << 20;
constexpr std::size_t kMaxBody = std::size_t{64} << 20;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Reads and writes one connection, in the clear or through TLS.
class Channel {
  public:
    Channel(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}

    // Bytes read into `buffer`; 0 when the peer has gone or the read failed.
    std::size_t Read(char* buffer, std::size_t size) {
        // SSL_read takes an int size, and the buffers passed here are at most 64 KiB, so the cast
        // does not truncate.
        const long n = ssl_ != nullptr ? SSL_read(ssl_, buffer, static_cast<int>(size))
                                       : recv(fd_, buffer, size, 0);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    bool Write(std::string_view data) {
        while (!data.empty()) {
            // A partial write drops only what was sent and loops; a zero or negative result
            // reports failure, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE on the
            // plain path.
            const long n = ssl_ != nullptr
                               ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                               : send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Waits until the peer closes the connection (or the server shuts it down).
    void HoldUntilClosed() {
        char buffer[4096];
        while (Read(buffer, sizeof buffer) > 0) {
        }
    }

  private:
    int fd_;
    SSL* ssl_;
};

// Lowers ASCII letters only, independent of the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

// The value of the request's Content-Length line, 0 without one.
std::size_t ContentLength(std::string_view headerBlock) {
    std::size_t start = 0;
    while (start < headerBlock.size()) {
        std::size_t end = headerBlock.find("\r\n", start);
        if (end == std::string_view::npos) {
            end = headerBlock.size();
        }
        const std::string_view line = headerBlock.substr(start, end - start);
        // The header name matches regardless of case. substr(15) skips "content-length:", and
        // strtoull skips leading spaces and stops at the first non-digit, so "Content-Length: 12"
        // gives 12 and a value that is not a number gives 0.
        if (StartsWithNoCase(line, "content-length:")) {
            const unsigned long long value =
                std::strtoull(std::string(line.substr(15)).c_str(), nullptr, 10);
            return static_cast<std::size_t>(std::min<unsigned long long>(kMaxBody, value));
        }
        // On the last line end + 2 can pass size(), which ends the loop.
        start = end + 2;
    }
    return 0;
}

// Reads one request from `channel`; `pending` carries bytes read past the previous one.
std::optional<ReceivedRequest> ReadRequest(Channel& channel, std::string& pending) {
    char buffer[65536];
    std::size_t headEnd;
    // Reads until the blank line after the headers is buffered. Once 1 MiB is pending without it,
    // no read is made, n stays 0 and the request is given up.
    while ((headEnd = pending.find(kHeadEnd)) == std::string::npos) {
        const std::size_t n = pending.size() < kMaxHead ? channel.Read(buffer, sizeof buffer) : 0;
        if (n == 0) {
            return std::nullopt;
        }
        pending.append(buffer, n);
    }
    ReceivedRequest request;
    const std::size_t lineEnd = pending.find("\r\n");
    request.requestLine = pending.substr(0, lineEnd);
    // With no header lines the request line ends at the blank line itself, so lineEnd equals
    // headEnd and headerBlock stays empty.
    if (lineEnd < headEnd) {
        request.headerBlock = pending.substr(lineEnd + 2, headEnd - lineEnd - 2);
    }
    const std::size_t bodyStart = headEnd + kHeadEnd.size();
    const std::size_t length = ContentLength(request.headerBlock);
    // Bytes already read past the head count toward the body. For example, with bodyStart 40,
    // length 10 and 45 bytes pending, 5 more bytes are needed.
    while (pending.size() - bodyStart < length) {
        const std::size_t n = channel.Read(buffer, sizeof buffer);
        if (n == 0) {
            return std::nullopt;
        }
        pending.append(buffer, n);
    }
    request.body = pending.substr(bodyStart, length);
    // Bytes after the body stay in pending for the next request on this connection, so pipelined
    // requests are not lost.
    pending.erase(0, bodyStart + length);
    return request;
}

// The target is whatever lies between the first and last space, so "GET /a HTTP/1.1" gives "/a". A
// line with fewer than two spaces gives an empty target, which is looked up like any other.
std::string TargetOf(const std::string& requestLine) {
    const std::size_t first = requestLine.find(' ');
    const std::size_t last = requestLine.rfind(' ');
    if (first == std::string::npos || last <= first) {
        return {};
    }
    return requestLine.substr(first + 1, last - first - 1);
}

// Sends `reply`; true when the connection may carry another request.
bool SendReply(Channel& channel, const ReceivedRequest& request, const Reply& reply,
               const std::atomic<bool>& stopping) {
    // A silent reply reads and discards whatever the client sends until it closes, then ends the
    // connection.
    if (reply.silent) {
        channel.HoldUntilClosed();
        return false;
    }
    std::this_thread::sleep_for(reply.delay);
    // When no body is set, the whole request is echoed back as the body.
    const std::string body = reply.body.value_or(request.Raw());
    std::string out = reply.before + reply.statusLine + "\r\n";
    if (reply.contentLength) {
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    for (const std::string& line : reply.headers) {
        out += line + "\r\n";
    }
    out += "\r\n";
    // A HEAD request gets the headers, including the Content-Length of the body it would have had,
    // but no body.
    if (!request.requestLine.starts_with("HEAD ")) {
        out += body;
    }
    if (!channel.Write(out)) {
        return false;
    }
    if (reply.extraBytes > 0) {
        // A paced trickle writes one byte per pause; otherwise the bytes go out in 64 KiB chunks.
        // For example, extraBytes 3 with a 10 ms pace sends three single bytes 10 ms apart. The
        // loop also ends on shutdown or a failed write, and the connection always closes
        // afterwards.
        const std::string filler(reply.extraPace.count() > 0 ? 1 : 65536, 'x');
        for (std::size_t left = reply.extraBytes; left > 0 && !stopping;) {
            const std::size_t n = std::min(left, filler.size());
            if (reply.extraPace.count() > 0) {
                std::this_thread::sleep_for(reply.extraPace);
            }
            if (!channel.Write(std::string_view(filler).substr(0, n))) {
                break;
            }
            left -= n;
        }
        return false;
    }
    if (reply.holdOpen) {
        channel.HoldUntilClosed();
        return false;
    }
    // A false result ends the loop in Serve, which returns and leaves closing the socket to the
    // acceptor.
    return !reply.closeAfter;
}

struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

}  // namespace

Reply Redirect(int status, std::string location) {
    Reply reply;
    // Any status but 302 gets the reason " Moved"; for example, 301 gives "HTTP/1.1 301 Moved".
    reply.statusLine = "HTTP/1.1 " + std::to_string(status) + (status == 302 ? " Found" : " Moved");
    reply.headers = {"Location: " + std::move(location)};
    reply.body = "moved";
    return reply;
}

std::optional<std::string> ReceivedRequest::HeaderLine(std::string_view name) const {
    std::size_t start = 0;
    // Using <= lets an empty headerBlock still get one comparison. The match is a case-sensitive
    // prefix of the line, so "Host" also matches a line that starts "Hosting".
    while (start <= headerBlock.size()) {
        std::size_t end = headerBlock.find("\r\n", start);
        if (end == std::string::npos) {
            end = headerBlock.size();
        }
        if (headerBlock.compare(start, name.size(), name) == 0) {
            return headerBlock.substr(start, end - start);
        }
        start = end + 2;
    }
    return std::nullopt;
}

std::string ReceivedRequest::Raw() const {
    std::string raw = requestLine + "\r\n";
    // Without headers the block and its CR LF are skipped, so a bare request gives "GET /
    // HTTP/1.1", CR LF, a blank line, then the body.
    if (!headerBlock.empty()) {
        raw += headerBlock + "\r\n";
    }
    return raw + "\r\n" + body;
}

struct LoopbackServer::Tls {
    struct CtxFree {
        void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
    };
    std::unique_ptr<SSL_CTX, CtxFree> ctx;

    // Loads the PEM certificate and key into a fresh server context. If any step fails, ctx is
    // reset to null, which the server constructor treats as having no usable identity. The parsed
    // objects and memory BIOs are freed here either way.
    explicit Tls(const TlsIdentity& identity) : ctx(SSL_CTX_new(TLS_server_method())) {
        BIO* cert = BIO_new_mem_buf(identity.certificatePem.data(),
                                    static_cast<int>(identity.certificatePem.size()));
        BIO* key =
            BIO_new_mem_buf(identity.keyPem.data(), static_cast<int>(identity.keyPem.size()));
        X509* x509 = cert != nullptr ? PEM_read_bio_X509(cert, nullptr, nullptr, nullptr) : nullptr;
        EVP_PKEY* pkey =
            key != nullptr ? PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr) : nullptr;
        if (!ctx || x509 == nullptr || pkey == nullptr ||
            SSL_CTX_use_certificate(ctx.get(), x509) != 1 ||
            SSL_CTX_use_PrivateKey(ctx.get(), pkey) != 1) {
            ctx.reset();
        }
        X509_free(x509);
        EVP_PKEY_free(pkey);
        BIO_free(cert);
        BIO_free(key);
    }
};

LoopbackServer::LoopbackServer(const TlsIdentity* tls)
    : tls_(tls != nullptr ? std::make_unique<Tls>(*tls) : nullptr) {
    // A client that gives up mid-reply must not take the test process down with it.
    std::signal(SIGPIPE, SIG_IGN);
    // Without a usable identity there is nothing to serve HTTPS with: no listener.
    if (!tls_ || tls_->ctx) {
        // The handler only binds fd, so each connection runs Serve with the acceptor's stopping
        // flag.
        acceptor_.emplace(16, [this](int fd) -> LoopbackAcceptor::Conversation {
            return [this, fd](const std::atomic<bool>& stopping) { Serve(fd, stopping); };
        });
    }
}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::Url(std::string_view target) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port()) +
           std::string(target);
}

void LoopbackServer::Answer(std::string target, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[std::move(target)] = std::move(reply);
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void LoopbackServer::AnswerOthers(Reply reply) {
    std::lock_guard lock(mutex_);
    otherReply_ = std::move(reply);
}

Reply LoopbackServer::ReplyFor(const std::string& target) const {
    std::lock_guard lock(mutex_);
    const auto found = replies_.find(target);
    // Returns a copy, so the lock is not held while the reply is sent, and a test may change the
    // table meanwhile.
    return found != replies_.end() ? found->second : otherReply_;
}

void LoopbackServer::Serve(int fd, const std::atomic<bool>& stopping) {
    std::unique_ptr<SSL, SslFree> ssl;
    bool ready = true;
    // Each connection gets its own SSL from the shared context. A failed handshake skips serving,
    // and the SSL is freed when Serve returns.
    if (tls_) {
        ssl.reset(SSL_new(tls_->ctx.get()));
        ready = ssl && SSL_set_fd(ssl.get(), fd) == 1 && SSL_accept(ssl.get()) == 1;
    }
    if (ready) {
        Channel channel(fd, ssl.get());
        std::string pending;
        while (!stopping) {
            std::optional<ReceivedRequest> request = ReadRequest(channel, pending);
            if (!request) {
                break;
            }
            {
                std::lock_guard lock(mutex_);
                // The request is recorded before its reply is sent, so Received() shows it even
                // when the reply is silent or the write fails.
                received_.push_back(*request);
            }
            if (!SendReply(channel, *request, ReplyFor(TargetOf(request->requestLine)), stopping)) {
                break;
            }
        }
    }
}

}  // namespace korvane::test_support
