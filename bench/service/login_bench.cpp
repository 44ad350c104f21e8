// The client-side cost of one Login against devservice on loopback, next to the same POST
// made with plain libcurl, and the parts of a Login on their own.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/web_fetch.h"
#include "service/authcode.h"
#include "service/request.h"
#include "service/service_client.h"
#include "support/dev_service.h"
#include "text/code_page.h"

namespace {

using namespace korvane;

constexpr std::string_view kKey = "Tq3Hc8WmZr5Bx1NvKe7Lp2YdFs9Gu4JoAi6RwEb0";
constexpr std::string_view kUser = "bench";
constexpr std::string_view kPassword = "bench-password";
const std::string kPayload = R"({"username":"bench","password":"bench-password"})";

std::string LoginUrl(const test_support::DevService& devService) {
    return devService.BaseUrl() + "index.php/api/User/login";
}

std::string LoginBody() {
    return "id=1&data=" + service::EscapeFormValue(service::AuthcodeEncode(kPayload, kKey));
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// One POST on a fresh easy handle, as a plain libcurl program makes it.
std::string CurlPost(const std::string& url, const std::string& body) {
    std::string reply;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    return curl_easy_perform(curl.get()) == CURLE_OK ? reply : std::string();
}

void Login(benchmark::State& state, const test_support::DevService& devService) {
    service::ServiceClient client;
    client.Init("1", devService.BaseUrl(), kKey);
    if (client.Login(kUser, kPassword).text.find("\"code\":608") == std::string::npos) {
        state.SkipWithError("login refused");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.Login(kUser, kPassword).text);
    }
}

void PlainCurlPost(benchmark::State& state, const test_support::DevService& devService) {
    const std::string url = LoginUrl(devService);
    const std::string body = LoginBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CurlPost(url, body));
    }
}

void WebFetchPost(benchmark::State& state, const test_support::DevService& devService) {
    const std::string url = LoginUrl(devService);
    const std::string body = LoginBody();
    for (auto _ : state) {
        benchmark::DoNotOptimize(net::WebFetch(url, net::kMethodPost, body));
    }
}

// The cipher alone, on the UTF-8 payload that Request hands it.
void AuthcodeEncodeLogin(benchmark::State& state) {
    state.counters["bytes"] = static_cast<double>(kPayload.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(service::AuthcodeEncode(kPayload, kKey));
    }
}

void EncodeLoginPayload(benchmark::State& state) {
    const std::string payload = text::Utf8ToLocal(kPayload);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            service::EscapeFormValue(service::AuthcodeEncode(text::LocalToUtf8(payload), kKey)));
    }
}

void DecodeLoginReply(benchmark::State& state, const test_support::DevService& devService) {
    const std::string reply = CurlPost(LoginUrl(devService), LoginBody());
    if (service::AuthcodeDecode(reply, kKey).empty()) {
        state.SkipWithError("reply does not decode");
        return;
    }
    state.counters["bytes"] = static_cast<double>(reply.size());
    // As the service client decodes: with the key's digests made once.
    const service::AuthcodeKey key = service::PrepareAuthcodeKey(kKey);
    for (auto _ : state) {
        benchmark::DoNotOptimize(service::AuthcodeDecode(reply, key));
    }
}

BENCHMARK(AuthcodeEncodeLogin)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeLoginPayload)->Unit(benchmark::kMicrosecond);

struct Times {
    double realUs = 0;
    double cpuUs = 0;
};

// Keeps the times of every benchmark for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool repeated = run.repetitions > 1;
            const bool kept =
                repeated ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                         : run.run_type == Run::RT_Iteration;
            if (!run.error_occurred && kept) {
                const std::string name = run.benchmark_name();
                times[name.substr(0, name.find('/'))] = {run.GetAdjustedRealTime(),
                                                         run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Times> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved unless the command line says otherwise: a later flag wins.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    curl_global_init(CURL_GLOBAL_DEFAULT);
    test_support::DevService devService;
    if (!devService.Ok()) {
        std::fprintf(stderr, "devservice did not start\n");
        return 1;
    }
    devService.CreateAccount(kUser, kPassword);
    // These need the service. The round trips are compared with each other, so they run as
    // repetitions interleaved at random and the medians are compared: a busy moment of a
    // shared machine then falls on all of them alike. CPU time is the whole process's (libcurl
    // may resolve on a thread of its own), which is the client side alone: the service is
    // another process.
    for (const auto& [name, run] : {std::pair{"Login", &Login},
                                    {"PlainCurlPost", &PlainCurlPost},
                                    {"WebFetchPost", &WebFetchPost}}) {
        benchmark::RegisterBenchmark(name, run, std::cref(devService))
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true)
            ->MeasureProcessCPUTime();
    }
    benchmark::RegisterBenchmark("DecodeLoginReply", &DecodeLoginReply, std::cref(devService))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0)
        ->MeasureProcessCPUTime();

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Wall time includes the service's own work (password hashing), the same for both; the
    // process's CPU time is the client side alone.
    const auto& t = reporter.times;
    if (t.count("Login") && t.count("PlainCurlPost")) {
        const Times login = t.at("Login");
        const Times curl = t.at("PlainCurlPost");
        std::printf("Login vs plain libcurl POST, wall: %.0f us / %.0f us = %.2f\n", login.realUs,
                    curl.realUs, login.realUs / curl.realUs);
        std::printf("Login vs plain libcurl POST, client CPU: %.0f us / %.0f us = %.2f\n",
                    login.cpuUs, curl.cpuUs, login.cpuUs / curl.cpuUs);
    }
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
