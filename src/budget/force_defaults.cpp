/*
 * Copies one dictionary code's accounts, burdens, craft codes and description onto the budget
 * lines that use the code, across all jobs. ForceDefaults shows the window, gathers the choices
 * and passes them to forceDefaults, which does the writing in one transaction over JCCost. For
 * each line, the cost type selects the matching defaults, and the job's department may alter the
 * account. The work goes through the shared JCC and JCH buffers, so their contents are saved first
 * and put back before the commit.
 */
#include "budget/force_defaults.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kForceDefaultsWait{5};

// The dictionary's defaults of one cost type.
struct TypeDefaults {
  // The account is a copy, but the two pointers lead into the JCCodeRecord given to typeDefaults,
  // so that record must outlive this value.
  std::string account;
  const double* burdenPercent = nullptr;  // none for B
  const vlt::DecimalField<9, 2>* unitBurden = nullptr;
};

// The dictionary's account of the type, or the company default of the type
// when the dictionary leaves it blank; nothing for a letter that is no type.
std::optional<TypeDefaults> typeDefaults(const JCCodeRecord& code, const SystemsRecord& company, char type) {
  // Blankness is judged on the clipped text, but the value is returned as stored. A blank
  // LaborControl therefore yields DefaultControlAccounts1.
  auto pick = [](const auto& own, const auto& fallback) {
    return clip(own.str()).empty() ? fallback.str() : own.str();
  };
  // The company defaults are numbered in the order of these cases: L, M, S, E, G, B for 1 to 6. A
  // wrong pairing would put lines on another type's account without any error.
  switch (type) {
    case 'L':
      return TypeDefaults{pick(code.LaborControl, company.DefaultControlAccounts1), &code.LaborBurden,
                          &code.LaborUnitBurden};
    case 'M':
      return TypeDefaults{pick(code.MaterialControl, company.DefaultControlAccounts2), &code.MaterialBurden,
                          &code.MaterialUnitBurden};
    case 'S':
      return TypeDefaults{pick(code.SubcontractControl, company.DefaultControlAccounts3), &code.SubcontractBurden,
                          &code.SubcontractUnitBurden};
    case 'E':
      return TypeDefaults{pick(code.EquipmentControl, company.DefaultControlAccounts4), &code.EquipmentBurden,
                          &code.EquipmentUnitBurden};
    case 'G':
      return TypeDefaults{pick(code.GeneralControl, company.DefaultControlAccounts5), &code.GeneralBurden,
                          &code.GeneralUnitBurden};
    case 'B':
      return TypeDefaults{pick(code.BurdenControl, company.DefaultControlAccounts6), nullptr, nullptr};
    default:
      // A line of unknown type keeps its account and burdens; forceOntoLine can still change its
      // description.
      return std::nullopt;
  }
}

// The jobs' departments, each job read once per run; blank for a job that
// cannot be read.
class JobDepartments {
 public:
  const std::string& of(const std::string& job) {
    // The job is entered with a blank department before it is looked up, so a job that cannot be
    // read is remembered as blank and not tried again. The returned reference stays valid as more
    // jobs are added, because map entries do not move.
    auto [at, added] = known_.try_emplace(job);
    if (added && JCHeader.ensureOpen() == 0) {
      // Overwrites the shared JCH buffer, which is why forceDefaults saves and restores it.
      JCHeader.clear();
      JCH.JobID = job;
      if (JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0) at->second = clip(JCH.DepartmentID.str());
    }
    return at->second;
  }

 private:
  std::map<std::string, std::string> known_;
};

