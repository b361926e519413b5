// vltjc: the host program. It stands in for the suite's main program: it
// opens a company's data folder and runs the module's procedures on it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <signal.h>

#include <thread>

#include "app/arguments.h"
#include "app/batch_report_command.h"
#include "app/demo/demo_company.h"
#include "app/document_command.h"
#include "app/exit_status.h"
#include "app/form_command.h"
#include "app/page_watch.h"
#include "app/unattended_run.h"
#include "app/serve/open_addresses.h"
#include "app/serve/server.h"
#include "app/serve/server_memory.h"
#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/schema.h"
#include "platform/runtime/halt.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_batch.h"
#include "scheduling/schedule_report_definition.h"

namespace {

// Passed to fmt::print as an argument to "{}", not as a format string, so braces in it would print
// as they are. The numbers in it are plain text: the defaults for jobs, seed, port and grace and
// the status list do not follow the code, so a change to one of those must be repeated here.
constexpr std::string_view kUsage =
    "vltjc - job cost for construction contractors\n"
    "\n"
    "Who prints: report, document and form run as the company's user named with\n"
    "--user ID, else as the owner of the saved report definition printed; never\n"
    "as an administrator by default. document and form print no saved definition,\n"
    "so they need --user. The user must be one of the company's users.\n"
    "\n"
    "PDFs and exports are written as any file you make: 0666 less the umask.\n"
    "An option a command does not take, or one given twice, is refused.\n"
    "\n"
    "usage:\n"
    "  vltjc demo DIR [--jobs N] [--seed S]\n"
    "                     create a demo company in the new folder DIR\n"
    "                     (25 jobs and seed 1 unless given)\n"
    "  vltjc report DIR LIMITID [LIMITID ...] [--pdf FILE] [--user ID] [--job JOBID] [--email ADDR]\n"
    "                     print the company's saved report definition LIMITID\n"
    "                     to a PDF (FILE, or the report's own name in DIR, such as\n"
    "                     \"Job Cost Analysis Report.pdf\" or \"Change Order Listing.pdf\"),\n"
    "                     as the definition's owner or the user ID; a \"Critical Path\"\n"
    "                     definition charts the schedule of the job JOBID; a \"Job\n"
    "                     Detail Listing\" prints its formats D, L, S, E and e.\n"
    "                     Several definitions print in one run, merged in the\n"
    "                     order given into FILE (then required)\n"
    "  vltjc report DIR --universal LIMITID [--dir OUT] [--user ID] [--email ADDR]\n"
    "                     run the universal report definition LIMITID to PDF:\n"
    "                     one merged file per job (or for all its jobs) written\n"
    "                     into OUT (DIR unless given), each path printed.\n"
    "                     With --email each finished PDF is mailed to ADDR with\n"
    "                     the company's mail settings (\"Email.ini\"); reports that\n"
    "                     printed nothing are named on standard error\n"
    "  vltjc report DIR --list\n"
    "                     list the company's report definitions, one a line:\n"
    "                     \"saved\" (printed as LIMITID) or \"universal\" (run\n"
    "                     with --universal LIMITID), limit ID, kind, letter\n"
    "                     (report format) and title, separated by tabs, the\n"
    "                     saved ones first; one holding a value out of its\n"
    "                     field's range is named on standard error instead\n"
    "  vltjc document DIR owner COID [--detail] | subcontract CODID | contract RECORDID [--combined]\n"
    "                 --user ID [--pdf FILE]\n"
    "                     print a change-order document to a PDF (FILE, or the\n"
    "                     document's own name in DIR) as the user ID:\n"
    "                     the owner change order of the order COID (itemised\n"
    "                     with --detail), the subcontract change order of the\n"
    "                     detail line CODID, or the subcontract of the budget\n"
    "                     line RECORDID (with --combined, all of its vendor's\n"
    "                     subcontract lines on the job)\n"
    "  vltjc form DIR LAYOUT --user ID [--key VALUE] [--combined] [--pdf FILE]\n"
    "                     print the designed report form LAYOUT (a \".form\" file,\n"
    "                     else one of DIR's \"Forms\" folder) to a PDF (FILE, or\n"
    "                     the layout's name in DIR) as the user ID: a change\n"
    "                     order's COID or a change-order line's CODID, or a\n"
    "                     subcontract budget line's record ID (with --combined,\n"
    "                     all of its vendor's subcontract lines on the job) as\n"
    "                     the key of the forms that print one record\n"
    "  vltjc serve DIR [--port N] [--bind ADDR] [--trust-user-header NAME] [--grace SECONDS]\n"
    "                     serve the company's windows to a web browser and print\n"
    "                     the address to open (port 8470 on 127.0.0.1 unless\n"
    "                     given). Another address needs --trust-user-header, the\n"
    "                     header an authenticating reverse proxy names the user\n"
    "                     in; bound to every address (0.0.0.0 or ::), the server\n"
    "                     prints the machine's name and each of its addresses.\n"
    "                     A dropped browser's session ends after SECONDS (30).\n"
    "                     Ctrl+C ends every session and stops the server.\n"
    "  vltjc [--check-layout] [--page-images DIR] report|document|form ...\n"
    "                     run the command, checking every page of each PDF it\n"
    "                     writes: a text past its box, running into its\n"
    "                     neighbour or cut is told on the standard error, and\n"
    "                     the command then ends with status 4; with\n"
    "                     --page-images each page is also drawn as a PNG in DIR\n"
    "  vltjc help         show this text\n"
    "  vltjc --version    show the program's version\n"
    "\n"
    "exit status: one for each kind of failure, the message on standard error\n"
    "saying which it was and naming what it concerns:\n"
    "  0  done: printed (the file's path is on standard output)\n"
    "  1  failed for a reason that fits none below\n"
    "  2  the command line is wrong: an unknown command or option, a value missing,\n"
    "     an option given twice or one the command does not take\n"
    "  3  the run stopped on a halt (a fatal message of the module)\n"
    "  4  --check-layout found text past its box\n"
    "  5  nothing to print: the run was fine, but nothing matched its limits\n"
    "  6  not found: no company in the folder, or no such definition, record or user\n"
    "  7  the company is damaged: a table missing or unreadable, a stored value\n"
    "     out of its range\n"
    "  8  a file name the program will not read or write (its own store, a device)\n"
    "  9  the system refused a file: permission, a read-only folder or mount, a\n"
    "     full disk\n";

using namespace vltjc::app;

// Returns the status so that a caller can report and leave in one statement, "return
// usageError(...)". The usage text follows the problem on standard error, which keeps standard
// output free for file paths.
int usageError(std::string_view problem) {
  fmt::print(stderr, "vltjc: {}\n\n{}", problem, kUsage);
  return kExitUsage;
}

// Leaves out the usage text, unlike usageError: the command line was well formed and the folder is
// what was wrong.
int noCompany(const std::filesystem::path& folder) {
  fmt::print(stderr, "vltjc: {} holds no company\n", folder.string());
  return kExitNotFound;
}

// Reads the whole command line before creating anything, so a wrong option leaves the disk
// untouched. args[0] is the command's own name, which is why the loop starts at 1.
int createDemo(const std::vector<std::string_view>& args) {
  std::optional<std::filesystem::path> folder;
  vltjc::demo::Options options;
  vltjc::app::GivenOptions given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--jobs" || arg == "--seed") {
      // again() gives back a message when the option was seen before; asking it ahead of the value
      // means the second "--jobs" is refused whatever follows it.
      if (std::optional<std::string> twice = given.again(arg)) return usageError(*twice);
      if (i + 1 == args.size()) return usageError(fmt::format("{} needs a number", arg));
      // Moves i on to the value, so the next turn of the loop does not take it for a folder or an
      // option. In "--jobs --seed 5" the word "--seed" becomes the value of --jobs and is then
      // refused as no number.
      const std::string_view value = args[++i];
      if (arg == "--jobs") {
        const auto jobs = vltjc::app::parseNumber<int>(value);
        // Both ends are included: 1 and kMaxJobs are accepted, 0 and kMaxJobs + 1 are refused.
        if (!jobs || *jobs < 1 || *jobs > vltjc::demo::kMaxJobs)
          return usageError(
              fmt::format("--jobs takes a whole number from 1 to {}, not \"{}\"", vltjc::demo::kMaxJobs, value));
        options.jobs = *jobs;
      } else {
        // The seed is parsed as 64 bits wide and has no range check of its own, unlike the number
        // of jobs.
        const auto seed = vltjc::app::parseNumber<std::uint64_t>(value);
        if (!seed) return usageError(fmt::format("--seed takes a whole number, not \"{}\"", value));
        options.seed = *seed;
      }
    } else if (arg.starts_with("-")) {
      // A folder whose name begins with "-" ends up here too; written as "./-name" it is taken as
      // a folder.
      return usageError(fmt::format("unknown option {}", arg));
    } else if (folder) {
      return usageError("demo takes one folder");
    } else {
      folder = std::filesystem::path(arg);
    }
  }
  if (!folder) return usageError("demo needs the folder to create the company in");

  // The steady clock does not jump when the system's time is set, so the seconds printed below
  // cannot come out negative.
  const auto started = std::chrono::steady_clock::now();
  const auto made = vltjc::demo::createDemoCompany(*folder, options);
  if (!made) return failed(made.error());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  const vltjc::demo::Summary& summary = made.value();
  fmt::print("Demo company: {}\n", summary.folder.string());
  fmt::print("{} jobs and the design-build job, seed {}, made in {:.1f} s. It holds:\n", options.jobs, options.seed,
             took.count());
  // The table name is padded to 12 characters on the left and the row count is set right in 10, so
  // the counts line up under each other.
  for (const auto& table : summary.tables) fmt::print("  {:<12}{:>10}\n", table.table, table.rows);
  fmt::print("and {} more tables, created empty.\n", summary.emptyTables);
  fmt::print("Saved reports (vltjc report {} LIMITID):\n", summary.folder.string());
  for (const auto& report : summary.savedReports) fmt::print("  {:>3}  {}\n", report.limitId, report.title);
  return kExitDone;
}

