/*
 * Builds one MIME message and sends it by SMTP through libcurl, blocking the caller until the
 * transfer ends or times out. sendPdf first checks the addresses, host, port, login and file, then
 * sets up the connection, the envelope, the headers and the two body parts, and only then performs
 * the transfer. The small helpers before it either refuse a value or reshape it for a header line.
 * Each failure leaves through one lambda that words the error, and the Curl struct releases
 * whatever had been allocated by then.
 */
#include "platform/kits/email/pdf_emailer.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>
#include <glib.h>

#include "platform/runtime/datetime.h"

namespace vlt::email {

namespace fs = std::filesystem;

namespace {

// Exactly one "@", with something on both sides: "a@b" passes, "a@" fails because the sign is the
// last character. Blanks, angle brackets and commas are refused because sendPdf wraps the address
// in "<" and ">" for the envelope and the headers.
bool plainAddress(std::string_view address) {
  std::size_t at = address.find('@');
  if (address.empty() || address.size() > 254 || at == 0 || at == std::string_view::npos ||
      at != address.rfind('@') || at + 1 == address.size())
    return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || std::string_view("<>()[],;:\\\"").find(c) != std::string_view::npos)
      return false;
  return true;
}

// The name is pasted into the URL, so characters such as ":", "/" and "@" that would change the
// URL's parts are refused. That also rules out IPv6 literals.
bool plainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host)
    if (!(g_ascii_isalnum(c) || c == '.' || c == '-')) return false;
  return true;
}

bool loopback(std::string_view host) { return host == "localhost" || host.starts_with("127."); }

// Replaces each control character by one blank, so a CR LF pair becomes two blanks. Bytes from
// 0x80 up are kept, which leaves UTF-8 text intact.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

bool ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A header text as RFC 2047 allows it: as it is when plain ASCII, else as
// base64-encoded UTF-8.
std::string headerText(std::string_view text) {
  std::string line = oneLine(text);
  if (ascii(line)) return line;
  // GLib allocates the result, hence the g_free below. The text "é" ends up as "=?UTF-8?B?w6k=?=".
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(line.data()), line.size());
  std::string out = fmt::format("=?UTF-8?B?{}?=", encoded);
  g_free(encoded);
  return out;
}

std::string mailbox(std::string_view name, std::string_view address) {
  std::string shown = oneLine(name);
  // A name that is empty or only blanks gives the bare address.
  if (shown.find_first_not_of(' ') == std::string::npos) return std::string(address);
  if (ascii(shown)) {
    std::string quoted;
    for (char c : shown) {
      // Inside a quoted name these two characters need a backslash, or the quotes would end early.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return fmt::format("\"{}\" <{}>", quoted, address);
  }
  // No quotes here: RFC 2047 does not allow an encoded word inside a quoted string.
  return fmt::format("{} <{}>", headerText(shown), address);
}

std::string dateHeader() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  ClockReading reading = vlt::now();
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Minutes east of UTC. The sign is printed apart from the absolute value, so -12600 seconds give
  // -210 minutes and "-0330".
  long offset = local.tm_gmtoff / 60;
  return fmt::format("Date: {}, {} {} {} {:02}:{:02}:{:02} {}{:02}{:02}", kDays[vlt::dayOfWeek(reading.date)],
                     vlt::day(reading.date), kMonths[vlt::month(reading.date) - 1], vlt::year(reading.date),
                     vlt::hour(reading.time), vlt::minute(reading.time), vlt::second(reading.time),
                     offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
}

// The password never leaves in a message, whatever a library put in one.
std::string scrubbed(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
    text.replace(at, secret.size(), "****");
  return text;
}

// Owns the libcurl objects of one message, so that each early return in sendPdf frees them. It
// must not be copied, as both copies would free the same pointers; the lists may still be null,
// which libcurl's free functions accept.
struct Curl {
  CURL* handle = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  ~Curl() {
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_mime_free(mime);
    if (handle) curl_easy_cleanup(handle);
  }
};

}  // namespace

