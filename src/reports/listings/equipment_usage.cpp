/*
 * Prints equipment costs by job and, within a job, by equipment or by cost code, with totals at
 * each level, and writes the same figures as export rows. The definition first settles the
 * wording, the layout and, where needed, the jobs that pass the manager test; then all rows are
 * gathered before the first is printed. One pass over them closes a group or a job when its key
 * changes. The bands read the body's members through callbacks, so a member has to be set before
 * its band prints and cleared only afterwards.
 */
#include "reports/listings/equipment_usage.h"

#include <optional>
#include <set>

#include "frame/description_footer.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_message.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/readability_bars.h"
#include "reports/listings/equipment_usage_rows.h"
#include "reports/listings/listing_reports.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr int kUsageRow = 170;
constexpr int kUsageWidth = 7500;
constexpr int kSummaryShift = 3500;  // the summary's amounts stand where the rates would
constexpr std::string_view kUsageTitle = "Equipment Usage by Job";
constexpr std::string_view kNoGroup = "(none)";

// Numbers as the export writes them: a leading minus, two places, no blanks.
std::string usageNumber(const vlt::Decimal& value) { return exportNumber(value, "n-15.2"); }

// The range line of jobs, cost codes or equipment: `plural` before a range,
// `single` and `singleEnd` around one value, `listed` before a list's values.
struct IdRangeWords {
  // For jobs these texts give "Jobs 100 to 200" for a range, "Job 100 only" when both ends are
  // equal, and "Jobs: 100 250" for a list, where each value brings its own blank.
  const char* plural;
  const char* single;
  const char* singleEnd;
  const char* listed;
};

// Adds at most one line; a choice that is neither a range nor a list adds none. The ends are
// clipped before they are compared, so padding does not turn a single value into a range.
void describeIdRange(std::uint8_t choice, std::string_view from, std::string_view to, std::string_view listType,
                     std::uint32_t limitId, const IdRangeWords& words, std::vector<DescriptionLine>& lines) {
  const std::string first = vlt::clip(from), last = vlt::clip(to);
  if (choice == kSelectRange)
    lines.emplace_back(first != last ? words.plural + first + " to " + last : words.single + first + words.singleEnd);
  if (choice != kSelectList) return;
  std::string line = words.listed;
  forEachListRow(limitId, listType, [&line](const LIMLISTRecord& row) { line += " " + vlt::clip(row.StringValue.str()); });
  lines.emplace_back(line);
}

