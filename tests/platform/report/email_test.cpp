// E-mailing a report's PDF to a mail server on this machine that keeps what
// it is sent: recipient, headers, body and the attachment as sent.
#include <gtest/gtest.h>

#include <sstream>

#include "cost_listing.h"
#include "platform/kits/email/pdf_emailer.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_writer.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"
#include "support/smtp_sink.h"

namespace vlt::report::test {
namespace {

namespace fs = std::filesystem;
using email::MailSettings;
using email::PdfMail;
using email::Security;

// A text unlikely to turn up in a message by chance, so finding it in an error means that the
// password was shown.
constexpr const char* kPassword = "s3cret-Pa55word";

// One part split at its first blank line, which belongs to neither field.
struct Part {
  std::string headers;
  std::string body;
};

// The parts of a multipart message.
std::vector<Part> mimeParts(const std::string& message) {
  // Takes the first boundary in the message and reads it up to the line end, so it must be the
  // last thing on its header line; the 9 is the length of "boundary=". A message without one gives
  // no parts.
  std::size_t at = message.find("boundary=");
  if (at == std::string::npos) return {};
  std::string boundary = message.substr(at + 9, message.find("\r\n", at) - at - 9);
  // The quotes are not part of the boundary: "abc" in quotes gives the marker --abc.
  if (boundary.starts_with('"')) boundary = boundary.substr(1, boundary.size() - 2);
  std::vector<Part> parts;
  std::string marker = "--" + boundary;
  for (std::size_t start = message.find(marker); start != std::string::npos;) {
    start += marker.size();
    // The marker followed by two more dashes closes the message, and what comes after it is no
    // part.
    if (message.compare(start, 2, "--") == 0) break;
    std::size_t next = message.find(marker, start);
    // Skips the line end after the marker and drops the one before the next marker, which belongs
    // to that marker and not to the body. With no next marker the length is cut to what is left
    // and the loop ends after this part.
    std::string part = message.substr(start + 2, next - start - 2);
    std::size_t split = part.find("\r\n\r\n");
    parts.push_back({part.substr(0, split), split == std::string::npos ? "" : part.substr(split + 4)});
    start = next;
  }
  return parts;
}

bool hasHeaderLine(const std::string& message, const std::string& line) {
  // Looks at the headers only, so the same words in a body do not count. The 2 keeps the line end
  // of the last header, which lets that one match as well.
  std::string headers = message.substr(0, message.find("\r\n\r\n") + 2);
  // Line ends on both sides make it match a whole line and not a piece of one. The first header
  // has no line end before it and is checked on its own.
  return headers.find("\r\n" + line + "\r\n") != std::string::npos || headers.starts_with(line + "\r\n");
}

class EmailTest : public ::testing::Test {
 protected:
  // Prints a real listing of 16 lines and makes its PDF, so each test mails a genuine file. The
  // checks are EXPECT because gtest's ASSERT cannot be used in a constructor.
  EmailTest() {
    CostListing listing(folder_.path());
    EXPECT_TRUE(listing.run(sampleLines(1, 2, 8)).ok());
    // The space in the name makes the attachment's file name need quotes in its header.
    pdf_ = folder_.path() / "Job Listing.pdf";
    EXPECT_TRUE(writePdf(listing.report().pageFiles(), pdf_).ok());
  }

  // Points at this machine with no encryption and no login; tests that need either set them on
  // their copy. The timeout keeps a stuck exchange from hanging the run.
  MailSettings settings(int port) const {
    MailSettings made;
    made.server = "127.0.0.1";
    made.port = port;
    made.security = Security::None;
    made.fromAddress = "reports@builder.example";
    made.fromName = "Job Cost";
    made.timeoutSeconds = 10;
    return made;
  }

  PdfMail mail() const { return {pdf_, "owner@client.example", "Pat Owner", "Job Listing", "The listing is attached.\r\nRegards"}; }

