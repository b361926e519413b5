/*
 * Walks the jobs and cost lines that a definition selects, and for each one sets values in the
 * shared WorksheetState, prints a band by name and appends text rows for the export. The company
 * settings must be read first, and the heading rows added before the walk so that they lead the
 * export. Records pass through global table buffers, so rows are copied into vectors before they
 * are used. The definition is also put into words here, for the footer and the export.
 */
#include "fieldreports/worksheet_print.h"

#include <initializer_list>
#include <optional>

#include "fieldreports/worksheet_selection.h"
#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/limit_description.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr const char* kWorksheetCategories[][2] = {{"C", "Commercial Jobs Only"},
                                                   {"R", "Residential Jobs Only"},
                                                   {"I", "Institutional Jobs Only"},
                                                   {"N", "Industrial Jobs Only"},
                                                   {"G", "Governmental Jobs Only"}};

// The key field is 16 bits wide, so larger numbers are refused before the cast; 65537 would
// otherwise become employee 1. Zero, a failed open and a failed fetch all give an empty name,
// which managersOf leaves out.
std::string fullNameOf(std::uint32_t employee) {
  if (employee == 0 || employee > 0xFFFF || PREmp.ensureOpen() != 0) return {};
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (StopIfUnreadable(PREmp.fetch(PREmp.KEYEMPLOYEEID)) != 0) return {};
  return vlt::clip(PRE.FULLNAME.str());
}

// The job's managers under the company's titles, for the page header.
std::string managersOf(std::string_view job, const RoleTitles& titles) {
  // The job's rows are copied first and the names looked up afterwards, so the scan of JCManager
  // is over before PREmp is read.
  std::vector<JCManagerRecord> rows;
  JCManager.clear();
  JCM.JobID = job;
  if (JCManager.setFrom(JCManager.KEYJOBID) == 0)
    while (StopIfUnreadable(JCManager.next()) == 0 && vlt::compareText(JCM.JobID.str(), job) == 0) rows.push_back(JCM);
  std::string text;
  for (const JCManagerRecord& row : rows) {
    const std::string type = vlt::clip(row.Type.str());
    // Rows of another type leave the pointer null and are skipped. Otherwise it points into
    // titles, so no title is copied.
    const std::string* title = type == "Project Manager"  ? &titles.projectManager
                               : type == "Superintendent" ? &titles.superintendent
                                                          : nullptr;
    if (!title) continue;
    const std::string name = fullNameOf(row.EmployeeID);
    if (name.empty()) continue;
    text += (text.empty() ? "" : ", ") + *title + ": " + name;
  }
  // With two managers the text reads "title: name, title: name"; the cut keeps it within the
  // header field's 80 places.
  return vlt::cut(text, 80);
}

// A vendor that cannot be fetched gives an empty name, and printLine then still prints the
// subcontractor band, with the name blank.
std::string vendorNameOf(std::uint32_t vendor) {
  APVendor.clear();
  APV.VendorID = vendor;
  if (StopIfUnreadable(APVendor.fetch(APVendor.KEYVENDORID)) != 0) return {};
  return vlt::clip(APV.VendorName.str());
}

// Serves a single run. It keeps references to the caller's report, state, definition, company and
// rows, which must outlive it, and it remembers the last series headings from line to line and
// across jobs.
class WorksheetWalk {
 public:
  WorksheetWalk(vlt::report::Report& report, WorksheetState& state, const JCLimitsRecord& definition,
                const WorksheetCompany& company, std::int32_t forcedManager, std::vector<std::string>& rows)
      : report_(report),
        s_(state),
        d_(definition),
        company_(company),
        selection_(definition, forcedManager),
        series_(company.series),
        rows_(rows),
        titles_(roleTitles()) {}

