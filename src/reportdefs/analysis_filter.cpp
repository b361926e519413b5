/*
 * Turns the limits of a saved definition into one filter that can test a budget line with its job
 * and also spell itself out as text. analysisFilter collects a term for each kind of limit, where
 * an empty filter stands for no limit, and allOf joins them and drops the empty ones. Test and
 * text are built side by side from the same values, so a change to how terms combine has to be
 * made in both. Compared values are held by the filter itself, so later changes to the record or
 * the lists do not alter it.
 */
#include "reportdefs/analysis_filter.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using vlt::tables::JCCostRecord;
using vlt::tables::JCHeaderRecord;
using vlt::tables::JCLimitsRecord;
using Compare = AnalysisFilter::Compare;

// The spaces belong to NOT= alone, because a word needs separating from the field name:
// JCC:GroupCode NOT= 'A' but JCC:JobID>='100'.
std::string_view analysis_filter_detail::operatorText(JobFilter::Compare op) {
  switch (op) {
    case Compare::Eq: return "=";
    case Compare::Ne: return " NOT= ";
    case Compare::Lt: return "<";
    case Compare::Le: return "<=";
    case Compare::Gt: return ">";
    case Compare::Ge: return ">=";
  }
  return "=";
}

AnalysisFilter AnalysisFilter::jobSwitch(std::string_view name, std::uint8_t JCHeaderRecord::*field) {
  return AnalysisFilter([field](const JCCostRecord&, const JCHeaderRecord& j) { return j.*field != 0; },
                        std::string(name));
}

// Empty filters add no condition and are dropped, so they leave no stray AND in the text. Nested
// AND texts need no brackets, and an OR text brings its own.
AnalysisFilter AnalysisFilter::allOf(std::vector<AnalysisFilter> filters) {
  std::vector<AnalysisFilter> kept;
  for (AnalysisFilter& f : filters)
    if (!f.empty()) kept.push_back(std::move(f));
  if (kept.empty()) return {};
  // A single remaining filter is returned as it is, keeping its shape for later bracketing.
  if (kept.size() == 1) return std::move(kept.front());
  std::string text;
  for (const AnalysisFilter& f : kept) {
    if (!text.empty()) text += " AND ";
    text += f.text_;
  }
  Test test = [kept](const JCCostRecord& l, const JCHeaderRecord& j) {
    for (const AnalysisFilter& f : kept)
      if (!f.matches(l, j)) return false;
    return true;
  };
  return AnalysisFilter(std::move(test), std::move(text), Shape::And);
}

// The reverse of allOf in one respect: a single empty alternative makes the whole result empty,
// since a line that passes one alternative passes all of it. An empty list also takes every line,
// not none.
AnalysisFilter AnalysisFilter::anyOf(std::vector<AnalysisFilter> filters) {
  for (const AnalysisFilter& f : filters)
    if (f.empty()) return {};  // one alternative takes every line
  if (filters.empty()) return {};
  if (filters.size() == 1) return std::move(filters.front());
  std::string text = "(";
  for (const AnalysisFilter& f : filters) {
    // The text starts with the opening bracket, so a length above 1 means an alternative is
    // already there.
    if (text.size() > 1) text += " OR ";
    // Only an AND text is bracketed here, giving for example (A OR (B AND C)).
    text += f.shape_ == Shape::And ? "(" + f.text_ + ")" : f.text_;
  }
  text += ")";
  // The filters are moved into the test, so the text above must be finished first.
  Test test = [filters = std::move(filters)](const JCCostRecord& l, const JCHeaderRecord& j) {
    for (const AnalysisFilter& f : filters)
      if (f.matches(l, j)) return true;
    return false;
  };
  return AnalysisFilter(std::move(test), std::move(text), Shape::Or);
}

AnalysisFilter operator&&(AnalysisFilter a, AnalysisFilter b) {
  return AnalysisFilter::allOf({std::move(a), std::move(b)});
}

// The text is made before the operand is moved into the test. A single term reads ~JCH:Closed, a
// joined one ~(A AND B).
AnalysisFilter operator!(AnalysisFilter a) {
  if (a.empty()) throw std::logic_error("the filter that takes every line has no opposite that a report could use");
  std::string text = a.shape_ == AnalysisFilter::Shape::Term ? "~" + a.text_ : "~(" + a.text_ + ")";
  return AnalysisFilter([a = std::move(a)](const JCCostRecord& l, const JCHeaderRecord& j) { return !a.matches(l, j); },
                        std::move(text));
}

