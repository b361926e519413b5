/*
 * Turns a saved detail listing definition into a row of clauses, each a test on a ledger line and
 * its job, kept beside the text that describes it. BuildDetailFilter runs a short-lived builder
 * that first picks the leading field, then adds the job, period and date clauses with the leading
 * one in front, then the remaining limits. For the leading field the builder also records typed
 * store tests drawn from the same bounds as the clause. The finished filter is moved out to the
 * caller; passes() then wants every clause to hold, and describe() joins their texts in the same
 * order.
 */
#include "reports/detail/detail_filter.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <set>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/group_match.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

// Stops at the first clause that fails, so clause order affects only the work done, not the
// result. Without clauses it would pass everything, but a built filter has at least the subsidiary
// clause from jobClause().
bool DetailLineFilter::passes(const GLTransRecord& line, const JCHeaderRecord& job) const {
  return std::all_of(clauses_.begin(), clauses_.end(),
                     [&](const Clause& clause) { return clause.test(line, job); });
}

// Joins with " and ", which is why a clause that offers alternatives must bring its own
// parentheses: "a or b" without them would read wrongly beside its neighbours.
std::string DetailLineFilter::describe() const {
  std::string text;
  for (const Clause& clause : clauses_) {
    if (!text.empty()) text += " and ";
    text += clause.text;
  }
  return text;
}

// Writes the clauses of one definition, each test beside its text.
class DetailFilterBuilder {
 public:
  DetailFilterBuilder(const JCLimitsRecord& definition, FilterPass pass) : d_(definition), pass_(pass) {}

  // Can be called once per builder, because the filter is moved out at the end. chooseLead() has
  // to come first: the switch and the three clauses in it read the lead to decide their order and
  // whether to add store tests.
  DetailLineFilter build(const vlt::Queue<JobListEntry>& jobs, const vlt::Queue<GroupEntry>& groups) {
    chooseLead();
    switch (filter_.lead_) {
      case ViewLead::Jobs: jobClause(jobs), periodClause(), dateClause(); break;
      case ViewLead::FiscalPeriods: periodClause(), jobClause(jobs), dateClause(); break;
      case ViewLead::Dates: dateClause(), jobClause(jobs), periodClause(); break;
    }
    customerClause();
    jobStatusClauses();
    jobDateClause();
    billingTypeClause();
    costCodeClause();
    journalNumberClause();
    accountClause();
    departmentClause();
    // The income pass leaves out both of these clauses; its lines are picked by the income cost
    // code that jobClause() adds instead.
    if (pass_ == FilterPass::Main) {
      journalIdClause();
      costTypeClause();
    }
    groupClause(groups);
    return std::move(filter_);
  }

 private:
  using Test = DetailLineFilter::Test;

  // Trailing blanks go before quoting and a quote inside is doubled, so O'NEIL becomes 'O''NEIL'.
  // The result is used in clause texts only, while the tests compare the plain value.
  static std::string quoted(std::string_view value) {
    std::string out = "'";
    for (const char c : vlt::clip(value)) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }

  void add(std::string text, Test test) { filter_.clauses_.push_back({std::move(text), std::move(test)}); }

  // A list clause: its members joined by " or " in parentheses (one member
  // without them); no member selects nothing.
  void addList(const std::string& what, const std::vector<std::string>& terms, Test test) {
    // An empty list still gets a clause, one that is false for every line. Leaving the clause out
    // would turn "nothing chosen" into "no limit".
    if (terms.empty()) {
      add(fmt::format("(no {} chosen)", what), [](const GLTransRecord&, const JCHeaderRecord&) { return false; });
      return;
    }
    if (terms.size() == 1) {
      add(terms.front(), std::move(test));
      return;
    }
    std::string text = "(";
    // The text starts as "(", so a size above 1 means a term is already there and " or " is
    // needed. The single test passed in covers all the terms together.
    for (const std::string& term : terms) text += (text.size() > 1 ? " or " : "") + term;
    add(text + ")", std::move(test));
  }

