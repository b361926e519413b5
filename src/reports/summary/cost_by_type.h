// PrintJCCostByType: the summary "Job Cost Summary by Cost Type" (summary
// type "A") of the definition whose limit ID REPORTFILTER holds as text, run
// by the summary server.
//
// One line per selected job (summary_lines.h): its cost split into labour,
// materials, subcontracts, equipment, general and the company's sixth cost
// type, and the job's total (cost_by_type_figures.h), grouped by
// classification with "Group by Classification", sorted by ID or name, and
// the grand totals captioned "Grand Totals".
//
// Besides the family's job tests, under a fiscal-period range and without
// "Print Closed Jobs" a closed job is taken only when it was closed in a
// period after the range's last (an open last period: never).
#pragma once

#include <optional>
#include <string>

#include "reports/summary/cost_by_type_figures.h"
#include "reports/summary/summary_lines.h"

namespace vltjc {

void PrintJCCostByType();

// The heading of the sixth column, which must outlive the layout naming it.
struct CostByTypeCaption {
  std::string sixth;
};

class CostByTypeSummary : private CostByTypeCaption, public SummaryLineReport {
 public:
  // sixthCaption: the company's name for cost type "B".
  explicit CostByTypeSummary(std::string sixthCaption);

  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  bool takesJob(const vlt::tables::JCHeaderRecord& job, const vlt::tables::JCLimitsRecord& definition) const override;

 protected:
  SummaryAmounts amounts(const vlt::tables::JCHeaderRecord& job, const SummaryGathering& gathering) const override;
  std::vector<vlt::Decimal> cells(const SummaryAmounts& amounts) const override { return amounts; }

 private:
  std::optional<CostByTypeFigures> figures_;
};

}  // namespace vltjc
