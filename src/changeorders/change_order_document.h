// The change-order document on the company's letterhead: an owner change
// order addressed to the job's customer, a subcontract change order addressed
// to the vendor of one budget line, or a subcontract ("CONTRACT") for one
// subcontract line or for all of one vendor's subcontract lines on the job.
//
// It is a report of the shared report run (ReportJob, ReportOutputTail):
// preview, print, PDF and e-mail, the e-mail addressed to the document's
// addressee. Printing writes nothing: a caller holding unsaved values hands
// the records in memory; otherwise the document reads them by key. A missing
// order, detail line or budget line stops the document with the record
// retrieval warning naming its table; a missing customer or vendor leaves the
// addressee block blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

enum class ChangeOrderDocumentKind { Owner, Subcontract, Contract };

struct ChangeOrderDocumentRequest {
  ChangeOrderDocumentKind kind = ChangeOrderDocumentKind::Owner;
  // The job as the caller holds it; the owner document takes the current
  // contract from here.
  vlt::tables::JCHeaderRecord job;

  // Owner: the order, read by COID unless handed in memory; its detail lines
  // itemised when asked.
  std::uint32_t coid = 0;
  std::optional<vlt::tables::JCCOHRecord> order;
  bool itemise = false;

  // Subcontract: the detail line, read by CODID unless handed in memory, and
  // the subcontract's revised total including this change
  // (RevisedSubcontractTotal).
  std::uint32_t codid = 0;
  std::optional<vlt::tables::JCCODRecord> detail;
  vlt::Decimal revisedSubcontract;

  // Contract: the budget line, read by its RecordID unless handed in memory;
  // combined takes every subcontract line of that line's vendor on the job.
  std::string budgetLineID;
  std::optional<vlt::tables::JCCostRecord> budgetLine;
  bool combined = false;
};

void PrintChangeOrder(const ChangeOrderDocumentRequest& request);

// The document as the suite's callers ask for it: the job in the JCHeader
// buffer; JobField "Owner" (DecimalVariable the order's COID, REPORTFILTER
// "Include Detail" to itemise), "Contract" (REPORTFILTER the budget line's
// RecordID, or "Combined", two blanks and the RecordID of one of the
// vendor's lines) or any other text for a subcontract change order
// (DecimalVariable the detail line's CODID, the session's CurrentBudget the
// revised subcontract total).
void PrintChangeOrderFromCaller();

}  // namespace vltjc
