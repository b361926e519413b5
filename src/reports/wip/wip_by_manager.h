// PrintJCWorkInProgress2: the "Work in Progress Report by Project Manager"
// of the summary definition (type "G") whose limit ID REPORTFILTER holds as
// text, run by the summary server.
//
// For every job the definition selects (the family's walk, plus: with a
// transaction-date range, a job entered after its "To" date is passed over)
// it prints cost to date, budget, percent complete, contract, amount earned,
// invoiced to date and work in progress (wip_figures.h), grouped by project
// manager within department (manager_groups.h), with group and grand totals;
// landscape, Arial Narrow, its PDF "WIP by Project Manager Report.pdf" in the
// data folder, its export the lines as they print. Cost and billings come
// from all three gathering blocks, unposted receivables included; committed
// costs join the cost when asked for.
//
// WipByManager is the report's part of the frame (wip_frame.h); a run makes
// a new one.
#pragma once

#include <vector>

#include "reports/wip/manager_bands.h"
#include "reports/wip/manager_groups.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

void PrintJCWorkInProgress2();

class WipByManager : public WipReportBody {
 public:
  std::string procedure() const override { return "PrintJCWorkInProgress2"; }
  std::string_view pdfName() const override { return "WIP by Project Manager Report.pdf"; }
  bool gathersReceivables() const override { return true; }
  bool addsCommittedCosts() const override { return true; }
  bool datesAsOf() const override { return true; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  void exportHeading(const WipRunState& state, std::vector<std::string>& rows) const override;
  bool takesJob(const vlt::tables::JCHeaderRecord& job, const vlt::tables::JCLimitsRecord& definition) const override;
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override;

 private:
  std::vector<ManagedJob> jobs_;
  bool departmentsRead_ = false;
  bool usesDepartments_ = false;
  ManagerLineView view_;
};

}  // namespace vltjc
