/*
 * Sets up one libcurl easy handle's collection callbacks, time limits, certificate checks and
 * request verb, and judges how far the transfer got. The callbacks fill a shared Transfer. They
 * stop libcurl by returning 0 when the cap is passed, or once a final response's headers are
 * complete if endAfterHeaders is set. Received and OutcomeOf then read those flags alongside
 * libcurl's result code.
 */
#include "net/transfer.h"

#include <algorithm>
#include <chrono>

namespace korvane::net {

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Written as a subtraction because body never grows past maxBytes, so this cannot wrap, while
    // body.size() + n could.
    if (n > transfer.maxBytes - transfer.body.size()) {
        transfer.overCap = true;
        return 0;  // too large: libcurl ends the transfer with an error
    }
    transfer.body.insert(transfer.body.end(), data, data + n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    transfer.headerBytes += n;
    if (transfer.headerBytes > transfer.maxBytes) {
        transfer.overCap = true;
        return 0;
    }
    // Add returns true at the blank line ending a block; a 1xx block such as 100 Continue is
    // skipped because the final response is still to come. Returning 0 makes libcurl fail with
    // CURLE_WRITE_ERROR, which Received accepts through endedAfterHeaders.
    if (transfer.headers.Add({data, n}) && transfer.endAfterHeaders &&
        transfer.headers.Status() >= 200) {
        transfer.endedAfterHeaders = true;
        return 0;
    }
    return n;
}

// libcurl reads 0 in these options as no limit or its own default, so zero or negative values
// become 1; a connectTimeout of 0 gives a 1 ms limit.
long AtLeastOne(long long value) {
    return static_cast<long>(std::max<long long>(1, value));
}

}  // namespace

void SetCollection(Settings& set, Transfer& transfer) {
    set.Set(CURLOPT_WRITEFUNCTION, &OnBody);
    set.Set(CURLOPT_WRITEDATA, &transfer);
    set.Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set.Set(CURLOPT_HEADERDATA, &transfer);
}

void SetTimeLimits(Settings& set, const FetchOptions& options) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    set.Set(CURLOPT_CONNECTTIMEOUT_MS, AtLeastOne(options.connectTimeout.count()));
    // With a floor of one byte per second, the transfer is aborted once it averages less than that
    // for the whole stall period.
    set.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set.Set(CURLOPT_LOW_SPEED_TIME, AtLeastOne(options.stallTimeout.count()));
    set.Set(CURLOPT_TIMEOUT_MS,
            AtLeastOne(duration_cast<milliseconds>(options.totalTimeout).count()));
}

void SetTrust(Settings& set, const std::string& caBundle) {
    set.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    set.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.empty()) {
        set.Set(CURLOPT_CAINFO, caBundle.c_str());
        set.Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
}

void SetVerbAndBody(Settings& set, int verb, std::string_view payload, Transfer& transfer) {
    // Never a null body pointer: libcurl would read the body from stdin instead.
    static constexpr char kNoBody[] = "";
    const char* data = payload.empty() ? kNoBody : payload.data();
    const auto size = static_cast<curl_off_t>(payload.size());
    const auto cap = static_cast<curl_off_t>(transfer.maxBytes);
    switch (verb) {
        case kMethodPost:
            set.Set(CURLOPT_POST, 1L);
            // The size is given explicitly, so a body that holds zero bytes is sent in full
            // instead of being measured as a C string.
            set.Set(CURLOPT_POSTFIELDSIZE_LARGE, size);
            set.Set(CURLOPT_POSTFIELDS, data);
            // A response whose size exceeds the cap is refused with CURLE_FILESIZE_EXCEEDED, which
            // OutcomeOf still counts as a reply.
            set.Set(CURLOPT_MAXFILESIZE_LARGE, cap);
            break;
        case kMethodHead:
            if (payload.empty()) {
                set.Set(CURLOPT_NOBODY, 1L);
            } else {
                // libcurl's own HEAD sends no body: post the body under the verb HEAD.
                set.Set(CURLOPT_POST, 1L);
                set.Set(CURLOPT_POSTFIELDSIZE_LARGE, size);
                set.Set(CURLOPT_POSTFIELDS, data);
                set.Set(CURLOPT_CUSTOMREQUEST, "HEAD");
                transfer.endAfterHeaders = true;
            }
            break;
        default:
            set.Set(CURLOPT_HTTPGET, 1L);
            set.Set(CURLOPT_MAXFILESIZE_LARGE, cap);
            break;
    }
}

bool Received(CURLcode result, const Transfer& transfer) {
    // A write error counts as received only when OnHeader caused it on purpose; one caused by
    // passing the cap does not.
    return result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.endedAfterHeaders);
}

FetchOutcome OutcomeOf(CURL* easy, CURLcode result, const Transfer& transfer,
                       std::size_t payloadSize) {
    long requestBytes = 0;
    curl_off_t bodyBytes = 0;
    const bool known =
        Curl()->easyGetinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes) == CURLE_OK &&
        Curl()->easyGetinfo(easy, CURLINFO_SIZE_UPLOAD_T, &bodyBytes) == CURLE_OK;
    FetchOutcome outcome;
    // Example: a 10-byte body counts as sent once libcurl reports request bytes and at least 10
    // uploaded body bytes; if either query fails it stays false.
    outcome.requestSent =
        known && requestBytes > 0 && static_cast<std::size_t>(bodyBytes) >= payloadSize;
    outcome.replied =
        Received(result, transfer) || transfer.overCap || result == CURLE_FILESIZE_EXCEEDED;
    return outcome;
}

}  // namespace korvane::net
