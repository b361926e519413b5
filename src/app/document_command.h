// `vltjc document`: one change-order document of a company printed to a PDF
// with nobody there.
//
//   vltjc document DIR owner COID [--detail]      the owner change order of
//                                                 the order COID, itemised
//                                                 with --detail
//   vltjc document DIR subcontract CODID          the subcontract change
//                                                 order of the detail line
//   vltjc document DIR contract RECORDID [--combined]
//                                                 the subcontract of the
//                                                 budget line (its 24-character
//                                                 record ID; trailing blanks
//                                                 may be left off), with
//                                                 --combined every subcontract
//                                                 line of its vendor on the job
//   --pdf FILE    where the PDF goes (else the document's own name in DIR:
//                 "ChangeOrder.pdf", "SubcontractChangeOrder.pdf",
//                 "Contract.pdf")
//   --user ID     the company's user to sign on as (required)
//
// printDocumentToPdf, on the user session's thread, reads the record by its
// ID and the job it belongs to, and prints the document as the forms would:
// the subcontract change order with the subcontract's revised total as the
// change-order header form sees it when it opens (the order's counted
// revisions captured), the others from the stored records. A user
// restricted to the jobs he manages prints only those jobs' documents. The
// document runs in the host's batch (frame/report_batch.h): nothing shown or
// asked, the PDF moved to its place only once made. Errors: no such record,
// a record whose job or budget line is missing, a contract of a budget line
// that is not a subcontract line, a job the user may not see, a document that
// printed nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "changeorders/change_order_document.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/result.h"

namespace vltjc::app {

struct DocumentCommand {
  std::filesystem::path folder;
  ChangeOrderDocumentKind kind = ChangeOrderDocumentKind::Owner;
  std::uint32_t id = 0;      // owner: the order's COID; subcontract: the detail line's CODID
  std::string budgetLineID;  // contract: the budget line's RecordID
  bool itemise = false;
  bool combined = false;
  std::optional<std::filesystem::path> pdf;
  std::string user;

  // --pdf, or the document's own name in the company folder.
  std::filesystem::path pdfFile() const;
};

// The words after "document"; the error says what is wrong with them.
vlt::Result<DocumentCommand> parseDocumentCommand(const std::vector<std::string_view>& words);

vlt::Result<std::filesystem::path> printDocumentToPdf(const DocumentCommand& command);

// A stored change-order detail line as its order's forms print it with
// nobody there: the line, its order and its job read (left in their
// buffers), the order's counted revisions captured as its header form does
// when it opens, and the line's budget line as stored and with the line's
// revision. Errors: no such line, or its order, job or budget line missing.
struct StoredSubcontractChange {
  vlt::tables::JCCODRecord detail;
  vlt::tables::JCHeaderRecord job;
  vlt::tables::JCCostRecord budgetLine;
  vlt::tables::JCCostRecord revisedLine;
};
vlt::Result<StoredSubcontractChange> storedSubcontractChange(std::uint32_t codid);

// Whether the signed-on user may print a record of the job: always, unless
// he is restricted to the jobs he manages and this is not one of them (an
// error that says so). An error naming the table when the restriction cannot
// be decided. Every command that prints a record of one job asks this.
vlt::Result<void> mayPrintJob(std::string_view jobId);

}  // namespace vltjc::app