// Holds one parsed report command in any of its three forms. After the checks in printReport
// exactly one form applies: list is set, or universal has a value, or limitIds has at least one
// entry; in the first two forms limitIds stays empty.
struct ReportCommand {
  std::filesystem::path folder;
  std::vector<std::uint32_t> limitIds;
  std::optional<std::uint32_t> universal;
  bool list = false;
  std::optional<std::filesystem::path> pdf;
  std::optional<std::filesystem::path> outFolder;
  std::optional<std::string> user;
  std::optional<std::string> job;  // the job whose schedule a "Critical Path" definition charts
  std::optional<std::string> email;
};

// The saved report definitions, then the universal ones, one a line: which
// ("saved", or "universal" for --universal), limit ID, kind, letter, title.
// A definition holding a value out of its field's range is named on standard
// error and the others are listed; the status then says the company is damaged.
int listDefinitions(const ReportCommand& command) {
  // The two lookups below are given no folder: they work on the company bound to this thread, so
  // the binding has to stay alive until both are done.
  const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
  // Both lists are fetched before a line is printed, so a failure of the second one does not leave
  // half a listing on standard output.
  const vlt::Result<vltjc::SavedReportDefinitions> saved = vltjc::savedReportDefinitions();
  if (!saved) return failed(saved.error());
  const vlt::Result<vltjc::SavedReportDefinitions> universal = vltjc::universalReportDefinitions();
  if (!universal) return failed(universal.error());
  bool damaged = false;
  // The pairs carry pointers to the two lists, which avoids copying them; saved and universal
  // outlive the loop.
  for (const auto& [which, listed] : {std::pair{"saved", &saved.value()}, std::pair{"universal", &universal.value()}}) {
    for (const vltjc::SavedReportDefinition& definition : listed->definitions)
      fmt::print("{}\t{}\t{}\t{}\t{}\n", which, definition.limitId, definition.kind, definition.letter,
                 definition.title);
    for (const std::string& damage : listed->damaged) fmt::print(stderr, "vltjc: {}\n", damage);
    // Keeps what the first turn found: damage among the saved definitions still decides the status
    // when the universal ones have none.
    damaged = damaged || !listed->damaged.empty();
  }
  return damaged ? kExitDamaged : kExitDone;
}

