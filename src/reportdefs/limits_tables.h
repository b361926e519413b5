// The limits tables that hold saved report definitions with the same few
// fields (owner, kind, title, date saved, lock): the job-cost one and the
// payables one, which keeps the universal definitions. The lists and forms of
// saved definitions work on either through these descriptions; LIMLIST and
// MemLimit rows name the table they belong to by `owner`.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

struct JobCostLimits {
  using File = vlt::tables::JCLimitsFile;
  using Record = vlt::tables::JCLimitsRecord;
  static constexpr std::string_view owner = "JCLimits";
  static File& file() { return vlt::tables::JCLimits; }
  static std::uint32_t& limitId(Record& row) { return row.LimitID; }
  static std::uint32_t limitId(const Record& row) { return row.LimitID; }
};

struct PayablesLimits {
  using File = vlt::tables::APLimitsFile;
  using Record = vlt::tables::APLimitsRecord;
  static constexpr std::string_view owner = "APLimits";
  static File& file() { return vlt::tables::APLimits; }
  static std::uint32_t& limitId(Record& row) { return row.LIMITID; }
  static std::uint32_t limitId(const Record& row) { return row.LIMITID; }
};

}  // namespace vltjc
