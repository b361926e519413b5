/*
 * Gathers budget lines job by job and folds them into rows that set hours beside material
 * quantity, then derives the percents and unit prices to print. gatherUnitPrices walks the
 * selected jobs, collects each job's passing lines, adds them to a fold and moves the sorted rows
 * out before the next job. Actual figures come from the line or from the ledger, depending on the
 * range in the definition. unitPriceValues and printsRow work later on finished rows, so a row
 * holds plain sums and its quotients are taken only once.
 */
#include "reports/summary/unit_price_rows.h"

#include <algorithm>
#include <map>

#include "calc/definition.h"
#include "calc/figures.h"
#include "calc/line_sources.h"
#include "calc/walk.h"
#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/profit_figures.h"
#include "reports/detail/detail_definition.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr UnitPriceKindText kLabourText{'L', "Labor Unit Price Report", "PrintJCLaborPriceReport", "Labor",
                                        "Labor Cost", "L/M", "n-4b"};
constexpr UnitPriceKindText kEquipmentText{'E', "Equipment Unit Price Report", "PrintJCEquipPriceReport",
                                           "Equipment", "Equipment Cost", "E/M", "n-4"};

const Decimal kHundred(100);

Decimal percentTo4(const Decimal& part, const Decimal& whole) { return percentOf(part, whole).round(4); }

// Caps the upper side only; a negative percent passes through unchanged.
Decimal atMostHundred(const Decimal& percent) { return std::min(percent, kHundred); }

// The actual cost and units of a line: stored, or its ledger rows within the range.
struct ActualFigures {
  Decimal cost;
  Decimal units;
};

// The choice is all or nothing: under a range the stored to-date figures are not used, even when
// no ledger row falls within it.
ActualFigures actualFigures(const JCCostRecord& line, const CalcRange& range) {
  if (!range.any()) return {line.CostToDate, line.UnitsToDate};
  LineFigures figures;
  ledgerCostInRange(line, range, figures);
  return {Decimal(figures.cost).round(2), Decimal(figures.units).round(2)};
}

// Folds the rows of one job's lines, keyed by code and group.
class UnitPriceFold {
 public:
  // The range is kept by reference, so it must outlive the fold. gatherUnitPrices declares it
  // first for that reason to hold.
  UnitPriceFold(char hoursType, const CalcRange& range) : hoursType_(hoursType), range_(range) {}

  void add(const JCCostRecord& line) {
    const std::string code = vlt::clip(line.CostCode.str()), group = vlt::clip(line.GroupCode.str());
    // An existing row is left as it is, so the identifying texts below come from the first line
    // with this code and group, and later lines only add to it.
    auto [at, added] = rows_.try_emplace({code, group});
    UnitPriceRow& row = at->second;
    if (added) {
      row.jobId = vlt::clip(line.JobID.str());
      row.costCode = code;
      row.groupCode = group;
      row.description = vlt::clip(line.Description.str().substr(0, 30));
    }
    const std::string type = vlt::clip(line.CostType.str());
    const bool hours = type.size() == 1 && type[0] == hoursType_;
    // The return comes after the row is made, so a line of another passing type can create a row
    // and give it a description without adding figures.
    if (!hours && type != "M") return;
    const ActualFigures actual = actualFigures(line, range_);
    const Decimal percent = unitPercentComplete(actual.cost, actual.units, line.CurrentBudget, line.CurrentUnitBudget,
                                                Decimal::fromDouble(line.PercentComplete, 4));
    if (hours) {
      row.estHours += line.CurrentUnitBudget;
      row.actHours += actual.units;
      row.estHoursCost += line.CurrentBudget;
      row.actHoursCost += actual.cost;
      // Percents are summed over lines sharing a code and group, not averaged. Two lines at 60 and
      // 70 give 130 here, which unitPriceValues caps at 100.
      row.actHoursPercent += percent;
    } else {
      row.estMaterialQuantity += line.CurrentUnitBudget;
      row.actMaterialQuantity += actual.units;
      row.estMaterialCost += line.CurrentBudget;
      row.actMaterialCost += actual.cost;
      row.actMaterialPercent += percent;
      // The last material line decides the unit name, whereas the description stays with the first
      // line.
      row.unitName = vlt::clip(line.UnitName.str());
    }
  }

  // Appends the job's rows by code and group, or by group and code.
  void moveTo(std::vector<UnitPriceRow>& rows, bool byGroup) {
    // Marks where this job's rows begin, so the sort leaves the rows of earlier jobs in place.
    const std::size_t first = rows.size();
    for (auto& [key, row] : rows_) rows.push_back(std::move(row));
    // The fold is used again for the next job, and the key holds no job ID. Entries left here
    // would take in that job's lines of the same code and group.
    rows_.clear();
    // The map orders its keys as plain strings, while the report follows compareText, so the rows
    // are sorted even when the order is by code first.
    std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                     [byGroup](const UnitPriceRow& a, const UnitPriceRow& b) {
                       const std::string& a1 = byGroup ? a.groupCode : a.costCode;
                       const std::string& b1 = byGroup ? b.groupCode : b.costCode;
                       if (const auto c = vlt::compareText(a1, b1); c != 0) return c < 0;
                       return vlt::compareText(byGroup ? a.costCode : a.groupCode,
                                               byGroup ? b.costCode : b.groupCode) < 0;
                     });
  }

 private:
  char hoursType_;
  const CalcRange& range_;
  std::map<std::pair<std::string, std::string>, UnitPriceRow> rows_;
};

// Names the types to refuse, so any other non-blank type passes, not just the hours and material
// ones.
bool passesCostType(std::string_view type, char otherHours) {
  const std::string letter = vlt::clip(type);
  if (letter.empty()) return false;
  return letter != "S" && letter != "G" && letter != "B" && !(letter.size() == 1 && letter[0] == otherHours);
}

}  // namespace