// Shared by the LIMITID words and the value of --universal, so both follow one rule: "12" gives
// 12, while "0" and "abc" give nothing and the caller words the refusal.
std::optional<std::uint32_t> limitIdOf(std::string_view word) {
  const auto limitId = vltjc::app::parseNumber<std::uint32_t>(word);
  if (!limitId || *limitId == 0) return std::nullopt;
  return limitId;
}

// Works in three stages: it collects the options and plain words, checks that they fit one of the
// three forms, and then opens the company and hands over. A clash of options is mostly found
// before the folder is looked at; two checks on --job have to wait until later.
int printReport(const std::vector<std::string_view>& args) {
  ReportCommand command;
  std::vector<std::string_view> positional;
  vltjc::app::GivenOptions given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.starts_with("-") && arg != "-")
      if (std::optional<std::string> twice = given.again(arg)) return usageError(*twice);
    // The options that take a value. One added to this condition also needs a branch of its own
    // below, because the last else treats whatever is left as --universal and would parse its
    // value as a limit ID.
    if (arg == "--pdf" || arg == "--user" || arg == "--job" || arg == "--universal" || arg == "--dir" ||
        arg == "--email") {
      if (i + 1 == args.size()) return usageError(fmt::format("{} needs a value", arg));
      const std::string_view value = args[++i];
      // An empty value would still fill the optional, and the later tests ask only whether the
      // optional is filled. "--user \"\"" would then count as a user given.
      if (value.empty()) return usageError(fmt::format("{} needs a value", arg));
      if (arg == "--pdf") command.pdf = std::filesystem::path(value);
      else if (arg == "--user") command.user = std::string(value);
      else if (arg == "--dir") command.outFolder = std::filesystem::path(value);
      else if (arg == "--email") command.email = std::string(value);
      else if (arg == "--job") command.job = std::string(value);
      else {
        command.universal = limitIdOf(value);
        if (!command.universal)
          return usageError(fmt::format("the limit ID is a whole number above 0, not \"{}\"", value));
      }
    } else if (arg == "--list") {
      command.list = true;
    } else if (arg.starts_with("-")) {
      return usageError(fmt::format("unknown option {}", arg));
    } else {
      // Plain words keep their order, and their meaning is settled after the loop: the first is
      // the folder, the others are limit IDs. Options may therefore stand before, between or after
      // them.
      positional.push_back(arg);
    }
  }
  // --list is tested first, so "--list --universal 5" is refused by the listing's own check and
  // does not run the package.
  if (command.list) {
    if (positional.size() != 1) return usageError("report --list needs the company folder alone");
    if (command.pdf || command.user || command.job || command.universal || command.outFolder || command.email)
      return usageError(
          "report --list prints no report: it takes no --pdf, --user or --job, nor --universal, --dir or --email");
  } else if (command.universal) {
    if (positional.size() != 1) return usageError("report --universal takes the company folder and no other definition");
    // --user, --email and --dir remain allowed here; a single PDF name would not do for a run that
    // can write several files.
    if (command.pdf || command.job) return usageError("report --universal writes into --dir: it takes no --pdf or --job");
  } else {
    if (positional.size() < 2) return usageError("report needs the company folder and the definition's limit ID");
    if (command.outFolder) return usageError("--dir goes with --universal");
    // Starts at 1 because positional[0] is the folder: "report DIR 12 15" gives the limit IDs 12
    // and 15. The order given is kept, as it is the order of the merged file, and an ID given
    // twice stays twice.
    for (std::size_t i = 1; i < positional.size(); ++i) {
      const std::optional<std::uint32_t> limitId = limitIdOf(positional[i]);
      if (!limitId) return usageError(fmt::format("the limit ID is a whole number above 0, not \"{}\"", positional[i]));
      command.limitIds.push_back(*limitId);
    }
    // With one definition a missing --pdf is filled from the definition's own default name;
    // several have no single name to take. The batch branch below relies on this check when it
    // looks at the first limit ID alone.
    if (command.limitIds.size() > 1 && !command.pdf)
      return usageError("several definitions print into one file: name it with --pdf FILE");
  }
  // Each of the three forms has checked by now that there is at least one plain word, so this
  // index exists.
  command.folder = std::filesystem::path(positional[0]);
  // Asked before the clean-up on the next line, so a mistyped folder that holds no company is
  // reported and nothing is removed from it.
  if (!vltjc::app::holdsCompany(command.folder)) return noCompany(command.folder);
  vltjc::app::removeDeadRunsLeftovers(command.folder);
  if (command.list) return listDefinitions(command);

  // Filled by position, so the values must stand in the order in which BatchReportCommand declares
  // its members. The two paths, pdf and outFolder, have the same type here and are easily swapped
  // unnoticed.
  vltjc::app::BatchReportCommand batch{command.folder, command.limitIds, command.universal, command.pdf,
                                             command.outFolder,  command.user,     command.email};
  if (command.universal) return vltjc::app::printUniversalToPdf(batch);
  // One definition with --email goes this way as well, because the direct print further down is
  // given no mail address.
  if (command.limitIds.size() > 1 || command.email) {
    // Only the direct print of one definition passes the job on; the batch command has no place
    // for it in the values above, so --job is refused here and not dropped silently.
    if (command.job) return usageError("--job goes with one definition printed alone");
    // Reached without a name only for one definition with --email, so front() is the definition
    // that gives the default file name.
    if (!command.pdf) {
      const vlt::Result<vltjc::app::ReportSubject> subject =
          vltjc::app::reportSubject(command.folder, command.limitIds.front(), command.user);
      if (!subject) return failed(subject.error());
      batch.pdf = command.folder / subject->family->defaultPdf;
    }
    return vltjc::app::printDefinitionsToPdf(batch);
  }

  // Settles who prints and which report family prints it, from the limit ID and the user given, if
  // there was one. The family supplies the default file name, the kind and the print function used
  // below.
  const vlt::Result<vltjc::app::ReportSubject> subject =
      vltjc::app::reportSubject(command.folder, command.limitIds.front(), command.user);
  if (!subject) return failed(subject.error());
  // The kind is known only after the definition has been looked up, so this misuse of --job cannot
  // be found while the command line is parsed.
  if (command.job && subject->family->kind != vltjc::kCriticalPathReport)
    return usageError(fmt::format(
        "--job goes with a \"{}\" definition, which charts the job's schedule: the definition {} is of the kind \"{}\"",
        vltjc::kCriticalPathReport, command.limitIds.front(), subject->family->kind));
  // A name from --pdf is used as given, relative to the current directory; the default name is
  // placed in the company folder.
  const std::filesystem::path pdf = command.pdf.value_or(command.folder / subject->family->defaultPdf);
  // The lambda borrows command, subject and pdf by reference; they are locals of this function and
  // live past the call.
  const vltjc::app::RunOutcome outcome = vltjc::app::runUnattended(
      command.folder, subject->user, [&] {
        // printToPdf takes the limit ID and the path but no job, so the job travels through the
        // suite's global field. It has to be set before the print begins.
        if (command.job) vlt::suite::JobField() = *command.job;
        return subject->family->printToPdf(command.limitIds.front(), pdf);
      });
  return vltjc::app::finishRun(outcome, "the report made no PDF");
}