Result<void> sendPdf(const MailSettings& settings, const PdfMail& mail) {
  // Also called before the address has been accepted, so the address goes through oneLine.
  // Scrubbing comes last and covers the whole text, libcurl's own wording included.
  auto failure = [&](std::string why) {
    return fail(scrubbed(fmt::format("cannot e-mail {} to {}: {}", mail.pdf.filename().string(),
                                     oneLine(mail.toAddress), why),
                         settings.password));
  };
  if (!plainAddress(mail.toAddress)) return failure("the recipient's address is not an e-mail address");
  if (!plainAddress(settings.fromAddress)) return failure("the sender's address is not an e-mail address");
  if (!plainHost(settings.server)) return failure("the mail server's name is not a host name");
  if (settings.port < 1 || settings.port > 65535) return failure(fmt::format("{} is not a port", settings.port));
  if (!settings.user.empty() && settings.security == Security::None && !loopback(settings.server))
    return failure("the password would travel unencrypted; choose STARTTLS or SMTPS for this server");
  std::error_code error;
  if (!fs::is_regular_file(mail.pdf, error)) return failure("the PDF file does not exist");

  // Global set-up is done once per process, however many threads send mail.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  Curl curl;
  curl.handle = curl_easy_init();
  if (!curl.handle) return failure("no mail connection could be set up");
  CURL* h = curl.handle;
  // libcurl writes into this buffer during the transfer, so it must outlive curl_easy_perform.
  // Starting zeroed lets the end of the function see whether a text was written.
  char errors[CURL_ERROR_SIZE] = {};
  std::string url = fmt::format("{}://{}:{}", settings.security == Security::Tls ? "smtps" : "smtp",
                                settings.server, settings.port);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(settings.timeoutSeconds));
  // Connecting gets at most 30 seconds of the whole limit: 60 gives 30, 10 gives 10.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(settings.timeoutSeconds, 30)));
  // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS; the "try" setting would
  // carry on unencrypted.
  curl_easy_setopt(h, CURLOPT_USE_SSL,
                   settings.security == Security::None ? static_cast<long>(CURLUSESSL_NONE)
                                                       : static_cast<long>(CURLUSESSL_ALL));
  if (!settings.user.empty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, settings.password.c_str());
  }
  std::string from = "<" + settings.fromAddress + ">";
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
  // The append copies the string, so the temporary may go, but the handle keeps only a pointer to
  // the list, which has to live until the transfer is over.
  curl.recipients = curl_slist_append(nullptr, ("<" + mail.toAddress + ">").c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, curl.recipients);

  for (const std::string& header : {dateHeader(), "From: " + mailbox(settings.fromName, settings.fromAddress),
                                    "To: " + mailbox(mail.toName, mail.toAddress),
                                    "Subject: " + headerText(mail.subject)})
    curl.headers = curl_slist_append(curl.headers, header.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);

  curl.mime = curl_mime_init(h);
  curl_mimepart* body = curl_mime_addpart(curl.mime);
  curl_mime_data(body, mail.body.data(), mail.body.size());
  curl_mime_type(body, "text/plain; charset=UTF-8");
  curl_mime_encoder(body, "quoted-printable");
  curl_mimepart* attachment = curl_mime_addpart(curl.mime);
  // Only the name is taken here; the contents are read during the transfer, so the file must stay
  // in place until then. The call also sets the attachment's file name to the path's last part.
  if (curl_mime_filedata(attachment, mail.pdf.c_str()) != CURLE_OK) return failure("the PDF file cannot be read");
  curl_mime_type(attachment, "application/pdf");
  curl_mime_encoder(attachment, "base64");
  curl_easy_setopt(h, CURLOPT_MIMEPOST, curl.mime);

  CURLcode sent = curl_easy_perform(h);
  // The buffer's text is more specific than the general one for the code, but libcurl does not
  // fill it for each error.
  if (sent != CURLE_OK) return failure(errors[0] ? errors : curl_easy_strerror(sent));
  return {};
}

}  // namespace vlt::email
