// The sections of each job in the job listing's per-job layout, in their
// order: address and phone, budget, job site and personnel, customers,
// certification with the prevailing wage rates, architect, financing, notes,
// user-defined fields, billing phases and billing information.
//
// Each section prints through a JobSectionOutput: its title, then lines of
// up to four cells (caption and value pairs side by side), and writes its
// export rows: fields joined by tabs, texts clipped, numbers left-aligned in
// their pictures, each section's title between runs of underscores.
//
// The billing phases print by the job's billing type: a draw ("A") with
// retainage and quantities, text lines in their place; automatic billing
// ("B") with every phase a detail line; unit price ("U") with quantity and
// unit price; any other type nothing. Under each phase of "A" and "B" its
// budget lines, and, when asked, the job's budget lines no phase covers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// A budget line as the walk collected it.
struct ListedBudgetLine {
  std::string jobId, entryMask, description;
  vlt::Decimal originalBudget, currentBudget, costToDate, unitBudget, unitsToDate;
  std::string unitName, subcontractor;
};

class JobSectionOutput {
 public:
  virtual ~JobSectionOutput() = default;
  virtual void title(std::string_view text) = 0;
  // Up to four cells across the page.
  virtual void line(std::vector<std::string> cells) = 0;
  // The budget's column captions, and a budget line in those columns.
  virtual void budgetHeading() = 0;
  virtual void budgetLine(const ListedBudgetLine& line) = 0;
  virtual void exportRow(std::string row) = 0;
};

// "____ Title ____" with the given runs of underscores.
std::string sectionTitleRow(std::string_view title, std::size_t before, std::size_t after);

void printAddressSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printBudgetSection(const std::vector<ListedBudgetLine>& lines, JobSectionOutput& out);
// projectManager and superintendent: the company's captions of the two roles.
void printJobSiteSection(const vlt::tables::JCHeaderRecord& job, std::string_view projectManager,
                         std::string_view superintendent, JobSectionOutput& out);
void printCustomerSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printCertificationSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printArchitectSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printFinancingSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printNotesSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printUserDefinedSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);
void printBillingPhasesSection(const vlt::tables::JCHeaderRecord& job, bool warnUnassigned, JobSectionOutput& out);
void printBillingInformationSection(const vlt::tables::JCHeaderRecord& job, JobSectionOutput& out);

}  // namespace vltjc