// Runs a document's or form's print command: its folder must hold a
// company and its user be one of the company's; `print` then runs
// unattended as that user.
template <class Command>
int printAsCompanyUser(const vlt::Result<Command>& parsed,
                       vlt::Result<std::filesystem::path> (*print)(const Command&), std::string_view nothingMade) {
  // A command that failed to parse arrives here as the error in the result, so document and form
  // share one way of reporting it. A Command type used with this template needs the members folder
  // and user.
  if (!parsed) return usageError(parsed.error().message);
  const Command& command = parsed.value();
  if (!vltjc::app::holdsCompany(command.folder)) return noCompany(command.folder);
  vltjc::app::removeDeadRunsLeftovers(command.folder);
  // The parsed command is const, so the corrected user ID goes into a copy. That copy is what has
  // to be used from here on.
  Command asUser = command;  // the user as the company spells the ID
  {
    // The inner block ends this binding once the user has been looked up; runUnattended is then
    // given the folder itself.
    const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
    vlt::Result<std::string> known = vltjc::app::requireCompanyUser(command.user);
    if (!known) return failed(known.error());
    // The result is turned into an rvalue first, so the string can be moved out of it; known is
    // not used again.
    asUser.user = std::move(known).value();
  }
  // Takes the user from asUser for the run and hands the same object to the print function, so
  // both work with one spelling of the ID.
  const vltjc::app::RunOutcome outcome =
      vltjc::app::runUnattended(asUser.folder, asUser.user, [&] { return print(asUser); });
  return vltjc::app::finishRun(outcome, nothingMade);
}