// Changes the record in memory only; the caller must call update() to store it. Options that are
// off leave their fields untouched.
void forceOntoLine(JCCostRecord& line, const JCCodeRecord& code, const ForceDefaultsOptions& o,
                   const SystemsRecord& company, JobDepartments& departments) {
  // A blank cost type becomes a space, which matches no case in typeDefaults, and the first
  // character is never taken from an empty string.
  const char type = line.CostType.str().empty() ? ' ' : line.CostType.str()[0];
  const std::optional<TypeDefaults> defaults = typeDefaults(code, company, type);
  if (o.description) line.Description = code.Description.str();
  if (o.accounts && defaults) {
    // The department rule applies to the account chosen above, whether it came from the dictionary
    // or from the company, so both get the job's digits.
    line.ControlAccount = o.departments ? departmentAccount(defaults->account, departments.of(clip(line.JobID.str())),
                                                            DepartmentDigits::ForcedDefaults, company)
                                        : defaults->account;
  }
  if (o.burdenPercents && defaults && defaults->burdenPercent)
    line.PercentBurden = vlt::Decimal::fromDouble(*defaults->burdenPercent, 2);
  if (o.unitBurdens && defaults && defaults->unitBurden) line.UnitBurden = defaults->unitBurden->value();
  // The three craft codes below concern labor lines alone; other types are finished here.
  if (type != 'L') return;
  // A blank dictionary code is copied like any other and erases the line's value. The window asks
  // about that beforehand and turns the option off if the user says no.
  if (o.workersComp) line.WorkersComp = code.WCompCraft.str();
  if (o.liability) line.Liability = code.LBID.str();
  if (o.certified) line.CertifiedCraft = code.CertCraft.str();
}

// The budget lines of the code in all jobs, as record positions.
std::vector<std::int64_t> linesOfCode(const std::string& costCode) {
  // Positions are collected first, so the updates in forceDefaults do not disturb the walk along
  // the key.
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.CostCode = costCode;
  if (JCCost.setFrom(JCCostFile::KEYCOSTCODE) != 0) return lines;
  while (JCCost.next() == 0 && clip(JCC.CostCode.str()) == costCode) lines.push_back(JCCost.position());
  return lines;
}

}  // namespace

bool ForceDefaultsOptions::anyProcess() const {
  // Departments is left out because it merely modifies how accounts are written and may be ticked
  // from the start. Description does not count either, so ticking those two alone brings up the
  // request to select a process.
  return accounts || burdenPercents || unitBurdens || workersComp || liability || certified;
}