bool ticksNoCostType(const JCLimitsRecord& d) {
  return d.TYPEL == 0 && d.TYPEM == 0 && d.TYPES == 0 && d.TYPEE == 0 && d.TYPEG == 0 && d.TYPEB == 0;
}

namespace {

// A range from 100 to 200 gives JCC:JobID>='100' AND JCC:JobID<='200'. If a list is chosen but has
// no entries, the term is empty and jobs are not limited at all.
AnalysisFilter jobTerm(const JCLimitsRecord& d, const AnalysisFilterLists& lists) {
  if (jobSelection(d) == kSelectRange) {
    AnalysisFilter from = AnalysisFilter::line("JCC:JobID", &JCCostRecord::JobID, Compare::Ge, d.JobFrom.str());
    if (d.JobTo.empty()) return from;
    return from && AnalysisFilter::line("JCC:JobID", &JCCostRecord::JobID, Compare::Le, d.JobTo.str());
  }
  if (jobSelection(d) != kSelectList || lists.jobs.empty()) return {};
  std::vector<AnalysisFilter> any;
  for (const std::string& id : lists.jobs)
    any.push_back(AnalysisFilter::line("JCC:JobID", &JCCostRecord::JobID, Compare::Eq, id));
  return AnalysisFilter::anyOf(std::move(any));
}

// The job's first or its second customer.
AnalysisFilter customerTerm(const JCLimitsRecord& d, const AnalysisFilterLists& lists) {
  using J = JCHeaderRecord;
  if (customerSelection(d) == kSelectRange) {
    const std::int64_t from = firstCustomer(d);
    const std::int64_t to = lastCustomer(d);
    // Both bounds are tested on the same customer field. With the range 10 to 20, a job with
    // customers 5 and 50 is left out; mixing the fields would let it in, as 50 is above 10 and 5
    // below 20.
    auto range = [&](std::string_view name, auto J::*field) {
      AnalysisFilter low = AnalysisFilter::job(name, field, Compare::Ge, from);
      if (to == 0) return low;
      return low && AnalysisFilter::job(name, field, Compare::Le, to);
    };
    return AnalysisFilter::anyOf({range("JCH:CustomerID", &J::CustomerID), range("JCH:CustomerID2", &J::CustomerID2)});
  }
  if (customerSelection(d) != kSelectList || lists.customers.empty()) return {};
  std::vector<AnalysisFilter> any;
  for (const std::int64_t n : lists.customers) {
    any.push_back(AnalysisFilter::job("JCH:CustomerID", &J::CustomerID, Compare::Eq, n));
    any.push_back(AnalysisFilter::job("JCH:CustomerID2", &J::CustomerID2, Compare::Eq, n));
  }
  return AnalysisFilter::anyOf(std::move(any));
}

AnalysisFilter costCodeTerm(const JCLimitsRecord& d, const AnalysisFilterLists& lists) {
  if (costCodeSelection(d) == kSelectRange) {
    AnalysisFilter from =
        AnalysisFilter::line("JCC:CostCode", &JCCostRecord::CostCode, Compare::Ge, d.CostCodeFrom.str());
    if (d.CostCodeTo.empty()) return from;
    return from && AnalysisFilter::line("JCC:CostCode", &JCCostRecord::CostCode, Compare::Le, d.CostCodeTo.str());
  }
  if (costCodeSelection(d) != kSelectList || lists.costCodes.empty()) return {};
  std::vector<AnalysisFilter> any;
  for (const std::string& code : lists.costCodes)
    any.push_back(AnalysisFilter::line("JCC:CostCode", &JCCostRecord::CostCode, Compare::Eq, code));
  return AnalysisFilter::anyOf(std::move(any));
}

// The limit needs the box ticked, a group text in the record and at least one group in the list;
// otherwise it is dropped.
AnalysisFilter groupTerm(const JCLimitsRecord& d, const AnalysisFilterLists& lists) {
  if (!groupsSelected(d) || d.Groups.empty() || lists.groups.empty()) return {};
  const bool exclude = excludeGroups(d) != 0;
  std::vector<AnalysisFilter> each;
  for (const std::string& group : lists.groups)
    each.push_back(
        AnalysisFilter::line("JCC:GroupCode", &JCCostRecord::GroupCode, exclude ? Compare::Ne : Compare::Eq, group));
  // Exclusions must all hold. Joined by OR, excluding A and B would let every line through,
  // because a line in A is not in B.
  return exclude ? AnalysisFilter::allOf(std::move(each)) : AnalysisFilter::anyOf(std::move(each));
}

// Open active jobs always pass. Closed jobs, when wanted, pass even if they are inactive, so
// without inactive jobs the first case drops only those that are neither active nor closed.
AnalysisFilter statusTerm(const JCLimitsRecord& d) {
  const AnalysisFilter active = AnalysisFilter::jobSwitch("JCH:Active", &JCHeaderRecord::Active);
  const AnalysisFilter closed = AnalysisFilter::jobSwitch("JCH:Closed", &JCHeaderRecord::Closed);
  const bool withInactive = includeInactiveJobs(d) != 0;
  const bool withClosed = includeClosedJobs(d) != 0;
  if (withClosed) return withInactive ? AnalysisFilter() : AnalysisFilter::anyOf({active, !active && closed});
  return withInactive ? !closed : active && !closed;
}

// Works by excluding the unticked types: with only L and M ticked, the term says not S, not E, not
// G and not B. With all six ticked nothing is excluded and the term is empty. The check for no
// ticks comes first, as otherwise all six types would be ruled out.
AnalysisFilter costTypeTerm(const JCLimitsRecord& d) {
  if (ticksNoCostType(d)) return {};
  const std::array<std::pair<std::uint8_t, const char*>, 6> types{
      {{d.TYPEL, "L"}, {d.TYPEM, "M"}, {d.TYPES, "S"}, {d.TYPEE, "E"}, {d.TYPEG, "G"}, {d.TYPEB, "B"}}};
  std::vector<AnalysisFilter> each;
  for (const auto& [ticked, type] : types)
    if (ticked == 0)
      each.push_back(AnalysisFilter::line("JCC:CostType", &JCCostRecord::CostType, Compare::Ne, std::string(type)));
  return AnalysisFilter::allOf(std::move(each));
}

AnalysisFilter jobDateTerm(const JCLimitsRecord& d) {
  using J = JCHeaderRecord;
  struct Kind {
    const char* name;
    vlt::data::DATE J::*field;
  };
  // The position in this table is the stored kind less one, so kind 3 picks
  // EstimatedCompletionDate. Reordering the rows would change the meaning of saved definitions.
  static const std::array<Kind, 10> kinds{{
      {"JCH:CreationDate", &J::CreationDate},
      {"JCH:BeginConstDate", &J::BeginConstDate},
      {"JCH:EstimatedCompletionDate", &J::EstimatedCompletionDate},
      {"JCH:SubstantialCompletionDate", &J::SubstantialCompletionDate},
      {"JCH:CompletionDate", &J::CompletionDate},
      {"JCH:ArchitectContractDate", &J::ArchitectContractDate},
      {"JCH:LastAppDate", &J::LastAppDate},
      {"JCH:LoanDate", &J::LoanDate},
      {"JCH:LoanDueDate", &J::LoanDueDate},
      {"JCH:LastBillingDate", &J::LastBillingDate},
  }};
  const int kind = jobDateKind(d);
  // Keeps the index below within the ten rows.
  if (kind < 1 || kind > 10) return {};
  const Kind& k = kinds[static_cast<std::size_t>(kind - 1)];
  const std::int64_t from = firstJobDate(d).value().toInt64();
  const std::int64_t to = lastJobDate(d).value().toInt64();
  AnalysisFilter low = AnalysisFilter::job(k.name, k.field, Compare::Ge, from);
  if (to == 0) return low;
  return low && AnalysisFilter::job(k.name, k.field, Compare::Le, to);
}

}  // namespace