  // Opens the tables the walk reads, then takes job after job. False comes back only when goOn
  // refuses a line; a selection without jobs prints nothing and still returns true.
  bool run(const std::function<bool()>& goOn) {
    for (vlt::data::FileBase* file :
         std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCCost, &JCCode, &JCManager, &PREmp, &APVendor})
      OpenFileRequired(*file);
    for (const JCHeaderRecord& job : jobs()) {
      // The heading is printed even when no line was taken, so such a job still appears on the
      // worksheet; goOn is not asked for it.
      const std::vector<JCCostRecord> lines = linesOf(job.JobID.str());
      jobHeading(job);
      for (const JCCostRecord& line : lines) {
        if (!goOn()) return false;
        printLine(line);
      }
    }
    return true;
  }

 private:
  // Starts at the first selected job in job-ID order, which is why the loop may stop at the first
  // ID past the last one. Rows are gathered first and filtered in a second pass, after the
  // JCHeader scan has ended.
  std::vector<JCHeaderRecord> jobs() {
    std::vector<JCHeaderRecord> taken;
    JCHeader.clear();
    JCH.JobID = selection_.firstJob();
    if (StopIfUnreadable(JCHeader.setFrom(JCHeader.KEYJOBID)) != 0) return taken;
    std::vector<JCHeaderRecord> read;
    while (StopIfUnreadable(JCHeader.next()) == 0) {
      if (selection_.pastLastJob(JCH.JobID.str())) break;
      read.push_back(JCH);
    }
    for (const JCHeaderRecord& job : read) {
      const vlt::Result<bool> takes = selection_.takesJob(job);
      // A manager row that cannot be read halts the run: a restricted user
      // must never see a job whose manager was not checked.
      if (!takes) (void)StopIfUnreadable(vlt::errorCode() == 0 ? vlt::err::AccessDenied : vlt::errorCode());
      // Tests ok() again because the result of StopIfUnreadable is discarded above: if that call
      // returns, a job whose check failed is still left out.
      if (takes.ok() && takes.value()) taken.push_back(job);
    }
    return taken;
  }

  std::vector<JCCostRecord> linesOf(std::string_view job) {
    std::vector<JCCostRecord> lines;
    JCCost.clear();
    JCC.JobID = job;
    // GJOURNAL set to 1 reads the lines in group-code order, otherwise in cost-code and type
    // order. The loop ends at the first row of another job, so any key used here must have the job
    // as its leading part.
    const int code = d_.GJOURNAL == 1 ? JCCost.setFrom(JCCost.KEYGROUPCODE) : JCCost.setFrom(JCCost.KEYJOBCODETYPE);
    if (StopIfUnreadable(code) != 0) return lines;
    while (StopIfUnreadable(JCCost.next()) == 0 && vlt::compareText(JCC.JobID.str(), job) == 0)
      if (selection_.takesLine(JCC)) lines.push_back(JCC);
    return lines;
  }

  // Prints what comes between jobs and names the new one. On the first job printed_ is false, so
  // neither the page break nor the gap precedes it. With a page per job the name goes to the page
  // header alone; otherwise it gets a band and an export row.
  void jobHeading(const JCHeaderRecord& job) {
    s_.managerString = managersOf(job.JobID.str(), titles_);
    const std::string title = "Job #: " + vlt::clip(job.JobID.str()) + " " + vlt::clip(job.JobName.str());
    if (d_.PAGINATEJOBS == 1) {
      if (printed_) report_.print("PageBreak");
      s_.jobString = title;
    } else {
      s_.jobString2 = title;
      if (printed_) {
        report_.print("Space");
        rows_.emplace_back("1");
      }
      report_.print("JobHeader");
      rows_.push_back("\t\t" + exportText(title));
    }
    printed_ = true;
  }

  void printLine(const JCCostRecord& line) {
    const std::string job = vlt::clip(line.JobID.str());
    // Zero first digits turn off both heading levels, whatever the second setting holds.
    if (company_.series.firstDigits != 0) {
      const LineSeries series = series_.of(line.CostCode.str());
      // The job is part of the key, so a new job prints its series heading again even when its
      // first line falls in the same series as the previous job's last line.
      const std::string first = job + " " + series.first.code;
      if (first != lastFirst_) {
        lastFirst_ = first;
        s_.costCodeHdr = series.first.caption;
        report_.print("CostCodeHdrLv1");
        rows_.push_back(exportText(series.first.caption));
      }
      const int second = company_.series.secondDigits;
      // The second level must be coarser in digits than the first: settings 3 and 2 print it,
      // while 3 and 3 or 2 and 3 do not.
      if (second != 0 && second < company_.series.firstDigits) {
        const std::string key = job + " " + series.second.code;
        if (key != lastSecond_) {
          lastSecond_ = key;
          s_.costCodeHdr = series.second.caption;
          report_.print("CostCodeHdrLv2");
          rows_.push_back("        " + exportText(series.second.caption));
        }
      }
    }
    s_.line = line;
    // Despite its name, USEPRIORMONTHBUDGETS decides here whether the current unit budget is
    // shown. Off, or with a number that cannot be formatted, the text is empty.
    s_.originalUnitBudget =
        d_.USEPRIORMONTHBUDGETS == 1 ? vlt::formatNumber(line.CurrentUnitBudget.value(), "n18_.2").valueOr("") : "";
    // Other methods print no detail line or row, but the series headings above and the
    // subcontractor below still appear.
    if (company_.method >= 1 && company_.method <= 3) {
      std::string valueCell;
      if (company_.method == 1) {
        // The percentage is stored as a double and becomes a two-place Decimal, so band and export
        // start from the same value.
        s_.value = Decimal::fromDouble(line.PercentComplete, 2);
        valueCell = exportNumber(s_.value, "n8.2~%~");
      } else {
        s_.value = company_.method == 2 ? line.CostToCompleteReported.value() : line.AddlCostToCompleteReported.value();
        valueCell = exportNumber(s_.value, "n-15.2");
      }
      report_.print("CostCodeDtlEst" + std::to_string(company_.method));
      // The cells follow the column headings of addWorksheetHeadingRows: code, description,
      // budget, old, new, units, old value, new value. The underscores stand for the two entries
      // to be written in by hand.
      rows_.push_back(exportRow({exportText(line.EntryMask.str()), exportText(line.Description.str()),
                                 vlt::clip(vlt::left(s_.originalUnitBudget)),
                                 exportNumber(line.UnitsToDate.value(), "n-15.2"), "________",
                                 exportText(line.UnitName.str()), valueCell, "________"}));
    }
    // Vendor number 0 means the line has no subcontractor.
    if (line.VendorNo != 0) {
      s_.vendorName = vendorNameOf(line.VendorNo);
      report_.print("CostCodeSub");
      rows_.push_back("\tSubcontractor: " + exportText(s_.vendorName));
    }
  }

  vlt::report::Report& report_;
  WorksheetState& s_;
  const JCLimitsRecord& d_;
  const WorksheetCompany& company_;
  WorksheetSelection selection_;
  CostCodeSeries series_;
  std::vector<std::string>& rows_;
  RoleTitles titles_;
  // Set by jobHeading once the first job has been named.
  bool printed_ = false;
  std::string lastFirst_;
  std::string lastSecond_;
};

}  // namespace

