// The previewer's e-mailer: a report's PDF sent to a recipient, with the
// company's mail settings.
//
// The settings are the section "SMTP" of "Email.ini" in the company's data
// folder: Server, Port (25 unless given), Security ("none", "starttls" or
// "tls"; "starttls" unless given), User, Password, FromAddress, FromName and
// Timeout (seconds). A file that holds a password must be readable by its
// owner only (as ssh asks of its keys); otherwise it is refused, so a
// password cannot be read by every user of the machine. The password is
// never shown or logged.
//
// CPCSPDFEmailer with send mode 2 sends at once when a recipient address is
// given. Without an address, or in any other mode, it first shows the
// message in a window ("E-mail Report": address, name, subject and text,
// "&Send" or "Cancel") for the user to complete. A failure is shown to the
// user in a message and returned; a cancelled window returns nothing sent.
#pragma once

#include <filesystem>
#include <string>

#include "platform/kits/email/pdf_emailer.h"
#include "platform/runtime/result.h"

namespace vlt::kits {

inline constexpr int kSendAtOnce = 2;

enum class MailOutcome { Sent, Cancelled };

Result<email::MailSettings> companyMailSettings(const std::filesystem::path& dataFolder);

Result<MailOutcome> CPCSPDFEmailer(const std::filesystem::path& pdf, std::string toAddress, std::string toName,
                                   std::string subject, std::string body, int mode);

}  // namespace vlt::kits
