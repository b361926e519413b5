// `vltjc serve` on loopback, as browsers use it, on a 200-job demo company:
//   - a key press (Down on the job list) to the window's new screen, 200
//     times: the median and the 95th percentile (goal: median under 30 ms),
//     and the size of the screen message (the whole window stack);
//   - 20 sessions at once, each paging the job list down and back up:
//     every request must be answered without a refusal (goal: none fails).
// The times run from the key leaving the client to the whole screen
// arriving; the page's drawing of it is not included.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/demo_company.h"
#include "app/serve/server.h"
#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "serve_client/serve_client.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kJobs = 200;
constexpr int kPresses = 200;
constexpr double kGoalMs = 30;
constexpr int kSessions = 20;
constexpr int kPages = 6;

// A demo company and a server on it, running for the benchmark's life, with
// the library loaded around it: sessions live on between benchmarks.
class Served {
 public:
  Served() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    vltjc::serve::ServerOptions options;
    options.company = made.value().folder;
    options.port = 0;
    options.log = [](std::string_view) {};
    auto opened = vltjc::serve::Server::open(options);
    if (!opened) throw std::runtime_error(opened.error().message);
    server_ = std::move(opened).value();
    thread_ = std::thread([this] { server_->run(); });
  }
  ~Served() {
    server_->stop();
    thread_.join();
  }
  vltjc::serve::Server& server() { return *server_; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }
  vltjc::LoadedLibrary library_;
  vlt::report::RunFolder root_;
  std::unique_ptr<vltjc::serve::Server> server_;
  std::thread thread_;
};

std::string cookieFor(vltjc::serve::Server& server) {
  const auto answer = vltjc::serve::client::httpGet(server.port(), "/?token=" + server.token());
  return answer.setCookie.substr(0, answer.setCookie.find(';'));
}

// One browser: signed in as ADM, its job list open.
class Browser {
 public:
  explicit Browser(vltjc::serve::Server& server)
      : socket_(server.port(), {{"Cookie", cookieFor(server)},
                                {"Origin", fmt::format("http://127.0.0.1:{}", server.port())}}) {
    if (!socket_.open()) throw std::runtime_error("the server refused the connection");
    socket_.signIn({{"type", "signin"}, {"user", "ADM"}});
    const json list = act({{{"action", "press"}, {"control", "?Jobs"}}});
    if (list.contains("refused")) throw std::runtime_error(list["refused"].get<std::string>());
  }
  json act(json actions) { return socket_.send({{"type", "act"}, {"actions", std::move(actions)}}); }
  json key(const char* name) { return act({{{"action", "key"}, {"key", name}, {"control", "?List"}}}); }
  std::size_t lastSize() const { return socket_.lastSize(); }

 private:
  vltjc::serve::client::Socket socket_;
};

Served& served() {
  static Served instance;
  return instance;
}

void KeyPressToScreen(benchmark::State& state) {
  Browser browser(served().server());
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kPresses; ++i) {
      const auto started = Clock::now();
      const json screen = browser.key(i % 20 < 10 ? "Down" : "Up");
      const std::chrono::duration<double, std::milli> took = Clock::now() - started;
      if (screen.contains("refused")) {
        state.SkipWithError("a key press was refused");
        return;
      }
      ms.push_back(took.count());
    }
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p95 = ms[ms.size() * 95 / 100];
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["screen_bytes"] = static_cast<double>(browser.lastSize());
  fmt::print("Key press to screen on loopback, {} presses: median {:.2f} ms, 95th percentile {:.2f} ms (goal: median "
             "under {:.0f} ms); each screen is the whole window stack, {} bytes\n",
             kPresses, median, p95, kGoalMs, browser.lastSize());
}
BENCHMARK(KeyPressToScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void SessionsPagingAtOnce(benchmark::State& state) {
  std::atomic<int> failed{0};
  std::atomic<int> requests{0};
  double seconds = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    std::vector<std::thread> browsers;
    for (int s = 0; s < kSessions; ++s)
      browsers.emplace_back([&] {
        try {
          Browser browser(served().server());
          ++requests;
          for (int page = 0; page < 2 * kPages; ++page) {
            const json screen = browser.key(page < kPages ? "PgDn" : "PgUp");
            ++requests;
            if (screen.contains("refused") || screen["active"].get<int>() < 0) ++failed;
          }
        } catch (const std::exception&) {
          ++failed;
        }
      });
    for (std::thread& browser : browsers) browser.join();
    const std::chrono::duration<double> took = Clock::now() - started;
    seconds = took.count();
  }
  state.counters["failed"] = failed.load();
  state.counters["requests"] = requests.load();
  fmt::print("{} sessions at once paging the job list ({} pages down and back): {} requests in {:.2f} s, {} failed "
             "(goal: none)\n",
             kSessions, kPages, requests.load(), seconds, failed.load());
}
BENCHMARK(SessionsPagingAtOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
