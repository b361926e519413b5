// A company for the job-maintenance tests: every table, the company record
// (next job ID "100100", step 1, six-character IDs, activity logging on,
// departments in the second account segment of 4 + 2 digits), a user ADM
// who may change jobs and a user RO1 who may only look, two customers, a
// department and a tax code; and a driver whose user session works on the
// company as ADM (another user when a test starts its own).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

class JobsCompany : public ::testing::Test {
 protected:
  JobsCompany();

  // The driver's session as `user` from now on (a new session).
  void signOn(const std::string& user);
  // Runs `work` in the driver's session and waits until it has returned.
  void inSession(std::function<void()> work);

  // The window the driver's session shows: a button pressed to end the
  // session (waiting for its end), a control, a control's text, its title.
  void finish(const char* button);
  vlt::ui::ControlSnapshot control(const char* name);
  std::string text(const char* name) { return control(name).text; }
  std::string title() { return driver_->top()->title; }

  // Read and written on the test's thread.
  static vlt::tables::SystemsRecord companyRecord();
  static void changeCompany(const std::function<void(vlt::tables::SystemsRecord&)>& change);
  static void addJob(const std::function<void(vlt::tables::JCHeaderRecord&)>& fill);
  static vlt::tables::JCHeaderRecord storedJob(const std::string& id);
  static std::int64_t rows(vlt::data::FileBase& file);

  // Rows of every kind a job owns, written under `job` on the test's thread:
  // two budget lines (one with a note), a change order with three detail
  // lines (with a note, an attachment row and a schedule delay), a wage rate with the job's own
  // fringe table and its line, a phase with a cost-code link, a manager, an
  // exception, a note, an attachment (a file in the company folder, with its
  // copy in the attachment store) and an activity with a prerequisite.
  static void addJobRows(const std::string& job);
  // The rows of each table addJobRows writes to, by table name.
  static std::map<std::string, std::int64_t> ownedRows();

  vlt::test::TempCompany company_;
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<vlt::ui::Driver> driver_;
};

}  // namespace vltjc::test
