/*
 * Sorts the gathered jobs and prints them through one BondingPrinter that lives for a single call.
 * Passes enclose headings, headings enclose statuses and statuses enclose jobs; the pass sets the
 * format and band names that the printing methods use. Each job's columns and marks go into the
 * caller's print state before its bands are printed, and are then added to the group and grand
 * totals held there. The last pass also feeds the export list and file. A refusal from goOn
 * unwinds through printStatus and run with no further totals printed.
 */
#include "bonding/bonding_print.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc {

using vlt::report::Report;
using vlt::report::Rgb;
using vlt::tables::JCLimitsRecord;

namespace {

// Windows colour values hold red in the low byte: 255 is 0x0000FF, full red, and 32768 is
// 0x008000, a half-strength green.
constexpr std::uint32_t kBondingClosedColour = 255;    // red
constexpr std::uint32_t kBondingInactiveColour = 32768;  // green

class BondingPrinter {
 public:
  BondingPrinter(Report& report, BondingPrintState& state, const JCLimitsRecord& definition, BondingFigures& figures,
                 const BondingPrintTargets& targets)
      : report_(report),
        state_(state),
        definition_(definition),
        figures_(figures),
        targets_(targets),
        formats_(bondingFormatsOf(vlt::clip(definition.BONDINGFORMAT.str()))),
        settings_{definition.GJOURNAL, definition.APJOURNAL, definition.CRJOURNAL},
        bars_(definition.SELECTEDREF != 0, static_cast<std::int32_t>(definition.REFFROM)),
        total_(2 * static_cast<long>(figures.jobs.size())) {}

  bool run() {
    sortJobs();
    bool jobPrinted = false;
    for (pass_ = 0; pass_ < static_cast<int>(formats_.size()); ++pass_) {
      format_ = formats_[pass_];
      names_ = bondingBandNames(format_);
      bars_.restart();
      for (const std::string& heading : figures_.headings) {
        state_.heading = heading;
        // The heading is only marked as due here; printStatus prints it with the first matching
        // job, so a heading without jobs leaves no band. The heading "Job" is never printed.
        headingPending_ = vlt::compareText(heading, "Job") != 0;
        const std::string status = vlt::clip(definition_.COMPLETEINPROCESS.str());
        // A stored "C" or "I" limits the run to that status; with another value, blank included,
        // both calls are made, completed jobs first.
        if (status != "I" && !printStatus("C")) return false;
        if (status != "C" && !printStatus("I")) return false;
        jobPrinted = true;
      }
      // Without headings the flag stays false and no totals or legend are printed.
      if (jobPrinted) printGrandTotals();
      if (pass_ == 0 && formats_.size() > 1) showBondingPart(report_, 1);
    }
    return true;
  }

 private:
  bool lastPass() const { return pass_ + 1 == static_cast<int>(formats_.size()); }
  bool twoPasses() const { return formats_.size() > 1; }

  // Reorders the caller's jobs in place: by SORTID, then status, which puts "C" before "I", then
  // by the definition's choice. "C" puts the largest contract first, "N" goes by name, and other
  // values go by job ID. The sort is stable, so full ties keep the gathered order.
  void sortJobs() {
    const std::string order = vlt::clip(definition_.BONDINGSORT.str());
    std::stable_sort(figures_.jobs.begin(), figures_.jobs.end(), [&order](const BondingJob& a, const BondingJob& b) {
      if (const auto c = vlt::compareText(a.SORTID, b.SORTID); c != 0) return c < 0;
      if (a.COMPLETIONSTATUS != b.COMPLETIONSTATUS) return a.COMPLETIONSTATUS < b.COMPLETIONSTATUS;
      if (order == "C") return a.CONTRACTAMOUNT > b.CONTRACTAMOUNT;
      if (order == "N") return vlt::compareText(a.JOBNAME, b.JOBNAME) < 0;
      return vlt::compareText(a.JOBID, b.JOBID) < 0;
    });
  }

  void print(const char* band, std::optional<Rgb> fill) {
    report_.band(band).background = fill;
    report_.print(band);
  }
  void printStepped(const char* band) { print(band, bars_.next()); }
  void printRule() { print(names_.rule, bars_.current()); }

  // Scans the whole job list for the current heading and one status. False means goOn refused, and
  // the group's totals are then left unprinted; a group without jobs prints nothing and returns
  // true.
  bool printStatus(const char* status) {
    bool printed = false;
    state_.groupLabel = bondingGroupLabel(status);
    for (const BondingJob& job : figures_.jobs) {
      if (vlt::compareText(job.SORTID, state_.heading) != 0 || job.COMPLETIONSTATUS != status) continue;
      if (headingPending_) {
        printStepped("SORTHEADER");
        if (lastPass()) targets_.list->addGroupHeadingLine(state_.heading);
        headingPending_ = false;
        // The file gets a heading row in a two-pass format only, while the list gets its heading
        // line in the last pass of either kind.
        if (targets_.file && twoPasses() && lastPass()) targets_.file->addGroupHeadingRow(state_.heading);
      }
      // The state must be complete before printJob, which reads the columns and marks from it. The
      // pointer refers into figures_.jobs, so that vector must not be resized or sorted during the
      // walk.
      state_.job = &job;
      state_.columns = ComputeBondingColumns(job, settings_);
      state_.marks = marks_.FlagBondingMismatches(job, settings_);
      printJob(job);
      AddToBondingTotals(job, state_.columns, state_.group, state_.grand);
      if (!progress()) return false;
      printed = true;
    }
    if (printed) printGroupTotals();
    return true;
  }

