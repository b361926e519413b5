// A job's income lines and cash receipts.
//
// Receipts: each cash receipt is listed once. A receipt posted to the job's
// income code is its "C/R" line there, listed by the income pass under the
// definition's limits; the cash pass lists only the receipts posted
// elsewhere (to receivables without a job), from the cash line of their
// journal entry. A receipt line adds to the job's receipt sums only when it
// is listed now (addReceipt), and the cash lines of a receipt's journal entry
// each answer one receipt at most: two receipts of one amount in one entry
// take one cash line each, never both lines twice. A receipt debits cash, so
// a cash line matches by its debit amount.
#include <deque>
#include <set>

#include "calc/walk.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

bool isCashAccount(std::string_view account) {
  GLMaster.clear();
  GLM.Account = account;
  return GLMaster.ensureOpen() == 0 && GLMaster.fetch(GLMaster.KeyAccount) == 0 && GLM.AccountType == "C";
}

ReceiptLineRow receiptRow(const GLTransRecord& line, std::string_view key, const vlt::Decimal& amount,
                          std::string description) {
  ReceiptLineRow row;
  row.RECORDID = line.RecordID;
  row.JOURNALSTRING = journalString(line);
  row.DESCRIPTION = description;
  row.AMOUNT = amount;
  row.FISCALPERIODLABEL = line.FiscalPeriodLabel;
  row.ACCOUNTNUMBER = line.AccountNumber;
  row.TRANSDATE = line.TransDate;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = key;
  return row;
}

// The receipt's own ledger line is a "C/R" line of the job's income code:
// the income pass lists it (or its limits leave it out).
bool postedToIncomeCode(const GLTransRecord& line, const JCHeaderRecord& job) {
  return line.SubsidiaryID == "J" && vlt::compareText(line.JobID, job.JobID) == 0 &&
         vlt::compareText(line.CostCode, kIncomeKey) == 0 && vlt::clip(line.JournalID.str()) == "C/R";
}

}  // namespace

void DetailGatherer::gatherIncomeAndReceipts(const JCHeaderRecord& job) {
  // The job's income code alone, through the ledger's index: a walk from
  // its key read a first page of lines that ran on into the job's costs.
  // Of each line the fields its limits, sums, row and texts read: a ledger
  // line has several times as many.
  std::deque<GLTransRecord> lines;
  vlt::data::View incomeLines(GLTrans);
  incomeLines.order(GLTrans.KEYJOBCODE)
      .range(&GLTransRecord::SubsidiaryID, std::string("J"))
      .range(&GLTransRecord::JobID, job.JobID.str())
      .range(&GLTransRecord::CostCode, std::string(kIncomeKey))
      .project(&GLTransRecord::RecordID, &GLTransRecord::AccountNumber, &GLTransRecord::FiscalPeriod,
               &GLTransRecord::FiscalPeriodLabel, &GLTransRecord::JournalID, &GLTransRecord::JournalNo,
               &GLTransRecord::LineNo, &GLTransRecord::TransDate, &GLTransRecord::PostingDate,
               &GLTransRecord::SubsidiaryID, &GLTransRecord::JobID, &GLTransRecord::CostCode,
               &GLTransRecord::CostType, &GLTransRecord::CodeTypeGroup, &GLTransRecord::SubsidiaryQuantity,
               &GLTransRecord::SubsidiaryUnit, &GLTransRecord::Description, &GLTransRecord::CreditDebit,
               &GLTransRecord::Amount, &GLTransRecord::Billed, &GLTransRecord::EmployeeID)
      .project(&GLTransRecord::PRTransIID, &GLTransRecord::CheckNo, &GLTransRecord::VendorID,
               &GLTransRecord::CustomerID, &GLTransRecord::APInvoiceID, &GLTransRecord::ARInvoiceID);
  walkView(incomeLines, [&] { lines.push_back(GLT); });
  for (const GLTransRecord& line : lines) {
    progress_.recordId = line.RecordID;
    progress_.fiscalPeriod = line.FiscalPeriod.value().toInt64();
    if (!ledger_.passesRanges(line, true)) continue;
    const bool receipt = vlt::clip(line.JournalID.str()) == "C/R";
    if (definition_.TYPEINCOME == 0 && !receipt) continue;
    if (line.ARInvoiceID != 0)
      if (const auto invoice = records_.receivablesInvoice(line.ARInvoiceID); invoice && invoice->kind == "3") continue;
    if (!ledger_.passesIncomeJournal(line.JournalID.str())) continue;
    if (!receipt)
      addIncomeLine(line);
    else if (definition_.SUPPRESSJOBNAME == 1)
      addReceiptLine(line);
  }
  if (definition_.SUPPRESSJOBNAME == 1) gatherCashReceipts(job);
}

