// Costs not yet in the ledger: time sheets and invoices of unposted batches
// and the open part of purchase-order lines, per pair of job and cost code.
// The key loop adds their sums as it lists them; the view gatherer lists them
// only under jobs and keys its ledger pass listed, with their journal texts,
// and counts them when it finishes its jobs.
//
// The batches are read once per run, the first time a pair asks for them
// (unposted_batches.h). Time-sheet rows always carry an
// employee and a payroll marker, so every printer's payroll-privacy rule
// covers them as it covers posted payroll.
#include <fmt/format.h>

#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

std::string unitOrUnitsText(std::string_view unit) {
  const std::string clipped = vlt::clip(unit);
  return clipped.empty() ? std::string("Units") : clipped;
}

std::string vendorSuffix(std::uint32_t vendor, const std::string& name) { return fmt::format(" - ({}) {}", vendor, name); }

}  // namespace

// The flag, not the map, tells whether the batches were read: a run that finds no unposted lines
// leaves the map empty and must not read them again for every pair.
void DetailGatherer::readUnpostedOnce() {
  if (unpostedRead_) return;
  unposted_ = readUnpostedBatches(definition_.SELECTMANAGER, definition_.SELECTSUPERVISOR, codeLength_);
  unpostedRead_ = true;
}

std::string DetailGatherer::costCodeOf(std::string_view codeTypeGroup) const {
  return costCodeWithin(codeTypeGroup, codeLength_);
}

// Adds one source line to the sums of its code row. The first function describes a row that does
// not exist yet and sets no sums; the amounts come in through the second, which also clears
// NODETAIL because the code now has a line to show.
void DetailGatherer::addSourceToCode(std::string_view jobId, std::string_view codeTypeGroup,
                                     const JCCostRecord& walked, const vlt::Decimal& amount,
                                     const vlt::Decimal& quantity, std::string_view firstUnit) {
  listing_.CCQ.merge(
      codeKeyOf(jobId, codeTypeGroup),
      [&] {
        CodeRow code;
        code.JOBID = jobId;
        code.CODETYPEGROUP = codeTypeGroup;
        code.DESCRIPTION = walked.Description;
        // The caller's unit wins, then the walked record's unit, then the word "Units". A first
        // unit of "LF" gives "LF"; with both blank the row says "Units". This is decided when the
        // row is made, so later lines do not change it.
        code.UNIT = vlt::clip(firstUnit).empty() ? unitOrUnitsText(walked.UnitName) : vlt::clip(firstUnit);
        code.COSTCODE = walked.CostCode;
        return code;
      },
      [&](CodeRow& code) {
        code.AMOUNT += amount;
        code.SUBSIDIARYQUANTITY += quantity;
        code.NODETAIL = 0;
      });
}

// In view mode both the job row and the code row must already exist, so a source line never brings
// a new job or code into the listing. In the other mode every line is taken, and addSourceToCode
// makes a missing code row.
bool DetailGatherer::takesSource(std::string_view jobId, std::string_view codeTypeGroup) const {
  return !viewSources_ ||
         (listing_.JQ.find(jobKeyOf(jobId)) != nullptr && listing_.CCQ.find(codeKeyOf(jobId, codeTypeGroup)) != nullptr);
}