// The terms follow a fixed order, which is also the order in the text and in the test; the test
// stops at the first term that fails.
AnalysisFilter analysisFilter(const JCLimitsRecord& d, const AnalysisFilterLists& lists) {
  std::vector<AnalysisFilter> terms;
  terms.push_back(jobTerm(d, lists));
  terms.push_back(customerTerm(d, lists));
  terms.push_back(costCodeTerm(d, lists));
  terms.push_back(groupTerm(d, lists));
  terms.push_back(statusTerm(d));
  if (limitsDepartment(d))
    terms.push_back(AnalysisFilter::job("JCH:DepartmentID", &JCHeaderRecord::DepartmentID, Compare::Eq,
                                        vlt::clip(department(d).str())));
  terms.push_back(costTypeTerm(d));
  // Only an amount above zero limits, and the comparison is strict: with 100.00 entered, a line at
  // exactly 100.00 is left out.
  if (costToDateExceeds(d).value() > vlt::Decimal(0))
    terms.push_back(
        AnalysisFilter::line("JCC:CostToDate", &JCCostRecord::CostToDate, Compare::Gt, costToDateExceeds(d).value()));
  terms.push_back(jobDateTerm(d));
  return AnalysisFilter::allOf(std::move(terms));
}

}  // namespace vltjc
