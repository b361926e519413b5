/*
 * Runs a one-thread SMTP server on the loopback interface. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as the object exists. The thread
 * takes one connection at a time and answers its commands until QUIT or the peer's silence, adding
 * each finished message to a list that the mutex guards between it and the test's thread.
 */
#include "support/smtp_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace vlt::report::test {

namespace {

// Owns the client's socket and closes it however the conversation ends.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}
  ~Connection() { ::close(fd_); }

  void send(std::string_view line) {
    std::string out(line);
    out += "\r\n";
    (void)::send(fd_, out.data(), out.size(), MSG_NOSIGNAL);
  }
  // A line without its CR LF; false when the peer is gone.
  bool line(std::string& out) {
    for (;;) {
      // One read may bring several lines or part of one, so what follows the first CR LF stays in
      // buffer_ for the next call.
      std::size_t end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        out = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      pollfd waiting{fd_, POLLIN, 0};
      // Ten seconds without data count as a lost peer.
      if (::poll(&waiting, 1, 10000) <= 0) return false;
      char chunk[4096];
      ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

// Only the text is raised to upper case, so `start` must be given in capitals.
bool startsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != start[i]) return false;
  return true;
}

}  // namespace

SmtpSink::SmtpSink(SinkOptions options) : options_(options) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0)
    throw std::runtime_error(std::string("smtp sink: ") + std::strerror(errno));
  // The port was left at 0, so the system picked a free one at bind; it is read back here.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

SmtpSink::~SmtpSink() {
  // The thread sees this within about 50 ms when idle, but a conversation under way runs to its
  // end first, and join waits for it. The listener is closed only after that, as serve still polls
  // it.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::vector<SunkMail> SmtpSink::mails() const {
  std::lock_guard lock(mutex_);
  return mails_;
}

void SmtpSink::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++connections_;
    converse(client);
  }
}

void SmtpSink::converse(int client) {
  Connection peer(client);
  peer.send("220 sink ESMTP ready");
  SunkMail mail;
  for (std::string line; peer.line(line);) {
    if (startsWithNoCase(line, "EHLO")) {
      if (options_.offerLogin) {
        peer.send("250-sink");
        peer.send("250 AUTH PLAIN LOGIN");
      } else {
        peer.send("250 sink");
      }
    } else if (startsWithNoCase(line, "HELO")) {
      peer.send("250 sink");
    } else if (startsWithNoCase(line, "AUTH")) {
      peer.send(options_.refuseLogin ? "535 5.7.8 Authentication credentials invalid" : "235 2.7.0 Accepted");
    } else if (startsWithNoCase(line, "MAIL FROM:")) {
      // A new sender starts a new message, so recipients and data of an earlier one on the same
      // connection do not carry over.
      mail = {};
      mail.from = line.substr(10);
      peer.send("250 OK");
    } else if (startsWithNoCase(line, "RCPT TO:")) {
      mail.recipients.push_back(line.substr(8));
      peer.send("250 OK");
    } else if (startsWithNoCase(line, "DATA")) {
      peer.send("354 End data with <CR><LF>.<CR><LF>");
      // The end mark is tested before the leading dot is removed, so a sent line ".." is kept as
      // "." and does not end the message.
      for (std::string data; peer.line(data) && data != ".";) {
        if (data.starts_with('.')) data.erase(0, 1);
        mail.data += data + "\r\n";
      }
      {
        // The lock covers only the append, so mails() never waits on the network.
        std::lock_guard lock(mutex_);
        mails_.push_back(mail);
      }
      peer.send("250 OK queued");
    } else if (startsWithNoCase(line, "QUIT")) {
      peer.send("221 Bye");
      return;
    } else if (startsWithNoCase(line, "RSET") || startsWithNoCase(line, "NOOP")) {
      peer.send("250 OK");
    } else {
      peer.send("502 Command not implemented");
    }
  }
}

// Gathers six bits per character and gives out a byte whenever eight are there. For "TWE=", T (19)
// and W (22) make 1238 in 12 bits; shifting off the low 4 gives 77, "M". E (4) then brings 10
// bits, which yield 97, "a", and the 2 bits left over are dropped.
std::string decodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  int bits = 0, collected = 0;
  for (char c : text) {
    int v = value(c);
    if (v < 0) continue;  // line breaks and padding
    collected = (collected << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((collected >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace vlt::report::test
