// The only source that includes Boost.Beast: its headers are heavy, so the
// HTTP and WebSocket side of `vltjc serve` is kept in this one file.
#include "app/serve/server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/random.h>
#include <sys/socket.h>

// Beast speaks std::string_view, as the rest of the program does.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/serve/page_message.h"
#include "app/serve/request_fields.h"
#include "app/serve/web_assets.h"
#include "platform/data/company.h"
#include "platform/suite/data_globals.h"
#include "platform/runtime/text.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc::serve {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

namespace {

constexpr std::string_view kCookie = "vltjc_browser";
constexpr std::size_t kMaxUser = 40;

Response reply(const Request& request, http::status status, std::string_view type, std::string body) {
  Response response{status, request.version()};
  response.set(http::field::content_type, type);
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set("X-Frame-Options", "DENY");
  response.set("Content-Security-Policy",
               "default-src 'self'; img-src 'self' data: blob:; connect-src 'self'; object-src 'none'; "
               "base-uri 'none'; frame-ancestors 'none'; form-action 'none'");
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

// A refused request's connection ends with the answer: kept alive, it would
// hold a place under the cap that a browser signing in could not take.
Response refusal(const Request& request, http::status status, std::string text) {
  Response response = reply(request, status, "text/plain; charset=utf-8", std::move(text) + "\n");
  response.keep_alive(false);
  return response;
}

// A session whose connection dropped, waiting for its page to come back.
struct Parked {
  std::unique_ptr<BrowserSession> session;
  std::string owner;  // the browser cookie, or the proxy's user
  Clock::time_point until;
};

// An open connection: its socket, to wake it at stop or cut it off, and when
// it is cut off unless what it waits for has come: its request or its
// page's sign-in (nothing once a page has signed in, for a person may take
// their time), and the piece of an answer being written. One that has sent
// no whole request yet makes way for a browser at the cap.
struct Open {
  int fd = -1;
  Clock::time_point readBy = Clock::time_point::max();
  std::string_view reading;  // what it waits for, for the log (nothing to log when empty)
  Clock::time_point writtenBy = Clock::time_point::max();
  bool requested = false;  // a whole request has come
};

// A connection's requests as far as they have been read: its buffer (which
// may hold the start of the next request) and the parser of the request
// being read.
struct RequestReader {
  beast::flat_buffer buffer;
  std::unique_ptr<http::request_parser<http::string_body>> parser;

  // Starts on the connection's next request.
  void next() {
    parser = std::make_unique<http::request_parser<http::string_body>>();
    parser->header_limit(16 * 1024);
    parser->body_limit(16 * 1024);
  }
};

// A connection that came when the server was at its cap: it is read, not
// served, until its request head has come, for only then can a browser be
// told from the connections of a flood.
struct Arrival {
  tcp::socket socket;
  RequestReader in;
  Clock::time_point until;  // turned away then if its head has not come
};

// The answer to a connection beyond the server's cap, written without a
// thread of its own.
std::string fullAnswer(std::size_t cap) {
  const std::string body = fmt::format(
      "The server has {} connections open, the most it takes: close browser tabs that are not in use, or try "
      "again in a moment.\n",
      cap);
  return fmt::format(
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\n"
      "Cache-Control: no-store\r\nRetry-After: 5\r\nConnection: close\r\n\r\n{}",
      body.size(), body);
}
// How long a connection turned away stays half-open, so that the browser
// reads its answer before the socket closes.
constexpr auto kTurnedAwayFor = std::chrono::seconds(1);
constexpr std::size_t kMaxTurnedAway = 64;
// The pieces a message is read and written in; each piece of an answer
// must leave within writeLimit.
constexpr std::size_t kPiece = 64u << 10;

}  // namespace

std::string randomToken(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    const ssize_t n = getrandom(buffer.data() + got, bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "the system's random source");
    }
    got += static_cast<std::size_t>(n);
  }
  std::string out;
  for (unsigned char b : buffer) out += fmt::format("{:02x}", b);
  return out;
}

struct Server::State {
  ~State() {
    if (connectionEnded >= 0) ::close(connectionEnded);
  }

