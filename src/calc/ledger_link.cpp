/*
 * Decides what a ledger line means for job cost: whether it is income, with which sign its amount
 * counts, and whether the invoice it names lets it count. Cost and revenue share one sign rule,
 * while cash received follows its own. Only the invoice test reads a table, and it overwrites the
 * shared ARI buffer.
 */
#include "calc/ledger_link.h"

#include <algorithm>
#include <string>

#include "platform/data/tables/ar.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

bool isJobCostLine(const GLTransRecord& line) { return line.SubsidiaryID == "J"; }

bool isIncomeLine(const GLTransRecord& line) {
  if (line.JobBilling != 0) return true;
  const std::string& code = line.CostCode.str();  // stored without trailing blanks
  // all_of is true for an empty code, so blank and "000" are income while "010" is not.
  return std::all_of(code.begin(), code.end(), [](char c) { return c == '0'; });
}

bool isCredit(const GLTransRecord& line) { return line.CreditDebit == "C"; }
bool isDebit(const GLTransRecord& line) { return line.CreditDebit == "D"; }

namespace {
vlt::Decimal sided(const GLTransRecord& line, const vlt::Decimal& value, bool debitNormal) {
  // A debit of 100 gives 100 as cost and -100 as revenue; a credit gives the reverse.
  if (isDebit(line)) return debitNormal ? value : -value;
  if (isCredit(line)) return debitNormal ? -value : value;
  return vlt::Decimal();
}
}  // namespace

vlt::Decimal costAmount(const GLTransRecord& line) { return sided(line, line.Amount, true); }
vlt::Decimal costUnits(const GLTransRecord& line) { return sided(line, line.SubsidiaryQuantity, true); }
vlt::Decimal revenueAmount(const GLTransRecord& line) { return sided(line, line.Amount, false); }
vlt::Decimal receivedAmount(const GLTransRecord& line) {
  // Not built on sided, which would turn a line without a side into 0 instead of adding it.
  return isDebit(line) ? -line.Amount.value() : line.Amount.value();
}

InvoiceTest namedInvoice(const GLTransRecord& line, const CalcRange& range) {
  if (line.ARInvoiceID == 0) return InvoiceTest::None;
  ARI.InvoiceID = line.ARInvoiceID;
  if (ARInv.fetch(ARInv.KEYINVOICEID) != 0) return InvoiceTest::None;
  if (ARI.Status == 3 || !range.contains(ARI.InvoiceDate, ARI.FiscalPeriod)) return InvoiceTest::Skip;
  return InvoiceTest::Counts;
}

}  // namespace vltjc
