/*
 * Prints the subcontract form for the budget line held in the JCCost buffer. Gathering the
 * vendor's lines moves that buffer, so the highlighted line is found again by job and mask before
 * its RecordID is read. When the vendor has several lines the user chooses between a combined and
 * a single form. The choice and the RecordID reach the print procedure through the REPORTFILTER
 * global, and the Systems record names the engine that decides which procedure opens.
 */
#include "jobs/subcontract_print.h"

#include "jobs/budget_lines.h"
#include "jobs/procedures.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

TemplatePath splitTemplatePath(const std::string& path) {
  const std::string clipped = clip(path);
  const std::size_t last = clipped.find_last_of("\\/");
  if (last == std::string::npos) return {"", clipped};
  // The separator itself goes into neither part: "C:\Forms\Sub.tpl" gives "C:\Forms" and
  // "Sub.tpl".
  return {clipped.substr(0, last), clipped.substr(last + 1)};
}

VendorLines vendorLinesOf(const std::string& job, std::uint32_t vendor) {
  VendorLines lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) != 0) return lines;
  // Rows come in job order, so the first row of another job ends the walk. The job must be passed
  // already clipped, because it is compared with the clipped field.
  while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) {
    if (JCC.VendorNo != vendor) continue;
    ++lines.count;
    lines.total = lines.total + JCC.CurrentBudget.value();
    lines.listed += "|(" + clip(JCC.EntryMask.str()) + ") " + clip(JCC.Description.str());
  }
  // The cut can fall inside an entry; count and total still cover all the vendor's lines.
  if (lines.listed.size() > 1000) lines.listed.resize(1000);
  return lines;
}

namespace {

void printThrough(const std::string& recordId, bool combined) {
  vlt::suite::DecimalVariable() = vlt::Decimal(1);
  vlt::suite::REPORTFILTER() = combined ? "Combined  " + recordId : recordId;
  if (Systems.ensureOpen() != 0) return;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return;
  const std::string engine = clip(SYS.SubcontractFormEngine.str());
  if (engine == "Draftwell") {
    const TemplatePath path = splitTemplatePath(vlt::suite::companyPath(SYS.SubcontractFormPath.str()).string());
    vlt::suite::ReportBuilderRun& run = vlt::suite::REPORTBUILDER();
    run.fileName = path.fileName;
    run.searchPath = path.searchPath;
    run.editAction = 0;
    openProcedure("PrintSubcontractDW");
  } else if (engine == "Standard") {
    vlt::suite::JobField() = "Contract";
    openProcedure("PrintChangeOrder");
  }
}

}  // namespace

void printSubcontract() {
  // Tested before any file is read, while JCC still holds the highlighted line.
  if (JCC.VendorNo == 0 || clip(JCC.CostType.str()) != "S") {
    ui::Message("Please highlight a Subcontract buget with a |Subcontractor assigned.", "Unable to Print Subcontract",
                ui::Icon::Exclamation);
    return;
  }
  const JCHeaderRecord job = JCH;  // the form's record, as it stands
  const std::string jobId = clip(JCH.JobID.str());
  // Mask and vendor are copied out because vendorLinesOf() overwrites JCC.
  const std::string mask = clip(JCC.EntryMask.str());
  const std::uint32_t vendor = JCC.VendorNo;
  const VendorLines lines = vendorLinesOf(jobId, vendor);
  if (!findBudgetLine(jobId, mask)) return;
  std::string vendorName;
  if (APVendor.ensureOpen() == 0) {
    APVendor.clear();
    APV.VendorID = vendor;
    if (APVendor.fetch(APVendorFile::KEYVENDORID) == 0) vendorName = clip(APV.VendorName.str());
  }
  bool combined = false;
  if (lines.count > 1) {
    const int choice = ui::Message(
        "Vendor (" + std::to_string(vendor) + ") " + vendorName + " has been assigned to |the " +
            std::to_string(lines.count) + " subcontract budgets listed below:|" + clip(lines.listed) +
            "||Do you want to combine them on one Subcontract|Form or print just the highlighted Subcontract?",
        "Print Combined Subcontract?", ui::Icon::Question, "&Combined|&Highlighted|&Cancel");
    // The buttons answer 1 to 3 in order, so Cancel ends here with nothing printed.
    if (choice != 1 && choice != 2) return;
    combined = choice == 1;
  }
  printThrough(JCC.RecordID.str(), combined);
  JCH = job;
}

}  // namespace vltjc
