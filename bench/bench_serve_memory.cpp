// The memory of `vltjc serve` as an office server uses it for weeks: the real
// program, a child process on a 200-job demo company, through rounds of 20
// people working at once on loopback. Each session opens the job list and
// pages it, a job's form and every tab of it, a budget line, a report printed
// into the previewer and paged there, and the definition lists; then again
// until the round's time is up, when every session closes its main menu.
// The server's resident memory (/proc/PID/status) is read every 100 ms.
//
// Reported for each round: the peak, the peak per session above the idle
// server before the first round (goal: under 25 MB), and the memory once no
// session is open (goal: within 100 MB of the idle server, and no creep from
// round to round); also the actions refused or failed (goal: none).
//
// VLT_BENCH_ROUND_SECONDS sets a round's length (60 unless told).
// VLT_BENCH_SERVE_UNDER names a program the server runs under, such as
// heaptrack, to profile the server as the rounds drive it; the figures are
// still the server's own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "serve_client/serve_client.h"
#include "support/serve_screens.h"

extern char** environ;

namespace {

using vltjc::bench::buttonUse;
using vltjc::bench::topTitle;
using vltjc::bench::topWindow;

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kJobs = 200;
constexpr int kSessions = 20;
constexpr int kRounds = 3;
constexpr double kGoalPerSessionMb = 25;
constexpr double kGoalIdleMb = 100;
// How long after the last session closed the server's memory counts as idle.
constexpr auto kSettle = 3s;

int roundSeconds() {
  const char* given = std::getenv("VLT_BENCH_ROUND_SECONDS");
  const int seconds = given ? std::atoi(given) : 60;
  return seconds > 0 ? seconds : 60;
}

// A line "Name:   1234 kB" of /proc/PID/status, in MB; -1 once the process is gone.
double statusMb(pid_t pid, const char* name) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(name)) return std::stod(line.substr(std::string_view(name).size())) / 1024;
  return -1;
}

// `vltjc serve` as a child process on `company`, any free port; the
// addresses it prints (each with the token of the next sign-in) are read as
// they come.
class ServerProcess {
 public:
  ServerProcess(const fs::path& company, const fs::path& log) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe for the server's output");
    std::vector<std::string> args;
    if (const char* under = std::getenv("VLT_BENCH_SERVE_UNDER"); under && *under) args.emplace_back(under);
    args.insert(args.end(), {VLTJC_PROGRAM, "serve", company.string(), "--port", "0"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(out[0]);
      throw std::runtime_error(fmt::format("{} could not be started", argv[0]));
    }
    output_ = ::fdopen(out[0], "r");
    reader_ = std::thread([this] { read(); });
  }
  ~ServerProcess() {
    // The server itself stops in order, under a wrapper too.
    ::kill(server_, SIGTERM);
    if (server_ != pid_) ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reader_.join();
    std::fclose(output_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The server's process: the child, or the wrapper's child that runs the program.
  pid_t pid() const { return server_; }
  unsigned short port() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, 60s, [&] { return port_ != 0 || ended_; }) || port_ == 0)
      throw std::runtime_error("the server printed no address");
    server_ = programProcess();
    return port_;
  }
  // A browser cookie for one browser: the token announced last, used once;
  // the next browser waits for the next token.
  std::string browserCookie() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, 30s, [&] { return (!token_.empty() && token_ != used_) || ended_; }) || ended_)
      throw std::runtime_error("the server announced no address for the next sign-in");
    used_ = token_;
    const auto answer = vltjc::serve::client::httpGet(port_, "/?token=" + used_);
    return answer.setCookie.substr(0, answer.setCookie.find(';'));
  }

 private:
  pid_t programProcess() const {
    const fs::path program = fs::canonical(VLTJC_PROGRAM);
    auto runsProgram = [&](const fs::path& process) {
      std::error_code error;
      return fs::read_symlink(process / "exe", error) == program;
    };
    if (runsProgram(fmt::format("/proc/{}", pid_))) return pid_;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
      std::ifstream stat(process.path() / "stat");
      std::string state;
      pid_t parent = 0;
      // The name may hold spaces; the fields after it do not.
      std::string line;
      if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
      std::istringstream rest(line.substr(line.rfind(')') + 2));
      rest >> state >> parent;
      if (parent == pid_ && runsProgram(process.path())) return std::stoi(process.path().filename().string());
    }
    throw std::runtime_error("no process runs the server's program");
  }

  void read() {
    static const std::regex address(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-fA-F]+))");
    char line[4096];
    while (std::fgets(line, sizeof line, output_)) {
      std::cmatch found;
      if (!std::regex_search(line, found, address)) continue;
      std::lock_guard lock(mutex_);
      port_ = static_cast<unsigned short>(std::stoi(found[1]));
      token_ = found[2];
      changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  pid_t pid_ = 0;
  pid_t server_ = 0;
  std::FILE* output_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned short port_ = 0;
  std::string token_, used_;
  bool ended_ = false;
};