void DetailGatherer::gatherUnposted(const JCCostRecord& walked) {
  if (!unpostedSourceWanted(definition_.SELECTMANAGER) && !unpostedSourceWanted(definition_.SELECTSUPERVISOR)) return;
  readUnpostedOnce();
  // The pair is looked up by cost code, while each line found keeps its own code-type-group for
  // its row and sums. Both parts are clipped because the map's keys hold no trailing blanks.
  const auto found = unposted_.find({vlt::clip(walked.JobID.str()), vlt::clip(walked.CostCode.str())});
  if (found == unposted_.end()) return;
  for (const UnpostedLine& line : found->second) {
    if (!takesSource(line.jobId, line.codeTypeGroup)) continue;
    LineRow row;
    row.JOBID = line.jobId;
    row.CODETYPEGROUP = line.codeTypeGroup;
    row.COSTCODE = walked.CostCode;
    row.TRANSDATE = line.date;
    if (line.kind == UnpostedLine::Kind::TimeSheet) {
      const vlt::Decimal amount = line.regularPay + line.overtimePay + line.premiumPay;
      const vlt::Decimal hours = line.regularHours + line.overtimeHours + line.premiumHours;
      // The sums are added once for the time-sheet line, before it is perhaps split into several
      // rows. In view mode they are left out here, since the view gatherer counts them later and
      // they would be doubled.
      if (!viewSources_) addSourceToCode(line.jobId, line.codeTypeGroup, walked, amount, hours);
      if (viewSources_) row.JOURNALSTRING = "P/R Unposted Timesheets";
      const EmployeeName named = records_.employee(line.employee);
      // Gives "(12) Last, First - Unposted Timesheet" with full names, otherwise "(12) Last, F. -
      // Unposted Timesheet".
      row.DESCRIPTION = fmt::format("({}) {}, ", line.employee, named.last) +
                        (fullNames(definition_) ? named.first + " - Unposted Timesheet"
                                                : named.first.substr(0, 1) + ". - Unposted Timesheet");
      row.EMPLOYEENUMBER = line.employee;
      row.PRTRANSID = kUnpostedPayroll;
      row.COSTTYPE = "L";
      // With overtime separated, a line gives up to three rows. Regular pay of 160 for 8 hours and
      // overtime of 60 for 2 hours give two rows, and the empty premium part is skipped; the code
      // and job sums still receive 220 and 10 hours once.
      if (listing_.SeparateOvertime != 0) {
        const std::tuple<const char*, vlt::Decimal, vlt::Decimal> parts[] = {
            {"Reg Hrs", line.regularPay, line.regularHours},
            {"Ovt Hrs", line.overtimePay, line.overtimeHours},
            {"Prem Hrs", line.premiumPay, line.premiumHours}};
        for (const auto& [unit, pay, partHours] : parts) {
          if (pay.isZero() && partHours.isZero()) continue;
          LineRow split = row;
          split.SUBSIDIARYUNIT = unit;
          split.AMOUNT = pay;
          split.SUBSIDIARYQUANTITY = partHours;
          listing_.GLQ.append(std::move(split));
        }
      } else {
        // The total equals the overtime hours when the line has nothing but overtime: 0 + 2 + 0
        // gives "Overtime", while 8 + 2 + 0 gives "Hours". A line without hours keeps a blank
        // unit.
        if (!hours.isZero())
          row.SUBSIDIARYUNIT = hours == line.overtimeHours ? "Overtime" : hours == line.premiumHours ? "Premium" : "Hours";
        row.AMOUNT = amount;
        row.SUBSIDIARYQUANTITY = hours;
        listing_.GLQ.append(std::move(row));
      }
      // Labor is part of the job's total as well as a figure of its own, so both pairs of sums
      // grow by the same values.
      if (!viewSources_)
        addToJob(line.jobId, [&](JobRow& job) {
          job.AMOUNT += amount;
          job.LABORAMOUNT += amount;
          job.SUBSIDIARYQUANTITY += hours;
          job.LABORQUANTITY += hours;
        });
      continue;
    }
    if (viewSources_)
      row.JOURNALSTRING = "A/P Unposted Invoices";
    else
      addSourceToCode(line.jobId, line.codeTypeGroup, walked, line.amount, line.quantity);
    std::string description =
        line.kind == UnpostedLine::Kind::SubcontractInvoice ? "Unposted Sub Inv" : "Unposted Trade Inv";
    // Invoice A17 of vendor 5 reads "Unposted Sub Inv# A17 - (5) " and the vendor's name; without
    // an invoice number the "# " is left out too.
    if (!line.invoiceNumber.empty()) description += "# " + line.invoiceNumber;
    row.DESCRIPTION = description + vendorSuffix(line.vendor, records_.vendorName(line.vendor));
    // A unit is shown only beside a quantity.
    if (!line.quantity.isZero()) row.SUBSIDIARYUNIT = walked.UnitName;
    row.AMOUNT = line.amount;
    row.SUBSIDIARYQUANTITY = line.quantity;
    listing_.GLQ.append(std::move(row));
    if (!viewSources_)
      addToJob(line.jobId, [&](JobRow& job) {
        job.AMOUNT += line.amount;
        job.SUBSIDIARYQUANTITY += line.quantity;
      });
  }
}