  // A text range on a field: "=" for one value, an open last end no bound.
  template <class Get>
  void addTextRange(const std::string& field, std::string from, std::optional<std::string> to, Get get) {
    // Equal ends become one equality: from "100" to "100" gives field='100'. With an open end it
    // is field>='100', and with "100" to "200" both bounds are written. The lambdas copy the
    // bounds, so they do not depend on the builder or on the caller's strings once the filter is
    // returned.
    if (to && *to == from) {
      add(field + "=" + quoted(from), [=](const GLTransRecord& l, const JCHeaderRecord& j) {
        return vlt::compareText(get(l, j), from) == 0;
      });
      return;
    }
    std::string text = field + ">=" + quoted(from);
    if (to) text += " and " + field + "<=" + quoted(*to);
    add(text, [=](const GLTransRecord& l, const JCHeaderRecord& j) {
      const std::string_view value = get(l, j);
      return vlt::compareText(value, from) >= 0 && (!to || vlt::compareText(value, *to) <= 0);
    });
  }

  // The counterpart of addTextRange() for whole numbers, both ends included. From 5 to 5 reads
  // field=5, from 5 with no end reads field>=5, and from 5 to 3 passes nothing because no value
  // meets both bounds.
  template <class Get>
  void addNumberRange(const std::string& field, std::int64_t from, std::optional<std::int64_t> to, Get get) {
    if (to && *to == from) {
      add(fmt::format("{}={}", field, from),
          [=](const GLTransRecord& l, const JCHeaderRecord& j) { return get(l, j) == from; });
      return;
    }
    std::string text = fmt::format("{}>={}", field, from);
    if (to) text += fmt::format(" and {}<={}", field, *to);
    add(text, [=](const GLTransRecord& l, const JCHeaderRecord& j) {
      const std::int64_t value = get(l, j);
      return value >= from && (!to || value <= *to);
    });
  }

  // Gives the last end of a text range: blank means no upper bound. The first end does not go
  // through here, since a blank first value is a usable lower bound.
  static std::optional<std::string> openText(std::string_view text) {
    if (vlt::clip(text).empty()) return std::nullopt;
    return vlt::clip(text);
  }
  // The same rule for numbers: a last value of 0 becomes nullopt, so 0 can never act as an upper
  // bound.
  static std::optional<std::int64_t> openNumber(std::int64_t value) {
    if (value == 0) return std::nullopt;
    return value;
  }
  // Periods, journal numbers and job dates are held as decimals in the definition; taking them as
  // whole numbers lets them share addNumberRange().
  static std::int64_t whole(const vlt::Decimal& value) { return value.toInt64(); }

  // A job range or list wins, then fiscal periods, then dates. With all jobs and both a period and
  // a date limit, the period leads and the date is still tested as an ordinary clause. With none
  // of these limits Jobs leads, but jobClause() then has no store tests to add.
  void chooseLead() {
    if (d_.SELECTEDJOBS == kSelectRange || d_.SELECTEDJOBS == kSelectList)
      filter_.lead_ = ViewLead::Jobs;
    else if (d_.SELECTEDFP != 0)
      filter_.lead_ = ViewLead::FiscalPeriods;
    else if (d_.SELECTEDDATES != 0)
      filter_.lead_ = ViewLead::Dates;
    else
      filter_.lead_ = ViewLead::Jobs;
  }

