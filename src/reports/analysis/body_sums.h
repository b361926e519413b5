// What the analysis bodies that total their budget lines share: the sums of
// each subtotal level, the hooks that start and close them and their
// export rows, the summary by cost type, the taking of a calculated line,
// the "Unfinished Only" rule, a line's vendor column and the job's and
// run's contract blocks.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/contract_rows.h"

namespace vltjc {

// The sums of the two series levels, the group code, the job and the run,
// for a body whose sums take its line with add().
template <class Sums>
class LevelSums {
 protected:
  // A new job starts every level but the run's afresh.
  void startJobSums() { first_ = second_ = groupCode_ = job_ = Sums{}; }
  void restartSums(SubtotalLevel level) {
    switch (level) {
      case SubtotalLevel::First: first_ = {}; break;
      case SubtotalLevel::Second: second_ = {}; break;
      case SubtotalLevel::GroupCode: groupCode_ = {}; break;
    }
  }
  template <class Line>
  void addToSums(const Line& line) {
    for (Sums* level : {&first_, &second_, &groupCode_, &job_, &grand_}) level->add(line);
  }

  Sums first_, second_, groupCode_, job_, grand_;
};

// "Unfinished Only" leaves out a calculated line whose cost to date has
// reached its projected cost (`finished`).
bool leftOutAsFinished(const AnalysisState& state, bool finished);
bool leftOutAsFinished(const AnalysisState& state, const vlt::Decimal& costToDate, const vlt::Decimal& projected);

// A line's vendor column: the vendor's name, or "Not calculated" when the
// line's calculation failed.
std::string lineVendorText(const AnalysisState& state);

// The run's contract block, with the retention totals the server keeps.
ContractBlock runBlock(const AnalysisState& state, const BlockSums& sums, ContractUnits units = ContractUnits::Cents);

// A body whose lines join every level's sums (whose blockSums() give the
// contract blocks): a job starts every level but the run's afresh, a
// subtotal restarts its own, and the job's and the run's ends make their
// contract blocks. A body with more to start or close overrides the hook
// and calls this one's.
template <class Sums>
class TotallingBody : public AnalysisReportBody, protected LevelSums<Sums> {
 public:
  void startJob(const AnalysisState&) override { this->startJobSums(); }
  void restart(SubtotalLevel level) override { this->restartSums(level); }
  void endJob(const AnalysisState& state) override {
    jobBlock_ = jobBlock(state.contract, this->job_.blockSums(), this->contractUnits());
  }
  void endRun(const AnalysisState& state) override {
    grandBlock_ = runBlock(state, this->grand_.blockSums(), this->contractUnits());
  }

 protected:
  // The export of a band that closes a level: the row `row` makes of the
  // level's two leading cells and its sums, then an empty row; the
  // extended footers' contract blocks, the run's under its grand totals.
  // The first cell of the grand totals is `grandCaption`. False: `band`
  // closes no level.
  template <class RowOf>
  bool exportClosingBand(AnalysisBand band, const AnalysisState& state, std::string_view grandCaption, RowOf row,
                         std::vector<std::string>& rows) const {
    const auto closing = [&](std::string first, std::string second, const Sums& sums) {
      rows.push_back(row(first, second, sums));
      rows.emplace_back();
    };
    switch (band) {
      case AnalysisBand::SecondTotals:
        closing("", vlt::clip(state.lastGroupDescription2) + " Subtotal:", this->second_);
        return true;
      case AnalysisBand::FirstTotals:
        closing(vlt::clip(state.lastGroupDescription) + " Subtotal:", "", this->first_);
        return true;
      case AnalysisBand::GroupCodeTotals: closing("", state.groupTotalString, this->groupCode_); return true;
      case AnalysisBand::JobTotals:
        closing(vlt::clip(state.lastJobDescription) + " Job Totals:", "", this->job_);
        return true;
      case AnalysisBand::JobTotalsExtended:
        contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
        return true;
      case AnalysisBand::GrandTotals:
      case AnalysisBand::GrandTotalsFlat:
      case AnalysisBand::ExtendedFooter:
        closing(std::string(grandCaption), "", this->grand_);
        if (band == AnalysisBand::ExtendedFooter)
          contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
        return true;
      default: return false;
    }
  }

  ContractBlock jobBlock_, grandBlock_;
};

// A totalling body with a summary by cost type: a row of `TypeRow` for each
// type the job's lines have, started afresh with the job.
template <class Sums, class TypeRow = Sums>
class TypeSummingBody : public TotallingBody<Sums> {
 public:
  bool summarisesCostTypes() const override { return true; }
  void startJob(const AnalysisState& state) override {
    TotallingBody<Sums>::startJob(state);
    types_.clear();
  }

 protected:
  // The line joins every level's sums, and the row of its cost type when
  // it has one (a row that tells labour from the other types takes the
  // type too).
  template <class Line>
  void addToLevels(const AnalysisState& state, const Line& line) {
    this->addToSums(line);
    const std::string type = state.line.CostType.str();
    if (type.empty()) return;
    TypeRow& row = types_[type.front()];
    if constexpr (requires { row.add(type.front(), line); })
      row.add(type.front(), line);
    else
      row.add(line);
  }

  // The cost type's row; an empty one for a type the job has no line of.
  const TypeRow& typeSums(char costType) const {
    static const TypeRow kNone;
    const auto found = types_.find(costType);
    return found == types_.end() ? kNone : found->second;
  }

  std::map<char, TypeRow> types_;
};

// A type-summing body whose line is made from its calculation's slots
// (Line::calculated) and may be left out as finished; a calculated line,
// with its budget as the run's dates leave it, joins every level and its
// cost type's row. A line that could not be calculated adds nothing: its
// row shows zeros, or says so.
template <class Line, class Sums, class TypeRow = Sums>
class CalculatedLinesBody : public TypeSummingBody<Sums, TypeRow> {
 public:
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override {
    line_ = Line::calculated(slots);
    return !leftOutAsFinished(state, line_.finished());
  }
  void addLine(const AnalysisState& state) override {
    line_.budget(state.line);
    if (!state.lineCalculated) return;
    this->addToLevels(state, line_);
  }

 protected:
  Line line_;
};

}  // namespace vltjc
