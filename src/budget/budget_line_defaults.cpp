/*
 * Gathers the defaults of a cost code into one value and copies the share of a chosen cost type
 * into the line. loadBudgetDefaults comes first, when the code is known, and applyCostTypeDefaults
 * after it, when the type is known. The two also share the JCCode buffer, because unit name and
 * unit cost are read from there and not from the loaded value. The per-type arrays are indexed by
 * the letter's place in kCostTypeLetters, so their order must follow it. Separate helpers prime a
 * new dictionary row, ask about the department and look for records that name a line.
 */
#include "budget/budget_line_defaults.h"

#include <cmath>

#include "budget/budget_line.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

// A dictionary percent the line's 3-digit field cannot hold stays out: the
// dictionary form refuses such percents, and an old row must not stop the form.
vlt::Decimal lineBurdenPercent(double percent) {
  // Infinite, undefined and huge values are turned away before the conversion to a decimal.
  if (!std::isfinite(percent) || std::abs(percent) >= 1e6) return vlt::Decimal();
  const vlt::Decimal taken = vlt::Decimal::fromDouble(percent, 2);
  // The fit is tested after rounding: 999.996 becomes 1000.00, which needs a fourth digit, and
  // gives 0.
  return vlt::DecimalField<5, 2>::fits(taken) ? taken : vlt::Decimal();
}