void DetailGatherer::addIncomeLine(const GLTransRecord& line) {
  const std::string key = codeTypeGroupKey(line.CodeTypeGroup.str());
  if (listing_.GLQ.find(lineKeyOf(line.JobID.str(), key, line.TransDate, line.RecordID))) return;
  appendIncomeRow(line, key);
  const vlt::Decimal amount = signedForCost(line.CreditDebit.str(), line.Amount);
  const vlt::Decimal quantity = signedForCost(line.CreditDebit.str(), line.SubsidiaryQuantity);
  const bool equipment = vlt::clip(line.JournalID.str()) == "E/C";
  addToJob(line.JobID.str(), [&](JobRow& job) {
    job.SUBSIDIARYQUANTITY += quantity;
    if (equipment) ++job.EQTOTAL;
  });
  listing_.CCQ.merge(
      codeKeyOf(line.JobID.str(), key),
      [&] {
        CodeRow code;
        code.JOBID = line.JobID;
        code.CODETYPEGROUP = key;
        code.DESCRIPTION = kIncomeCategory;
        code.COSTCODE = line.CostCode;
        return code;
      },
      [&](CodeRow& code) {
        code.AMOUNT += amount;
        code.SUBSIDIARYQUANTITY += quantity;
        if (equipment) ++code.EQTOTAL;
        code.NODETAIL = 0;
      });
}

void DetailGatherer::appendIncomeRow(const GLTransRecord& line, const std::string& key) {
  const vlt::Decimal amount = signedForCost(line.CreditDebit.str(), line.Amount);
  const vlt::Decimal quantity = signedForCost(line.CreditDebit.str(), line.SubsidiaryQuantity);
  const CostLineText text = incomeLineText(records_, line, definition_.PRINTORDER != 0 && definition_.PRINTORDER != ' ');
  LineRow row;
  row.RECORDID = line.RecordID;
  row.JOURNALSTRING = journalString(line);
  row.DESCRIPTION = text.description;
  row.CHECKNO = text.checkNo;
  if (!line.SubsidiaryQuantity.value().isZero()) row.SUBSIDIARYUNIT = line.SubsidiaryUnit;
  row.FISCALPERIODLABEL = line.FiscalPeriodLabel;
  row.ACCOUNTNUMBER = line.AccountNumber;
  row.TRANSDATE = line.TransDate;
  row.JOBID = line.JobID;
  row.CODETYPEGROUP = key;
  row.COSTCODE = line.CostCode;
  row.COSTTYPE = line.CostType;
  row.AMOUNT = amount;
  row.SUBSIDIARYQUANTITY = quantity;
  row.PRTRANSID = line.PRTransIID;
  row.EMPLOYEENUMBER = line.EmployeeID;
  row.BILLED = line.Billed != 0 ? "Y" : "";
  listing_.GLQ.append(std::move(row));
}

void DetailGatherer::addReceiptLine(const GLTransRecord& line) {
  const std::string key = codeTypeGroupKey(line.CodeTypeGroup.str());
  (void)addReceipt(listing_, receiptRow(line, key, signedForReceipt(line.CreditDebit.str(), line.Amount),
                                        receiptLineText(records_, line)));
}

void DetailGatherer::gatherCashReceipts(const JCHeaderRecord& job) {
  if (ARRCPT.ensureOpen() != 0) return;
  std::vector<ARRCPTRecord> receipts;
  ARRCPT.clear();
  ARR.JobID = job.JobID;
  walkFrom(
      ARRCPT, ARRCPT.KEYJOBID, [&] { return vlt::compareText(ARR.JobID, job.JobID) == 0; },
      [&] { receipts.push_back(ARR); });
  std::set<std::uint32_t> taken;  // cash lines already matched to a receipt
  for (const ARRCPTRecord& receipt : receipts) {
    GLTrans.clear();
    GLT.RecordID = receipt.GLRecordID;
    if (receipt.GLRecordID == 0 || GLTrans.fetch(GLTrans.KEYRECORDID) != 0) continue;
    const GLTransRecord ledger = GLT;
    if (postedToIncomeCode(ledger, job)) continue;
    std::vector<GLTransRecord> entry;
    GLTrans.clear();
    GLT.JournalID = ledger.JournalID;
    GLT.JournalNo = ledger.JournalNo;
    walkFrom(
        GLTrans, GLTrans.KEYJOURNAL,
        [&] { return vlt::compareText(GLT.JournalID, ledger.JournalID) == 0 && GLT.JournalNo == ledger.JournalNo; },
        [&] { entry.push_back(GLT); });
    for (const GLTransRecord& cash : entry) {
      if (taken.count(cash.RecordID) || !vlt::clip(cash.JobID.str()).empty()) continue;
      // Money received is a debit to cash: a cash line answers a receipt of
      // its debit amount (a returned receipt, a negative amount, credits it).
      if (signedForCost(cash.CreditDebit.str(), cash.Amount) != receipt.Amount.value()) continue;
      if (!isCashAccount(cash.AccountNumber.str())) continue;
      taken.insert(cash.RecordID);
      ReceiptLineRow row = receiptRow(cash, kIncomeKey, receipt.Amount, cashLineText(records_, cash));
      row.JOBID = job.JobID;
      (void)addReceipt(listing_, row);
      break;
    }
  }
}

}  // namespace vltjc::detail_listing
