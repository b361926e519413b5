// What the one-line summaries' tests read of a run: the body keeping its
// export rows, a row's tab-separated cells, and a change to a job of the
// fixture's company.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "support/builders.h"

namespace vltjc::test {

// The body as the report runs it, keeping its export rows.
template <class Body>
class RecordingSummary final : public Body {
 public:
  template <class... Args>
  explicit RecordingSummary(std::vector<std::string>& rows, Args&&... args)
      : Body(std::forward<Args>(args)...), rows_(rows) {}
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override {
    const bool done = Body::print(report, definition, rows, goOn);
    rows_ = rows;
    return done;
  }

 private:
  std::vector<std::string>& rows_;
};

inline std::vector<std::string> tabCells(const std::string& row) {
  std::vector<std::string> out;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, '\t');) out.push_back(cell);
  if (!row.empty() && row.back() == '\t') out.emplace_back();
  return out;
}

// The row whose first cell is `first`; empty when none is.
inline std::vector<std::string> rowOf(const std::vector<std::string>& rows, const std::string& first) {
  for (const std::string& row : rows)
    if (const std::vector<std::string> cells = tabCells(row); !cells.empty() && cells.front() == first) return cells;
  ADD_FAILURE() << "no export row starts with " << first;
  return {};
}

inline std::vector<std::string> firstCells(const std::vector<std::string>& rows, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < rows.size(); ++i) out.push_back(rows[i].substr(0, rows[i].find('\t')));
  return out;
}

inline void changeJob(const std::string& id, const std::function<void(vlt::tables::JCHeaderRecord&)>& change) {
  using namespace vlt::tables;
  vlt::test::ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = id;
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  change(JCH);
  ASSERT_EQ(JCHeader.update(), 0);
}

}  // namespace vltjc::test
