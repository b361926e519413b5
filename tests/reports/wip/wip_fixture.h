// A small company for the work-in-progress tests, in 2026, departments in
// use (10 "Civil", 20 "Buildings"), and a way to run a summary definition.
//
// Employees: 9 "Pat Manager" and 12 "Ann Able" (project managers), 14 "Zed
// Young" (superintendent flag). Jobs, cost from the budget lines, billed from
// the job:
//   W1 dept 10, manager 9   cost 60,000   budget 100,000  contract 150,000  billed  80,000
//   W2 dept 10, manager 12  cost 25,000   budget 100,000  contract 120,000  billed  50,000
//   W3 dept 20, manager 9   cost 120,000  budget 100,000  contract 150,000  billed 140,000  (closed)
//   W4 dept 20, no manager  cost 5,000    budget 0        contract 100,000  billed   7,000  (inactive)
//   W5 no dept, manager 14  cost 1,000    budget 3,000    contract 300,000  billed       0
// All active but W3 (closed) and W4 (inactive); W1 entered Feb 1, the others Jan 5.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/ui/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

std::int32_t wipDay(int month, int day);

// A printed text's lines.
std::vector<std::string> lines(const std::string& text);
// The numbers of a text: amounts grouped by blanks (the page) or commas (the
// export), negatives and percents alike, each as Decimal::toString gives it.
std::vector<std::string> numbers(const std::string& text);
// The first line holding `needle`; a failure (and the page's size) when none does.
std::size_t lineAt(const std::vector<std::string>& page, const std::string& needle);

// What a run of the report left: the PDF's text (pdftotext -layout) and the
// export rows, or why there is none.
struct WipPrint {
  bool made = false;
  std::string error;
  std::string text;
  std::vector<std::string> rows;
};

class WipCompany : public ::testing::Test {
 protected:
  WipCompany();

  // A summary definition of type "G", titled "Test", with the caller's
  // changes, saved.
  vlt::tables::JCLimitsRecord saved(const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});
  static void addListRow(std::uint32_t limitId, const std::string& type, const std::string& text,
                         std::int32_t number = 0);
  // Runs `work` in the user session and waits for it.
  void inSession(const std::function<void()>& work);

  // The report of the definition, as the host's batch.
  WipPrint print(const vlt::tables::JCLimitsRecord& definition);
  // The report of the definition's letter through the summary server, as
  // the universal report's batch: the PDF's text (no export rows).
  WipPrint printThroughServer(const vlt::tables::JCLimitsRecord& definition);
  // The same with the caller's run, which leaves the export rows in `rows`.
  WipPrint print(const vlt::tables::JCLimitsRecord& definition,
                 const std::function<void(std::vector<std::string>& rows)>& run);

  std::vector<std::string> log_;
  vlt::test::TempCompany company_;
  vlt::ui::Driver driver_;
};

}  // namespace vltjc::test