  // Declared first, so the time is already fixed when the folder and the listing are made, and is
  // released after them.
  vlt::ScopedClock clock_{vlt::date(12, 16, 2026), vlt::time(10, 30, 0)};
  RunFolder folder_ = RunFolder::create().value();
  fs::path pdf_;
};

TEST_F(EmailTest, TheSinkGetsTheRecipientSubjectBodyAndTheExactPdf) {
  SmtpSink sink;
  Result<void> sent = email::sendPdf(settings(sink.port()), mail());
  ASSERT_TRUE(sent.ok()) << sent.error().message;
  std::vector<SunkMail> mails = sink.mails();
  ASSERT_EQ(mails.size(), 1u);
  const SunkMail& got = mails[0];
  // These are the addresses given to the server in the SMTP exchange, in angle brackets and
  // without names. The To and From lines checked below are part of the message and are written
  // separately.
  EXPECT_EQ(got.from, "<reports@builder.example>");
  EXPECT_EQ(got.recipients, std::vector<std::string>{"<owner@client.example>"});
  EXPECT_TRUE(hasHeaderLine(got.data, "Subject: Job Listing")) << got.data.substr(0, 600);
  EXPECT_TRUE(hasHeaderLine(got.data, "To: \"Pat Owner\" <owner@client.example>"));
  EXPECT_TRUE(hasHeaderLine(got.data, "From: \"Job Cost\" <reports@builder.example>"));

  std::vector<Part> parts = mimeParts(got.data);
  // The text comes first and the attachment second. ASSERT is needed because both are reached by
  // index.
  ASSERT_EQ(parts.size(), 2u) << got.data.substr(0, 2000);
  EXPECT_NE(parts[0].headers.find("text/plain"), std::string::npos);
  EXPECT_NE(parts[0].body.find("The listing is attached.\r\nRegards"), std::string::npos);
  EXPECT_NE(parts[1].headers.find("application/pdf"), std::string::npos);
  EXPECT_NE(parts[1].headers.find("filename=\"Job Listing.pdf\""), std::string::npos) << parts[1].headers;
  EXPECT_NE(parts[1].headers.find("base64"), std::string::npos);
  std::string attachment = decodeBase64(parts[1].body);
  EXPECT_EQ(attachment.size(), fs::file_size(pdf_));
  // Compared inside EXPECT_TRUE so that a difference does not print the bytes of two PDFs; the
  // size check above gives a readable hint first.
  EXPECT_TRUE(attachment == readFile(pdf_)) << "the attachment differs from the PDF";
}

TEST_F(EmailTest, HeaderTextsCannotAddHeaderLinesAndTravelEncoded) {
  SmtpSink sink;
  PdfMail sneaky = mail();
  // Written as given, the line end would start a header of its own and add a blind copy.
  sneaky.subject = "Costs\r\nBcc: thief@elsewhere.example";
  sneaky.toName = "Pat \"PO\" Owner";
  ASSERT_TRUE(email::sendPdf(settings(sink.port()), sneaky).ok());
  PdfMail french = mail();
  french.subject = "Coût du chantier";
  ASSERT_TRUE(email::sendPdf(settings(sink.port()), french).ok());

  std::vector<SunkMail> mails = sink.mails();
  ASSERT_EQ(mails.size(), 2u);
  // The CR and the LF each become a blank, hence the two blanks after "Costs". The rest stays
  // harmless text inside the subject.
  EXPECT_TRUE(hasHeaderLine(mails[0].data, "Subject: Costs  Bcc: thief@elsewhere.example"));
  EXPECT_EQ(mails[0].data.find("\r\nBcc:"), std::string::npos);
  // Quotes inside a quoted name are escaped with a backslash, so the name does not end early and
  // the address after it stays the one given.
  EXPECT_TRUE(hasHeaderLine(mails[0].data, "To: \"Pat \\\"PO\\\" Owner\" <owner@client.example>"));
  EXPECT_EQ(mails[0].recipients.size(), 1u);
  // Text outside ASCII travels as an encoded word: character set, B for base64, the data, then
  // "?=". The data between is decoded and must give back the subject.
  std::string encoded = "Subject: =?UTF-8?B?";
  std::size_t at = mails[1].data.find(encoded);
  ASSERT_NE(at, std::string::npos);
  std::size_t start = at + encoded.size();
  EXPECT_EQ(decodeBase64(mails[1].data.substr(start, mails[1].data.find("?=", start) - start)), "Coût du chantier");
}

TEST_F(EmailTest, FailuresAreErrorsThatNeverShowThePassword) {
  // Only carries the login; each case copies it onto settings that point at its own server.
  MailSettings withLogin;
  withLogin.user = "reports";
  withLogin.password = kPassword;
  // Checks both sides of a message: it must name the recipient, so the user knows which mail
  // failed, and must not hold the password. A failed ASSERT leaves only this function, not the
  // test.
  auto expectFailure = [&](const MailSettings& given, const PdfMail& what, std::string_view why) {
    Result<void> sent = email::sendPdf(given, what);
    ASSERT_FALSE(sent.ok()) << why;
    EXPECT_EQ(sent.error().message.find(kPassword), std::string::npos) << sent.error().message;
    EXPECT_NE(sent.error().message.find("owner@client.example"), std::string::npos) << sent.error().message;
  };

  {  // The server turns the login down.
    SmtpSink sink(SinkOptions{.offerLogin = true, .refuseLogin = true});
    MailSettings given = settings(sink.port());
    given.user = withLogin.user;
    given.password = withLogin.password;
    expectFailure(given, mail(), "refused login");
    EXPECT_TRUE(sink.mails().empty());
  }
  {  // Nothing listens where the settings point.
    int port = 0;
    {
      // The sink lives just long enough to be given a port. Once this block ends nothing listens
      // there, so the connection fails without guessing a free port.
      SmtpSink gone;
      port = gone.port();
    }
    MailSettings given = settings(port);
    given.user = withLogin.user;
    given.password = withLogin.password;
    expectFailure(given, mail(), "no server");
  }
  {  // STARTTLS asked for, and the server cannot: nothing goes in clear.
    SmtpSink sink;
    MailSettings given = settings(sink.port());
    given.security = Security::StartTls;
    given.user = withLogin.user;
    given.password = withLogin.password;
    expectFailure(given, mail(), "no TLS");
    // An empty sink shows that the mail is not sent unencrypted when encryption was asked for and
    // is not to be had.
    EXPECT_TRUE(sink.mails().empty());
  }
}

TEST_F(EmailTest, RefusesBeforeConnectingWhatCannotBeSentSafely) {
  // A listening server is needed for the count at the end to mean something.
  SmtpSink sink;
  MailSettings good = settings(sink.port());
  PdfMail badRecipient = mail();
  // Closes the address early and adds an SMTP command for a second recipient, so it has to be
  // refused before it reaches the exchange.
  badRecipient.toAddress = "owner@client.example>\r\nRCPT TO:<thief@elsewhere.example";
  MailSettings remoteInClear = good;
  remoteInClear.server = "mail.builder.example";
  remoteInClear.user = "reports";
  remoteInClear.password = kPassword;
  MailSettings badServer = good;
  badServer.server = "mail.example/path";
  PdfMail noFile = mail();
  noFile.pdf = folder_.path() / "missing.pdf";

  const std::tuple<MailSettings, PdfMail, std::string> cases[] = {
      {good, badRecipient, "not an e-mail address"},
      {remoteInClear, mail(), "unencrypted"},
      {badServer, mail(), "not a host name"},
      {good, noFile, "does not exist"},
  };
  for (const auto& [given, what, complaint] : cases) {
    Result<void> sent = email::sendPdf(given, what);
    ASSERT_FALSE(sent.ok()) << complaint;
    EXPECT_NE(sent.error().message.find(complaint), std::string::npos) << sent.error().message;
    EXPECT_EQ(sent.error().message.find(kPassword), std::string::npos);
  }
  // The bad recipient and the missing file both come with the sink's own address, so a connection
  // opened before those checks would be counted here.
  EXPECT_EQ(sink.connections(), 0);
}

}  // namespace
}  // namespace vlt::report::test
