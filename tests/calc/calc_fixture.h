// A fresh company with every table for each engine test, the engine's boxes
// watched instead of shown, and calls whose untouched slots are visible:
// every slot starts at kUntouched.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "calc/calc_message.h"
#include "calc/calc_view.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {

using vlt::Decimal;
using vlt::operator""_d;

inline constexpr double kUntouched = -7.25;

struct CalcCall {
  bool ok = false;
  CalcResults slots{};
};

inline CalcResults untouchedSlots() {
  CalcResults slots;
  slots.fill(kUntouched);
  return slots;
}

inline CalcCall calcLine(const std::string& recordId, std::optional<std::uint32_t> limitId = std::nullopt,
                         std::optional<std::string_view> fieldReports = std::nullopt) {
  CalcCall call{false, untouchedSlots()};
  call.ok = JCCALC("D", recordId, call.slots, fieldReports, limitId);
  return call;
}

inline CalcCall calcJob(const std::string& jobId, std::optional<std::uint32_t> limitId = std::nullopt) {
  CalcCall call{false, untouchedSlots()};
  call.ok = JCCALC("H", jobId, call.slots, std::nullopt, limitId);
  return call;
}

// JCCalcView in mode "V" over the filter; the definition is whatever the
// thread's JCLimits buffer holds, and applies when limitId is given.
inline bool calcView(const JobFilter& filter, std::optional<std::uint32_t> limitId = std::nullopt,
                     std::optional<std::string_view> fieldReports = std::nullopt) {
  CalcResults unused{};
  return JCCalcView("V", "", unused, fieldReports, limitId, filter);
}

// The row of JCCALCQUEUE with this job and record ID; the test stops when there is none.
inline const JCCalcRow& queueRow(const std::string& jobId, const std::string& recordId) {
  const std::size_t at = findCalcRow(JCCALCQUEUE(), jobId, recordId);
  if (at == 0) throw std::runtime_error("no queue row for " + jobId + " / " + recordId);
  return *JCCALCQUEUE().get(at);
}

// A day of 2024.
inline std::int32_t day2024(int month, int day) { return vlt::date(month, day, 2024); }

class CalcTest : public ::testing::Test {
 protected:
  vlt::test::TempCompany company_{vlt::tables::allTables()};
  CalcMessageWatch boxes_;
};

}  // namespace vltjc::testing