  ServerOptions options;
  std::string token;
  net::io_context io;
  tcp::acceptor acceptor{io};
  unsigned short port = 0;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::set<std::string> browsers;  // cookies handed out for the token
  std::map<std::string, Parked> parked;  // by resume id
  std::size_t live = 0;                  // sessions held by connections
  std::map<std::string, std::size_t> liveBy;  // the same, per owner
  std::map<std::uint64_t, Open> sockets;  // the connections served, by age
  std::deque<std::pair<tcp::socket, Clock::time_point>> turnedAway;  // answered 503, closed soon
  bool full = false;                      // connections are being turned away
  std::map<std::uint64_t, std::thread> connections;
  std::vector<std::uint64_t> done;  // connections whose thread has finished
  std::uint64_t nextConnection = 0;
  // Arrivals at the cap, oldest first; only run()'s thread touches them.
  std::deque<std::unique_ptr<Arrival>> arrivals;
  // Wakes run()'s thread when a connection has ended: an arrival may take
  // its place.
  int connectionEnded = -1;
  std::mutex logMutex;

  // One line per call: control characters a browser sent (a user name with
  // a line break) cannot forge lines of their own.
  void log(std::string_view text) {
    std::string line(text);
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::lock_guard lock(logMutex);
    if (options.log) options.log(line);
    else fmt::print(stderr, "vltjc serve: {}\n", line);
  }
  Log sessionLog() {
    return [this](std::string_view line) { log(line); };
  }

  bool headerMode() const { return !options.trustUserHeader.empty(); }

  // The address that signs the next browser in, with the token of the moment.
  std::string address() const {
    const std::string host = options.bind.find(':') != std::string::npos ? "[" + options.bind + "]" : options.bind;
    if (headerMode()) return fmt::format("http://{}:{}/", host, port);
    std::lock_guard lock(mutex);
    return fmt::format("http://{}:{}/?token={}", host, port, token);
  }
  void announceAddress() {
    if (options.announce) options.announce(address());
  }

  // Without a proxy, requests must name this machine as their host: a page
  // of another site whose name was pointed at 127.0.0.1 (DNS rebinding)
  // names its own.
  bool hostAllowed(const Request& request) const {
    if (headerMode()) return true;
    const auto host = request.find(http::field::host);
    if (host == request.end()) return false;
    const std::string given = vlt::lower(std::string_view(host->value().data(), host->value().size()));
    for (const std::string& name : {options.bind, std::string("localhost"), std::string("127.0.0.1"), std::string("[::1]")}) {
      const std::string shown = name.find(':') != std::string::npos && name.front() != '[' ? "[" + name + "]" : name;
      if (given == fmt::format("{}:{}", shown, port)) return true;
    }
    return false;
  }

  // Who the request comes from: the browser cookie or the proxy's user; empty
  // when it is neither.
  std::string owner(const Request& request) {
    if (headerMode()) {
      const auto user = request.find(options.trustUserHeader);
      if (user == request.end()) return {};
      std::string name = vlt::clip(std::string_view(user->value().data(), user->value().size()));
      return name.size() > kMaxUser ? std::string() : name;
    }
    const auto cookies = request.find(http::field::cookie);
    if (cookies == request.end()) return {};
    std::optional<std::string> id =
        fieldValue(std::string_view(cookies->value().data(), cookies->value().size()), kCookie, ';');
    if (!id) return {};
    std::lock_guard lock(mutex);
    return browsers.contains(*id) ? *id : std::string();
  }

  // Whether a request signs a browser in: it carries the browser cookie (or
  // the proxy's user), or opens the address with the token of the moment.
  bool signsIn(const Request& request) {
    if (!owner(request).empty()) return true;
    if (headerMode()) return false;
    const std::string_view target(request.target().data(), request.target().size());
    const std::size_t query = target.find('?');
    if (query == std::string_view::npos || target.substr(0, query) != "/") return false;
    const std::optional<std::string> given = fieldValue(target.substr(query + 1), "token", '&');
    std::lock_guard lock(mutex);
    return given && sameSecret(*given, token);
  }

