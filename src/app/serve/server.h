// `vltjc serve`: the module's windows in a web browser.
//
// The server serves one company folder over HTTP and WebSocket. It binds
// 127.0.0.1 unless told otherwise; another address is taken only with a
// trusted user header, for a bind beyond this machine must sit behind an
// authenticating reverse proxy.
//
// Signing in, without a trusted header: the server makes a random token
// when it opens and prints the address with it. A browser that opens that
// address gets a browser cookie of its own (HttpOnly, SameSite=Strict) and is
// sent on to the page without the token. A token signs one browser in: its
// use makes the next token, whose address is announced (printed) for the
// next browser, and the used one is refused from then on. The page, its files
// and the WebSocket answer only a browser with such a cookie. On the
// WebSocket the page names a user of the company's USERFILE (its ID matched
// whatever its case), as `vltjc report --user` trusts whoever runs it on this
// machine. With a trusted header (--trust-user-header NAME) the proxy has
// signed the person in: the header names the user on
// every request, and no token or cookie is asked for.
//
// Every WebSocket upgrade must carry an Origin whose host is the request's
// Host: another site's page cannot drive a session. Each WebSocket gets its
// own user session (browser_session.h). When a connection drops, its session
// waits the grace period for the page to come back ("resume", from the same
// browser or user); then it ends, closing its windows and releasing its
// record holds. A page that comes without its session's id (a new tab of the
// browser) and signs in without naming a user takes back the browser's
// session that lost its connection last, if one waits: a tab closed by
// mistake comes back with its windows and their unsaved edits. stop() ends
// every session before run() returns.
//
// What one browser can hold is bounded. A connection must send its whole
// request, or sign its WebSocket in, within requestLimit, and every piece of
// an answer must leave within writeLimit (a page that stops reading loses
// its connection then, and its session waits the grace period as after any
// drop); otherwise the connection is closed. At most maxConnections are
// served at once, and a browser (or the proxy's user) has at most
// maxSessionsPerBrowser sessions, connected or waiting. A connection that
// comes at the cap is read (up to maxArrivalsAtCap of them at once, the
// oldest turned away first) until its request head has come, within
// requestLimit: when it signs a browser in (its cookie, the token address,
// the proxy's user), the oldest connection that has sent no whole request is
// closed and the browser takes its place; otherwise, or when every
// connection has sent its request, it is answered 503 and closed. When a
// connection ends, the arrival waiting longest takes its place. A process
// that keeps idle connections open cannot lock browsers out.
// A message of the page larger or deeper than the page ever sends is refused
// with its reason, and the session goes on (page_message.h).
//
// Opening a server makes the company's folder the program's settings folder
// (INIPATH): a program serves one company.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/serve/browser_session.h"
#include "platform/runtime/result.h"

namespace vltjc::serve {

struct ServerOptions {
  std::filesystem::path company;
  std::string bind = "127.0.0.1";
  unsigned short port = 8470;  // 0: any free port
  std::string trustUserHeader;  // empty: sign in with the token
  std::chrono::milliseconds grace = std::chrono::seconds(30);
  // How long one browser action may keep its session busy before the page
  // gets the screen as it stands.
  std::chrono::milliseconds actionLimit = std::chrono::minutes(2);
  std::chrono::milliseconds requestLimit = std::chrono::seconds(10);
  std::chrono::milliseconds writeLimit = std::chrono::seconds(10);
  std::size_t maxConnections = 256;
  // Connections that came at the cap, read at once for their request head.
  std::size_t maxArrivalsAtCap = 64;
  std::size_t maxSessionsPerBrowser = 16;
  Log log;  // one call per line; standard error when empty
  // Told the address for the next sign-in each time a token has been used.
  std::function<void(const std::string& url)> announce;
};

class Server {
 public:
  // Checks the company and the bind, and binds. Nothing is served until run().
  static vlt::Result<std::unique_ptr<Server>> open(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  unsigned short port() const;
  // The token of the moment: it signs in the next browser that opens url().
  std::string token() const;
  // The address to open: with the token, unless a proxy signs people in.
  std::string url() const;
  // Serves until stop(); then every session has ended.
  void run();
  // From any thread.
  void stop();
  // Sessions alive: connected or within their grace period.
  std::size_t sessions() const;
  // Of those, the ones within their grace period, waiting for their browser.
  std::size_t waitingForBrowser() const;
  // Connections served: at most maxConnections.
  std::size_t connections() const;

 private:
  struct State;
  explicit Server(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// A random token of `bytes` bytes as hex digits, from the operating
// system's random source.
std::string randomToken(std::size_t bytes = 24);

}  // namespace vltjc::serve