// Drops args[0], so the parser starts at the company folder. The iterator begin() + 1 is valid
// because run() calls this only after comparing args[0].
int printDocument(const std::vector<std::string_view>& args) {
  return printAsCompanyUser(
      vltjc::app::parseDocumentCommand(std::vector<std::string_view>(args.begin() + 1, args.end())),
      &vltjc::app::printDocumentToPdf, "the document made no PDF");
}

int printForm(const std::vector<std::string_view>& args) {
  const vlt::Result<vltjc::app::FormCommand> parsed =
      vltjc::app::parseFormCommand(std::vector<std::string_view>(args.begin() + 1, args.end()));
  // Option clashes are looked for only in a command that parsed. A parse error falls through to
  // printAsCompanyUser, which reports it.
  if (parsed)
    if (std::optional<std::string> refused = vltjc::app::formOptionsRefused(*parsed)) return usageError(*refused);
  return printAsCompanyUser(parsed, &vltjc::app::printFormToPdf, "the form made no PDF");
}

// Blocks until a signal stops the server. The order matters: options and company are checked
// first, then the signals are blocked, then the server is opened, the stopper thread started and
// the address printed, and only then does run() begin.
int serve(const std::vector<std::string_view>& args) {
  vltjc::serve::ServerOptions options;
  std::optional<std::filesystem::path> folder;
  vltjc::app::GivenOptions given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--port" || arg == "--bind" || arg == "--trust-user-header" || arg == "--grace") {
      if (std::optional<std::string> twice = given.again(arg)) return usageError(*twice);
      // One test covers a missing and an empty value. The size is compared first, so args[i + 1]
      // is not read past the end.
      if (i + 1 == args.size() || args[i + 1].empty()) return usageError(fmt::format("{} needs a value", arg));
      const std::string_view value = args[++i];
      if (arg == "--port") {
        const auto port = vltjc::app::parseNumber<unsigned short>(value);
        if (!port) return usageError(fmt::format("--port takes a port number, not \"{}\"", value));
        options.port = *port;
      } else if (arg == "--grace") {
        const auto seconds = vltjc::app::parseNumber<unsigned>(value);
        // A day is 24 * 60 * 60 = 86400 seconds: 86400 is accepted and 86401 refused.
        if (!seconds || *seconds > 86400) return usageError(fmt::format("--grace takes seconds up to a day, not \"{}\"", value));
        options.grace = std::chrono::seconds(*seconds);
      } else if (arg == "--bind") {
        options.bind = std::string(value);
      } else {
        options.trustUserHeader = std::string(value);
      }
    } else if (arg.starts_with("-")) {
      return usageError(fmt::format("unknown option {}", arg));
    } else if (folder) {
      return usageError("serve takes one company folder");
    } else {
      folder = std::filesystem::path(arg);
    }
  }
  if (!folder) return usageError("serve needs the company folder");
  // Every window reads the company: one that cannot be read is said now,
  // not at the first sign-in.
  if (vlt::Result<void> readable = companyReadable(*folder); !readable) return failed(readable.error());
  options.company = *folder;
  // Done before the server opens, so the clean-up is over before a session can start work of its
  // own in the folder.
  if (vltjc::app::holdsCompany(*folder)) vltjc::app::removeDeadRunsLeftovers(*folder);
  // Before the first session's threads allocate: the server runs for weeks.
  vltjc::serve::keepMemoryReturnable();

  // Ctrl+C and a termination request reach one thread, which stops the
  // server; every other thread (sessions, connections) inherits the mask.
  sigset_t stopSignals;
  // The set has no defined content until it is emptied, so this must come before the two
  // additions.
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must run before a further thread is started, as a new thread copies the mask of the one that
  // creates it. A thread with SIGINT unblocked could receive Ctrl+C, whose default action ends the
  // process at once, with no orderly stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // By default, writing to a connection the browser has closed raises SIGPIPE and ends the
  // process. Ignored, the write fails with an error and the other sessions go on.
  signal(SIGPIPE, SIG_IGN);

  // Has to be set before Server::open, which receives the options. The flush is needed because
  // standard output is buffered in blocks when it goes to a pipe or a file, and the new address
  // would otherwise not show.
  options.announce = [](const std::string& url) {
    fmt::print("The address has signed a browser in; the next one opens {}\n", url);
    std::fflush(stdout);
  };
  auto opened = vltjc::serve::Server::open(options);
  if (!opened) return failed(opened.error());
  // Refers into opened, which therefore has to live until the stopper thread, holding the same
  // reference, has been joined.
  vltjc::serve::Server& server = *opened.value();
  // Borrows the server but copies the signal set. Which of the two signals came makes no
  // difference; sigwait takes it off the pending ones, so its default action does not happen.
  std::thread stopper([&server, stopSignals] {
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
  });
  // A bind to every address names the machine as a browser elsewhere opens it.
  const std::vector<std::string> urls = vltjc::serve::urlsToOpen(server.url(), options.bind);
  fmt::print("Serving {} - open {}\n", std::filesystem::absolute(*folder).string(), urls.front());
  for (std::size_t i = 1; i < urls.size(); ++i) fmt::print("  or {}\n", urls[i]);
  // run() does not return while the server works, so without this flush the address could stay in
  // the buffer when output is redirected.
  std::fflush(stdout);
  server.run();
  // The stopper waits for a signal; once run() returns (after one) it has
  // already left, and joining it is immediate.
  stopper.join();
  fmt::print("Stopped: every session has ended.\n");
  return kExitDone;
}

