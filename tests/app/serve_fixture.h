// The fixture of the tests that work `vltjc serve` over its own HTTP and
// WebSocket messages, as a browser (or a hostile page) would: a server on a
// demo company made once for the suite, signed-in sockets, and readers of
// the screens it sends.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/demo/demo_company.h"
#include "app/serve/server.h"
#include "frame/frame.h"
#include "platform/runtime/text.h"
#include "serve_client/serve_client.h"

namespace serve_test {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using vltjc::serve::Server;
using vltjc::serve::ServerOptions;
using vltjc::serve::client::Headers;
using vltjc::serve::client::httpGet;
using vltjc::serve::client::Socket;

// The browser cookie the token address hands out.
inline std::string browserCookie(const Server& server) {
  const auto answer = httpGet(server.port(), "/?token=" + server.token());
  const std::size_t start = answer.setCookie.find('=') + 1;
  return answer.setCookie.substr(start, answer.setCookie.find(';') - start);
}

inline json act(std::vector<json> actions) { return {{"type", "act"}, {"actions", std::move(actions)}}; }
inline json press(const std::string& use) { return {{"action", "press"}, {"control", use}}; }

inline const json& topWindow(const json& screen) { return screen["windows"][screen["active"].get<int>()]; }
inline std::string topTitle(const json& screen) {
  return screen["active"].get<int>() < 0 ? std::string() : topWindow(screen)["title"].get<std::string>();
}
// The use of the top window's first control that fits.
inline std::string useOf(const json& screen, const std::function<bool(const json&)>& fits) {
  for (const json& control : topWindow(screen)["controls"])
    if (fits(control)) return control["use"];
  return {};
}
inline std::string buttonUse(const json& screen, const std::string& caption) {
  return useOf(screen, [&](const json& c) {
    std::string text = c["text"];
    std::erase(text, '&');
    return c["kind"] == "button" && text == caption;
  });
}

// Follows a session that works (a report's run) screen by screen until it
// waits for the person again.
inline json settledScreen(Socket& socket, json screen) {
  for (int i = 0; i < 3000 && screen.value("working", false) && !screen.value("finished", false); ++i)
    screen = socket.send({{"type", "screen"}, {"after", screen["serial"]}});
  return screen;
}

class ServeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vlt-serve-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    folder_ = new fs::path(pattern);
    library_ = new vltjc::LoadedLibrary(vltjc::LibraryOptions{{}, *folder_, {}});
    const auto made = vltjc::demo::createDemoCompany(*folder_ / "company", {6, 1});
    if (!made) throw std::runtime_error(made.error().message);
  }
  static void TearDownTestSuite() {
    delete library_;
    std::error_code ignored;
    fs::remove_all(*folder_, ignored);
    delete folder_;
  }

  void startServer(ServerOptions options = {}) {
    if (options.company.empty()) options.company = *folder_ / "company";
    options.port = 0;
    if (options.grace == ServerOptions{}.grace) options.grace = 300ms;
    options.log = [this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    };
    options.announce = [this](const std::string& url) {
      std::lock_guard lock(logMutex_);
      announced_.push_back(url);
    };
    auto opened = Server::open(std::move(options));
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    server_ = std::move(opened).value();
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }
  std::string log() {
    std::lock_guard lock(logMutex_);
    std::string all;
    for (const std::string& line : log_) all += line + "\n";
    return all;
  }
  std::size_t logLines() {
    std::lock_guard lock(logMutex_);
    return log_.size();
  }
  Headers browser() { return {{"Origin", fmt::format("http://127.0.0.1:{}", server_->port())}, {"Cookie", "vltjc_browser=" + browserCookie(*server_)}}; }
  std::unique_ptr<Socket> signedIn(const std::string& user, Headers headers = {}) {
    if (headers.empty()) headers = browser();
    auto socket = std::make_unique<Socket>(server_->port(), headers);
    EXPECT_TRUE(socket->open());
    const json screen = socket->signIn({{"type", "signin"}, {"user", user}});
    EXPECT_EQ(topTitle(screen), "Job Cost") << screen.dump();
    return socket;
  }
  // Opens the job list and highlights its first job.
  static json openJobs(Socket& socket) {
    json screen = socket.send({{"type", "screen"}});
    screen = socket.send(act({press("?BrowseJCHeader")}));
    EXPECT_EQ(topTitle(screen), "Job Setup");
    return screen;
  }
  bool waitForParked(std::size_t count) {
    for (int i = 0; i < 200 && server_->waitingForBrowser() != count; ++i) std::this_thread::sleep_for(20ms);
    return server_->waitingForBrowser() == count;
  }
  bool waitForLog(const std::string& line) {
    for (int i = 0; i < 200 && log().find(line) == std::string::npos; ++i) std::this_thread::sleep_for(20ms);
    return log().find(line) != std::string::npos;
  }

  static fs::path* folder_;
  static vltjc::LoadedLibrary* library_;
  std::unique_ptr<Server> server_;
  std::thread thread_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::vector<std::string> announced_;  // addresses for the next sign-in
};
inline fs::path* ServeTest::folder_ = nullptr;
inline vltjc::LoadedLibrary* ServeTest::library_ = nullptr;

// A plain TCP connection to the server, that sends only what it is told.
class RawConnection {
 public:
  explicit RawConnection(unsigned short port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::system_error(errno, std::generic_category(), "connect");
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void send(const std::string& text) { ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size())); }
  // Whether the server closed the connection within `limit`; what it sent
  // before is kept in received().
  bool closedWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return true;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
  }
  const std::string& received() const { return received_; }

 private:
  int fd_;
  std::string received_;
};

// The text a control of the top window shows.
inline std::string controlText(const json& screen, const std::string& use) {
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == use) return c.value("text", "");
  return {};
}

// The first row of the top window's list whose cell in `column` (the first
// unless told) is `text` (1-based), 0 when none.
inline int rowOf(const json& screen, const std::string& list, const std::string& text, std::size_t column = 0) {
  for (const json& c : topWindow(screen)["controls"]) {
    if (c["use"] != list) continue;
    for (std::size_t i = 0; i < c["rows"].size(); ++i)
      if (vlt::clip(c["rows"][i][column]["text"].get<std::string>()) == text) return static_cast<int>(i + 1);
  }
  return 0;
}

// A member of a control of the top window, by its use; empty when none.
inline std::string memberOf(const json& screen, const std::string& use, const char* member) {
  if (screen["active"].get<int>() < 0) return {};
  for (const json& c : topWindow(screen)["controls"])
    if (c["use"] == use) return c[member];
  return {};
}
inline std::string textOf(const json& screen, const std::string& use) { return memberOf(screen, use, "text"); }
inline std::string valueOf(const json& screen, const std::string& use) { return memberOf(screen, use, "value"); }

// The files of a folder, by name.
inline std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

inline json pickRow(const std::string& list, int row) { return {{"action", "pick"}, {"control", list}, {"row", row}}; }

}  // namespace serve_test