void DetailGatherer::gatherOpenPurchaseOrders(const JCCostRecord& walked) {
  // Both tables must open, or the open orders are left out while the other sources stay in the
  // listing.
  if (definition_.ACTIVITYSTATUS != "1" || PODetail.ensureOpen() != 0 || POMaster.ensureOpen() != 0) return;
  // The job's order lines are read at its first pair; each pair takes its
  // code's lines from them.
  const std::string jobId = vlt::clip(walked.JobID.str());
  // The lines kept belong to one job at a time, so pairs that arrive grouped by job cost one read
  // per job. A change of job must clear them first, or the old job's orders would be listed under
  // the new one.
  if (orderLinesJob_ != jobId) {
    orderLines_.clear();
    PODetail.clear();
    POD.JobID = walked.JobID;
    walkFrom(PODetail, PODetail.KEYJOBID, [&] { return vlt::compareText(POD.JobID, walked.JobID) == 0; },
             [&] { orderLines_.push_back(POD); });
    orderLinesJob_ = jobId;
  }
  const std::string code = vlt::clip(walked.CostCode.str());
  for (const PODetailRecord& line : orderLines_) {
    // The order line holds the longer code, which is cut to the cost code before the comparison.
    // Lines with a status above 1 are not counted as open.
    if (costCodeOf(line.CostCode.str()) != code || line.Status > 1) continue;
    if (!takesSource(line.JobID.str(), line.CostCode.str())) continue;
    // The open part is what was ordered less what was invoiced: 100 ordered and 40 invoiced leave
    // 60, and that quantity is both costed and listed.
    const vlt::Decimal open = line.QtyOrdered.value() - line.QtyInvoiced.value();
    const vlt::Decimal amount = openOrderLineCost(open, line.UnitCost);
    if (!viewSources_)
      addSourceToCode(line.JobID.str(), vlt::clip(line.CostCode.str()), walked, amount, open, line.Unit.str());
    POMaster.clear();
    POM.POID = line.POID;
    // A line whose order is not found is still listed with its amount, but without number and
    // vendor and with a date of 0.
    const bool order = POMaster.fetch(POMaster.KEYPOID) == 0;
    std::string description = "Open Purchase Order";
    if (order && !vlt::clip(POM.PONumber.str()).empty()) description += "# " + vlt::clip(POM.PONumber.str());
    if (order) description += vendorSuffix(POM.VendorID, records_.vendorName(POM.VendorID));
    LineRow row;
    row.JOBID = line.JobID;
    row.CODETYPEGROUP = vlt::clip(line.CostCode.str());
    row.COSTCODE = walked.CostCode;
    row.TRANSDATE = order ? static_cast<std::int32_t>(POM.IssueDate) : 0;
    row.SUBSIDIARYUNIT = walked.UnitName;
    row.DESCRIPTION = description;
    row.AMOUNT = amount;
    row.SUBSIDIARYQUANTITY = open;
    listing_.GLQ.append(std::move(row));
    // As with the batches, the job sums are added here only outside view mode; open orders go into
    // the totals and not into labor.
    if (!viewSources_)
      addToJob(line.JobID.str(), [&](JobRow& job) {
        job.AMOUNT += amount;
        job.SUBSIDIARYQUANTITY += open;
      });
  }
}

}  // namespace vltjc::detail_listing