// The series settings are read before Systems is opened, so they are kept even when that fails;
// the method then stays 0.
WorksheetCompany readWorksheetCompany() {
  WorksheetCompany company;
  company.series = readSeriesSettings();
  if (Systems.ensureOpen() != 0) return company;
  Systems.clear();
  if (Systems.setFileOrder() == 0 && Systems.next() == 0)
    company.method = static_cast<int>(SYS.FieldReportMethod.value().toDouble());
  return company;
}

// The state's company name and headings must be filled before this call, since their text is
// copied into the rows.
void addWorksheetHeadingRows(const WorksheetState& state, std::vector<std::string>& rows) {
  rows.push_back(exportText(state.companyName));
  rows.emplace_back("Field Report Worksheet");
  rows.emplace_back();
  rows.emplace_back("\t\tDate: _____/_____/_____\t\t\tBy: _______________");
  rows.emplace_back();
  // The tabs put Quantity in the fourth column, over Old, and the method's title in the seventh,
  // over the old value.
  rows.push_back("Cost Account\t\t\tQuantity\t\t\t" + exportText(state.headings.oldNewTitle));
  rows.push_back("Code\tDescription\tBudget\tOld\tNew\tUnits\t" + exportText(state.headings.oldValue) + "\t" +
                 exportText(state.headings.newValue));
}

// Lines are added only for options that narrow or change the report, so a definition with none of
// them gives little more than the menu path and title.
std::vector<DescriptionLine> describeFieldReport(const JCLimitsRecord& d, const ManagerRestriction& restriction) {
  std::vector<DescriptionLine> lines;
  const auto add = [&lines](const std::string& line) { lines.emplace_back(line); };
  add("Job Costing > Field Reports");
  add("Report Title: " + d.ReportTitle.str());
  if (d.SELECTEDJOBS == 1) {
    add("Jobs: " + vlt::clip(d.JobFrom.str()) + " TO " + vlt::clip(d.JobTo.str()));
    // Unlike the job range, the cost-code range is left out unless both of its ends are filled.
    if (!vlt::clip(d.CostCodeFrom.str()).empty() && !vlt::clip(d.CostCodeTo.str()).empty())
      add("Cost Codes: " + vlt::clip(d.CostCodeFrom.str()) + " TO " + vlt::clip(d.CostCodeTo.str()));
  }
  const std::string category = vlt::clip(JobCategory(d).str());
  for (const auto& [letter, text] : kWorksheetCategories)
    if (category == letter) add(text);
  std::string types;
  for (const auto& [flag, letter] : {std::pair{d.TYPEL, 'L'}, std::pair{d.TYPEM, 'M'}, std::pair{d.TYPES, 'S'},
                                     std::pair{d.TYPEE, 'E'}, std::pair{d.TYPEG, 'G'}, std::pair{d.TYPEB, 'B'}})
    if (flag != 0) types += (types.empty() ? "" : " ") + std::string(1, letter);
  // All six letters with five blanks between them make 11 characters, so a shorter text means some
  // type is missing: L and M give "L M", 3 characters. All types or none add no line.
  if (!types.empty() && types.size() < 11) add("Cost Types: " + types);
  const std::string activity = vlt::clip(d.ACTIVITYSTATUS.str());
  if (activity == "A") add("Active Jobs Only");
  if (activity == "I") add("Inactive Jobs Only");
  if (d.PAGINATEJOBS == 1) add("New Page for Each Job");
  if (d.USEPRIORMONTHBUDGETS == 1) add("Print Budget Information");
  describeManagers(d, restriction, lines);
  if (d.SKIP == 1) add("Codes marked 100% complete have been skipped");
  return lines;
}

// Rows are appended to what the caller has already put in the vector; nothing is cleared. False
// means goOn cancelled the run.
bool printWorksheet(vlt::report::Report& report, WorksheetState& state, const JCLimitsRecord& definition,
                    const WorksheetCompany& company, std::int32_t forcedManager, std::vector<std::string>& rows,
                    const std::function<bool()>& goOn) {
  return WorksheetWalk(report, state, definition, company, forcedManager, rows).run(goOn);
}

}  // namespace vltjc