ForceDefaultsRun forceDefaults(const JCCodeRecord& code, const ForceDefaultsOptions& options,
                               const SystemsRecord& company) {
  ForceDefaultsRun run;
  // Up to the point where started is set, every exit leaves the lines unwritten, and the window
  // relies on that to let the user try again.
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  vlt::data::Transaction transaction(kForceDefaultsWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    return run;
  }
  run.started = true;
  // The caller's records (the job a window shows, its budget line) stay as
  // they were.
  const JCHeaderRecord callerJob = JCH;
  // Must be taken before linesOfCode runs, since that walk already overwrites JCC.
  const JCCostRecord callerLine = JCC;
  // Lives for a single run, so departments are read afresh the next time while many lines of one
  // job share one lookup.
  JobDepartments departments;
  for (const std::int64_t line : linesOfCode(clip(code.CostCode.str()))) {
    // Rereads the line inside the transaction so that the update starts from its stored values. A
    // line that fails here or at update() is counted and skipped, and the others still go.
    if (JCCost.reget(line) != 0) {
      ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
      ++run.failed;
      continue;
    }
    forceOntoLine(JCC, code, options, company, departments);
    if (JCCost.update() != 0) {
      ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
      ++run.failed;
      continue;
    }
    ++run.written;
  }
  // Restored before the commit, so the caller gets its records back whether or not the commit
  // succeeds.
  JCH = callerJob;
  JCC = callerLine;
  if (transaction.commit() != 0) {
    ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  run.committed = true;
  return run;
}

namespace {

// Byte flags for the check boxes, which bind to them directly.
struct ForceDefaultsChoice {
  std::uint8_t accounts = 0, burdenPercents = 0, unitBurdens = 0, workersComp = 0, liability = 0, certified = 0,
               departments = 0, description = 0;

  ForceDefaultsOptions options() const {
    // The values are matched by position, so this order must stay that of the fields of
    // ForceDefaultsOptions; a swapped pair would still compile and force the wrong data.
    return {accounts != 0, burdenPercents != 0, unitBurdens != 0, workersComp != 0,
            liability != 0, certified != 0,     departments != 0, description != 0};
  }
};

// "&No" unchecks a craft option whose dictionary code is blank.
void askAboutBlankCraft(std::uint8_t& option, const std::string& code, const char* caption, const char* question) {
  // Asks only when the option is on and its code is blank. Button 1 is No, which clears the
  // caller's own flag.
  if (option == 0 || !clip(code).empty()) return;
  if (ui::Message(question, caption, ui::Icon::Question, "&No|&Yes") == 1) option = 0;
}

}  // namespace

void ForceDefaults() {
  // A copy, so the run uses the code the window was opened for even if the JCD buffer moves while
  // the window waits.
  const JCCodeRecord code = JCD;
  SystemsRecord company;
  // The first Systems row supplies the company settings. If it cannot be read, company stays as
  // constructed and the window opens all the same.
  if (Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0) company = SYS;
  const bool departmentsInUse = company.UseDepartments == 1;

  ForceDefaultsChoice choice;
  // Ticked from the start where departments are in use. Otherwise the box is hidden and the flag
  // stays 0, so no department digits are applied.
  choice.departments = departmentsInUse ? 1 : 0;
  ui::Window window("Force Defaults (Cost Code " + clip(code.CostCode.str()) + ")");
  window.setProcedure("ForceDefaults");
  window.string(
      "This process will force the entered General Ledger Control Accounts and Burden Information into all Job Cost "
      "Codes currently budgeted on jobs.");
  window.string("Select the process or processes you wish to perform and click proceed.");
  ui::Group& processes = window.group("Processes");
  processes.check("Force Accounts on Budgeted Cost Codes", choice.accounts).setUse("?ForceAccounts");
  processes.check("Force Burden Percentages on Budgeted Cost Codes", choice.burdenPercents).setUse("?ForceBurden");
  processes.check("Force $/Unit Burden Amounts on Budgeted Cost Codes", choice.unitBurdens).setUse("?ForceUnitBurden");
  processes.check("Force Workers Compensation Craft Code", choice.workersComp).setUse("?ForceWorkComp");
  processes.check("Force General Liability Craft Code", choice.liability).setUse("?ForceLiability");
  processes.check("Force Certified Payroll Craft Code", choice.certified).setUse("?ForceCertified");
  processes.check("Force Department Digits on all Departmentalized Jobs", choice.departments)
      .setUse("?ForceDepartments")
      .hide(!departmentsInUse);
  processes.check("Force Cost Code Description on Budgeted Cost Codes", choice.description).setUse("?ForceDescription");
  ui::Button& proceed = window.button("&Proceed").setUse("?Proceed");
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");

  while (auto event = window.accept()) {
    if (event->accepted(cancel)) {
      window.close();
    } else if (event->accepted(proceed)) {
      // Checked before the confirmation; the continue keeps the window and its ticks as they are.
      if (!choice.options().anyProcess()) {
        ui::Message("You must select at least one process to perform", "Select Process", ui::Icon::Exclamation);
        continue;
      }
      if (ui::Message("Are you sure you wish to proceed?", "Confirm Proceed", ui::Icon::Question, "&No|&Yes") != 2)
        continue;
      // These questions come after the confirmation and change `choice` itself, so a No also
      // remains in effect if the run cannot start and the user proceeds again.
      askAboutBlankCraft(choice.workersComp, code.WCompCraft.str(), "Force Blank Work Comp?",
                         "Would you like to force the Workers Comp Craft Code to be blank?");
      askAboutBlankCraft(choice.liability, code.LBID.str(), "Force Blank General Liability?",
                         "Would you like to force the General Liability Code to be blank?");
      askAboutBlankCraft(choice.certified, code.CertCraft.str(), "Force Blank Certified Craft?",
                         "Would you like to force the Certified Craft Code to be blank?");
      const ForceDefaultsRun run = forceDefaults(code, choice.options(), company);
      if (!run.started) continue;  // nothing was written; the user may try again
      // After a failed commit forceDefaults has already shown the error, so this message is
      // skipped, but the window closes either way.
      if (run.committed) ui::Message("Process Complete", "Force Defaults", ui::Icon::Information);
      window.close();
    }
  }
}

}  // namespace vltjc
