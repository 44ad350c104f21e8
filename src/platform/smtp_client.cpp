#include "platform/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "net/curl_handles.h"
#include "net/wait_budgets.h"
#include "platform/mail_address.h"
#include "platform/mime_mail.h"
#include "text/code_page.h"

namespace korvane::platform {

namespace {

using net::EasyHandle;
using net::Settings;
using StringList = net::HeaderList;

// Swallows whatever libcurl hands on from the server, such as the NOOP reply; returning the full
// size tells libcurl the write succeeded, where a smaller count would abort the transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// The part of the composed mail not yet given to libcurl; it is empty only once every byte has
// gone out.
struct Upload {
    std::string_view rest;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& upload = *static_cast<Upload*>(user);
    // Copies at most what the buffer holds; once rest is empty this returns 0, which libcurl takes
    // as the end of the upload.
    const std::size_t n = std::min(size * count, upload.rest.size());
    std::copy_n(upload.rest.data(), n, buffer);
    upload.rest.remove_prefix(n);
    return n;
}

long Milliseconds(std::chrono::milliseconds limit) {
    return static_cast<long>(limit.count());
}

long AtLeastOne(long value) {
    return std::max(1L, value);
}

// Rounds up to whole seconds, e.g. 1500 ms gives 2 and 1 ms gives 1, so the limit is never
// shortened.
long WholeSecondsUp(long ms) {
    return AtLeastOne((ms + 999) / 1000);
}

// Control characters would end a command or a header line early and start one of their own.
bool SafeLine(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Refuses characters that would change how the built URL is read, such as a path, query, fragment
// or user part, and brackets, which Connect adds itself around an IPv6 address.
bool UsableHost(std::string_view host) {
    return !host.empty() && SafeLine(host) &&
           host.find_first_of("/?#@\\[] ") == std::string_view::npos;
}

std::string ErrorText(CURLcode code, const char* detail) {
    std::string text = net::Curl()->easyStrerror(code);
    if (detail != nullptr && detail[0] != '\0') {
        text += ": ";
        text += detail;
    }
    return text;
}

}  // namespace

// The error buffer is registered with CURLOPT_ERRORBUFFER, so it lives exactly as long as the
// handle beside it; connected turns true only after the NOOP went through.
struct SmtpClient::Session {
    EasyHandle easy;
    std::string url;
    std::string user;
    std::string password;
    char error[CURL_ERROR_SIZE] = {};
    bool connected = false;
};

SmtpClient::SmtpClient() = default;

SmtpClient::~SmtpClient() {
    Disconnect();
}

bool SmtpClient::Connect(std::string_view host, int port, std::string_view user,
                         std::string_view password, int waitLimitMs) {
    Disconnect();
    if (net::Curl() == nullptr || !UsableHost(host) || port < 1 || port > 65535 ||
        !SafeLine(user) || !SafeLine(password)) {
        return false;
    }
    auto session = std::make_unique<Session>();
    session->easy.reset(net::Curl()->easyInit());
    if (!session->easy) {
        return false;
    }
    const bool ipv6 = host.find(':') != std::string_view::npos;
    session->url = "smtp://" + std::string(ipv6 ? "[" : "") + std::string(host) +
                   std::string(ipv6 ? "]" : "") + ":" + std::to_string(port);
    session->user = user;
    session->password = password;
    const long waitMs = AtLeastOne(waitLimitMs);

    Settings set(session->easy.get());
    set.Set(CURLOPT_NOSIGNAL, 1L);
    set.Set(CURLOPT_ERRORBUFFER, session->error);
    set.Set(CURLOPT_URL, session->url.c_str());
    set.Set(CURLOPT_PROTOCOLS_STR, "smtp");
    set.Set(CURLOPT_USERNAME, session->user.c_str());
    set.Set(CURLOPT_PASSWORD, session->password.c_str());
    // The wait limit bounds each wait for the server; libcurl's connect time-out covers the
    // whole connect phase (TCP, greeting, EHLO, AUTH), so it gets the phase's own budget.
    set.Set(CURLOPT_CONNECTTIMEOUT_MS,
            std::max(waitMs, Milliseconds(net::budget::kSmtpConnectPhase)));
    set.Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, WholeSecondsUp(waitMs));
    set.Set(CURLOPT_TIMEOUT_MS, Milliseconds(net::budget::kSmtpOperation));
    set.Set(CURLOPT_WRITEFUNCTION, &Discard);
    // Greeting, EHLO and AUTH are the connect phase; the NOOP shows the session is usable.
    set.Set(CURLOPT_CUSTOMREQUEST, "NOOP");
    if (!set.Ok() || net::Curl()->easyPerform(session->easy.get()) != CURLE_OK) {
        return false;  // the handle, and whatever connection it made, go with `session`
    }
    session->connected = true;
    // Stored only on success, so a failed Connect always leaves the client disconnected.
    session_ = std::move(session);
    return true;
}

bool SmtpClient::Connected() const {
    return session_ && session_->connected;
}

std::string SmtpClient::Send(std::string_view from, std::string_view to, std::string_view subject,
                             std::string_view body, bool* handedOver) {
    if (handedOver != nullptr) {
        *handedOver = false;
    }
    if (!Connected()) {
        return "not connected";
    }
    // Conversion comes before the address check, so the check sees the bytes that actually go out.
    const std::string fromUtf8 = text::LocalToUtf8(std::string(from));
    const std::string toUtf8 = text::LocalToUtf8(std::string(to));
    if (!IsPlainMailAddress(fromUtf8) || !IsPlainMailAddress(toUtf8)) {
        return "unusable sender or recipient address";
    }
    const std::string mail = ComposeMail(fromUtf8, toUtf8, text::LocalToUtf8(std::string(subject)),
                                         text::LocalToUtf8(std::string(body)));

    StringList recipients(net::Curl()->slistAppend(nullptr, toUtf8.c_str()));
    if (!recipients) {
        return "out of memory";
    }
    Upload upload{mail};
    CURL* easy = session_->easy.get();
    // Clears detail left by the NOOP or an earlier mail, so ErrorText reports only this transfer.
    session_->error[0] = '\0';
    Settings set(easy);
    // Drops the NOOP set by Connect, so this perform runs a mail transfer.
    set.Set(CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
    set.Set(CURLOPT_MAIL_FROM, fromUtf8.c_str());
    set.Set(CURLOPT_MAIL_RCPT, recipients.get());
    set.Set(CURLOPT_UPLOAD, 1L);
    set.Set(CURLOPT_READFUNCTION, &ReadUpload);
    set.Set(CURLOPT_READDATA, &upload);
    set.Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.size()));
    // When an option could not be set, nothing is performed and the failure reads as
    // CURLE_FAILED_INIT.
    const CURLcode result = set.Ok() ? net::Curl()->easyPerform(easy) : CURLE_FAILED_INIT;

    // The handle must not keep pointers into this call's locals.
    net::Curl()->easySetopt(easy, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
    net::Curl()->easySetopt(easy, CURLOPT_READDATA, static_cast<void*>(nullptr));
    net::Curl()->easySetopt(easy, CURLOPT_UPLOAD, 0L);
    // Stays false when nothing was performed, since then ReadUpload never consumed the mail.
    if (handedOver != nullptr) {
        *handedOver = upload.rest.empty();  // libcurl took every byte of the mail
    }
    return result == CURLE_OK ? std::string() : ErrorText(result, session_->error);
}

void SmtpClient::Disconnect() {
    session_.reset();  // curl_easy_cleanup says QUIT on the connection it still holds
}

}  // namespace korvane::platform
