// Which jobs a batch calculation covers: typed tests on the fields of the job
// record, combined with and, or and not, and evaluated in code.
//
// A value is compared with the field exactly as the field is stored: text
// byte by byte with trailing blanks ignored (case counts; a quote is just a
// character), decimals by value without rounding, integers and dates as
// numbers. A value never becomes part of a text that is parsed again, so no
// job ID can change what a filter selects.
//
//   using C = JobFilter::Compare;
//   JobFilter::jobsBetween("A100", "B999")
//       && JobFilter::where(&JCHeaderRecord::PrintBonding, C::Ne, 0)
//       && JobFilter::where(&JCHeaderRecord::Closed, C::Eq, 0);
//   JobFilter::jobs({"j-17", "O'Neil"});
//   JobFilter::between(&JCHeaderRecord::CreationDate, from, to);
//   JobFilter::satisfying([](const JCHeaderRecord& job) { return ...; });
//
// satisfying() takes a test that a comparison of one field cannot say (a
// department ID read as a number, a job ID in upper case); it is code over
// the record like the others, never a text.
//
// A default filter takes every job.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace job_filter_detail {

// The value a field of type M is compared with, in the form that compares
// exactly: text as given (clipped), a decimal unrounded, a whole number (a
// date is its day number).
template <class M, class V>
auto comparable(const V& value) {
  if constexpr (vlt::IsText<M>::value)
    return vlt::clip(std::string_view(value));
  else if constexpr (vlt::IsDecimalField<M>::value)
    return vlt::Decimal(value);
  else if constexpr (std::is_floating_point_v<M>)
    return static_cast<double>(value);
  else {
    static_assert(std::is_convertible_v<const M&, std::int64_t> && std::is_integral_v<V>,
                  "a job filter compares text, decimals or whole numbers (dates among them)");
    return static_cast<std::int64_t>(value);
  }
}

template <class M, class C>
std::partial_ordering compareStored(const M& stored, const C& value) {
  if constexpr (vlt::IsText<M>::value)
    return vlt::compareText(stored.str(), value);
  else if constexpr (vlt::IsDecimalField<M>::value)
    return stored.value() <=> value;
  else if constexpr (std::is_floating_point_v<M>)
    return stored <=> value;
  else
    return static_cast<std::int64_t>(stored) <=> value;
}

}  // namespace job_filter_detail

class JobFilter {
 public:
  enum class Compare { Eq, Ne, Lt, Le, Gt, Ge };

  using Test = std::function<bool(const vlt::tables::JCHeaderRecord&)>;

  JobFilter() = default;

  static JobFilter satisfying(Test test);

  static JobFilter job(std::string_view jobId);
  static JobFilter jobs(const std::vector<std::string>& jobIds);
  static JobFilter jobsBetween(std::string_view from, std::string_view to);

  template <class M, class V>
  static JobFilter where(M vlt::tables::JCHeaderRecord::*field, Compare op, const V& value) {
    return JobFilter(
        [field, op, value = job_filter_detail::comparable<M>(value)](const vlt::tables::JCHeaderRecord& job) {
          return holds(job_filter_detail::compareStored(job.*field, value), op);
        });
  }
  // From low to high, both included.
  template <class M, class Low, class High>
  static JobFilter between(M vlt::tables::JCHeaderRecord::*field, const Low& low, const High& high) {
    return where(field, Compare::Ge, low) && where(field, Compare::Le, high);
  }

  friend JobFilter operator&&(const JobFilter& a, const JobFilter& b);
  friend JobFilter operator||(const JobFilter& a, const JobFilter& b);
  friend JobFilter operator!(const JobFilter& a);

  bool matches(const vlt::tables::JCHeaderRecord& job) const { return !test_ || test_(job); }

  // Whether a stored value's order against the compared value satisfies `op`;
  // the filters over other records compare the same way.
  static bool holds(std::partial_ordering order, Compare op);

 private:
  explicit JobFilter(Test test) : test_(std::move(test)) {}

  Test test_;  // empty: every job
};

}  // namespace vltjc