  // Looks the job up through the shared JCHeader buffer, whose contents are replaced. Closed wins
  // over inactive. The colour is assigned even when empty, because the band is reused and would
  // otherwise keep the previous job's colour.
  void colourJob(const BondingJob& job) {
    std::optional<Rgb> colour;
    if (definition_.COLORCODING != 0) {
      vlt::tables::JCH.JobID = job.JOBID;
      if (vlt::tables::JCHeader.fetch(vlt::tables::JCHeader.KEYJOBID) == 0) {
        if (vlt::tables::JCH.Closed == 1)
          colour = Rgb::fromWindows(kBondingClosedColour);
        else if (vlt::tables::JCH.Active == 0)
          colour = Rgb::fromWindows(kBondingInactiveColour);
      }
    }
    vlt::report::Band& detail = report_.band(names_.detail);
    detail["jobId"].color = colour;
    detail["jobName"].color = colour;
  }

  void printJob(const BondingJob& job) {
    colourJob(job);
    vlt::report::Band& detail = report_.band(names_.detail);
    if (bondingLayout(format_).marks) {
      detail["markBilled"].hidden = !state_.marks.billedOverContract;
      detail["markCost"].hidden = !state_.marks.costOverEstimate;
    }
    printStepped(names_.detail);
    if (lastPass()) {
      targets_.list->addJobLine(job, state_.columns);
      if (targets_.file) targets_.file->addJobRow(job, state_.columns);
    }
    for (const std::string* customer : {&job.CUSTOMER1, &job.CUSTOMER2}) {
      if (vlt::clip(*customer).empty()) continue;
      state_.customer = *customer;
      printStepped("DETAILCUSTOMER");
      if (lastPass()) targets_.list->addCustomerLine(*customer);
    }
  }

  void printGroupTotals() {
    printRule();
    printStepped(names_.group);
    printStepped("SPACE");
    if (lastPass()) {
      targets_.list->addGroupTotalLine(state_.groupLabel);
      targets_.list->addEmptyLine();
      if (targets_.file) targets_.file->addGroupRows(state_.groupLabel, state_.group);
    }
    // Cleared after the export rows have read the totals, so the next status or heading starts
    // from zero.
    state_.group = BondingTotals{};
  }

  void printGrandTotals() {
    printRule();
    printStepped(names_.grand);
    if (lastPass()) targets_.list->addGrandTotalLine();
    if (format_ == BondingFormat::Short) {
      // The short format shows both amounts without sign, so the state is changed before the band
      // is printed: -500.00 becomes 500.00.
      state_.grand.UNDERBILLINGS = state_.grand.UNDERBILLINGS.abs();
      state_.grand.OVERBILLINGS = state_.grand.OVERBILLINGS.abs();
      printStepped("UNDEROVERSHORT");
      targets_.list->addUnderOverBillingsLine();
    }
    vlt::report::Band& legend = report_.band(names_.legend);
    if (bondingLayout(format_).marks) {
      // A legend entry and its letter are hidden together unless marks_, which is kept for the
      // whole run, reports that the mark was shown.
      legend["legendBilled"].hidden = legend["legendBilled.letter"].hidden = !marks_.showsBilledOverContract();
      legend["legendCost"].hidden = legend["legendCost.letter"].hidden = !marks_.showsCostOverEstimate();
    }
    print(names_.legend, std::nullopt);
    if (lastPass()) {
      targets_.list->addLegendLines();
      if (targets_.file) targets_.file->addGrandRows(state_.grand);
    } else {
      print("PAGEBREAK", std::nullopt);
    }
    // Each pass adds up all jobs again, so without this the second pass would print doubled grand
    // totals.
    state_.grand = BondingTotals{};
  }

  // Counts one job of one pass. With 10 jobs total_ is 20, so the fifth job gives 5 * 100 / 20 =
  // 25 percent.
  bool progress() {
    ++count_;
    const int percent = total_ > 0 ? static_cast<int>(std::min<long>(100, count_ * 100 / total_)) : 0;
    return targets_.goOn(percent);
  }

  Report& report_;
  BondingPrintState& state_;
  const JCLimitsRecord& definition_;
  BondingFigures& figures_;
  const BondingPrintTargets& targets_;
  std::vector<BondingFormat> formats_;
  BondingSettings settings_;
  ReadabilityBars bars_;
  BondingMarkLegend marks_;
  BondingFormat format_ = BondingFormat::Short;
  BondingBandNames names_{};
  int pass_ = 0;
  bool headingPending_ = false;
  long count_ = 0;
  long total_;
};

}  // namespace

bool printBondingReport(Report& report, BondingPrintState& state, const JCLimitsRecord& definition,
                        BondingFigures& figures, const BondingPrintTargets& targets) {
  return BondingPrinter(report, state, definition, figures, targets).run();
}

}  // namespace vltjc
