#include "serve_client/serve_client.h"

#define BOOST_BEAST_USE_STD_STRING_VIEW
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>

namespace vltjc::serve::client {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

HttpAnswer httpGet(unsigned short port, const std::string& target, const Headers& headers) {
  net::io_context io;
  tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), port});
  http::request<http::empty_body> request{http::verb::get, target, 11};
  request.set(http::field::host, fmt::format("127.0.0.1:{}", port));
  for (const auto& [name, value] : headers) request.set(name, value);
  http::write(socket, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  return {static_cast<int>(response.result_int()), std::string(response[http::field::set_cookie]), response.body()};
}

struct Socket::Connection {
  net::io_context io;
  websocket::stream<tcp::socket> ws{io};
  beast::error_code error;
};

Socket::Socket(unsigned short port, const Headers& headers) : connection_(std::make_unique<Connection>()) {
  auto& ws = connection_->ws;
  ws.next_layer().connect({net::ip::make_address("127.0.0.1"), port});
  ws.next_layer().set_option(tcp::no_delay(true));  // as browsers do
  ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
    for (const auto& [name, value] : headers) request.set(name, value);
  }));
  ws.handshake(fmt::format("127.0.0.1:{}", port), "/ws", connection_->error);
}

Socket::~Socket() = default;

bool Socket::open() const { return !connection_->error; }

json Socket::read() {
  beast::flat_buffer buffer;
  connection_->ws.read(buffer);
  lastSize_ = buffer.size();
  return json::parse(beast::buffers_to_string(buffer.data()));
}

void Socket::write(const std::string& text) { connection_->ws.write(net::buffer(text)); }

json Socket::send(const json& message) {
  write(message.dump());
  return read();
}

json Socket::signIn(const json& message) {
  const json welcome = send(message);
  if (welcome["type"] != "welcome") return welcome;
  resume_ = welcome["resume"];
  return read();
}

void Socket::drop() {
  beast::error_code ignored;
  connection_->ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
  connection_->ws.next_layer().close(ignored);
}

}  // namespace vltjc::serve::client
