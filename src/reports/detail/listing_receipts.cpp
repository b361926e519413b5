/*
 * Sorts the receipt codes and receipt lines of all jobs once, when the section is built, and files
 * pointers to them under their job, or job and code, each with its place in the whole sorted run.
 * Printing a job is then a lookup: its codes are walked in order, each one's lines are found by
 * the job and code pair, and the current row is put into the shared print state before the band
 * and export row that read it. The job's total comes from a queue of its own.
 */
#include "reports/detail/listing_receipts.h"

#include <algorithm>
#include <tuple>

#include "platform/runtime/text.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/listing_export.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

// The maps keep pointers into the listing's queues, so the queues must stay unchanged while this
// section is in use.
ReceiptSection::ReceiptSection(const DetailListing& listing) : listing_(listing) {
  // Codes in job and code order, lines in job, code, date and reference
  // order: sorted once for the run, the positions giving the progress.
  std::vector<const ReceiptCodeRow*> codes;
  for (const ReceiptCodeRow& row : listing.CRCCQ.rows()) codes.push_back(&row);
  std::stable_sort(codes.begin(), codes.end(), [](const ReceiptCodeRow* a, const ReceiptCodeRow* b) {
    return std::tie(a->JOBID.str(), a->CODETYPEGROUP.str()) < std::tie(b->JOBID.str(), b->CODETYPEGROUP.str());
  });
  // Positions start at 1 and run on across jobs: if the first job has three codes, the second
  // job's first code is number 4. The caller can therefore use a position directly as the count
  // reached.
  for (std::size_t at = 0; at < codes.size(); ++at) codesByJob_[codes[at]->JOBID.str()].emplace_back(codes[at], at + 1);
  codeCount_ = codes.size();

  std::vector<const ReceiptLineRow*> lines;
  for (const ReceiptLineRow& row : listing.CRGLQ.rows()) lines.push_back(&row);
  std::stable_sort(lines.begin(), lines.end(), [](const ReceiptLineRow* a, const ReceiptLineRow* b) {
    return std::tie(a->JOBID.str(), a->CODETYPEGROUP.str(), a->TRANSDATE, a->RECORDID) <
           std::tie(b->JOBID.str(), b->CODETYPEGROUP.str(), b->TRANSDATE, b->RECORDID);
  });
  for (std::size_t at = 0; at < lines.size(); ++at)
    linesByCode_[{lines[at]->JOBID.str(), lines[at]->CODETYPEGROUP.str()}].push_back({lines[at], at + 1});
  lineCount_ = lines.size();
}

// The result is false only when `advance` cancels. A cancelled section stops where it is, without
// the totals still due; a job without receipts gives true.
bool ReceiptSection::print(BandPrinter& out, DetailPrintState& s, const JCLimitsRecord& definition,
                           const std::function<bool(std::size_t)>& advance, ReceiptStyle style) {
  namespace ex = listing_export;
  const bool byEmployee = style == ReceiptStyle::ByEmployee;
  const std::string job = s.job.JOBID.str();
  const std::string letter = detailReportFormat(definition).str();
  // The letter is compared as stored, so both cases of "D" and "L" are listed. "E" prints single
  // lines too.
  const bool detail = letter == "D" || letter == "L" || letter == "d" || letter == "l" || letter == "E";
  const auto codes = codesByJob_.find(job);
  if (codes != codesByJob_.end()) {
    out.print("CR:JOBID:HDR");
    out.row([&] { return listing_export::receiptsHeadingRow(); });
    for (const auto& [code, codePosition] : codes->second) {
      s.receiptCode = *code;
      if (!detail) {
        out.print("CRSUMMARY");
        out.row([&] { return byEmployee ? ex::employeeReceiptSummaryRow(s) : ex::receiptSummaryRow(s); });
        // Here the position counts codes; in the detail branch below it counts lines, matching the
        // total the caller measures against.
        if (!advance(codePosition)) return false;
        continue;
      }
      out.print("CR:COSTTYPE:HDR");
      out.row([&] { return listing_export::receiptCodeRow(s); });
      // A code without receipt lines still prints its header and total, but reports no progress.
      if (const auto lines = linesByCode_.find({job, code->CODETYPEGROUP.str()}); lines != linesByCode_.end()) {
        for (const Placed& line : lines->second) {
          s.receiptLine = *line.row;
          out.print("CRDETAILBAND");
          out.row([&] {
            return byEmployee ? ex::employeeReceiptLineRow(s.receiptLine) : ex::receiptLineRow(s.receiptLine);
          });
          if (printTransactionNotes(definition) == 1) {
            if (const std::optional<NotesRecord> note = notes_.of(line.row->RECORDID)) {
              s.note = *note;
              out.printPlain("NOTES");
              out.row([&] { return listing_export::noteRow(s.note); });
            }
          }
          if (!advance(line.position)) return false;
        }
      }
      out.print("CR:COSTTYPE:FTR");
      out.row([&] { return byEmployee ? ex::employeeReceiptCodeTotalRow(s) : ex::receiptCodeTotalRow(s); });
      out.print("SPACE");
      out.row("");
    }
  }
  // The total is looked up independently of the codes above. Without a total row, the job's total
  // and the double rule are both left out.
  const ReceiptJobRow* total = listing_.CRJQ.find(jobKeyOf(job));
  if (!total) return true;
  s.receiptJob = *total;
  out.print("CR:JOBID:FTR");
  out.row([&] { return byEmployee ? ex::employeeReceiptJobTotalRow(s) : ex::receiptJobTotalRow(s); });
  out.print("DOUBLELINE");
  out.row([&] { return listing_export::doubleLineRow(); });
  if (byEmployee) return true;
  out.print("SPACE");
  out.row("");
  return true;
}

}  // namespace vltjc::detail_listing