  Response answer(const Request& request) {
    if (!hostAllowed(request)) {
      log("refused a request for another host");
      return refusal(request, http::status::misdirected_request, "This server answers only for this machine.");
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head)
      return refusal(request, http::status::method_not_allowed, "Only GET is served.");
    const std::string_view target(request.target().data(), request.target().size());
    const std::size_t query = target.find('?');
    const std::string_view path = target.substr(0, query);
    if (!headerMode() && path == "/" && query != std::string_view::npos) {
      std::optional<std::string> given = fieldValue(target.substr(query + 1), "token", '&');
      const std::string browser = randomToken();
      {
        // A token signs one browser in: the next one needs the next address.
        std::lock_guard lock(mutex);
        if (!given || !sameSecret(*given, token)) {
          log("refused a sign-in with a wrong token or one used before");
          return refusal(request, http::status::forbidden,
                         "This address's token is not the server's, or it has been used: each address signs one "
                         "browser in. Open the address vltjc serve printed last.");
        }
        token = randomToken();
        browsers.insert(browser);
      }
      announceAddress();
      Response response = reply(request, http::status::see_other, "text/plain; charset=utf-8", "Signed in.\n");
      response.set(http::field::location, "/");
      response.set(http::field::set_cookie,
                   fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict", kCookie, browser));
      return response;
    }
    if (owner(request).empty())
      return refusal(request, http::status::forbidden,
                     headerMode() ? "No user was signed in by the proxy."
                                  : "Open the address vltjc serve printed, with its token.");
    const WebAsset* asset = findWebAsset(path);
    if (!asset) return refusal(request, http::status::not_found, "Not found.");
    return reply(request, http::status::ok, asset->type, std::string(asset->body));
  }

  // The WebSocket's first message: a user to sign in as, or a session to take
  // back. An error message for the page when it is neither.
  std::pair<std::unique_ptr<BrowserSession>, std::string> signIn(const json& message, const std::string& owner,
                                                                   std::string& resumeId) {
    const std::string type = message.is_object() && message.contains("type") && message["type"].is_string()
                                 ? message["type"].get<std::string>()
                                 : std::string();
    if (type == "resume") {
      const auto id = message.find("id");
      if (id == message.end() || !id->is_string()) return {nullptr, "the resume message names no session"};
      std::lock_guard lock(mutex);
      auto found = parked.find(id->get<std::string>());
      if (found == parked.end() || found->second.owner != owner)
        return {nullptr, "that session has ended or belongs to another browser"};
      return {takeParked(found, resumeId), std::string()};
    }
    if (type != "signin") return {nullptr, "sign in first"};
    // A page without a session of its own (a new tab) asks without a user
    // first: the browser's session that lost its connection last comes back
    // to it, rather than waiting out its grace with its unsaved edits.
    if (!message.contains("user")) {
      std::lock_guard lock(mutex);
      auto last = parked.end();
      for (auto it = parked.begin(); it != parked.end(); ++it)
        if (it->second.owner == owner && (last == parked.end() || it->second.until > last->second.until)) last = it;
      if (last != parked.end()) {
        std::unique_ptr<BrowserSession> session = takeParked(last, resumeId);
        log(fmt::format("{} came back to the session of a closed tab", session->user()));
        return {std::move(session), std::string()};
      }
    }
    std::string user;
    if (headerMode()) {
      user = owner;
    } else {
      const auto named = message.find("user");
      if (named == message.end() || !named->is_string() || named->get_ref<const std::string&>().size() > kMaxUser)
        return {nullptr, "name a user"};
      user = vlt::clip(named->get<std::string>());
    }
    vlt::Result<std::optional<std::string>> known = [&] {
      const vlt::data::ThreadCompany binding{vlt::data::Company(options.company)};
      return companyUserId(user);
    }();
    if (!known) return {nullptr, "the company's user file (USERFILE) cannot be read"};
    if (!known.value()) {
      log(fmt::format("refused a sign-in as \"{}\": not a user of the company", user));
      return {nullptr, fmt::format("\"{}\" is not a user of this company", user)};
    }
    // The session runs as the user the company knows, spelled as it holds it.
    user = **known;
    {
      std::lock_guard lock(mutex);
      if (stopping) return {nullptr, "the server is stopping"};
      const std::size_t held =
          liveBy[owner] + static_cast<std::size_t>(std::count_if(parked.begin(), parked.end(), [&](const auto& p) {
            return p.second.owner == owner;
          }));
      if (held >= options.maxSessionsPerBrowser) {
        if (liveBy[owner] == 0) liveBy.erase(owner);
        log(fmt::format("refused a sign-in as \"{}\": its browser has {} sessions", user, held));
        return {nullptr, fmt::format("{} has {} sessions open, the most it may have: end one (close its main menu), or "
                                     "wait for those of closed tabs to end, and sign in again",
                                     headerMode() ? "this user" : "this browser", held)};
      }
      ++live;
      ++liveBy[owner];
    }
    std::unique_ptr<BrowserSession> session;
    try {
      session = std::make_unique<BrowserSession>(options.company, user, sessionLog(), options.actionLimit);
    } catch (...) {
      std::lock_guard lock(mutex);
      forgetLive(owner);
      throw;
    }
    resumeId = randomToken();
    log(fmt::format("{} signed in", user));
    return {std::move(session), std::string()};
  }

  // A parked session, now held by a connection again. Under the mutex.
  std::unique_ptr<BrowserSession> takeParked(std::map<std::string, Parked>::iterator found, std::string& resumeId) {
    std::unique_ptr<BrowserSession> session = std::move(found->second.session);
    ++live;
    ++liveBy[found->second.owner];
    resumeId = found->first;
    parked.erase(found);
    return session;
  }
  // A session is no longer held by a connection. Under the mutex.
  void forgetLive(const std::string& owner) {
    --live;
    if (--liveBy[owner] == 0) liveBy.erase(owner);
  }

  // Hands the session back: parked for the grace period after a dropped
  // connection, ended when the server stops or the session has finished.
  void release(std::unique_ptr<BrowserSession> session, const std::string& owner, const std::string& resumeId) {
    if (!session) return;
    bool end = session->finished();
    {
      std::lock_guard lock(mutex);
      forgetLive(owner);
      end = end || stopping;
      if (!end) parked[resumeId] = Parked{std::move(session), owner, Clock::now() + options.grace};
    }
    wake.notify_all();
    if (end && session) {
      session->end();
      log(fmt::format("the session of {} ended", session->user()));
    }
  }

  // Sets or (at Clock::time_point::max()) lifts a deadline of a connection.
  void setDeadline(std::uint64_t id, Clock::time_point Open::*which, Clock::time_point when) {
    {
      std::lock_guard lock(mutex);
      auto found = sockets.find(id);
      if (found == sockets.end()) return;
      found->second.*which = when;
    }
    if (when != Clock::time_point::max()) wake.notify_all();
  }
  // What `reading` names must come within requestLimit.
  void expectRead(std::uint64_t id, std::string_view reading) {
    {
      std::lock_guard lock(mutex);
      if (auto found = sockets.find(id); found != sockets.end()) found->second.reading = reading;
    }
    setDeadline(id, &Open::readBy, Clock::now() + options.requestLimit);
  }
  void readDone(std::uint64_t id) { setDeadline(id, &Open::readBy, Clock::time_point::max()); }
  // A whole request has come: the connection no longer makes way for a browser.
  void requestCame(std::uint64_t id) {
    std::lock_guard lock(mutex);
    if (auto found = sockets.find(id); found != sockets.end()) found->second.requested = true;
  }
  // What is being written must leave within writeLimit.
  void expectWrite(std::uint64_t id) { setDeadline(id, &Open::writtenBy, Clock::now() + options.writeLimit); }
  void writeDone(std::uint64_t id) { setDeadline(id, &Open::writtenBy, Clock::time_point::max()); }

  using WebSocket = websocket::stream<tcp::socket&>;

  // The next message of the page; false when the connection has gone. A
  // message larger than the page ever sends is read to its end and dropped
  // as it comes, never held: `text` is then empty and `tooLarge` true.
  static bool readMessage(WebSocket& ws, std::string& text, bool& tooLarge) {
    text.clear();
    tooLarge = false;
    beast::flat_buffer buffer;
    do {
      beast::error_code error;
      ws.read_some(buffer, kPiece, error);
      if (error) return false;
      if (!tooLarge && text.size() + buffer.size() <= BrowserSession::kMaxMessage) {
        text += beast::buffers_to_string(buffer.data());
      } else {
        tooLarge = true;
        text.clear();
        text.shrink_to_fit();
      }
      buffer.consume(buffer.size());
    } while (!ws.is_message_done());
    return true;
  }

  // Writes one message in pieces, each of which must leave within
  // writeLimit; false when the connection has gone or was cut off.
  bool writeMessage(WebSocket& ws, std::uint64_t id, std::string_view text) {
    std::size_t at = 0;
    beast::error_code error;
    do {
      const std::size_t piece = std::min(kPiece, text.size() - at);
      expectWrite(id);
      at += ws.write_some(at + piece == text.size(), net::buffer(text.data() + at, piece), error);
    } while (!error && at < text.size());
    writeDone(id);
    return !error;
  }

  void webSocket(std::uint64_t id, tcp::socket& socket, Request request) {
    const std::string owner = this->owner(request);
    const auto origin = request.find(http::field::origin);
    const auto host = request.find(http::field::host);
    std::string problem;
    if (!hostAllowed(request))
      problem = "a request for another host";
    else if (owner.empty())
      problem = headerMode() ? "no user was signed in by the proxy" : "the browser has not opened the token address";
    else if (origin == request.end() || host == request.end() ||
             originHost(std::string_view(origin->value().data(), origin->value().size())) !=
                 vlt::lower(std::string_view(host->value().data(), host->value().size())))
      problem = fmt::format("a foreign origin \"{}\"",
                            origin == request.end() ? std::string_view("none")
                                                    : std::string_view(origin->value().data(), origin->value().size()));
    if (!problem.empty()) {
      log("refused a connection: " + problem);
      beast::error_code ignored;
      expectWrite(id);
      http::write(socket, refusal(request, http::status::forbidden, "Refused: " + problem), ignored);
      return;
    }

    WebSocket ws(socket);
    // The size is bounded by readMessage, which drops what is too large and
    // lets the session go on.
    ws.read_message_max(0);
    beast::error_code error;
    expectWrite(id);
    ws.accept(request, error);
    writeDone(id);
    if (error) return;
    ws.text(true);
    auto send = [&](const json& message) {
      return writeMessage(ws, id, message.dump(-1, ' ', false, json::error_handler_t::replace));
    };

    std::unique_ptr<BrowserSession> session;
    std::string resumeId;
    // A page signs in at once; a connection that does not is not kept.
    expectRead(id, "its page did not sign in in time");
    try {
      std::string text;
      bool tooLarge = false;
      while (readMessage(ws, text, tooLarge)) {
        vlt::Result<json> message =
            tooLarge ? vlt::fail(fmt::format("a message is larger than {} bytes", BrowserSession::kMaxMessage))
                     : readPageMessage(text);
        const bool signedIn = session != nullptr;
        if (!serveMessage(message, session, owner, resumeId, send)) break;
        if (!signedIn && session) readDone(id);
        if (session && session->finished()) {
          ws.close(websocket::close_code::normal, error);
          break;
        }
      }
    } catch (const std::exception& fault) {
      // The connection ends; its session is parked as after a drop.
      log(fmt::format("a connection failed: {}", fault.what()));
    }
    release(std::move(session), owner, resumeId);
  }

  // Answers one message of the page; false when the answer could not be sent.
  template <class Send>
  bool serveMessage(const vlt::Result<json>& message, std::unique_ptr<BrowserSession>& session,
                    const std::string& owner, std::string& resumeId, Send& send) {
    if (!session) {
      if (!message) {
        log("refused a message before sign-in: " + message.error().message);
        return send({{"type", "signin"}, {"refused", message.error().message}});
      }
      auto [signedIn, why] = signIn(*message, owner, resumeId);
      if (!signedIn) return send({{"type", "signin"}, {"refused", why}});
      session = std::move(signedIn);
      session->forgetPictures();
      return send({{"type", "welcome"}, {"user", session->user()}, {"resume", resumeId}}) && send(session->screen());
    }
    // A message refused as it is read is answered as any other bad message.
    return send(message ? session->handle(*message) : session->refuse(message.error().message));
  }

  // Serves a connection until it closes; `in` holds what was read of its
  // first request before it was taken (when it came at the cap).
  void connection(std::uint64_t id, tcp::socket socket, RequestReader in) {
    try {
      // A browser keeps a connection that has served it open for its next
      // request: closing it when it idles is no news for the log.
      for (bool served = false;; served = true) {
        if (served || !in.parser) in.next();
        beast::error_code error;
        expectRead(id, served ? "" : "it sent no whole request in time");
        http::read(socket, in.buffer, *in.parser, error);
        readDone(id);
        if (error) break;
        requestCame(id);
        Request request = in.parser->release();
        if (websocket::is_upgrade(request)) {
          const std::string_view target(request.target().data(), request.target().size());
          if (target == "/ws") webSocket(id, socket, std::move(request));
          break;
        }
        Response response = answer(request);
        expectWrite(id);
        http::write(socket, response, error);
        writeDone(id);
        if (error || response.need_eof()) break;
      }
    } catch (const std::exception& fault) {
      log(fmt::format("a connection failed: {}", fault.what()));
    }
    std::lock_guard lock(mutex);
    sockets.erase(id);
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    done.push_back(id);
    // An eventfd refuses a write only when its count is full, and then it
    // wakes run()'s thread all the same.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(connectionEnded, &one, sizeof one);
  }

  // Serves a connection with a thread of its own. Under the mutex.
  void take(tcp::socket socket, RequestReader in, bool requested) {
    const std::uint64_t id = ++nextConnection;
    Open& open = sockets[id];
    open.fd = socket.native_handle();
    open.requested = requested;
    connections[id] = std::thread(
        [this, id, sock = std::move(socket), in = std::move(in)]() mutable { connection(id, std::move(sock), std::move(in)); });
  }

  // A connection that has come: served below the cap; at the cap read for
  // its request head, the oldest such arrival turned away when too many wait.
  void arrive(tcp::socket socket) {
    {
      std::lock_guard lock(mutex);
      if (sockets.size() < options.maxConnections) {
        full = false;
        take(std::move(socket), RequestReader{}, false);
        return;
      }
      if (options.maxArrivalsAtCap == 0) {
        turnAway(std::move(socket));
        return;
      }
    }
    // The heads that have come by now are decided first: an arrival is
    // turned away for a newer one only when it has still sent none.
    if (arrivals.size() >= options.maxArrivalsAtCap) readArrivals(nullptr);
    std::lock_guard lock(mutex);
    if (arrivals.size() >= options.maxArrivalsAtCap) {
      turnAway(std::move(arrivals.front()->socket));
      arrivals.pop_front();
    }
    beast::error_code error;
    socket.non_blocking(true, error);
    if (error) {
      log(fmt::format("a connection failed: {}", error.message()));
      return;
    }
    auto arrival = std::make_unique<Arrival>(Arrival{std::move(socket), RequestReader{}, Clock::now() + options.requestLimit});
    arrival->in.next();
    arrivals.push_back(std::move(arrival));
  }

  // Reads what has come of the arrivals at the cap (when `ready` is given,
  // of those poll() found it for, in their order): those whose head has come
  // are decided; those that closed or sent no HTTP are closed.
  void readArrivals(const pollfd* ready) {
    std::deque<std::unique_ptr<Arrival>> still;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
      std::unique_ptr<Arrival>& arrival = arrivals[i];
      if (ready && ready[i].revents == 0) {
        still.push_back(std::move(arrival));
        continue;
      }
      beast::error_code error;
      http::read_header(arrival->socket, arrival->in.buffer, *arrival->in.parser, error);
      if (error == net::error::would_block) still.push_back(std::move(arrival));
      else if (!error) decide(std::move(arrival));
    }
    arrivals.swap(still);
  }

