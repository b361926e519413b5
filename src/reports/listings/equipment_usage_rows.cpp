/*
 * Selects the ledger's equipment lines for one definition and turns them into sorted report rows.
 * A UsageSelection is built from the definition first, and jobs settled by their managers must be
 * handed to keepJobs before gatherEquipmentUsage runs, because the job test is asked for line by
 * line during the walk. The walk's filter and the row building both read the shared records GLT,
 * JCH and EQH, so these must hold the current line whenever they are used. usageRow works on its
 * arguments alone, and the closing sort settles the order whatever key the walk followed.
 */
#include "reports/listings/equipment_usage_rows.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/job_selection.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kEquipmentUsageCategory = ".I";
constexpr int kMachineUserFields = 15;

using MachineText = vlt::Text<40> EQHeaderRecord::*;
// Entry n - 1 is field UDn, so a limit numbered 3 reads UD3 at index 2; the order of this table
// must follow the numbers.
constexpr std::array<MachineText, kMachineUserFields> kMachineFields{
    &EQHeaderRecord::UD1,  &EQHeaderRecord::UD2,  &EQHeaderRecord::UD3,  &EQHeaderRecord::UD4,
    &EQHeaderRecord::UD5,  &EQHeaderRecord::UD6,  &EQHeaderRecord::UD7,  &EQHeaderRecord::UD8,
    &EQHeaderRecord::UD9,  &EQHeaderRecord::UD10, &EQHeaderRecord::UD11, &EQHeaderRecord::UD12,
    &EQHeaderRecord::UD13, &EQHeaderRecord::UD14, &EQHeaderRecord::UD15};

bool sameId(std::string_view a, std::string_view b) { return vlt::compareNoCase(a, b) == 0; }

}  // namespace

// A choice other than range or list passes every ID. IDs compare as text, not as numbers: with
// From "100" and To "200" the ID "1500" passes. A blank From sorts before every ID and so sets no
// lower bound.
bool UsageSelection::IdTest::passes(std::string_view id) const {
  switch (choice) {
    case kSelectRange:
      if (to.empty()) return vlt::compareNoCase(id, from) >= 0;
      if (sameId(from, to)) return sameId(id, from);
      return vlt::compareNoCase(id, from) >= 0 && vlt::compareNoCase(id, to) <= 0;
    case kSelectList:
      // The set holds upper-cased, clipped values, so the ID takes the same form before the
      // lookup.
      return listed.count(vlt::upper(vlt::clip(id))) != 0;
    default:
      return true;
  }
}

bool usageNeedsManagerTest(const JCLimitsRecord& d, bool restricted) {
  return restricted || d.ManagerID != 0 || d.SuperintendentID != 0;
}

// The first match wins: with all jobs, no manager test and both periods and dates limited, the
// ledger is read by fiscal period. The key decides only the path of the walk; the period and date
// limits are applied whichever key is chosen.
UsageReadOrder usageReadOrder(const JCLimitsRecord& d, bool restricted) {
  if (d.SELECTEDJOBS != kSelectAll || usageNeedsManagerTest(d, restricted)) return UsageReadOrder::Jobs;
  if (d.SELECTEDFP == 1) return UsageReadOrder::FiscalPeriods;
  if (d.SELECTEDDATES == 1) return UsageReadOrder::Dates;
  if (d.SELECTEDEQUIPMENT != kSelectAll) return UsageReadOrder::Equipment;
  return UsageReadOrder::Jobs;
}