  void jobClause(const vlt::Queue<JobListEntry>& jobs) {
    const bool leads = filter_.lead_ == ViewLead::Jobs;
    if (d_.SELECTEDJOBS == kSelectRange) {
      const std::string from = vlt::clip(d_.JobFrom.str());
      const std::optional<std::string> to = openText(d_.JobTo.str());
      addTextRange("GLT:JobID", from, to, [](const GLTransRecord& l, const JCHeaderRecord&) { return l.JobID.str(); });
      if (leads) {
        // Mirrors the choice made in addTextRange(): one job is an equality, otherwise a lower
        // bound and, if there is one, an upper bound. A store test narrower than the clause would
        // lose lines that passes() should have seen.
        if (to && *to == from) {
          filter_.leadTests_.push_back(vlt::data::eq(&GLTransRecord::JobID, from));
        } else {
          filter_.leadTests_.push_back(vlt::data::ge(&GLTransRecord::JobID, from));
          if (to) filter_.leadTests_.push_back(vlt::data::le(&GLTransRecord::JobID, *to));
        }
      }
    } else if (d_.SELECTEDJOBS == kSelectList) {
      std::vector<std::string> ids, terms;
      for (const JobListEntry& entry : jobs) {
        ids.push_back(vlt::clip(entry.JobID.str()));
        terms.push_back("GLT:JobID=" + quoted(ids.back()));
      }
      // Both the chosen IDs and the line's ID are clipped before the lookup, so trailing blanks
      // cannot make equal jobs differ. The lambda owns its copy of the set.
      const std::set<std::string> chosen(ids.begin(), ids.end());
      addList("job", terms, [chosen](const GLTransRecord& l, const JCHeaderRecord&) {
        return chosen.count(vlt::clip(l.JobID.str())) != 0;
      });
      // An empty job list adds no store test. The clause from addList() already rejects every
      // line.
      if (leads && !ids.empty()) filter_.leadTests_.push_back(vlt::data::in(&GLTransRecord::JobID, ids));
    }
    // Added whatever the job choice, even for all jobs, so a ledger line of another subsidiary
    // never gets through.
    add("GLT:SubsidiaryID='J'",
        [](const GLTransRecord& l, const JCHeaderRecord&) { return vlt::compareText(l.SubsidiaryID.str(), "J") == 0; });
    if (pass_ == FilterPass::Income)
      add("GLT:CostCode=" + quoted(kIncomeKey), [](const GLTransRecord& l, const JCHeaderRecord&) {
        return vlt::compareText(l.CostCode.str(), kIncomeKey) == 0;
      });
  }

  void periodClause() {
    if (d_.SELECTEDFP == 0) return;
    // The clause and the store tests further down share these two values. With a last period of 0
    // only the lower bound is made in both places.
    const std::int64_t from = whole(d_.FPFROM);
    const std::optional<std::int64_t> to = openNumber(whole(d_.FPTO));
    addNumberRange("GLT:FiscalPeriod", from, to,
                   [](const GLTransRecord& l, const JCHeaderRecord&) { return whole(l.FiscalPeriod); });
    if (filter_.lead_ != ViewLead::FiscalPeriods) return;
    filter_.leadTests_.push_back(vlt::data::ge(&GLTransRecord::FiscalPeriod, vlt::Decimal(from)));
    if (to) filter_.leadTests_.push_back(vlt::data::le(&GLTransRecord::FiscalPeriod, vlt::Decimal(*to)));
  }

  void dateClause() {
    if (d_.SELECTEDDATES == 0) return;
    // A first date of 0 stays a plain lower bound of 0, while a last date of 0 leaves the range
    // open. The value is widened for the shared range helper and narrowed again for the store test
    // on the date field.
    const std::int64_t from = d_.DATEFROM;
    const std::optional<std::int64_t> to = openNumber(d_.DATETO);
    addNumberRange("GLT:TransDate", from, to,
                   [](const GLTransRecord& l, const JCHeaderRecord&) { return std::int64_t{l.TransDate}; });
    if (filter_.lead_ != ViewLead::Dates) return;
    filter_.leadTests_.push_back(vlt::data::ge(&GLTransRecord::TransDate, static_cast<std::int32_t>(from)));
    if (to) filter_.leadTests_.push_back(vlt::data::le(&GLTransRecord::TransDate, static_cast<std::int32_t>(*to)));
  }