  // An arrival at the cap whose request head has come: served if there is
  // room by now; if it signs a browser in, in the place of the oldest
  // connection that has sent no whole request (a browser sends its own at
  // once), which is closed; otherwise turned away.
  void decide(std::unique_ptr<Arrival> arrival) {
    const bool browser = signsIn(arrival->in.parser->get());
    std::lock_guard lock(mutex);
    if (sockets.size() >= options.maxConnections) {
      const auto idle = browser ? std::find_if(sockets.begin(), sockets.end(), [](const auto& open) {
        return !open.second.requested;
      })
                                : sockets.end();
      if (idle == sockets.end()) {
        turnAway(std::move(arrival->socket));
        return;
      }
      // Its thread sees its socket shut down and ends.
      ::shutdown(idle->second.fd, SHUT_RDWR);
      sockets.erase(idle);
      log("closed a connection that sent no request, to make way for a browser");
    }
    takeArrival(*arrival, true);
  }

  // Serves an arrival at the cap, as far as it has been read. Under the mutex.
  void takeArrival(Arrival& arrival, bool requested) {
    beast::error_code error;
    arrival.socket.non_blocking(false, error);
    if (error) log(fmt::format("a connection failed: {}", error.message()));
    else take(std::move(arrival.socket), std::move(arrival.in), requested);
  }

