/*
 * Derives two group codes from a cost code, finds their captions and tells a report when the
 * groups' subtotals fall due. CostCodeSeries reads each caption through JCCode once and keeps it.
 * SeriesBreaks remembers the previous kept line and answers questions; it prints and adds up
 * nothing. For each kept line the caller asks before, closes what is due, and then calls after.
 */
#include "reports/analysis/cost_code_series.h"

#include <algorithm>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kZeros = "000000000";
constexpr std::size_t kDictionaryCodeWidth = 10;

bool sameCode(std::string_view a, std::string_view b) { return vlt::compareText(a, b) == 0; }

}  // namespace

std::string seriesCode(std::string_view costCode, int codeLength, int digits) {
  // With L = 5 and D = 3, "12345" keeps three characters, becomes "123000000000" and is cut to
  // "12300"; the lower bound of 0 stops a large D from giving a negative length.
  const std::ptrdiff_t kept = std::max(codeLength - digits + 1, 0);
  std::string code = vlt::sub(vlt::clip(costCode), 1, kept) + std::string(kZeros);
  if (codeLength >= 1 && codeLength <= 10) code = vlt::sub(code, 1, codeLength);
  return vlt::clip(code);
}

LineSeries CostCodeSeries::of(std::string_view costCode) {
  return {level(costCode, settings_.firstDigits), level(costCode, settings_.secondDigits)};
}

Series CostCodeSeries::level(std::string_view costCode, int digits) {
  std::string code = seriesCode(costCode, settings_.codeLength, digits);
  // Must come before the move below, which gives code away.
  std::string shown = caption(code);
  return {std::move(code), std::move(shown)};
}

const std::string& CostCodeSeries::caption(const std::string& code) {
  const auto known = captions_.find(code);
  if (known != captions_.end()) return known->second;
  JCCode.clear();
  JCD.CostCode = vlt::cut(code, kDictionaryCodeWidth);
  std::string text = JCCode.fetch(JCCode.KEYCOSTCODE) == 0 ? JCD.Description.str() : code + " Series";
  // The fallback is stored too, so a code missing from the dictionary is looked up once.
  return captions_.emplace(code, vlt::cut(text, kSeriesCaptionWidth)).first->second;
}

SeriesSettings readSeriesSettings() {
  if (Systems.ensureOpen() != 0) return {};
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return {};
  return {SYS.CostCodeLength, static_cast<int>(SYS.SeriesDigits1.value().toInt64()),
          static_cast<int>(SYS.SeriesDigits2.value().toInt64())};
}

void SeriesBreaks::startJob() {
  keptLine_ = false;
  firstCode_.clear();
  secondCode_.clear();
}

SeriesBreaks::Due SeriesBreaks::before(const LineSeries& line) const {
  Due due;
  // The first kept line counts as a change, so the levels restart, yet keptLine_ keeps both
  // subtotals from closing.
  const bool firstChanged = !keptLine_ || !sameCode(line.first.code, firstCode_);
  due.closeSecond = keptLine_ && secondOn_ && !sameCode(line.second.code, secondCode_);
  due.closeFirst = keptLine_ && firstOn_ && firstChanged;
  due.restartLevels = firstChanged;
  return due;
}

// Call it only after the due subtotals have printed, because it replaces the captions they show.
void SeriesBreaks::after(const LineSeries& line) {
  keptLine_ = true;
  firstCode_ = line.first.code;
  secondCode_ = line.second.code;
  firstCaption_ = line.first.caption;
  secondCaption_ = line.second.caption;
}

SeriesBreaks::Due SeriesBreaks::atJobEnd() const {
  Due due;
  due.closeSecond = keptLine_ && secondOn_;
  due.closeFirst = keptLine_ && firstOn_;
  return due;
}

}  // namespace vltjc