  void customerClause() {
    if (d_.SELECTEDREF == kSelectRange) {
      addNumberRange("JCH:CustomerID", d_.REFFROM, openNumber(d_.REFTO),
                     [](const GLTransRecord&, const JCHeaderRecord& j) { return std::int64_t{j.CustomerID}; });
    } else if (d_.SELECTEDREF == kSelectList) {
      std::vector<std::string> terms;
      std::set<std::int64_t> chosen;
      // The rows are read once, while the filter is built. Later changes to the list do not reach
      // a filter that already exists.
      forEachListRow(d_.LimitID, list_type::Customers, [&](const LIMLISTRecord& row) {
        const std::int64_t id = row.NumericValue;
        terms.push_back(fmt::format("JCH:CustomerID={}", id));
        chosen.insert(id);
      });
      addList("customer", terms, [chosen](const GLTransRecord&, const JCHeaderRecord& j) {
        return chosen.count(std::int64_t{j.CustomerID}) != 0;
      });
    }
  }

  // The first two options widen the listing, so a clause is added when the option is off, not when
  // it is on. PRINTNOTES and UNFINISHED hold "Print Closed Jobs" and "Print Inactive Jobs" on the
  // format's form, despite their names. A blank category sets no limit.
  void jobStatusClauses() {
    if (d_.PRINTNOTES == 0)
      add("JCH:Closed=0", [](const GLTransRecord&, const JCHeaderRecord& j) { return j.Closed == 0; });
    if (d_.UNFINISHED == 0)
      add("JCH:Active=1", [](const GLTransRecord&, const JCHeaderRecord& j) { return j.Active == 1; });
    if (const std::string category = vlt::clip(d_.COMPLETEINPROCESS.str()); !category.empty())
      add("JCH:Category=" + quoted(category), [category](const GLTransRecord&, const JCHeaderRecord& j) {
        return vlt::compareText(j.Category.str(), category) == 0;
      });
  }

  void jobDateClause() {
    using Date = std::int64_t (*)(const JCHeaderRecord&);
    struct Kind {
      const char* field;
      Date date;
    };
    // The order is part of the stored data: SELECTEDAMOUNTS is the place in this table plus one,
    // so an entry moved or inserted would change what saved definitions mean.
    static const Kind kinds[] = {
        {"JCH:CreationDate", [](const JCHeaderRecord& j) { return std::int64_t{j.CreationDate}; }},
        {"JCH:BeginConstDate", [](const JCHeaderRecord& j) { return std::int64_t{j.BeginConstDate}; }},
        {"JCH:EstimatedCompletionDate", [](const JCHeaderRecord& j) { return std::int64_t{j.EstimatedCompletionDate}; }},
        {"JCH:SubstantialCompletionDate",
         [](const JCHeaderRecord& j) { return std::int64_t{j.SubstantialCompletionDate}; }},
        {"JCH:CompletionDate", [](const JCHeaderRecord& j) { return std::int64_t{j.CompletionDate}; }},
        {"JCH:ArchitectContractDate", [](const JCHeaderRecord& j) { return std::int64_t{j.ArchitectContractDate}; }},
        {"JCH:LastAppDate", [](const JCHeaderRecord& j) { return std::int64_t{j.LastAppDate}; }},
        {"JCH:LoanDate", [](const JCHeaderRecord& j) { return std::int64_t{j.LoanDate}; }},
        {"JCH:LoanDueDate", [](const JCHeaderRecord& j) { return std::int64_t{j.LoanDueDate}; }},
        {"JCH:LastBillingDate", [](const JCHeaderRecord& j) { return std::int64_t{j.LastBillingDate}; }},
        {"JCH:DateClosed", [](const JCHeaderRecord& j) { return std::int64_t{j.DateClosed}; }},
    };
    const int kind = d_.SELECTEDAMOUNTS;
    // 0 means no job-date limit, and a number outside the table is treated the same way, which
    // keeps the index below in bounds. Kind 5, for example, reads kinds[4], the completion date.
    if (kind < 1 || kind > 11) return;
    const Date date = kinds[kind - 1].date;
    // AMOUNTFROM and AMOUNTTO hold day numbers here, not money.
    addNumberRange(kinds[kind - 1].field, whole(d_.AMOUNTFROM), openNumber(whole(d_.AMOUNTTO)),
                   [date](const GLTransRecord&, const JCHeaderRecord& j) { return date(j); });
  }

