// A plain HTTP and WebSocket client of `vltjc serve`, for its tests and its
// benchmark: it sends what a browser sends, or what a hostile page could,
// with whatever headers it is given (Origin, Cookie, a proxy's user).
//
// The Beast code lives in serve_client.cpp alone, so the tests and the
// benchmark that use it compile without Beast's heavy headers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vltjc::serve::client {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpAnswer {
  int status = 0;
  std::string setCookie;
  std::string body;
};

// One GET to 127.0.0.1:port; throws when the server cannot be reached.
HttpAnswer httpGet(unsigned short port, const std::string& target, const Headers& headers = {});

// A WebSocket to 127.0.0.1:port/ws. open() says whether the server took the
// upgrade; read() and send() throw when the connection is gone.
class Socket {
 public:
  Socket(unsigned short port, const Headers& headers);
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool open() const;
  nlohmann::json read();
  void write(const std::string& text);
  nlohmann::json send(const nlohmann::json& message);
  // Sends a sign-in (or resume) message; on a welcome, keeps its resume id
  // and gives the first screen, else the answer.
  nlohmann::json signIn(const nlohmann::json& message);
  const std::string& resumeId() const { return resume_; }
  // The size of the last message read, in bytes.
  std::size_t lastSize() const { return lastSize_; }
  // The connection goes away without a goodbye, as a closed laptop's does.
  void drop();

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::string resume_;
  std::size_t lastSize_ = 0;
};

}  // namespace vltjc::serve::client