UsageRow usageRow(const GLTransRecord& line, std::string_view jobName, std::string_view codeDescription,
                  std::string_view equipmentDescription, bool byCostCode) {
  UsageRow row;
  row.jobId = vlt::clip(line.JobID.str());
  row.jobName = vlt::clip(jobName);
  row.costCode = vlt::clip(line.CodeTypeGroup.str());
  row.date = line.TransDate;
  row.unit = vlt::clip(line.SubsidiaryUnit.str()).substr(0, 8);
  row.quantity = line.SubsidiaryQuantity.value();
  row.amount = line.Amount.value();
  if (line.CreditDebit.str() != "C") {
    row.quantity = -row.quantity;
    row.amount = -row.amount;
  }
  row.rate = row.quantity.isZero() ? vlt::Decimal() : (row.amount / row.quantity).round(2);
  const std::string equipment = vlt::clip(line.EquipmentID.str());
  if (byCostCode) {
    row.groupKey = row.costCode;
    row.groupName = vlt::clip(codeDescription);
    row.description = "(" + equipment + ") " + vlt::clip(equipmentDescription);
  } else {
    row.groupKey = equipment;
    row.groupName = vlt::clip(equipmentDescription);
    row.description = ("(" + row.costCode + ") " + vlt::clip(codeDescription)).substr(0, 100);
  }
  row.ledgerLine = line.RecordID;
  return row;
}

UsageSelection::UsageSelection(const JCLimitsRecord& d) : definition_(d) {
  jobs_ = {d.SELECTEDJOBS, vlt::clip(d.JobFrom.str()), vlt::clip(d.JobTo.str()), {}};
  equipment_ = {d.SELECTEDEQUIPMENT, vlt::clip(d.EQFROM.str()), vlt::clip(d.EQTO.str()), {}};
  codes_ = {d.SELECTEDCOSTCODES, vlt::clip(d.CostCodeFrom.str()), vlt::clip(d.CostCodeTo.str()), {}};
  // A cost-code range without either bound tests nothing.
  if (codes_.choice == kSelectRange && codes_.from.empty() && codes_.to.empty()) codes_.choice = kSelectAll;
  // The values are upper-cased here because IdTest looks its IDs up in upper case. User-defined
  // limits numbered outside 1 to 15 are dropped, which keeps field - 1 inside kMachineFields when
  // selects reads it.
  forEachListRow(d.LimitID, {}, [this](const LIMLISTRecord& row) {
    const std::string value = vlt::upper(vlt::clip(row.StringValue.str()));
    if (row.LimitType == list_type::Jobs) jobs_.listed.insert(value);
    if (row.LimitType == list_type::CostCodes) codes_.listed.insert(value);
    if (row.LimitType == list_type::Equipment) equipment_.listed.insert(value);
    const bool machine = row.LimitType == list_type::EquipmentUserDefined;
    if ((machine || row.LimitType == list_type::JobUserDefined) && row.NumericValue >= 1 &&
        row.NumericValue <= kMachineUserFields)
      userFields_.push_back({machine, row.NumericValue, value});
  });
}

bool UsageSelection::namesJob(std::string_view jobId) const {
  // Once keepJobs has been called, the range and list are no longer asked, and an empty kept set
  // names no job at all. The kept IDs must be upper-cased and clipped, as the lookup is.
  if (kept_) return kept_->count(vlt::upper(vlt::clip(jobId))) != 0;
  return jobs_.passes(jobId);
}

// The two options are independent: a closed job let in by PRINTNOTES must still be active unless
// UNFINISHED lets inactive jobs in too.
bool UsageSelection::byStatus(const JCHeaderRecord& job) const {
  if (definition_.PRINTNOTES == 0 && job.Closed != 0) return false;
  return definition_.UNFINISHED != 0 || job.Active == 1;
}

// Every test must pass, and each user-defined limit narrows the selection further. A limit with a
// blank value matches only a blank field.
bool UsageSelection::selects(const GLTransRecord& line, const JCHeaderRecord& job,
                             const EQHeaderRecord& machine) const {
  if (!namesJob(line.JobID.str()) || !equipment_.passes(line.EquipmentID.str())) return false;
  if (!byStatus(job) || !codes_.passes(line.CostCode.str())) return false;
  for (const UserField& limit : userFields_) {
    const std::string& value =
        limit.machine ? (machine.*kMachineFields[limit.field - 1]).str() : jobUserField(job, limit.field)->str();
    if (!sameId(vlt::clip(value), limit.value)) return false;
  }
  return true;
}

