#include "app/form_command.h"

#include <fmt/format.h>

#include <optional>

#include "app/arguments.h"
#include "app/document_command.h"
#include "app/unattended_run.h"
#include "frame/report_batch.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/kits/report_builder/runtime_session.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/forms/form_keys.h"
#include "reports/forms/form_members.h"
#include "reports/forms/form_print.h"

namespace vltjc::app {

namespace fs = std::filesystem;

namespace {

bool takesNumberKey(const std::string& type) {
  return type == "PrintOwnerChangeOrderDW" || type == "PrintSubChangeOrderDW";
}

bool takesKey(const std::string& type) { return takesNumberKey(type) || type == "PrintSubcontractDW"; }

// What is wrong with the key and --combined for a form of the type: an
// option it does not take, a key it needs and lacks, a key not of its kind.
std::optional<std::string> keyProblem(const FormCommand& command, const std::string& type) {
  if (!takesKey(type)) {
    if (command.key || command.combined)
      return fmt::format("the form {} prints no one record: it takes no --key or --combined", type);
    return std::nullopt;
  }
  if (!command.key) return fmt::format("the form {} prints one record: name it with --key", type);
  if (takesNumberKey(type)) {
    if (command.combined) return fmt::format("--combined goes with a subcontract form, not with {}", type);
    const std::optional<std::uint32_t> id = parseNumber<std::uint32_t>(*command.key);
    if (!id || *id == 0) return fmt::format("the key of {} is a whole number above 0, not \"{}\"", type, *command.key);
    return std::nullopt;
  }
  if (command.key->empty() || command.key->size() > kRecordIdWidth)
    return fmt::format("the key of {} is a budget line's record ID of up to {} characters", type, kRecordIdWidth);
  return std::nullopt;
}

// The layout file the command names: as given, else in the company's
// "Forms" folder; named on the command line, it is taken from the current
// folder, not the company's.
fs::path layoutOf(const FormCommand& command) {
  fs::path layout = command.layout;
  if (!fs::exists(layout) && layout.is_relative()) layout = command.folder / "Forms" / command.layout;
  return fs::absolute(layout);
}

// The key handed over as the form's callers hand it; an error when the form
// takes another one.
vlt::Result<void> handOver(const FormCommand& command, const std::string& type) {
  vlt::suite::DecimalVariable() = vlt::Decimal(0);
  vlt::suite::REPORTFILTER() = "";
  if (std::optional<std::string> problem = keyProblem(command, type)) return vlt::fail(*problem);
  if (!takesKey(type)) return {};
  if (takesNumberKey(type)) {
    vlt::suite::DecimalVariable() = vlt::Decimal(*parseNumber<std::uint32_t>(*command.key));
    return {};
  }
  vlt::suite::DecimalVariable() = vlt::Decimal(1);
  vlt::suite::REPORTFILTER() = command.combined ? "Combined  " + *command.key : *command.key;
  return {};
}

// Reads the record the key names into the thread's buffer: true when it is
// there, false when it is not.
template <class File, class Key, class SetKey>
vlt::Result<bool> keyedRecord(File& file, const Key& key, SetKey setKey) {
  if (file.ensureOpen() != 0) return unreadableTable(file.name());
  file.clear();
  setKey();
  const int code = file.fetch(key);
  if (code == vlt::err::RecordNotFound) return false;
  if (code != 0) return unreadableTable(file.name());
  return true;
}

// The job of the record a keyed form's key names; nothing for a form of no
// one record, or a key that names none (the run then finds no row to print).
vlt::Result<std::optional<std::string>> keyedJob(const FormCommand& command, const std::string& type) {
  using namespace vlt::tables;
  if (!takesKey(type)) return std::optional<std::string>();
  vlt::Result<bool> found = false;
  std::string job;
  if (type == "PrintOwnerChangeOrderDW") {
    found = keyedRecord(Access_JCCOH, Access_JCCOH.KEYCOID, [&] { JCCOH.COID = *parseNumber<std::uint32_t>(*command.key); });
    job = JCCOH.JobID.str();
  } else if (type == "PrintSubChangeOrderDW") {
    found = keyedRecord(Access_JCCOD, Access_JCCOD.KEYCODID, [&] { JCCOD.CODID = *parseNumber<std::uint32_t>(*command.key); });
    job = JCCOD.JobID.str();
  } else {
    found = keyedRecord(JCCost, JCCost.KEYRECORDID, [&] { JCC.RecordID = *command.key; });
    job = JCC.JobID.str();
  }
  if (!found) return found.error();
  if (!found.value()) return std::optional<std::string>();
  return std::optional<std::string>(vlt::clip(job));
}

}  // namespace

vlt::Result<FormCommand> parseFormCommand(const std::vector<std::string_view>& words) {
  FormCommand command;
  std::vector<std::string_view> positional;
  GivenOptions given;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word.starts_with("--"))
      if (std::optional<std::string> twice = given.again(word)) return vlt::fail(*twice);
    if (word == "--combined") {
      command.combined = true;
    } else if (word == "--key" || word == "--pdf" || word == "--user") {
      if (i + 1 == words.size() || words[i + 1].empty()) return vlt::fail(fmt::format("{} needs a value", word));
      const std::string value(words[++i]);
      if (word == "--key") command.key = value;
      else if (word == "--pdf") command.pdf = fs::path(value);
      else command.user = value;
    } else if (word.starts_with("--")) {
      return vlt::fail(fmt::format("unknown option {}", word));
    } else {
      positional.push_back(word);
    }
  }
  if (positional.size() != 2) return vlt::fail("form needs the company folder and the layout file");
  command.folder = fs::path(positional[0]);
  command.layout = fs::path(positional[1]);
  if (command.user.empty()) return vlt::fail(userNotNamed("form"));
  return command;
}