  void billingTypeClause() {
    static const char* const letters[] = {"B", "A", "U", "T"};
    // The stored choice counts from 1, so 3 takes letters[2], "U". Anything outside 1 to 4 sets no
    // limit.
    if (d_.BillingType < 1 || d_.BillingType > 4) return;
    const std::string letter = letters[d_.BillingType - 1];
    add("JCH:BillingType=" + quoted(letter), [letter](const GLTransRecord&, const JCHeaderRecord& j) {
      return vlt::compareText(j.BillingType.str(), letter) == 0;
    });
  }

  void costCodeClause() {
    auto code = [](const GLTransRecord& l, const JCHeaderRecord&) { return l.CostCode.str(); };
    if (d_.SELECTEDCOSTCODES == kSelectRange) {
      // A range with both ends blank limits nothing, so no clause is shown for it. With only the
      // last code given, the first end stays blank and the upper bound alone has an effect.
      if (vlt::clip(d_.CostCodeFrom.str()).empty() && vlt::clip(d_.CostCodeTo.str()).empty()) return;
      addTextRange("GLT:CostCode", vlt::clip(d_.CostCodeFrom.str()), openText(d_.CostCodeTo.str()), code);
    } else if (d_.SELECTEDCOSTCODES == kSelectList) {
      std::vector<std::string> terms;
      std::set<std::string> chosen;
      forEachListRow(d_.LimitID, list_type::CostCodes, [&](const LIMLISTRecord& row) {
        // The set ignores a code listed twice, but the text names it once per row.
        chosen.insert(vlt::clip(row.StringValue.str()));
        terms.push_back("GLT:CostCode=" + quoted(row.StringValue.str()));
      });
      addList("cost code", terms, [chosen](const GLTransRecord& l, const JCHeaderRecord&) {
        return chosen.count(vlt::clip(l.CostCode.str())) != 0;
      });
    }
  }

  void journalNumberClause() {
    if (d_.SELECTEDJOURNALS != 1) return;
    addNumberRange("GLT:JournalNo", whole(d_.JOURNALFROM), openNumber(whole(d_.JOURNALTO)),
                   [](const GLTransRecord& l, const JCHeaderRecord&) { return std::int64_t{l.JournalNo}; });
  }

  void accountClause() {
    if (d_.SELECTEDACCOUNTS != 1) return;
    addTextRange("GLT:AccountNumber", vlt::clip(d_.AccountFrom.str()), openText(d_.AccountTo.str()),
                 [](const GLTransRecord& l, const JCHeaderRecord&) { return l.AccountNumber.str(); });
  }

  void departmentClause() {
    const std::string department = vlt::clip(d_.NAMEFROM.str());
    // Both a blank department and the exact word "All" mean every department.
    if (department.empty() || department == "All") return;
    add("JCH:DepartmentID=" + quoted(department), [department](const GLTransRecord&, const JCHeaderRecord& j) {
      return vlt::compareText(j.DepartmentID.str(), department) == 0;
    });
  }

