// UpdateJobTotalsByClassLimits: the form of one saved definition of job
// contract totals by classification (listing_definition_windows.h).
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/controls.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"
#include "reports/listings/job_totals_by_class.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The options are bound to the JCL record, through which the form, setDefaults and okSteps share
// their values. What is special to this definition lies in the constructor and the three
// overrides; the rest comes from LimitsFormBase.
class TotalsByClassForm : public LimitsFormBase {
 public:
  TotalsByClassForm()
      : LimitsFormBase(LimitsFormKind{
            .caption = "Job Totals by Classification Limits",
            .procedure = "UpdateJobTotalsByClassLimits",
            .noun = "a Job Totals Listing",
            .help = [](std::string_view) { return std::string("html/JC_Classification_Totals.htm#IOCClassificationReport"); },
            .listRows = ListRows::None}) {
    ui::Group& options = lockedGroup(sheet().tab("Options").group("").setUse("?TotalsOptions"));
    ui::Group& dates = options.group("Dates");
    dates.prompt("Fiscal Year Ending");
    // Each option is reached through a totals_by_class accessor, so the column that holds it is
    // chosen in one place. The use names follow the JCLimits columns, not the labels: inactive
    // jobs go with SKIP, closed jobs with UNFINISHED.
    calendar(dates, totals_by_class::fiscalYearEnding(JCL), "?JCL:DATETO", "?CalendarDateTo");
    ui::Group& printing = options.group("Printing Options");
    printing.check("Include Inactive Jobs", totals_by_class::includeInactiveJobs(JCL)).setUse("?JCL:SKIP");
    printing.check("Include Closed Jobs", totals_by_class::includeClosedJobs(JCL)).setUse("?JCL:UNFINISHED");
    finishButtons({&titleEntry()});
  }

 private:
  void setDefaults(JCLimitsRecord& definition) override { totals_by_class::setDefaults(definition, user()); }
  // Stamps the buffer alone; nothing is written to the table in this step.
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  void print() override { PrintJobTotalsByClass(); }
};

}  // namespace

void UpdateJobTotalsByClassLimits() {
  // The form is named as a type and not built here, so constructing it is left to runLimitsForm,
  // which also gets the files it needs.
  runLimitsForm<TotalsByClassForm>("UpdateJobTotalsByClassLimits", {&JCLimits, &USERFILE, &Systems});
}

}  // namespace vltjc
