// What the host's printing commands (`vltjc report`, `vltjc document`,
// `vltjc form`) share:
// a run with nobody there, in an unattended user session signed on as one
// of the company's users, that makes one PDF.
//
// runUnattended binds the session to the company and runs `print` on its
// thread; what the run would show in a message box goes to standard error.
// A table that cannot be opened or read ends the run (a halt): the outcome
// then names the table, says what really went wrong (a table missing, a
// damaged store, a read-only folder, a refused permission, a full disk) and
// is marked halted. A name the file boundary refused during the run gives
// it the refused status, even when a PDF was made without that file.
// finishRun prints the PDF's name, or the problem, and gives the exit status
// (exit_status.h) of its kind.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/exit_status.h"
#include "platform/data/read_snapshot.h"
#include "platform/runtime/result.h"

namespace vltjc::app {

struct RunOutcome {
  std::optional<std::filesystem::path> pdf;
  std::string problem;
  bool halted = false;
  // Set whenever the run failed: the kind of failure, kExitFailed unless
  // known (a stored value out of range is kExitDamaged, limits that matched
  // nothing kExitNothingToPrint); kExitFileRefused when the file boundary
  // refused a name, even with a PDF made.
  ExitStatus status = kExitDone;
};

// The exit status of an error of this kind.
ExitStatus exitStatusOf(vlt::Failure kind);
// Prints the error on standard error and gives its exit status.
int failed(const vlt::Error& error);

// `state`, when given, is the state of the company the run reads (see
// vlt::data::bindSharedRead).
RunOutcome runUnattended(const std::filesystem::path& company, const std::string& user,
                         const std::function<vlt::Result<std::filesystem::path>()>& print,
                         std::optional<vlt::data::SharedRead> state = std::nullopt);

int finishRun(const RunOutcome& outcome, std::string_view nothingMade);

// True when the folder holds a company's store.
bool holdsCompany(const std::filesystem::path& folder);

// What runs killed on the company left in it (a universal run's temporary
// definitions, report run folders in its folder) goes before a command
// reads it; what cannot be removed is
// told on standard error, and the command goes on.
void removeDeadRunsLeftovers(const std::filesystem::path& company);
// Nothing when the folder holds a company whose every table is there and
// can be read; else why not (no company, a table missing or damaged, the
// system refusing the store), of its kind. Reads only.
vlt::Result<void> companyReadable(const std::filesystem::path& folder);

// On a thread bound to the company: the user's ID as the company's user
// file spells it, found in any case (as a browser's sign-in finds it), else
// why not. A batch run acts only as a known user: the manager restriction
// follows the user's row, and a name the company does not know would run
// unrestricted.
vlt::Result<std::string> requireCompanyUser(const std::string& user);

// Who a printing command runs as: the user named with --user, else the
// owner of the saved definition it prints; never an administrator by
// default. A command that prints no saved definition has no owner to take,
// so without --user it refuses with this message.
std::string userNotNamed(std::string_view command);

}  // namespace vltjc::app
