/*
 * Builds a plain-text MIME message from UTF-8 texts. ComposeMail writes the headers in a fixed
 * order, each ended by CR LF, then an empty line and the body. The subject goes through
 * EncodedWords and the Message-ID domain is taken from the sender. The body first gets CR LF line
 * breaks and is then base64-encoded in lines of 76 characters. From and To are copied in
 * unchecked; Send passes only addresses that IsPlainMailAddress accepted.
 */
#include "platform/mime_mail.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/base64.h"

namespace korvane::platform {

namespace {

// Encoded words may be 75 characters long; 45 bytes make 60 base64 characters plus the frame.
constexpr std::size_t kEncodedWordBytes = 45;
// Base64 body lines: 76 characters, 57 bytes each.
constexpr std::size_t kBodyLineBytes = 57;

// RFC 2047 "B" words, each ending on a whole UTF-8 character, folded onto lines of their own.
std::string EncodedWords(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        std::size_t n = std::min(kEncodedWordBytes, utf8.size());
        // Steps the cut back while the byte after it is a UTF-8 continuation byte (10xxxxxx), so
        // no character is split across two words; n stays at least 1, so every round consumes
        // input.
        while (n < utf8.size() && n > 1 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) {
            --n;
        }
        // Each word after the first starts a folded line, CR LF and a space, which readers join
        // back into one header.
        if (!out.empty()) {
            out += "\r\n ";
        }
        out += "=?UTF-8?B?" + Base64Encode(utf8.substr(0, n)) + "?=";
        utf8.remove_prefix(n);
    }
    return out;
}

// Text with every line break (CR LF, a lone CR or a lone LF) written CR LF, as MIME text wants.
std::string CanonicalLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR directly followed by LF is one break, so the LF is skipped and "\r\n" stays two
            // bytes instead of becoming four.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Base64Lines(std::string_view bytes) {
    std::string out;
    // Each 57-byte slice encodes to exactly 76 characters; only the last may be shorter and
    // padded, and an empty body gives no lines at all.
    for (std::size_t at = 0; at < bytes.size(); at += kBodyLineBytes) {
        out += Base64Encode(bytes.substr(at, kBodyLineBytes));
        out += "\r\n";
    }
    return out;
}

// RFC 5322 date in UTC, with English names whatever the locale.
std::string MailDate() {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  kDays[utc.tm_wday % 7], utc.tm_mday, kMonths[utc.tm_mon % 12], utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string MessageId(std::string_view from) {
    // Takes what follows the last "@"; with no "@" the text is empty, and the fallback domain is
    // used.
    std::string domain(
        from.substr(from.rfind('@') == std::string_view::npos ? from.size() : from.rfind('@') + 1));
    domain.erase(std::remove(domain.begin(), domain.end(), '>'), domain.end());
    const bool plainDomain =
        !domain.empty() && std::all_of(domain.begin(), domain.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '.' || c == '-';
        });
    // Any character besides letters, digits, dots and hyphens could break the id's angle-bracket
    // form, so such a domain is replaced.
    if (!plainDomain) {
        domain = "korvane.invalid";
    }
    std::random_device random;
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    char id[96];
    std::snprintf(id, sizeof id, "<%llx.%08x%08x@", static_cast<unsigned long long>(ticks),
                  random(), random());
    return id + domain + ">";
}

}  // namespace

std::string ComposeMail(std::string_view from, std::string_view to, std::string_view subject,
                        std::string_view body) {
    std::string mail;
    mail += "Date: " + MailDate() + "\r\n";
    mail += "From: " + std::string(from) + "\r\n";
    mail += "To: " + std::string(to) + "\r\n";
    mail += "Subject: " + EncodedWords(subject) + "\r\n";
    mail += "Message-ID: " + MessageId(from) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "\r\n";
    mail += Base64Lines(CanonicalLineBreaks(body));
    return mail;
}

}  // namespace korvane::platform
