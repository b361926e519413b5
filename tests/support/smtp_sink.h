// A mail server for tests: listens on 127.0.0.1, speaks just enough SMTP
// (EHLO/HELO, AUTH, MAIL, RCPT, DATA, RSET, NOOP, QUIT) to take messages, and
// keeps what it was sent. It can offer a login and turn every login down.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vlt::report::test {

struct SunkMail {
  std::string from;                     // as given to MAIL FROM:
  std::vector<std::string> recipients;  // as given to RCPT TO:
  std::string data;                     // the message, dot-stuffing undone, CR LF line ends
};

struct SinkOptions {
  bool offerLogin = false;
  bool refuseLogin = false;
};

class SmtpSink {
 public:
  explicit SmtpSink(SinkOptions options = {});
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int port() const { return port_; }
  std::vector<SunkMail> mails() const;
  int connections() const { return connections_; }

 private:
  void serve();
  void converse(int client);

  SinkOptions options_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<SunkMail> mails_;
  std::thread thread_;
};

// Base64 text (line breaks ignored) to bytes.
std::string decodeBase64(std::string_view text);

}  // namespace vlt::report::test