  // Waits (until the next arrival is due) for a connection to come or an
  // arrival at the cap to send something; reads what has come, and turns
  // away the arrivals that are due. True when a connection waits to be
  // accepted.
  bool awaitConnections() {
    std::vector<pollfd> waiting{{acceptor.native_handle(), POLLIN, 0}, {connectionEnded, POLLIN, 0}};
    for (const auto& arrival : arrivals) waiting.push_back({arrival->socket.native_handle(), POLLIN, 0});
    int timeout = -1;
    if (!arrivals.empty()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(arrivals.front()->until - Clock::now());
      timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1000));
    }
    if (::poll(waiting.data(), waiting.size(), timeout) < 0) return false;  // interrupted: asked again
    if (waiting[1].revents != 0) {
      // Read only to reset the count: it has been seen.
      std::uint64_t ended = 0;
      [[maybe_unused]] const ssize_t read = ::read(connectionEnded, &ended, sizeof ended);
    }
    readArrivals(waiting.data() + 2);
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex);
    while (!arrivals.empty() && arrivals.front()->until <= now) {
      turnAway(std::move(arrivals.front()->socket));
      arrivals.pop_front();
    }
    // Room made by connections that ended goes to the arrivals that wait
    // longest, to be served as if they had come now.
    while (!arrivals.empty() && sockets.size() < options.maxConnections) {
      full = false;
      takeArrival(*arrivals.front(), false);
      arrivals.pop_front();
    }
    return (waiting[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
  }

  // A connection beyond the cap: answered at once and closed soon, without
  // a thread of its own. Under the mutex.
  void turnAway(tcp::socket socket) {
    if (!full) log(fmt::format("turning connections away: {} are open, the most taken", sockets.size()));
    full = true;
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(net::buffer(fullAnswer(options.maxConnections)), ignored);
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    if (turnedAway.size() >= kMaxTurnedAway) turnedAway.pop_front();  // closed as it goes
    turnedAway.emplace_back(std::move(socket), Clock::now() + kTurnedAwayFor);
  }

  // Joins the threads of finished connections.
  void reapConnections() {
    std::vector<std::thread> finished;
    {
      std::lock_guard lock(mutex);
      for (std::uint64_t id : done) {
        auto found = connections.find(id);
        if (found == connections.end()) continue;
        finished.push_back(std::move(found->second));
        connections.erase(found);
      }
      done.clear();
    }
    for (std::thread& thread : finished) thread.join();
  }

  // Until the server stops: ends parked sessions whose grace period is
  // over, cuts off connections past a deadline (their threads then see the
  // socket shut down) and closes the connections turned away.
  void watch() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      std::vector<std::unique_ptr<BrowserSession>> expired;
      const Clock::time_point now = Clock::now();
      Clock::time_point next = now + std::chrono::seconds(1);
      std::vector<std::string> cutOff;
      for (auto& [id, open] : sockets) {
        const bool late = open.readBy <= now;
        if (late || open.writtenBy <= now) {
          ::shutdown(open.fd, SHUT_RDWR);
          if (!late || !open.reading.empty())
            cutOff.push_back(late ? std::string(open.reading) : "its page stopped reading what it was sent");
          open.readBy = open.writtenBy = Clock::time_point::max();
        }
        next = std::min({next, open.readBy, open.writtenBy});
      }
      while (!turnedAway.empty() && turnedAway.front().second <= now) {
        beast::error_code ignored;
        turnedAway.front().first.close(ignored);
        turnedAway.pop_front();
      }
      if (!turnedAway.empty()) next = std::min(next, turnedAway.front().second);
      if (!cutOff.empty()) {
        lock.unlock();
        for (const std::string& why : cutOff) log("closed a connection: " + why);
        lock.lock();
      }
      for (auto it = parked.begin(); it != parked.end();) {
        if (it->second.until <= now) {
          expired.push_back(std::move(it->second.session));
          it = parked.erase(it);
        } else {
          next = std::min(next, it->second.until);
          ++it;
        }
      }
      if (!expired.empty()) {
        lock.unlock();
        for (auto& session : expired) {
          session->end();
          log(fmt::format("the session of {} ended: its browser did not come back", session->user()));
        }
        expired.clear();
        lock.lock();
        continue;
      }
      wake.wait_until(lock, next);
    }
  }
};

