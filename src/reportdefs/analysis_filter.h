// Which budget lines an analysis definition selects, as a typed filter over a
// budget line and its job.
//
// The filter is built from the definition's limits (jobs, customers, cost
// codes, groups, job status, department, cost types, cost to date, job
// dates) and evaluated in code: values are compared with the stored fields
// the way calc's JobFilter compares them, never pasted into a text that is
// parsed again, so a job "J1' OR '1'='1" selects exactly that job and a
// department "A-1" exactly that department. Every listed job, customer and
// cost code takes part, however many there are.
//
// text() renders the filter in the record-filter notation of the reports'
// descriptions (JCC:JobID>='100' AND ~JCH:Closed): field names with their
// table prefix, text values in single quotes with quotes doubled, numbers and
// day numbers plain, "~" for not. Nothing reads the rendering back.
//
//   analysisFilter(definition, lists).matches(line, job)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "calc/job_filter.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

namespace analysis_filter_detail {

// A compared value in the notation of the rendering.
inline std::string rendered(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}
inline std::string rendered(const vlt::Decimal& value) { return value.toString(); }
inline std::string rendered(std::int64_t value) { return std::to_string(value); }

std::string_view operatorText(JobFilter::Compare op);

}  // namespace analysis_filter_detail

class AnalysisFilter {
 public:
  using Compare = JobFilter::Compare;

  // Every line of every job.
  AnalysisFilter() = default;

  // `name` is the field as the rendering shows it ("JCC:JobID").
  template <class M, class V>
  static AnalysisFilter line(std::string_view name, M vlt::tables::JCCostRecord::*field, Compare op, const V& value) {
    auto compared = job_filter_detail::comparable<M>(value);
    return AnalysisFilter(
        [field, op, compared](const vlt::tables::JCCostRecord& l, const vlt::tables::JCHeaderRecord&) {
          return JobFilter::holds(job_filter_detail::compareStored(l.*field, compared), op);
        },
        comparison(name, op, compared));
  }
  template <class M, class V>
  static AnalysisFilter job(std::string_view name, M vlt::tables::JCHeaderRecord::*field, Compare op, const V& value) {
    auto compared = job_filter_detail::comparable<M>(value);
    return AnalysisFilter(
        [field, op, compared](const vlt::tables::JCCostRecord&, const vlt::tables::JCHeaderRecord& j) {
          return JobFilter::holds(job_filter_detail::compareStored(j.*field, compared), op);
        },
        comparison(name, op, compared));
  }
  // A switch of the job that is on (not 0).
  static AnalysisFilter jobSwitch(std::string_view name, std::uint8_t vlt::tables::JCHeaderRecord::*field);

  // Every filter must hold / one of them must hold. An empty list holds for
  // every line.
  static AnalysisFilter allOf(std::vector<AnalysisFilter> filters);
  static AnalysisFilter anyOf(std::vector<AnalysisFilter> filters);
  friend AnalysisFilter operator&&(AnalysisFilter a, AnalysisFilter b);
  friend AnalysisFilter operator!(AnalysisFilter a);

  bool matches(const vlt::tables::JCCostRecord& line, const vlt::tables::JCHeaderRecord& job) const {
    return !test_ || test_(line, job);
  }
  // True for the filter that takes every line.
  bool empty() const { return !test_; }
  const std::string& text() const { return text_; }

 private:
  using Test = std::function<bool(const vlt::tables::JCCostRecord&, const vlt::tables::JCHeaderRecord&)>;
  // How the rendering binds: a joined text is bracketed where it would
  // otherwise read differently.
  enum class Shape { Term, And, Or };

  AnalysisFilter(Test test, std::string text, Shape shape = Shape::Term)
      : test_(std::move(test)), text_(std::move(text)), shape_(shape) {}

  template <class C>
  static std::string comparison(std::string_view name, Compare op, const C& value) {
    using analysis_filter_detail::rendered;
    std::string out(name);
    out += analysis_filter_detail::operatorText(op);
    if constexpr (std::is_same_v<C, std::string>)
      out += rendered(value);
    else if constexpr (std::is_same_v<C, vlt::Decimal>)
      out += rendered(value);
    else
      out += rendered(static_cast<std::int64_t>(value));
    return out;
  }

  Test test_;  // empty: every line
  std::string text_;
  Shape shape_ = Shape::Term;
};

// The lists a definition's filter reads besides the record.
struct AnalysisFilterLists {
  std::vector<std::string> jobs;         // JOBLISTQ
  std::vector<std::int64_t> customers;   // the "CustomerID" list rows, in key order
  std::vector<std::string> costCodes;    // the "CostCode" list rows, in key order
  std::vector<std::string> groups;       // GROUPQ
};

// The definition's filter. A blank "to" of a range (a blank job or cost
// code, customer 0, day 0) leaves the range open above. The job-date kinds 0
// and 11 ("Closing Date") limit nothing; neither does a definition with no
// cost type ticked, which stands for all six.
AnalysisFilter analysisFilter(const vlt::tables::JCLimitsRecord& definition, const AnalysisFilterLists& lists);

// True when no cost type is ticked: the definition then prints all six.
bool ticksNoCostType(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
