// What the analysis bodies that total their budget lines share: the sums of
// each subtotal level, the "Unfinished Only" rule, a line's vendor column
// and the run's contract block.
#pragma once

#include <string>

#include "platform/runtime/decimal.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/contract_block.h"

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
// reached its projected cost.
bool leftOutAsFinished(const AnalysisState& state, const vlt::Decimal& costToDate, const vlt::Decimal& projected);

// A line's vendor column: the vendor's name, or "Not calculated" when the
// line's calculation failed.
std::string lineVendorText(const AnalysisState& state);

// The run's contract block, with the retention totals the server keeps.
ContractBlock runBlock(const AnalysisState& state, const BlockSums& sums);

}  // namespace vltjc