Server::Server(std::unique_ptr<State> state) : state_(std::move(state)) {}

Server::~Server() { stop(); }

vlt::Result<std::unique_ptr<Server>> Server::open(ServerOptions options) {
  std::error_code missing;
  if (!std::filesystem::exists(vlt::data::Company(options.company).storePath(), missing))
    return vlt::fail(fmt::format("{} holds no company", options.company.string()));
  beast::error_code error;
  const net::ip::address address = net::ip::make_address(options.bind, error);
  if (error) return vlt::fail(fmt::format("\"{}\" is not an IP address to bind", options.bind));
  if (!address.is_loopback() && options.trustUserHeader.empty())
    return vlt::fail(fmt::format(
        "{} is reachable from other machines: bind it only behind an authenticating reverse proxy, with "
        "--trust-user-header NAME",
        options.bind));
  auto state = std::make_unique<State>();
  state->options = std::move(options);
  state->options.company = std::filesystem::absolute(state->options.company);
  // The suite's settings files (the job list's status boxes, the wizard
  // switch) are kept with the company served, never in whatever folder the
  // server was started from.
  vlt::suite::setINIPATH(state->options.company);
  state->token = randomToken();
  const tcp::endpoint endpoint(address, state->options.port);
  state->acceptor.open(endpoint.protocol(), error);
  if (!error) state->acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) state->acceptor.bind(endpoint, error);
  if (!error) state->acceptor.listen(net::socket_base::max_listen_connections, error);
  // Connections are accepted as they come, between the reads of arrivals at
  // the cap.
  if (!error) state->acceptor.non_blocking(true, error);
  if (!error) {
    state->connectionEnded = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (state->connectionEnded < 0) error.assign(errno, boost::system::generic_category());
  }
  if (error)
    return vlt::fail(fmt::format("cannot listen on {} port {}: {}", state->options.bind, state->options.port,
                                 error.message()));
  state->port = state->acceptor.local_endpoint().port();
  return std::unique_ptr<Server>(new Server(std::move(state)));
}