class EquipmentUsage final : public ListingReportBody {
 public:
  std::string procedure() const override { return "PrintEquipmentUsageByJob"; }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&GLTrans, &EQHeader, &JCCost, &LIMLIST, &GLFISCAL, &UserDef, &PREmp, &Systems};
  }
  vlt::report::ReportSetup setup() const override {
    return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 8);
  }

  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    // Made here and closed in print, both when no managed job is found and after the gathering; a
    // new return between the two has to close it as well.
    notice_.emplace();
    const Font strong = bold(report.setup().font);
    Band header = listingPageHeader(900, state, strong, kUsageRow, std::string(kUsageTitle));
    header.add(Control::text("Date", {2344, 640, 500, kUsageRow}, "Date").withFont(strong));
    // A field and not fixed text, because print decides later what this column names.
    header.add(Control::field("DescriptionCaption", {2854, 640, 1500, kUsageRow},
                              [this] { return Value(descriptionCaption_); }, "s20")
                   .withFont(strong));
    header.add(Control::text("Quantity", {4677, 640, 560, kUsageRow}, "Quantity").withFont(strong));
    header.add(Control::text("Unit", {5300, 640, 400, kUsageRow}, "Unit").withFont(strong));
    header.add(Control::text("Rate", {5900, 640, 400, kUsageRow}, "Rate").withFont(strong));
    header.add(Control::text("Amount", {6927, 640, 573, kUsageRow}, "Amount").withFont(strong));
    header.add(Control::line("rule", {2344, 840, 5156, 0}));
    report.setPageHeader(std::move(header));
    report.setPageFooter(descriptionFooter(
        {.columns = {0, 2344, 4656}}, [&state](std::size_t i) { return state.description[i]; },
        [&state] { return state.footerMessage; }));

    Band job("JOBHEADING", kUsageRow + 60);
    job.add(Control::field("JOBNAME", {0, 30, kUsageWidth, kUsageRow}, [this] { return Value(jobName_); }, "s150")
                .withFont(strong));
    report.addBand(std::move(job));

    Band group("GROUPHEADING", kUsageRow + 20);
    group.add(Control::field("CODENAME", {250, 10, kUsageWidth - 250, kUsageRow}, [this] { return Value(codeName_); },
                             "s150"));
    report.addBand(std::move(group));

    // The amounts here and in the three total bands start at 6323 and are 1177 wide, so they all
    // end at 7500, the body's width.
    Band detail("DETAIL", kUsageRow + 10);
    detail.add(Control::field("RQDATE", {2344, 5, 500, kUsageRow}, [this] { return Value(vlt::report::DateValue{row_.date}); },
                              "d01b"));
    detail.add(Control::field("RQDESCRIPTION", {2854, 5, 1550, kUsageRow}, [this] { return Value(row_.description); },
                              "s100"));
    detail.add(Control::field("RQQUANTITY", {4437, 5, 800, kUsageRow}, [this] { return Value(row_.quantity); },
                              "n-15.2b", Align::Right));
    detail.add(Control::field("RQUNIT", {5300, 5, 400, kUsageRow}, [this] { return Value(row_.unit); }, "s8"));
    detail.add(Control::field("RQRATE", {5700, 5, 600, kUsageRow}, [this] { return Value(row_.rate); }, "n-15.2b",
                              Align::Right));
    detail.add(Control::field("RQAMOUNT", {6323, 5, 1177, kUsageRow}, [this] { return Value(row_.amount); }, "n-15.2b",
                              Align::Right));
    report.addBand(std::move(detail));

    // The two captions overlap, CODENAME running from 250 to 4250 and CODETOTALTEXT starting at
    // 3437, so layOut hides one of them: the second for the summary, the first otherwise.
    Band groupTotal("GROUPTOTAL", kUsageRow + 80);
    groupTotal.add(Control::field("CODENAME", {250, 40, 4000, kUsageRow}, [this] { return Value(codeName_); }, "s150"));
    groupTotal.add(Control::field("CODETOTALTEXT", {3437, 40, 2850, kUsageRow},
                                  [this] { return Value(codeTotalText_); }, "s50", Align::Right));
    groupTotal.add(Control::field("CURRENTTOTAL", {6323, 40, 1177, kUsageRow},
                                  [this] { return Value(groupTotal_); }, "n-15.2b", Align::Right));
    groupTotal.add(Control::line("rule", {6625, 20, 875, 0}));
    report.addBand(std::move(groupTotal));

    Band jobTotal("JOBTOTAL", kUsageRow + 120);
    jobTotal.add(Control::field("JOBTOTALTEXT", {3437, 40, 2850, kUsageRow}, [this] { return Value(jobTotalText_); },
                                "s50", Align::Right)
                     .withFont(strong));
    jobTotal.add(Control::field("JOBTOTAL", {6323, 40, 1177, kUsageRow}, [this] { return Value(jobTotal_); },
                                "n-15.2b", Align::Right)
                     .withFont(strong));
    jobTotal.add(Control::line("rule", {6625, 20, 875, 0}));
    report.addBand(std::move(jobTotal));

    Band grand("GRANDTOTAL", kUsageRow + 120);
    grand.add(Control::text("GrandTotal", {5300, 40, 950, kUsageRow}, "Grand Total:").withFont(strong)
                  .withAlign(Align::Right));
    grand.add(Control::field("GRANDTOTAL", {6323, 40, 1177, kUsageRow}, [this] { return Value(grandTotal_); },
                             "n-15.2b", Align::Right)
                  .withFont(strong));
    grand.add(Control::line("rule", {6625, 20, 875, 0}));
    report.addBand(std::move(grand));
  }

  std::vector<DescriptionLine> describe(const JCLimitsRecord& d, const ManagerRestriction& restriction) const override {
    std::vector<DescriptionLine> lines{DescriptionLine("Job Costing > Reports > Equipment Usage by Job"),
                                       DescriptionLine("Report Title: " + vlt::clip(d.ReportTitle.str()))};
    describeIdRange(d.SELECTEDJOBS, d.JobFrom.str(), d.JobTo.str(), list_type::Jobs, d.LimitID,
                    {"Jobs ", "Job ", " only", "Jobs:"}, lines);
    describeIdRange(d.SELECTEDCOSTCODES, d.CostCodeFrom.str(), d.CostCodeTo.str(), list_type::CostCodes, d.LimitID,
                    {"Cost Codes ", "Cost Codes ", " only", "Cost Codes:"}, lines);
    describeIdRange(d.SELECTEDEQUIPMENT, d.EQFROM.str(), d.EQTO.str(), list_type::Equipment, d.LimitID,
                    {"Equipment: ", "Equipment ID: ", "", "Equipment:"}, lines);
    describeFiscalPeriods(d, lines);
    if (d.SELECTEDDATES == 1) {
      if (d.DATEFROM == d.DATETO) lines.emplace_back("Date: " + descriptionDate(d.DATEFROM));
      else lines.emplace_back("Dates: " + descriptionDate(d.DATEFROM) + " TO " + descriptionDate(d.DATETO));
    }
    describeManagers(d, restriction, lines);
    describeUserDefinedFilters(d, lines);
    return lines;
  }

  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord& d) override {
    // The first character is the level: D prints and exports each row, S cuts the layout down to
    // the amounts. An empty format becomes a blank, since front() must not be called on an empty
    // string.
    level_ = d.BONDINGFORMAT.str().empty() ? ' ' : d.BONDINGFORMAT.str().front();
    // With C the rows are grouped by cost code and the column beside the date names the equipment;
    // any other value gives the reverse.
    const bool byCostCode = d.DETAILSUMMARY.str() == "C";
    groupWord_ = byCostCode ? "Cost Code" : "Equipment";
    descriptionCaption_ = byCostCode ? "Equipment" : "Cost Code";
    // Reads level_, so it comes after that is set, and before anything prints, since it moves
    // controls of the finished bands.
    layOut(report, d);

    std::vector<std::string>& rows = run.rows();
    rows.push_back(run.companyName());
    rows.emplace_back(kUsageTitle);
    rows.emplace_back();
    rows.push_back(level_ == 'D' ? "\t\tDate\t" + descriptionCaption_ + "\tQuantity\tUnit\tRate\tAmount" : "\t\tAmount");

    const bool restricted = run.restriction().restricted();
    UsageSelection selection(d);
    // An empty result ends the run as a success, with no band printed and only the head rows
    // exported.
    if (usageNeedsManagerTest(d, restricted)) {
      std::set<std::string> kept = managedJobs(run, d, selection);
      if (kept.empty()) {
        notice_->close();
        return true;
      }
      selection.keepJobs(std::move(kept));
    }
    // printRows starts a new heading at each change of key, so it relies on these rows being
    // ordered by job and then by group.
    const std::vector<UsageRow> gathered = gatherEquipmentUsage(d, selection, restricted, byCostCode);
    notice_->close();
    // One object serves the whole report, so the backgrounds run on across headings, rows and
    // totals.
    ReadabilityBars bars(d.COLORBARS != 0, d.BarColor);
    return printRows(run, report, rows, gathered, bars);
  }

 private:
  // The jobs the manager test keeps: selected, of an allowed status, and
  // managed by the restricting manager and the definition's two.
  static std::set<std::string> managedJobs(ListingRun& run, const JCLimitsRecord& d, const UsageSelection& selection) {
    std::set<std::string> kept;
    JCHeader.clear();
    // If the order cannot be set the result is empty, which print takes as no jobs, not as no
    // restriction.
    if (JCHeader.set(JCHeader.KEYJOBID) != 0) return kept;
    while (JCHeader.next() == 0) {
      const JCHeaderRecord job = JCH;
      if (!selection.namesJob(job.JobID.str()) || !selection.byStatus(job)) continue;
      bool managed = true;
      // Zero means nobody is named. Everyone named has to manage the job: with a restricting
      // employee 7, ManagerID 12 and SuperintendentID 0, it is kept only if 7 and 12 both do. A
      // failed lookup counts as a no.
      for (const std::int64_t employee : {std::int64_t{run.restriction().employee}, std::int64_t{d.ManagerID},
                                          std::int64_t{d.SuperintendentID}}) {
        if (employee == 0) continue;
        const vlt::Result<bool> manages = managesJob(employee, job.JobID.str());
        managed = managed && manages.ok() && manages.value();
      }
      // Kept clipped and in upper case; an ID tested against this set needs the same form.
      if (managed) kept.insert(vlt::upper(vlt::clip(job.JobID.str())));
    }
    return kept;
  }

  // The detail level's layout: the summary keeps the amounts alone, moved
  // left; each move is scaled as the landscape fitting scaled the bands.
  void layOut(vlt::report::Report& report, const JCLimitsRecord& d) {
    const ListingReportRow& row = listingReport(procedure());
    // The product is taken before the division to keep the factor's fraction: a factor of 13333
    // gives 3500 * 13333 / 10000 = 4666, while 13333 / 10000 alone would be cut to 1.
    const int shift = row.landscapeWanted(d) ? kSummaryShift * row.landscapeFactor / 10000 : kSummaryShift;
    Band& header = report.band("HEADER");
    Band& groupTotal = report.band("GROUPTOTAL");
    if (level_ != 'S') {
      groupTotal["CODENAME"].hidden = true;
      return;
    }
    for (const char* caption : {"Date", "DescriptionCaption", "Quantity", "Unit", "Rate"}) header[caption].hidden = true;
    groupTotal["CODETOTALTEXT"].hidden = true;
    groupTotal["rule"].hidden = true;
    // In portrait everything then ends at 4000: the header's rule at 2344 + 5156 - 3500, the
    // Amount caption at 6927 - 3500 + 573, the totals at 6323 - 3500 + 1177 and their rules at
    // 6625 - 3500 + 875.
    header["rule"].rect.width -= shift;
    header["Amount"].rect.x -= shift;
    groupTotal["CURRENTTOTAL"].rect.x -= shift;
    Band& jobTotal = report.band("JOBTOTAL");
    Band& grand = report.band("GRANDTOTAL");
    jobTotal["JOBTOTAL"].rect.x -= shift;
    jobTotal["rule"].rect.x -= shift;
    grand["GRANDTOTAL"].rect.x -= shift;
    grand["rule"].rect.x -= shift;
    // The moved totals start at 2823 in portrait, left of where these captions stood, so the
    // captions go to the indent of CODENAME: 250, or 333 with a factor of 13333.
    const int left = 250 * (row.landscapeWanted(d) ? row.landscapeFactor : 10000) / 10000;
    for (Control* caption : {&jobTotal["JOBTOTALTEXT"], &grand["GrandTotal"]}) {
      caption->rect.x = left;
      caption->align = Align::Left;
    }
  }

  // The background stays on the band, so it is set anew before each printing.
  void printBand(vlt::report::Report& report, ReadabilityBars& bars, std::string_view band) {
    report.band(band).background = bars.next();
    report.print(band);
  }

  std::string groupTitle(const std::string& key) const { return key.empty() ? std::string(kNoGroup) : key; }

  // Needs an open group, as it dereferences group_. The total is cleared only after the band and
  // the export row have used it, and codeName_ still names the closing group because printRows
  // renames it later.
  void closeGroup(vlt::report::Report& report, ReadabilityBars& bars, std::vector<std::string>& rows) {
    codeTotalText_ = "Total for " + groupWord_ + " " + groupTitle(*group_) + ":";
    printBand(report, bars, "GROUPTOTAL");
    // At level D the caption is in column 5 and the amount in column 8, under the detail heads;
    // otherwise they are in columns 2 and 3.
    rows.push_back(level_ == 'D' ? "\t\t\t\t" + codeTotalText_ + "\t\t\t" + usageNumber(groupTotal_)
                                 : "\t" + codeTotalText_ + "\t" + usageNumber(groupTotal_));
    groupTotal_ = {};
    group_.reset();
  }

  // The open group is closed first, so its total stands above the job's. That also empties group_,
  // so a next job that begins with the same key still opens a group of its own.
  void closeJob(vlt::report::Report& report, ReadabilityBars& bars, std::vector<std::string>& rows) {
    if (group_) closeGroup(report, bars, rows);
    jobTotalText_ = "Total for Job " + job_ + ":";
    printBand(report, bars, "JOBTOTAL");
    rows.push_back(level_ == 'D' ? "\t\t\t\t" + jobTotalText_ + "\t\t\t" + usageNumber(jobTotal_)
                                 : "\t" + jobTotalText_ + "\t" + usageNumber(jobTotal_));
    jobTotal_ = {};
  }

  bool printRows(ListingRun& run, vlt::report::Report& report, std::vector<std::string>& rows,
                 const std::vector<UsageRow>& gathered, ReadabilityBars& bars) {
    // Below this point there is a job to close after the loop, and the size can be divided by.
    if (gathered.empty()) return true;
    std::optional<std::string> currentJob;
    int jobs = 0;
    std::size_t done = 0;
    for (const UsageRow& row : gathered) {
      if (!run.nextRecord()) return false;
      // The current row is counted too: the third of 8 rows gives 3 * 100 / 8 = 37, and the last
      // gives 100.
      run.setProgress(static_cast<int>(++done * 100 / gathered.size()));
      row_ = row;
      // An empty optional differs from any string, so the first row opens a job without closing
      // one.
      if (row.jobId != currentJob) {
        if (currentJob) closeJob(report, bars, rows);
        ++jobs;
        currentJob = row.jobId;
        job_ = row.jobId;
        jobName_ = "Job " + row.jobId + " - " + row.jobName;
        printBand(report, bars, "JOBHEADING");
        rows.push_back(jobName_);
      }
      // An empty optional means no open group, which differs from an open group with an empty key,
      // so rows without a key still get their own heading and total.
      if (row.groupKey != group_) {
        if (group_) closeGroup(report, bars, rows);
        group_ = row.groupKey;
        codeName_ = groupWord_ + " " + groupTitle(row.groupKey) + (row.groupName.empty() ? "" : " - " + row.groupName);
        if (level_ == 'D') {
          printBand(report, bars, "GROUPHEADING");
          rows.push_back("\t" + codeName_);
        }
      }
      // Added after the breaks, so an amount that opens a group counts in that group and not in
      // the one just closed. The sums are kept at every level, though only D prints the rows.
      groupTotal_ += row.amount;
      jobTotal_ += row.amount;
      grandTotal_ += row.amount;
      if (level_ == 'D') {
        printBand(report, bars, "DETAIL");
        rows.push_back("\t\t" + descriptionDate(row.date) + "\t" + exportText(row.description) + "\t" +
                       usageNumber(row.quantity) + "\t" + exportText(row.unit) + "\t" + usageNumber(row.rate) + "\t" +
                       usageNumber(row.amount));
      }
    }
    // No row follows to close the last job, so it is closed here.
    closeJob(report, bars, rows);
    // With a single job the grand total would only repeat the job's total.
    if (jobs > 1) {
      printBand(report, bars, "GRANDTOTAL");
      rows.push_back(level_ == 'D' ? "\t\t\t\tGrand Total:\t\t\t" + usageNumber(grandTotal_)
                                   : "\tGrand Total:\t" + usageNumber(grandTotal_));
    }
    return true;
  }

  std::optional<vlt::suite::DataMessage> notice_;
  char level_ = ' ';
  std::string groupWord_ = "Equipment", descriptionCaption_ = "Cost Code";
  std::string job_, jobName_, codeName_, codeTotalText_, jobTotalText_;
  std::optional<std::string> group_;
  UsageRow row_;
  vlt::Decimal groupTotal_, jobTotal_, grandTotal_;
};

}  // namespace

std::unique_ptr<ListingReportBody> equipmentUsageBody() { return std::make_unique<EquipmentUsage>(); }

// A new body for each run also starts the grand total at zero, as nothing here clears it.
void PrintEquipmentUsageByJob() { runListingReport(*equipmentUsageBody()); }

vlt::Result<std::filesystem::path> printEquipmentUsageToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printListingToPdf(limitId, kEquipmentUsage, pdf, &PrintEquipmentUsageByJob);
}

}  // namespace vltjc
