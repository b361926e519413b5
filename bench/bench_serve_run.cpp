// A long run watched and cancelled in the browser: the detail listing of
// every job of the 1,000-job demo company printed from its definition list
// through `vltjc serve` on loopback, followed screen by screen as the page
// follows it, and cancelled part-way as a person would (Cancel, "Yes", "No").
// The run is cancelled twice, once in each stage (the "Sorting Records"
// gathering, then the report's own progress window), each after 3 seconds.
// It reports for each stage how many screens a second arrive and the longest
// wait between two (goal: 4 a second or more), how long Cancel takes to reach
// the run (its question shows), and how long the run takes to end after the
// last answer (goal: both within a second).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/serve/server.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "serve_client/serve_client.h"
#include "support/serve_screens.h"
#include "support/saved_report_bench.h"

namespace {

using vltjc::bench::buttonUse;
using vltjc::bench::topTitle;
using vltjc::bench::topWindow;

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kJobs = 1000;
constexpr const char* kTitle = "Detail Listing - Every Job";
// How long the report's own progress window is watched before Cancel.
constexpr std::chrono::milliseconds kWatched{3000};

// The demo's detail listing widened to every job, under a title of its own.
const vltjc::bench::DemoCompany& everyJobCompany() {
  static const vltjc::bench::DemoCompany company = [] {
    using namespace vlt::tables;
    vltjc::bench::DemoCompany made(kJobs);
    const vlt::data::ThreadCompany binding{vlt::data::Company(made.folder())};
    if (JCLimits.open() != 0) throw std::runtime_error("the demo's definitions could not be opened");
    JCLimits.clear();
    if (JCLimits.set(JCLimits.KEYLIMITID) != 0) throw std::runtime_error("the demo's definitions could not be read");
    while (JCLimits.next() == 0) {
      if (JCL.ReportTitle.str() != "Detail Listing - First Three Jobs") continue;
      JCL.SELECTEDJOBS = vltjc::kSelectAll;
      JCL.ReportTitle = kTitle;
      if (JCLimits.update() != 0) throw std::runtime_error("the demo's detail listing could not be widened");
    }
    if (JCLimits.close() != 0) throw std::runtime_error("the demo's definitions could not be closed");
    return made;
  }();
  return company;
}


struct Stage {
  int screens = 0;
  Clock::time_point first, last;
  double longestGapMs = 0;
  void seen(Clock::time_point at) {
    if (screens++ == 0) first = at;
    else longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(at - last).count());
    last = at;
  }
  double perSecond() const {
    const double seconds = std::chrono::duration<double>(last - first).count();
    return seconds > 0 ? (screens - 1) / seconds : 0;
  }
};

struct Cancelled {
  double toQuestionMs = 0;  // from Cancel to its question
  double toEndMs = 0;       // from the last answer to the run's end
};

// One browser, signed in as ADM, with the detail listings' definition list open.
class Browser {
 public:
  explicit Browser(vltjc::serve::Server& server)
      : socket_(server.port(), {{"Cookie", cookieFor(server)}, {"Origin", fmt::format("http://127.0.0.1:{}", server.port())}}) {
    socket_.signIn({{"type", "signin"}, {"user", "ADM"}});
    list_ = act({{{"action", "press"}, {"control", "?BrowseJCDetailLimits"}}});
  }

  // Prints the definition and follows the run screen by screen until `stage`
  // has been shown for `watched`; then Cancel, and the questions answered.
  Cancelled runAndCancel(const std::string& stage, std::chrono::milliseconds watched,
                         const std::vector<std::string>& answers, std::map<std::string, Stage>& stages) {
    int row = 0;
    for (const json& c : topWindow(list_)["controls"])
      for (std::size_t i = 0; c["use"] == "?Browse:1" && i < c["rows"].size(); ++i)
        if (c["rows"][i][0]["text"] == kTitle) row = static_cast<int>(i + 1);
    if (row == 0) throw std::runtime_error("the definition list shows no " + std::string(kTitle));
    json screen = act({{{"action", "pick"}, {"control", "?Browse:1"}, {"row", row}}, {{"action", "press"}, {"control", "?Print"}}});
    Clock::time_point reached{};
    while (screen["working"].get<bool>()) {
      const Clock::time_point now = Clock::now();
      const std::string title = topTitle(screen);
      if (!title.empty()) stages[title].seen(now);
      if (title == stage && reached == Clock::time_point{}) reached = now;
      if (reached != Clock::time_point{} && now - reached >= watched) break;
      screen = next(screen);
    }
    if (!screen["working"].get<bool>()) throw std::runtime_error("the run ended before it was cancelled");
    Cancelled out;
    auto started = Clock::now();
    screen = act({{{"action", "press"}, {"control", buttonUse(screen, "Cancel")}}});
    out.toQuestionMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    for (const std::string& answer : answers) {
      started = Clock::now();
      screen = act({{{"action", "answer"}, {"text", answer}}});
    }
    while (screen["working"].get<bool>()) screen = next(screen);
    out.toEndMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (topTitle(screen) != "Job Cost Detail Listing")
      throw std::runtime_error("the run ended on \"" + topTitle(screen) + "\", not on its definition list");
    list_ = screen;
    return out;
  }

 private:
  static std::string cookieFor(vltjc::serve::Server& server) {
    const auto answer = vltjc::serve::client::httpGet(server.port(), "/?token=" + server.token());
    return answer.setCookie.substr(0, answer.setCookie.find(';'));
  }
  json act(json actions) { return socket_.send({{"type", "act"}, {"actions", std::move(actions)}}); }
  json next(const json& screen) { return socket_.send({{"type", "screen"}, {"after", screen["serial"]}}); }

  vltjc::serve::client::Socket socket_;
  json list_;
};

void DetailListingOfEveryJobWatchedAndCancelled(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::serve::ServerOptions options;
  options.company = everyJobCompany().folder();
  options.port = 0;
  options.log = [](std::string_view) {};
  auto opened = vltjc::serve::Server::open(options);
  if (!opened) throw std::runtime_error(opened.error().message);
  std::unique_ptr<vltjc::serve::Server> server = std::move(opened).value();
  std::thread serving([&] { server->run(); });

  std::map<std::string, Stage> stages;
  Cancelled gathering, reporting;
  for (auto _ : state) {
    try {
      Browser browser(*server);
      gathering = browser.runAndCancel("Sorting Records", kWatched, {"Yes", "No"}, stages);
      reporting = browser.runAndCancel("Generating Report", kWatched, {"Yes", "No"}, stages);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
  server->stop();
  serving.join();

  for (const auto& [title, stage] : stages) {
    const double seconds = std::chrono::duration<double>(stage.last - stage.first).count();
    fmt::print("\"{}\": {} screens in {:.2f} s, {:.1f} a second, longest wait {:.0f} ms (goal: 4 a second or more)\n",
               title, stage.screens, seconds, stage.perSecond(), stage.longestGapMs);
  }
  for (const auto& [stage, cancelled] : {std::pair{"Sorting Records", gathering}, std::pair{"Generating Report", reporting}})
    fmt::print("Cancelled in \"{}\": Cancel to its question {:.0f} ms, the last answer to the run's end {:.0f} ms (goal: "
               "within a second)\n",
               stage, cancelled.toQuestionMs, cancelled.toEndMs);
  state.counters["report_screens_per_s"] = stages["Generating Report"].perSecond();
  state.counters["cancel_to_question_ms"] = reporting.toQuestionMs;
  state.counters["answer_to_end_ms"] = reporting.toEndMs;
}
BENCHMARK(DetailListingOfEveryJobWatchedAndCancelled)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