unsigned short Server::port() const { return state_->port; }

std::string Server::token() const {
  std::lock_guard lock(state_->mutex);
  return state_->token;
}

std::string Server::url() const { return state_->address(); }

std::size_t Server::sessions() const {
  std::lock_guard lock(state_->mutex);
  return state_->live + state_->parked.size();
}

std::size_t Server::connections() const {
  std::lock_guard lock(state_->mutex);
  return state_->sockets.size();
}

std::size_t Server::waitingForBrowser() const {
  std::lock_guard lock(state_->mutex);
  return state_->parked.size();
}

void Server::run() {
  State& s = *state_;
  std::thread watcher([&s] { s.watch(); });
  beast::error_code error;
  while (true) {
    const bool coming = s.awaitConnections();
    s.reapConnections();
    {
      std::lock_guard lock(s.mutex);
      if (s.stopping) break;
    }
    if (!coming) continue;
    tcp::socket socket(s.io);
    s.acceptor.accept(socket, error);
    if (error == net::error::would_block || error == net::error::try_again) continue;
    if (error) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // out of descriptors: let connections finish
      continue;
    }
    // Screens are answers a person waits for: no waiting to fill a packet.
    socket.set_option(tcp::no_delay(true), error);
    s.arrive(std::move(socket));
  }
  s.arrivals.clear();
  // Wake every connection; each ends its session as it leaves.
  {
    std::lock_guard lock(s.mutex);
    for (const auto& [id, open] : s.sockets) ::shutdown(open.fd, SHUT_RDWR);
  }
  std::map<std::uint64_t, std::thread> connections;
  {
    std::lock_guard lock(s.mutex);
    connections.swap(s.connections);
  }
  for (auto& [id, thread] : connections) thread.join();
  watcher.join();
  std::map<std::string, Parked> parked;
  {
    std::lock_guard lock(s.mutex);
    parked.swap(s.parked);
  }
  for (auto& [id, waiting] : parked) {
    waiting.session->end();
    s.log(fmt::format("the session of {} ended", waiting.session->user()));
  }
  beast::error_code ignored;
  s.acceptor.close(ignored);
}

void Server::stop() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    if (s.stopping) return;
    s.stopping = true;
  }
  s.wake.notify_all();
  // A blocked accept() returns once its socket is shut down.
  ::shutdown(s.acceptor.native_handle(), SHUT_RDWR);
}

}  // namespace vltjc::serve