std::vector<std::string> usesOf(const json& screen, const char* kind) {
  std::vector<std::string> uses;
  for (const json& c : topWindow(screen)["controls"])
    if (c["kind"] == kind) uses.push_back(c["use"]);
  return uses;
}
int rowOf(const json& screen, const std::string& list, const std::string& text) {
  std::size_t rows = 0;
  for (const json& c : topWindow(screen)["controls"]) {
    if (c["use"] != list) continue;
    rows = c["rows"].size();
    for (std::size_t i = 0; i < rows; ++i)
      if (c["rows"][i][0]["text"].get<std::string>().starts_with(text)) return static_cast<int>(i + 1);
  }
  throw std::runtime_error(fmt::format("\"{}\" lists no \"{}\" in its {} rows", topTitle(screen), text, rows));
}
json press(const std::string& use) { return {{"action", "press"}, {"control", use}}; }
json key(const std::string& name, const std::string& use) { return {{"action", "key"}, {"key", name}, {"control", use}}; }
json pick(const std::string& use, int row) { return {{"action", "pick"}, {"control", use}, {"row", row}}; }

// One person at a browser, signed in as ADM on the main menu. A refused
// action throws, as does a window that is not the one expected.
class Person {
 public:
  Person(ServerProcess& server, unsigned short port)
      : socket_(port, {{"Cookie", server.browserCookie()}, {"Origin", fmt::format("http://127.0.0.1:{}", port)}}) {
    if (!socket_.open()) throw std::runtime_error("the server refused the connection");
    screen_ = socket_.signIn({{"type", "signin"}, {"user", "ADM"}});
    expect("Job Cost");
  }

  // One pass over the windows a person works in; `turn` varies the job.
  void work(int turn) {
    act({press("?BrowseJCHeader")});
    expect("Job Setup");
    const std::string jobs = usesOf(screen_, "list").at(0);
    for (const char* page : {"PgDn", "PgDn", "PgUp"}) act({key(page, jobs)});
    act({pick(jobs, 1 + turn % 10), press(buttonUse(screen_, "Change"))});
    // Another person changes the job: said, and the person goes on.
    if (topTitle(screen_) == "Record Retrieval Error") {
      ++held_;
      closeTo("Job Setup", 1);
      closeTo("Job Cost", 1);
      return;
    }
    expect("Changing a Job");
    for (const std::string& tab : usesOf(screen_, "tab")) act({{{"action", "pickTab"}, {"control", tab}}});
    act({{{"action", "pickTab"}, {"control", "?Tab2"}}, pick("?BROWSE:2", 1), press("?CHANGE:3")});
    expect("Changing");
    closeTo("Job Setup", 2);
    closeTo("Job Cost", 1);

    act({press("?BrowseJCAnalysisLimits")});
    expect("Job Analysis Reports");
    act({pick("?Browse:1", rowOf(screen_, "?Browse:1", "Cost vs Budget - All Jobs")), press("?Print")});
    while (screen_.value("working", false)) screen_ = socket_.send({{"type", "screen"}, {"after", screen_["serial"]}});
    refused();
    expect("Print Preview");
    for (const char* page : {"PgDn", "PgDn", "End", "Home"}) act({{{"action", "key"}, {"key", page}}});
    closeTo("Job Analysis Reports", 1);
    closeTo("Job Cost", 1);

    for (const char* list : {"?BrowseJCSummaryLimits", "?BrowseJobListLimits", "?BrowseJCDetailLimits"}) {
      act({press(list)});
      act({key("PgDn", "?Browse:1")});
      closeTo("Job Cost", 1);
    }
  }
  // Closes the main menu: the session ends.
  void leave() {
    act({{{"action", "close"}}});
    if (!screen_.value("finished", false)) throw std::runtime_error("the session did not end with its main menu");
  }
  int actions() const { return actions_; }
  int held() const { return held_; }

