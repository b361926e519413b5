/*
 * Reads the mail settings of the open company and sends a report's PDF with them, either directly
 * or through a window the user completes. CPCSPDFEmailer loads the settings first, so a bad setup
 * is reported before anybody types a message. It then picks the path by mode and address, and both
 * paths end in email::sendPdf. Problems are shown through tell.
 */
#include "platform/kits/preview/pdf_email_front.h"

#include <sys/stat.h>

#include <charconv>

#include <fmt/format.h>

#include "platform/runtime/ini.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace vlt::kits {

namespace fs = std::filesystem;
using email::MailSettings;
using email::PdfMail;
using email::Security;

namespace {

constexpr std::string_view kSettingsFile = "Email.ini";
constexpr std::string_view kSection = "SMTP";
constexpr std::string_view kCaption = "E-mail Report";

// The whole text must be a number within the range: "25x", " 25" and an empty text all fail, and
// so does 0 for a port that starts at 1.
Result<int> number(std::string_view text, std::string_view key, int low, int high) {
  int value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return fail(fmt::format("the mail setting {} is \"{}\", not a number from {} to {}", key, text, low, high));
  return value;
}

Result<void> ownerOnly(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return fail("cannot read " + shownFileName(file));
  // Any group or other permission bit refuses the file: mode 0640 fails, 0600 passes.
  if (info.st_mode & (S_IRWXG | S_IRWXO))
    return fail(shownFileName(file) +
                " holds the mail password but other users may read it; let only its owner read it (chmod 600)");
  return {};
}

void tell(std::string_view problem) {
  ui::Message("The report could not be e-mailed.|" + std::string(problem), kCaption, ui::Icon::Exclamation);
}

// The message in a window for the user to complete; false when cancelled.
bool compose(PdfMail& mail, const MailSettings& settings) {
  ui::Window window{std::string(kCaption)};
  window.prompt("&To:");
  // The entries are built on the fields of mail itself, and Send hands over that same mail.
  ui::Entry& to = window.entry(mail.toAddress).setUse("?ToAddress");
  window.prompt("&Name:");
  window.entry(mail.toName).setUse("?ToName");
  window.prompt("&Subject:");
  window.entry(mail.subject).setUse("?Subject");
  window.textBox(mail.body).setUse("?Body");
  window.string("Attached: " + mail.pdf.filename().string()).setUse("?Attachment");
  ui::Button& send = window.button("&Send").setDefault();
  ui::Button& cancel = window.button("Cancel");
  window.select(to);
  bool sent = false;
  while (auto event = window.accept()) {
    // Closing does not leave the loop at once; the next line continues, and the loop ends when
    // accept has no more events.
    if (event->accepted(cancel)) window.close();
    if (!event->accepted(send)) continue;
    if (Result<void> done = email::sendPdf(settings, mail); !done) {
      tell(done.error().message);
      // A failed send keeps the window open with what was typed, so the user can correct it and
      // send again or cancel.
      continue;
    }
    sent = true;
    window.close();
  }
  return sent;
}

}  // namespace

// Stops at the first setting that is missing or wrong and names it in the error, so a result
// always has a server, a port and timeout in range and a known security mode.
Result<MailSettings> companyMailSettings(const fs::path& dataFolder) {
  if (dataFolder.empty()) return fail("no company is open, so there are no mail settings");
  const fs::path file = findSettingsFile(dataFolder / kSettingsFile);
  const IniFile ini = IniFile::load(file);
  MailSettings settings;
  settings.server = ini.get(kSection, "Server", "");
  if (settings.server.empty())
    return fail(fmt::format("no mail server is set up: the entry Server of [{}] in {}", kSection, shownFileName(file)));
  Result<int> port = number(ini.get(kSection, "Port", "25"), "Port", 1, 65535);
  if (!port) return port.error();
  settings.port = *port;
  // Lower-cased first, so "TLS" and "tls" mean the same; an unknown word is an error and does not
  // fall back to a weaker mode.
  const std::string security = lower(ini.get(kSection, "Security", "starttls"));
  if (security == "none") settings.security = Security::None;
  else if (security == "starttls") settings.security = Security::StartTls;
  else if (security == "tls") settings.security = Security::Tls;
  else return fail(fmt::format("the mail setting Security is \"{}\", not none, starttls or tls", security));
  settings.user = ini.get(kSection, "User", "");
  settings.password = ini.get(kSection, "Password", "");
  // The permission check applies only when a password is present; a server that needs none may use
  // a file others can read.
  if (!settings.password.empty()) {
    if (Result<void> safe = ownerOnly(file); !safe) return safe.error();
  }
  settings.fromAddress = ini.get(kSection, "FromAddress", "");
  settings.fromName = ini.get(kSection, "FromName", "");
  Result<int> timeout = number(ini.get(kSection, "Timeout", "60"), "Timeout", 1, 3600);
  if (!timeout) return timeout.error();
  settings.timeoutSeconds = *timeout;
  return settings;
}

Result<MailOutcome> CPCSPDFEmailer(const fs::path& pdf, std::string toAddress, std::string toName,
                                   std::string subject, std::string body, int mode) {
  Result<MailSettings> settings = companyMailSettings(suite::DATAPATH());
  if (!settings) {
    tell(settings.error().message);
    return settings.error();
  }
  PdfMail mail{pdf, std::move(toAddress), std::move(toName), std::move(subject), std::move(body)};
  // Sending without a window needs both mode 2 and an address that clip does not leave empty. On
  // the window path a failed send is told inside compose, so the outcome is only Sent or
  // Cancelled, never an error.
  if (mode != kSendAtOnce || clip(mail.toAddress).empty())
    return compose(mail, *settings) ? MailOutcome::Sent : MailOutcome::Cancelled;
  if (Result<void> sent = email::sendPdf(*settings, mail); !sent) {
    tell(sent.error().message);
    return sent.error();
  }
  return MailOutcome::Sent;
}

}  // namespace vlt::kits
