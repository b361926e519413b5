// `vltjc serve` at its cap of connections: a process that keeps idle
// connections open (no token, no cookie, no request) cannot lock browsers
// out, while the cap still holds.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "serve_fixture.h"

namespace serve_test {
namespace {

using ::testing::HasSubstr;

int connectTo(unsigned short port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    throw std::system_error(error, std::generic_category(), "connect");
  }
  return fd;
}

// A plain connection that sends what it is told and keeps what it is sent.
class Peer {
 public:
  explicit Peer(unsigned short port) : fd_(connectTo(port)) {}
  ~Peer() { ::close(fd_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void send(const std::string& text) {
    ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  }
  // Reads until `text` has come (true) or the server closed the connection
  // or `limit` passed (false).
  bool receives(const std::string& text, std::chrono::milliseconds limit) {
    return readUntil([&] { return received_.find(text) != std::string::npos; }, limit);
  }
  // Whether the server closed the connection within `limit`.
  bool closedWithin(std::chrono::milliseconds limit) { return readUntil([] { return false; }, limit) && closed_; }
  const std::string& received() const { return received_; }
  void forget() { received_.clear(); }

 private:
  template <class Done>
  bool readUntil(Done done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (closed_ || std::chrono::steady_clock::now() >= until) return closed_;
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) closed_ = true;
      else received_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  int fd_;
  std::string received_;
  bool closed_ = false;
};

// A local process that keeps `count` idle connections open to the server,
// opening another as soon as the server closes one, until it is stopped
// (or, at the latest, after `limit`). It notes the most connections the
// server served meanwhile.
class IdleFlood {
 public:
  IdleFlood(const Server& server, std::size_t count, std::chrono::seconds limit)
      : thread_([this, &server, count, limit] { run(server, count, limit); }) {}
  ~IdleFlood() { stop(); }
  IdleFlood(const IdleFlood&) = delete;
  IdleFlood& operator=(const IdleFlood&) = delete;

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::size_t reopened() const { return reopened_; }
  std::size_t mostServed() const { return mostServed_; }
  const std::string& failure() const { return failure_; }

 private:
  void run(const Server& server, std::size_t count, std::chrono::seconds limit) {
    std::vector<pollfd> open;
    try {
      for (std::size_t i = 0; i < count; ++i) open.push_back({connectTo(server.port()), POLLIN, 0});
      const auto until = std::chrono::steady_clock::now() + limit;
      while (!stop_ && std::chrono::steady_clock::now() < until) {
        mostServed_ = std::max<std::size_t>(mostServed_, server.connections());
        if (::poll(open.data(), open.size(), 10) <= 0) continue;
        for (pollfd& one : open) {
          if (one.revents == 0) continue;
          char buffer[4096];
          const ssize_t n = ::recv(one.fd, buffer, sizeof buffer, MSG_DONTWAIT);
          if (n > 0 || (n < 0 && errno == EAGAIN)) continue;  // a refusal being read: the close comes next
          ::close(one.fd);
          one.fd = connectTo(server.port());
          ++reopened_;
        }
      }
    } catch (const std::exception& fault) {
      failure_ = fault.what();
    }
    for (const pollfd& one : open) ::close(one.fd);
  }

  std::atomic<bool> stop_ = false;
  std::atomic<std::size_t> reopened_ = 0;
  std::atomic<std::size_t> mostServed_ = 0;
  std::string failure_;
  std::thread thread_;
};

class ServeCapTest : public ServeTest {
 protected:
  // Waits until the server serves `count` connections.
  bool serving(std::size_t count) {
    for (int i = 0; i < 250 && server_->connections() != count; ++i) std::this_thread::sleep_for(20ms);
    return server_->connections() == count;
  }
  std::string request(const std::string& target, const std::string& more = "") {
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n{}\r\n", target, server_->port(), more);
  }
  // The headers of a browser with the cookie of a Set-Cookie field (or of
  // a whole answer holding one).
  Headers cookieOf(const std::string& setCookie) {
    const std::size_t start = setCookie.find("vltjc_browser=") + 14;
    return {{"Origin", fmt::format("http://127.0.0.1:{}", server_->port())},
            {"Cookie", "vltjc_browser=" + setCookie.substr(start, setCookie.find(';', start) - start)}};
  }
};

TEST_F(ServeCapTest, AFloodOfIdleConnectionsAtTheCapLocksNoBrowserOut) {
  ServerOptions options;
  options.maxConnections = 4;
  options.requestLimit = 30s;  // the flood's connections are never cut off while the test runs
  startServer(options);
  auto before = signedIn("ADM");
  ASSERT_TRUE(serving(1));

  IdleFlood flood(*server_, 10, 30s);
  ASSERT_TRUE(serving(4)) << flood.failure();

  // A new browser opens the token address at the cap, and gets its cookie.
  const auto signedInAnswer = httpGet(server_->port(), "/?token=" + server_->token());
  ASSERT_EQ(signedInAnswer.status, 303) << signedInAnswer.body;
  const Headers browser = cookieOf(signedInAnswer.setCookie);
  // With it, the page and a session, each asked for at the cap again.
  ASSERT_TRUE(serving(4)) << flood.failure();
  const auto page = httpGet(server_->port(), "/", browser);
  EXPECT_EQ(page.status, 200) << page.body;
  ASSERT_TRUE(serving(4)) << flood.failure();
  Socket after(server_->port(), browser);
  ASSERT_TRUE(after.open());
  EXPECT_EQ(topTitle(after.signIn({{"type", "signin"}, {"user", "ACC"}})), "Job Cost");
  EXPECT_TRUE(serving(4));

  // The browser signed in before the flood goes on working.
  openJobs(*before);
  // A newcomer with neither token nor cookie is still turned away.
  const auto anonymous = httpGet(server_->port(), "/");
  EXPECT_EQ(anonymous.status, 503);
  EXPECT_THAT(anonymous.body, HasSubstr("The server has 4 connections open, the most it takes"));

  // The browser's first connection at least took the place of one of the
  // flood's (the next may have found the room its last one left).
  for (int i = 0; i < 250 && flood.reopened() == 0; ++i) std::this_thread::sleep_for(20ms);
  flood.stop();
  EXPECT_EQ(flood.failure(), "");
  EXPECT_GE(flood.reopened(), 1u);
  EXPECT_LE(flood.mostServed(), 4u);
  EXPECT_THAT(log(), HasSubstr("closed a connection that sent no request, to make way for a browser"));
}

TEST_F(ServeCapTest, ABrowserTakesThePlaceOfTheOldestConnectionThatSentNoRequestAndNoOtherOne) {
  ServerOptions options;
  options.maxConnections = 2;
  options.maxArrivalsAtCap = 2;
  options.requestLimit = 30s;
  startServer(options);
  const Headers signedInBrowser = browser();
  const std::string cookieLine = "Cookie: " + signedInBrowser[1].second + "\r\n";
  ASSERT_TRUE(serving(0));  // the cookie's connection has ended
  // The oldest has sent a whole request (and is kept for its next one).
  Peer asked(server_->port());
  asked.send(request("/", cookieLine));
  ASSERT_TRUE(asked.receives("200 OK", 5s)) << asked.received();
  Peer idle(server_->port());
  ASSERT_TRUE(serving(2));
  // Two more are read at the cap; the browser's coming turns the older away.
  Peer firstWaiting(server_->port());
  Peer secondWaiting(server_->port());
  Peer browser(server_->port());
  browser.send(request("/?token=" + server_->token(), "Connection: close\r\n"));
  ASSERT_TRUE(browser.closedWithin(5s));
  ASSERT_THAT(browser.received(), HasSubstr("303 See Other"));
  const Headers cookie = cookieOf(browser.received());

  EXPECT_TRUE(firstWaiting.closedWithin(5s));
  EXPECT_THAT(firstWaiting.received(), HasSubstr("The server has 2 connections open"));
  EXPECT_TRUE(idle.closedWithin(5s));
  EXPECT_EQ(idle.received(), "");
  asked.forget();
  asked.send(request("/", cookieLine));
  EXPECT_TRUE(asked.receives("200 OK", 5s)) << asked.received();

  // The browser's connection has closed: the arrival that waits takes its
  // place, and makes way in turn for the browser's page.
  ASSERT_TRUE(serving(2));
  Socket page(server_->port(), cookie);
  ASSERT_TRUE(page.open());
  EXPECT_TRUE(secondWaiting.closedWithin(5s));
  EXPECT_EQ(secondWaiting.received(), "");
  ASSERT_EQ(topTitle(page.signIn({{"type", "signin"}, {"user", "ADM"}})), "Job Cost");

  // Every connection served has sent its request: even a browser is turned
  // away, and the signed-in page goes on.
  const auto full = httpGet(server_->port(), "/", cookie);
  EXPECT_EQ(full.status, 503);
  openJobs(page);
  EXPECT_EQ(server_->connections(), 2u);
}

// A request refused for want of a sign-in ends its connection: a process
// sending whole requests cannot hold places a browser needs either.
TEST_F(ServeCapTest, ARefusedRequestEndsItsConnection) {
  startServer();
  Peer refused(server_->port());
  refused.send(request("/"));
  EXPECT_TRUE(refused.closedWithin(5s));
  EXPECT_THAT(refused.received(), HasSubstr("403 Forbidden"));
  EXPECT_TRUE(serving(0));
}

TEST_F(ServeCapTest, AConnectionAtTheCapThatSendsNothingIsTurnedAwayInTime) {
  ServerOptions options;
  options.maxConnections = 1;
  options.requestLimit = 300ms;
  startServer(options);
  const Headers cookie = browser();
  ASSERT_TRUE(serving(0));  // the cookie's connection has ended
  auto page = signedIn("ADM", cookie);
  Peer silent(server_->port());
  EXPECT_TRUE(silent.closedWithin(5s));
  EXPECT_THAT(silent.received(), HasSubstr("503 Service Unavailable"));
  openJobs(*page);
}

}  // namespace
}  // namespace serve_test
