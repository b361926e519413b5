// E-mailing a report's PDF: one message with a text body and the PDF as an
// attachment, sent by SMTP to one recipient.
//
// The server, port, security, account and sender come from the company's
// settings. Security is none (plain SMTP), STARTTLS (the connection must
// switch to TLS, or nothing is sent) or SMTPS (TLS from the start); server
// certificates are verified. The password is used for the server's login
// only: it never appears in an error text or a log, and it is never sent over
// an unencrypted connection to another machine (plain SMTP with a login is
// accepted only to this machine's own relay).
//
// Addresses are checked before anything is sent; names and the subject lose
// line breaks (they cannot add header lines) and travel encoded when they are
// not plain ASCII. Every failure comes back as an error value saying what
// went wrong.
#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/result.h"

namespace vlt::email {

enum class Security { None, StartTls, Tls };

struct MailSettings {
  std::string server;
  int port = 25;
  Security security = Security::StartTls;
  std::string user;      // no login when empty
  std::string password;
  std::string fromAddress;
  std::string fromName;
  int timeoutSeconds = 60;
};

struct PdfMail {
  std::filesystem::path pdf;
  std::string toAddress;
  std::string toName;
  std::string subject;
  std::string body;
};

Result<void> sendPdf(const MailSettings& settings, const PdfMail& mail);

}  // namespace vlt::email