std::optional<std::string> formOptionsRefused(const FormCommand& command) {
  vlt::Result<vlt::report_builder::LayoutFile> file = vlt::report_builder::LayoutFile::open(layoutOf(command));
  if (!file) return std::nullopt;  // the run says why
  return keyProblem(command, file->layout().type);
}

vlt::Result<fs::path> printFormToPdf(const FormCommand& command) {
  const fs::path layout = layoutOf(command);
  vlt::Result<vlt::report_builder::LayoutFile> file = vlt::report_builder::LayoutFile::open(layout);
  if (!file) return file.error();
  const std::string type = file->layout().type;
  const vlt::forms::FormMember* member = vlt::forms::formMember(type);
  if (!member) return vlt::fail(fmt::format("{} is a form of type \"{}\", which no form prints", layout.string(), type));
  if (vlt::Result<void> handed = handOver(command, type); !handed) return handed.error();
  // A user restricted to the jobs he manages prints no other job's record,
  // refused as `document` refuses it.
  vlt::Result<std::optional<std::string>> job = keyedJob(command, type);
  if (!job) return job.error();
  if (job.value())
    if (vlt::Result<void> allowed = mayPrintJob(*job.value()); !allowed) return allowed.error();
  // The subcontract change order of a line named by its key binds what the
  // designed forms' pick list gives for that line: its budget line's current
  // budget, never an amount an earlier print left.
  if (type == "PrintSubChangeOrderDW") {
    const auto codid = static_cast<std::uint32_t>(vlt::suite::DecimalVariable().value().toInt64());
    vlt::Result<StoredSubcontractChange> change = storedSubcontractChange(codid);
    if (!change) return change.error();
    vlt::forms::formKeys().CurrentBudget = change->budgetLine.CurrentBudget.value();
  }
  const std::string name = vlt::clip(file->layout().name);
  const fs::path pdf = fs::absolute(command.pdf.value_or(command.folder / ((name.empty() ? type : name) + ".pdf")));
  vlt::suite::REPORTBUILDER().editAction = 0;
  (void)takePdfNotWritten();  // from nothing before this run
  if (vlt::forms::printReportForm(*member, layout, pdf) != vlt::ui::RequestCompleted) {
    if (std::optional<vlt::Error> unwritten = takePdfNotWritten())
      return vlt::fail(fmt::format("the PDF was not made: {}", unwritten->message), unwritten->kind);
    return vlt::fail(fmt::format("the form {} printed nothing", layout.string()));
  }
  return pdf;
}

}  // namespace vltjc::app