 private:
  void act(std::vector<json> actions) {
    screen_ = socket_.send({{"type", "act"}, {"actions", std::move(actions)}});
    ++actions_;
    refused();
  }
  void refused() const {
    if (screen_.contains("refused")) throw std::runtime_error("refused: " + screen_["refused"].get<std::string>());
    if (screen_.contains("failure")) throw std::runtime_error("failed: " + screen_["failure"].get<std::string>());
  }
  void expect(const std::string& title) const {
    if (!topTitle(screen_).starts_with(title))
      throw std::runtime_error(fmt::format("\"{}\" is in front, not \"{}\"", topTitle(screen_), title));
  }
  // Closes `count` windows; `title` must then be in front.
  void closeTo(const std::string& title, int count) {
    for (int i = 0; i < count; ++i) act({{{"action", "close"}}});
    expect(title);
  }

  vltjc::serve::client::Socket socket_;
  json screen_;
  int actions_ = 0;
  int held_ = 0;
};

struct Round {
  double peakMb = 0;
  double idleMb = 0;
  int actions = 0;
  int held = 0;  // jobs found in another person's hands
  int failed = 0;
  std::string firstFault;
};

// Reads the server's resident memory every 100 ms while it runs, keeping the peak.
class Watch {
 public:
  explicit Watch(pid_t pid) : pid_(pid), thread_([this] { run(); }) {}
  ~Watch() {
    stop_ = true;
    thread_.join();
  }
  double peakMb() const { return peak_; }

 private:
  void run() {
    while (!stop_) {
      peak_ = std::max(peak_.load(), statusMb(pid_, "VmRSS:"));
      std::this_thread::sleep_for(100ms);
    }
  }
  pid_t pid_;
  std::atomic<bool> stop_{false};
  std::atomic<double> peak_{0};
  std::thread thread_;
};

Round runRound(ServerProcess& server, unsigned short port) {
  Round round;
  std::mutex mutex;
  const auto until = Clock::now() + std::chrono::seconds(roundSeconds());
  {
    const Watch watch(server.pid());
    std::vector<std::thread> people;
    for (int s = 0; s < kSessions; ++s)
      people.emplace_back([&, s] {
        int actions = 0, held = 0;
        try {
          Person person(server, port);
          for (int turn = s; Clock::now() < until; ++turn) person.work(turn);
          person.leave();
          actions = person.actions();
          held = person.held();
        } catch (const std::exception& fault) {
          std::lock_guard lock(mutex);
          ++round.failed;
          if (round.firstFault.empty()) round.firstFault = fault.what();
        }
        std::lock_guard lock(mutex);
        round.actions += actions;
        round.held += held;
      });
    for (std::thread& person : people) person.join();
    std::this_thread::sleep_for(kSettle);
    round.peakMb = watch.peakMb();
  }
  round.idleMb = statusMb(server.pid(), "VmRSS:");
  return round;
}

void ServerMemoryOverRounds(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  if (!folder) throw std::runtime_error(folder.error().message);
  const auto made = vltjc::demo::createDemoCompany(folder->path() / "demo", {kJobs, 1});
  if (!made) throw std::runtime_error(made.error().message);

  for (auto _ : state) {
    ServerProcess server(made.value().folder, folder->path() / "server.log");
    const unsigned short port = server.port();
    std::this_thread::sleep_for(1s);
    const double idleMb = statusMb(server.pid(), "VmRSS:");
    fmt::print("The idle server: {:.0f} MB resident; {} rounds of {} sessions for {} s each\n", idleMb, kRounds,
               kSessions, roundSeconds());
    double lastIdle = idleMb;
    for (int r = 1; r <= kRounds; ++r) {
      const Round round = runRound(server, port);
      const double perSession = (round.peakMb - idleMb) / kSessions;
      fmt::print("Round {}: peak {:.0f} MB, {:.1f} MB a session above the idle server (goal: under {:.0f}); no session "
                 "open: {:.0f} MB, {:+.0f} MB on the idle server (goal: within {:.0f}), {:+.1f} MB on the round "
                 "before; {} actions ({} jobs found in another's hands), {} sessions failed (goal: none){}\n",
                 r, round.peakMb, perSession, kGoalPerSessionMb, round.idleMb, round.idleMb - idleMb, kGoalIdleMb,
                 round.idleMb - lastIdle, round.actions, round.held, round.failed,
                 round.firstFault.empty() ? "" : " - first: " + round.firstFault);
      std::fflush(stdout);
      state.counters[fmt::format("round{}_peak_mb", r)] = round.peakMb;
      state.counters[fmt::format("round{}_mb_per_session", r)] = perSession;
      state.counters[fmt::format("round{}_idle_mb", r)] = round.idleMb;
      state.counters[fmt::format("round{}_failed", r)] = round.failed;
      lastIdle = round.idleMb;
    }
    fmt::print("The server's high-water mark (VmHWM): {:.0f} MB\n", statusMb(server.pid(), "VmHWM:"));
  }
}
BENCHMARK(ServerMemoryOverRounds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