std::optional<std::size_t> costTypeIndex(std::string_view letter) {
  const std::string type = clip(letter);
  // Blank and longer texts have no place. The search minds the case, so "L" gives 0 and "l"
  // nothing.
  if (type.size() != 1) return std::nullopt;
  const std::size_t at = kCostTypeLetters.find(type.front());
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

BudgetLineDefaults loadBudgetDefaults(std::string_view code, std::string_view department) {
  SystemsRecord company;
  // If the company record cannot be read, the record stays as constructed and the defaults come
  // from that.
  if (Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0) company = SYS;
  const std::array<std::string, 6> companyAccounts = {
      company.DefaultControlAccounts1.str(), company.DefaultControlAccounts2.str(),
      company.DefaultControlAccounts3.str(), company.DefaultControlAccounts4.str(),
      company.DefaultControlAccounts5.str(), company.DefaultControlAccounts6.str()};

  // Cleared first, so a row left from another code cannot pass for this one. After a failed fetch
  // it is cleared again, because the buffer then still holds the search key.
  JCCode.clear();
  bool found = false;
  if (JCCode.ensureOpen() == 0 && !clip(code).empty()) {
    JCD.CostCode = clip(code);
    found = JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
    if (!found) JCCode.clear();
  }

  BudgetLineDefaults out;
  // Each account falls back by itself: a row with just a labor account keeps that one and takes
  // the other five from the company.
  std::array<std::string, 6> accounts = companyAccounts;
  if (found) {
    const std::array<std::string, 6> own = {JCD.LaborControl.str(),     JCD.MaterialControl.str(),
                                            JCD.SubcontractControl.str(), JCD.EquipmentControl.str(),
                                            JCD.GeneralControl.str(),   JCD.BurdenControl.str()};
    for (std::size_t i = 0; i < own.size(); ++i)
      if (!clip(own[i]).empty()) accounts[i] = own[i];
    // Unlike a blank account, a 0 percent or unit burden in the row counts as given and does not
    // fall back to the company.
    out.percents = {lineBurdenPercent(JCD.LaborBurden), lineBurdenPercent(JCD.MaterialBurden),
                    lineBurdenPercent(JCD.SubcontractBurden), lineBurdenPercent(JCD.EquipmentBurden),
                    lineBurdenPercent(JCD.GeneralBurden)};
    out.unitBurdens = {JCD.LaborUnitBurden.value(), JCD.MaterialUnitBurden.value(),
                       JCD.SubcontractUnitBurden.value(), JCD.EquipmentUnitBurden.value(),
                       JCD.GeneralUnitBurden.value()};
    out.workersComp = clip(JCD.WCompCraft.str());
    out.certifiedCraft = clip(JCD.CertCraft.str());
    out.liability = clip(JCD.LBID.str());
    out.materialUnit = clip(JCD.MaterialUnit.str());
  } else {
    out.percents = {company.DefaultBurdenPercents1.value(), company.DefaultBurdenPercents2.value(),
                    company.DefaultBurdenPercents3.value(), company.DefaultBurdenPercents4.value(),
                    company.DefaultBurdenPercents5.value()};
    out.unitBurdens = {company.DefaultUnitBurdens1.value(), company.DefaultUnitBurdens2.value(),
                       company.DefaultUnitBurdens3.value(), company.DefaultUnitBurdens4.value(),
                       company.DefaultUnitBurdens5.value()};
  }
  // The department goes in last, so it reaches dictionary and company accounts alike.
  for (std::size_t i = 0; i < accounts.size(); ++i)
    out.accounts[i] = clip(departmentAccount(clip(accounts[i]), department, DepartmentDigits::BudgetForm, company));
  return out;
}

// The accounts are copied without a department; loadBudgetDefaults puts one in for each job, so a
// dictionary row can serve many jobs.
void primeNewCostCode(JCCodeRecord& code, const SystemsRecord& company) {
  code.LaborControl = company.DefaultControlAccounts1.str();
  code.MaterialControl = company.DefaultControlAccounts2.str();
  code.SubcontractControl = company.DefaultControlAccounts3.str();
  code.EquipmentControl = company.DefaultControlAccounts4.str();
  code.GeneralControl = company.DefaultControlAccounts5.str();
  code.BurdenControl = company.DefaultControlAccounts6.str();
  code.LaborBurden = company.DefaultBurdenPercents1.value().toDouble();
  code.MaterialBurden = company.DefaultBurdenPercents2.value().toDouble();
  code.SubcontractBurden = company.DefaultBurdenPercents3.value().toDouble();
  code.EquipmentBurden = company.DefaultBurdenPercents4.value().toDouble();
  code.GeneralBurden = company.DefaultBurdenPercents5.value().toDouble();
  code.LaborUnitBurden = company.DefaultUnitBurdens1.value();
  code.MaterialUnitBurden = company.DefaultUnitBurdens2.value();
  code.SubcontractUnitBurden = company.DefaultUnitBurdens3.value();
  code.EquipmentUnitBurden = company.DefaultUnitBurdens4.value();
  code.GeneralUnitBurden = company.DefaultUnitBurdens5.value();
}

void applyCostTypeDefaults(JCCostRecord& line, const BudgetLineDefaults& defaults) {
  const std::optional<std::size_t> type = costTypeIndex(line.CostType.str());
  // An unknown or blank type leaves the line untouched.
  if (!type) return;
  const char letter = kCostTypeLetters[*type];
  // The rates, the unit name and the unit cost come from the JCCode buffer, so the caller must
  // have put the code's row there or cleared it.
  if (letter == 'L' || letter == 'E') {
    line.UnitName = "Hours";
    line.UnitCost = letter == 'L' ? JCD.AvgLaborRate.value() : JCD.AvgEquipRate.value();
  } else {
    line.UnitName = JCD.MaterialUnit.str();
    line.UnitCost = JCD.UnitCost.value();
  }
  line.ControlAccount = defaults.accounts[*type];
  // B has index 5, one past the end of the five percents and unit burdens, so it must return
  // before they are read.
  if (letter == 'B') {
    line.PercentBurden = vlt::Decimal();
    line.UnitBurden = vlt::Decimal();
    return;
  }
  line.PercentBurden = defaults.percents[*type];
  line.UnitBurden = defaults.unitBurdens[*type];
  // Other types leave the craft codes of the line as they are.
  if (letter == 'L') {
    line.WorkersComp = defaults.workersComp;
    line.Liability = defaults.liability;
    line.CertifiedCraft = defaults.certifiedCraft;
  }
}

// Moves the GLT, JCCOD, JCPW and JCAL buffers, so a caller must not count on their rows
// afterwards. The ledger and the piecework rates are searched by RecordID, change orders and
// activity links by job and entry mask.
bool budgetLineIdentityInUse(const JCCostRecord& line) {
  const std::string job = clip(line.JobID.str());
  const std::string mask = clip(line.EntryMask.str());
  // A table that cannot be read might name the line: the identity stays.
  if (GLTrans.ensureOpen() != 0 || Access_JCCOD.ensureOpen() != 0 || JCPiece.ensureOpen() != 0 ||
      JCActLnk.ensureOpen() != 0)
    return true;
  GLTrans.clear();
  GLT.SubsidiaryCode = line.RecordID.str();
  if (GLTrans.fetch(GLTransFile::KEYSUBSIDIARYCODE) == 0) return true;
  Access_JCCOD.clear();
  JCCOD.JobID = job;
  JCCOD.CostCode = mask;
  if (Access_JCCOD.fetch(JCCODFile::KEYJOBCOSTCODE) == 0) return true;
  // The rates of a line are keyed by line and employee: any one names it.
  JCPiece.clear();
  // setFrom only positions the read, and the row that follows may belong to another line, so its
  // RecordID is compared.
  JCPW.RecordID = line.RecordID.str();
  if (JCPiece.setFrom(JCPieceFile::KEYRECORDID) == 0 && JCPiece.next() == 0 &&
      JCPW.RecordID.str() == line.RecordID.str())
    return true;
  JCActLnk.clear();
  JCAL.JobID = job;
  JCAL.CostCode = mask;
  return JCActLnk.fetch(JCActLnkFile::KEYJOBCOSTCODE) == 0;
}

void askJobDepartmentForLines() {
  JobsModule& module = jobsModule();
  // Set before the early return, so the answer given for an earlier job does not carry over. The
  // BudgetForm rule reads "None" as no department to insert.
  module.JobDepartment = "None";
  const std::string department = clip(JCH.DepartmentID.str());
  if (department.empty() || department == "CON") return;
  if (vlt::ui::Message("When you select to insert or change a cost code budget, the department segment of the "
                       "control account can be automatically set to the department number assigned to this "
                       "job.|Would you like to have the system automatically set the department digit(s)?",
                       "Automatically Assign Department Segment?", vlt::ui::Icon::Question, "&Yes|&No") == 1)
    module.JobDepartment = department;
}

}  // namespace vltjc