// Takes the arguments by value because the leading watch options are erased from them. With such
// options it sets up the watch and calls itself once with the rest, which then begins with report,
// document or form and so skips this block.
int run(std::vector<std::string_view> args) {
  if (!args.empty() && (args[0] == "--check-layout" || args[0] == "--page-images")) {
    bool checkLayout = false;
    std::optional<std::filesystem::path> images;
    // Accepts the two options in either order. Each is erased once read, so args[0] is the next
    // word to look at.
    while (!args.empty() && (args[0] == "--check-layout" || args[0] == "--page-images")) {
      if (args[0] == "--check-layout") {
        if (checkLayout) return usageError("--check-layout given twice");
        checkLayout = true;
        args.erase(args.begin());
        continue;
      }
      if (images) return usageError("--page-images given twice");
      if (args.size() < 2 || args[1].empty()) return usageError("--page-images needs a folder");
      std::error_code error;
      // The overload with an error code answers false for a missing or unreachable folder and does
      // not throw, so the user gets the usage message.
      if (!std::filesystem::is_directory(args[1], error))
        return usageError(fmt::format("--page-images needs an existing folder, not \"{}\"", args[1]));
      images = std::filesystem::path(args[1]);
      args.erase(args.begin(), args.begin() + 2);
    }
    // Tested before the watch exists, so it is not set up for serve, demo or help, or for options
    // with no command after them.
    if (args.empty() || (args[0] != "report" && args[0] != "document" && args[0] != "form"))
      return usageError("--check-layout and --page-images go before a report, document or form command");
    // The command as findings name it: without the company folder and the
    // PDF's name, which say nothing about the report.
    std::string command(args[0]);
    // Starts at 2 to pass over the command's name and the folder, and skips --pdf along with its
    // value. "report DIR 12 --pdf out.pdf --user PM" becomes "report 12 --user PM".
    for (std::size_t i = 2; i < args.size(); ++i) {
      if (args[i] == "--pdf") {
        ++i;
        continue;
      }
      command += ' ';
      command += args[i];
    }
    // Must exist before the command runs, since it sees the PDFs written during its lifetime. If
    // the command throws, its destructor still ends the watch on the way out.
    vltjc::app::PageWatch watch(std::move(command), checkLayout, std::move(images));
    return watch.finish(run(args));
  }
  // Comes before the help and version branches, so "help report" is a usage error and the extra
  // word is not ignored.
  if (args.size() > 1 && (args[0] == "help" || args[0] == "--help" || args[0] == "--version"))
    return usageError(fmt::format("{} takes nothing after it", args[0]));
  // A call with no arguments counts as asking for help: the text goes to standard output and the
  // status is 0. The empty test stands first because the lines below read args[0].
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    fmt::print("{}", kUsage);
    return kExitDone;
  }
  // The commands get the arguments with their own name still in front, which is why their loops
  // and parsers start at index 1.
  if (args[0] == "demo") return createDemo(args);
  if (args[0] == "report") return printReport(args);
  if (args[0] == "document") return printDocument(args);
  if (args[0] == "form") return printForm(args);
  if (args[0] == "serve") return serve(args);
  if (args[0] == "--version") {
    fmt::print("vltjc {}\n", VLTJC_VERSION);
    return kExitDone;
  }
  fmt::print(stderr, "vltjc: unknown command \"{}\"\n\n{}", args[0], kUsage);
  return kExitUsage;
}

}  // namespace

// Everything the host runs happens with the library loaded and initialised,
// as the suite's main program does; a halt ends the run in order with its
// message.
int main(int argc, char** argv) {
  // The views point into argv, which lasts as long as the program, so they can be passed around
  // and kept without copying the text.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    // Lives inside the try block, so when an exception leaves run() the library object is
    // destroyed before a handler below prints its message.
    vltjc::LoadedLibrary library(vltjc::LibraryOptions{std::vector<std::string>(argv + 1, argv + argc), {}, {}});
    return run(args);
  } catch (const vlt::Halt& halt) {
    // These handlers see exceptions thrown on the main thread; one that escapes another thread's
    // function terminates the program. Errors returned as results do not pass here, as the
    // commands turn them into a status themselves.
    fmt::print(stderr, "vltjc: {}\n", halt.message());
    return kExitHalted;
  } catch (const vlt::data::StoredValueOutOfRange& damage) {
    // A bad stored value met in the middle of a command ends it here with the status
    // listDefinitions also uses, though the listing names such values and carries on.
    fmt::print(stderr, "vltjc: {}\n", damage.what());
    return kExitDamaged;
  }
}