std::vector<UsageRow> gatherEquipmentUsage(const JCLimitsRecord& d, const UsageSelection& selection, bool restricted,
                                           bool byCostCode) {
  std::vector<UsageRow> rows;
  vlt::data::View ledger(GLTrans);
  ledger.outerJoin(EQHeader, EQHeader.KEYEQUIPMENTID, &GLTransRecord::EquipmentID);
  ledger.outerJoin(JCHeader, JCHeader.KEYJOBID, &GLTransRecord::JobID);
  switch (usageReadOrder(d, restricted)) {
    case UsageReadOrder::Jobs: ledger.order(GLTrans.KEYJOBID); break;
    case UsageReadOrder::FiscalPeriods: ledger.order(GLTrans.KEYFISCALPERIOD); break;
    case UsageReadOrder::Dates: ledger.order(GLTrans.KEYTRANSDATE); break;
    case UsageReadOrder::Equipment: ledger.order(GLTrans.KEYEQUIPMENTID); break;
  }
  ledger.where(vlt::data::eq(&GLTransRecord::CostCategory, std::string(kEquipmentUsageCategory)));
  if (d.SELECTEDFP == 1) {
    ledger.where(vlt::data::ge(&GLTransRecord::FiscalPeriod, d.FPFROM.value()));
    if (!d.FPTO.value().isZero()) ledger.where(vlt::data::le(&GLTransRecord::FiscalPeriod, d.FPTO.value()));
  }
  if (d.SELECTEDDATES == 1) {
    ledger.where(vlt::data::ge(&GLTransRecord::TransDate, std::int32_t{d.DATEFROM}));
    if (d.DATETO != 0) ledger.where(vlt::data::le(&GLTransRecord::TransDate, std::int32_t{d.DATETO}));
  }
  // The lambda reads the shared records as the view fills them, and holds the selection by
  // reference, so the selection must outlive the walk.
  ledger.filter([&selection] { return selection.selects(GLT, JCH, EQH); });

  std::map<std::pair<std::string, std::string>, std::string> codeDescriptions;
  const auto codeDescription = [&codeDescriptions](const std::string& job, const std::string& mask) {
    // A budget line that isn't found leaves its blank description in the map, so it isn't looked
    // up again for the next ledger line.
    const auto [at, added] = codeDescriptions.try_emplace({job, mask});
    if (added) {
      // GLT is saved and put back around the budget read, so that usageRow still sees the ledger
      // line the walk stands on.
      const GLTransRecord line = GLT;
      JCCost.clear();
      JCC.JobID = job;
      JCC.EntryMask = mask;
      if (JCCost.fetch(JCCost.KEYJOBCODETYPE) == 0) at->second = vlt::clip(JCC.Description.str());
      GLT = line;
    }
    return at->second;
  };

  if (ledger.set() == 0) {
    while (ledger.next() == 0) {
      const std::string job = vlt::clip(GLT.JobID.str());
      const std::string description = codeDescription(job, vlt::clip(GLT.CodeTypeGroup.str()));
      rows.push_back(usageRow(GLT, JCH.JobName.str(), description, EQH.Description.str(), byCostCode));
    }
  }
  // std::sort doesn't keep the order of equal rows, so the ledger line comes last as the
  // tie-breaker. The keys compare by exact text here, unlike the selection's tests, so IDs that
  // differ only in letter case sort apart.
  std::sort(rows.begin(), rows.end(), [](const UsageRow& a, const UsageRow& b) {
    return std::tie(a.jobId, a.groupKey, a.date, a.ledgerLine) < std::tie(b.jobId, b.groupKey, b.date, b.ledgerLine);
  });
  return rows;
}

}  // namespace vltjc
