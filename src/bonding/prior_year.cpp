/*
 * Totals ledger lines per job and stores the results in the job records. resetPriorYears has
 * sumPriorYears build the complete map first, then walks the jobs inside a transaction and looks
 * each one up by its clipped ID. The loops read through the shared records GLT, JCH and GLF, which
 * next() refills for each row. defaultPriorYearPeriod proposes the period to start from, and
 * priorYearClosingText words the outcome.
 */
#include "bonding/prior_year.h"

#include <chrono>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/transaction.h"
#include "platform/data/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr std::string_view kIncomeCode = "0000000000";

vlt::Error tableError(std::string_view what) { return vlt::fail(vlt::errorText() + " " + std::string(what)); }

bool isBilling(const GLTransRecord& line) {
  // The padded text keeps position 11 in place even for a short code. Blanks there are not zeros,
  // so such a line is a cost unless JobBilling is set.
  return vlt::sub(line.SubsidiaryCode.padded(), 11, 10) == kIncomeCode || line.JobBilling != 0;
}

// For an amount of 100.00, a cost line gives 100.00 as a debit and -100.00 as a credit; a billing
// line gives the reverse.
Decimal signedAmount(const GLTransRecord& line) {
  const Decimal amount = line.Amount.value();
  const char adds = isBilling(line) ? 'C' : 'D';
  return line.CreditDebit == std::string_view(&adds, 1) ? amount : -amount;
}

}  // namespace

vlt::Result<std::map<std::string, PriorYearSums>> sumPriorYears(std::int64_t lastPeriod) {
  std::map<std::string, PriorYearSums> sums;
  if (GLTrans.ensureOpen() != 0) return tableError("Opening GLTrans");
  vlt::data::View lines(GLTrans);
  lines.order(GLTrans.KEYJOBID);
  lines.where(vlt::data::ne(&GLTransRecord::JobID, std::string()));
  lines.where(vlt::data::le(&GLTransRecord::FiscalPeriod, Decimal(lastPeriod)));
  lines.filter([] { return GLT.JournalID != "C/R" && GLT.JournalID != "J/C"; });
  int code = lines.set();
  // A failed set() skips the loop, and its code is then judged by the same test after the loop as
  // one from next(). Only RecordNotAvailable counts as a normal end.
  while (code == 0 && (code = lines.next()) == 0) {
    // The first line of a job creates its entry. The key is clipped because resetPriorYears
    // searches with a clipped ID.
    PriorYearSums& job = sums[vlt::clip(GLT.JobID.str())];
    (isBilling(GLT) ? job.billings : job.cost) += signedAmount(GLT);
  }
  if (code != vlt::err::RecordNotAvailable) return tableError("Reading GLTrans");
  return sums;
}

vlt::Result<PriorYearReset> resetPriorYears(std::int64_t lastPeriod, const std::function<void(double)>& progress) {
  // Done before the transaction begins, so the jobs are not locked while the ledger is read.
  vlt::Result<std::map<std::string, PriorYearSums>> sums = sumPriorYears(lastPeriod);
  if (!sums) return sums.error();
  if (JCHeader.ensureOpen() != 0) return tableError("Opening JCHeader");
  const std::size_t jobs = JCHeader.records();

  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCHeader});
  if (transaction.begin() != 0)
    return vlt::fail("The jobs are in use by another station and could not be locked; no prior year figures were "
                     "written.|Please try again later.");
  PriorYearReset reset;
  std::size_t done = 0;
  int code = JCHeader.set(JCHeader.KEYJOBID);
  while (code == 0 && (code = JCHeader.next()) == 0) {
    // The count is raised after use, so four jobs report 0, 25, 50 and 75.
    if (progress) progress(jobs == 0 ? 100.0 : 100.0 * static_cast<double>(done++) / static_cast<double>(jobs));
    const auto found = sums->find(vlt::clip(JCH.JobID.str()));
    if (found == sums->end()) {
      // Jobs skipped here are not counted in written.
      if (JCH.PriorYearsBillings.value().isZero() && JCH.PriorYearsCost.value().isZero() &&
          JCH.PriorYearsProfit.value().isZero())
        continue;
      JCH.PriorYearsBillings = Decimal();
      JCH.PriorYearsCost = Decimal();
      JCH.PriorYearsProfit = Decimal();
    } else {
      JCH.PriorYearsBillings = found->second.billings;
      JCH.PriorYearsCost = found->second.cost;
      JCH.PriorYearsProfit = found->second.billings - found->second.cost;
    }
    if (JCHeader.update() == 0)
      ++reset.written;
    else
      reset.failed.push_back(vlt::clip(JCH.JobID.str()));
  }
  // The commit below is reached only when the walk got to the end of the table.
  if (code != vlt::err::RecordNotAvailable) return tableError("Reading JCHeader");
  if (transaction.commit() != 0) return tableError("Saving JCHeader");
  return reset;
}

std::string priorYearClosingText(const PriorYearReset& reset) {
  if (reset.failed.empty()) return "Process Completed Successfully.";
  std::string text = "The prior year figures of these jobs could not be saved:|";
  for (std::size_t i = 0; i < reset.failed.size(); ++i) text += (i == 0 ? "" : ", ") + reset.failed[i];
  return text;
}

std::int64_t defaultPriorYearPeriod(std::int32_t today) {
  if (GLFISCAL.ensureOpen() != 0) return 0;
  const int thisYear = vlt::year(today);
  vlt::data::View periods(GLFISCAL);
  periods.order(GLFISCAL.KEYFISCALPERIODDOWN);
  // The key runs from the highest period down, so the first match is the answer. With today in
  // 2024, periods ending in 2024 or later are passed over, as are those without an end date, and
  // the first one ending in 2023 or earlier is returned.
  int code = periods.set();
  while (code == 0 && (code = periods.next()) == 0)
    if (GLF.ENDDATE != 0 && vlt::year(GLF.ENDDATE) < thisYear) return GLF.FISCALPERIOD.value().toInt64();
  return 0;
}

}  // namespace vltjc
