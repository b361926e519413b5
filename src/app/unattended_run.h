// What the host's printing commands (`vltjc report`, `vltjc document`,
// `vltjc form`) share:
// a run with nobody there, in an unattended user session signed on as one
// of the company's users, that makes one PDF.
//
// runUnattended binds the session to the company and runs `print` on its
// thread; what the run would show in a message box goes to standard error.
// A table that cannot be opened or read ends the run (a halt): the outcome
// then names the table, says the company's database is damaged or
// unreadable, and is marked halted. finishRun prints the PDF's name, or the
// problem, and gives the exit code: 0 made, 1 not made, 3 halted.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/read_snapshot.h"
#include "platform/runtime/result.h"

namespace vltjc::app {

struct RunOutcome {
  std::optional<std::filesystem::path> pdf;
  std::string problem;
  bool halted = false;
};

// `state`, when given, is the state of the company the run reads (see
// vlt::data::bindSharedRead).
RunOutcome runUnattended(const std::filesystem::path& company, const std::string& user,
                         const std::function<vlt::Result<std::filesystem::path>()>& print,
                         std::optional<vlt::data::SharedRead> state = std::nullopt);

int finishRun(const RunOutcome& outcome, std::string_view nothingMade);

// True when the folder holds a company's store.
bool holdsCompany(const std::filesystem::path& folder);

// On a thread bound to the company: nothing when the user has a row in the
// company's user file, else why not. A batch run acts only as a known user:
// the manager restriction follows the user's row, and a name the company
// does not know would run unrestricted.
vlt::Result<void> requireCompanyUser(const std::string& user);

// Who a printing command runs as: the user named with --user, else the
// owner of the saved definition it prints; never an administrator by
// default. A command that prints no saved definition has no owner to take,
// so without --user it refuses with this message.
std::string userNotNamed(std::string_view command);

}  // namespace vltjc::app