const UnitPriceKindText& unitPriceKindText(UnitPriceKind kind) {
  return kind == UnitPriceKind::Equipment ? kEquipmentText : kLabourText;
}

// Later tests override earlier ones, so their order is part of the rule. With cost 400 of 1000, 30
// of 100 units and 45 recorded, the units give 30, the recorded percent raises it to 45, and no
// later test applies. Were the cost 1200, the result would be 100.
Decimal unitPercentComplete(const Decimal& cost, const Decimal& units, const Decimal& budget,
                            const Decimal& unitBudget, const Decimal& recorded) {
  const Decimal zero;
  Decimal p;
  if (units != zero || unitBudget != zero) {
    p = percentTo4(units, unitBudget);
    if (cost > budget || p > kHundred) p = kHundred;
  } else {
    p = percentTo4(cost, budget);
  }
  // The recorded percent can raise the computed one but not lower it.
  if (recorded > p) p = recorded;
  if (units == zero && cost == zero) p = zero;
  if (budget == zero && cost != zero) p = kHundred;
  if (cost > budget) p = kHundred;
  // Has to follow the test above: with a negative budget and no cost, that one sets 100 and this
  // one brings it back to 0.
  if (cost == zero) p = zero;
  // Units without a unit budget cannot be measured by quantity, so cost replaces whatever was set
  // before, the recorded percent included. Cost 50 of budget 200 gives 25; cost 300 is divided by
  // itself and gives 100.
  if (unitBudget == zero && units != zero) p = percentTo4(cost, cost > budget ? cost : budget);
  return atMostHundred(p);
}

// With 80 hours costing 2400 and 400 units of material costing 1000, productivity is 0.2, the
// average cost 30, the hours price 6, the material price 2.5 and the assembly price 8.5.
UnitPriceValues unitPriceValues(const UnitPriceRow& row) {
  UnitPriceValues v;
  v.estPercent = atMostHundred(row.actHoursPercent);
  v.actPercent = atMostHundred(row.actMaterialPercent);
  v.estProductivity = (row.estHours / row.estMaterialQuantity).round(5);
  v.actProductivity = (row.actHours / row.actMaterialQuantity).round(5);
  v.estAverageCost = (row.estHoursCost / row.estHours).round(4);
  v.actAverageCost = (row.actHoursCost / row.actHours).round(4);
  v.estHoursUnitPrice = (row.estHoursCost / row.estMaterialQuantity).round(5);
  v.actHoursUnitPrice = (row.actHoursCost / row.actMaterialQuantity).round(5);
  v.estMaterialUnitPrice = (row.estMaterialCost / row.estMaterialQuantity).round(5);
  v.actMaterialUnitPrice = (row.actMaterialCost / row.actMaterialQuantity).round(5);
  // Adds the two rounded prices, so the assembly price agrees with the sum of the two columns
  // before it.
  v.estAssemblyUnitPrice = v.estHoursUnitPrice + v.estMaterialUnitPrice;
  v.actAssemblyUnitPrice = v.actHoursUnitPrice + v.actMaterialUnitPrice;
  return v;
}

bool printsRow(const UnitPriceRow& row) { return row.estHours != Decimal() || row.actHours != Decimal(); }

bool sortsByGroup(const JCLimitsRecord& definition) { return definition.SELECTEDGROUPS.str() == "1"; }

std::optional<UnitPriceGathering> gatherUnitPrices(const JCLimitsRecord& definition, UnitPriceKind kind,
                                                   std::int32_t forcedManager, const std::function<bool()>& goOn) {
  OpenFileRequired(JCCost);
  const CalcRange range(definition);
  // The ledger is opened only when a range makes actualFigures read it.
  if (range.any()) OpenFileRequired(GLTrans);
  vlt::Queue<JobListEntry> listed;
  loadListedJobs(definition, listed);
  const JobSelection jobs(definition, listed, forcedManager, JobRules::UnitPrice);
  const detail_listing::CostCodeSelection codes(definition);
  const char hoursType = unitPriceKindText(kind).hoursType;
  const char otherHours = hoursType == 'L' ? 'E' : 'L';

  const bool byGroup = sortsByGroup(definition);
  UnitPriceGathering out;
  UnitPriceFold fold(hoursType, range);
  bool cancelled = false;
  jobs.forEach([&](const JCHeaderRecord& job) {
    if (!goOn()) {
      // Returning false merely ends the job walk. The flag lets the code after it tell a cancelled
      // run from a finished one and discard the partial result.
      cancelled = true;
      return false;
    }
    std::vector<JCCostRecord> lines;
    // Clearing the record before setting the job ID leaves the rest of the key blank, so the walk
    // starts at the job's first line; it ends when the job ID changes.
    JCCost.clear();
    JCC.JobID = job.JobID;
    walkFrom(
        JCCost, JCCost.KEYJOBCODETYPE, [&] { return vlt::compareText(JCC.JobID, job.JobID) == 0; },
        [&] {
          if (codes.selects(JCC.CostCode.str()) && passesCostType(JCC.CostType.str(), otherHours)) lines.push_back(JCC);
        });
    // True moves on to the next job, and this one is left out of the job list.
    if (lines.empty()) return true;
    // The job is listed just before its rows are appended, which gives both lists the same job
    // order. printUnitPrices relies on that.
    out.jobs.push_back({vlt::clip(job.JobID.str()), vlt::clip(job.JobName.str())});
    for (const JCCostRecord& line : lines) fold.add(line);
    fold.moveTo(out.rows, byGroup);
    return true;
  });
  if (cancelled) return std::nullopt;
  return out;
}

}  // namespace vltjc