  void journalIdClause() {
    if (d_.SELECTEDJOURNALIDS != 1) return;
    const std::pair<std::string, std::uint8_t> journals[] = {
        {"A/P", d_.APJOURNAL}, {"S/J", d_.SJOURNAL}, {"P/R", d_.PRJOURNAL},
        {"J/C", d_.JCJOURNAL}, {"G/J", d_.GJOURNAL}, {"E/C", d_.ECJOURNAL},
        {vlt::clip(d_.UDJOURNAL1TEXT.str()), d_.UDJOURNAL1}, {vlt::clip(d_.UDJOURNAL2TEXT.str()), d_.UDJOURNAL2}};
    // With all eight ticked there is no clause, so lines of journals outside these eight pass too.
    // Untick one and only the ticked journals remain.
    if (std::all_of(std::begin(journals), std::end(journals), [](const auto& j) { return j.second != 0; })) return;
    std::vector<std::string> terms;
    std::set<std::string> chosen;
    for (const auto& [id, flag] : journals) {
      // A ticked user journal without an ID names no journal.
      if (flag == 0 || id.empty()) continue;
      // A user journal may repeat a fixed ID such as A/P; the insert succeeds only the first time,
      // so the text names each journal once.
      if (chosen.insert(id).second) terms.push_back("GLT:JournalID=" + quoted(id));
    }
    addList("journal", terms, [chosen](const GLTransRecord& l, const JCHeaderRecord&) {
      return chosen.count(vlt::clip(l.JournalID.str())) != 0;
    });
  }

  void costTypeClause() {
    const std::pair<const char*, std::uint8_t> types[] = {{"L", d_.TYPEL}, {"M", d_.TYPEM}, {"S", d_.TYPES},
                                                          {"E", d_.TYPEE}, {"G", d_.TYPEG}, {"B", d_.TYPEB}};
    const bool income = d_.TYPEINCOME != 0;
    // Everything ticked means no clause, which is the one case where a line with a blank or
    // unknown cost type passes.
    if (income && std::all_of(std::begin(types), std::end(types), [](const auto& t) { return t.second != 0; })) return;
    std::vector<std::string> terms;
    std::set<std::string> chosen;
    for (const auto& [letter, flag] : types) {
      if (flag == 0) continue;
      chosen.insert(letter);
      terms.push_back(std::string("GLT:CostType='") + letter + "'");
    }
    // Income is recognised by its cost code, not by a type letter, so it joins the list as a
    // different kind of term. With labour and income ticked, a line passes on type L or on the
    // income code.
    if (income) terms.push_back("GLT:CostCode=" + quoted(kIncomeKey));
    addList("cost type", terms, [chosen, income](const GLTransRecord& l, const JCHeaderRecord&) {
      return chosen.count(vlt::clip(l.CostType.str())) != 0 ||
             (income && vlt::compareText(l.CostCode.str(), kIncomeKey) == 0);
    });
  }

  void groupClause(const vlt::Queue<GroupEntry>& groups) {
    GroupLimit limit(d_, groups);
    if (!limit.limits()) return;
    // Excluding turns each pattern into a NOT and joins them with "and". For patterns 10* and 25,
    // including reads (GLT:GroupCode LIKE '10*' or GLT:GroupCode='25'), excluding reads NOT
    // GLT:GroupCode LIKE '10*' and NOT GLT:GroupCode='25'.
    const bool exclude = d_.CHANGEORDERDETAIL != 0;
    std::string text;
    for (const GroupEntry& entry : groups) {
      const std::string pattern = vlt::clip(entry.GroupCode.str());
      const bool wild = pattern.find_first_of("*?") != std::string::npos;
      const std::string term = "GLT:GroupCode" + std::string(wild ? " LIKE " : "=") + quoted(pattern);
      if (!text.empty()) text += exclude ? " and " : " or ";
      text += exclude ? "NOT " + term : term;
    }
    // Only the text is made here; the matching is left to GroupLimit, built from the same
    // definition and patterns. Alternatives get parentheses because describe() puts "and" around
    // them.
    add(exclude ? text : "(" + text + ")", [limit = std::move(limit)](const GLTransRecord& l, const JCHeaderRecord&) {
      return limit.passes(l.GroupCode.str());
    });
  }

  // A reference, so the definition must outlive the builder. BuildDetailFilter keeps to this by
  // using the builder within a single expression.
  const JCLimitsRecord& d_;
  FilterPass pass_;
  DetailLineFilter filter_;
};

DetailLineFilter BuildDetailFilter(const JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                                   const vlt::Queue<GroupEntry>& groups, FilterPass pass) {
  return DetailFilterBuilder(definition, pass).build(jobs, groups);
}

}  // namespace vltjc::detail_listing
