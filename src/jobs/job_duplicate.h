// Copying chosen parts of another job into the job open in the job form.
//
// The target is the job in the thread's JCHeader buffer (its ID set). Header
// fields go into that buffer only (the job form stores them on OK); the
// rows go straight to the tables, all in one write transaction together
// with the job managers and the audit rows: when the transaction cannot
// start, nothing is copied and a message says why. Each source set is read
// whole before anything is written, and every new row takes its number from
// the table's auto-numbering.
//
// Parts (each a flag of DuplicateOptions):
//   misc          site, staff, dates, tax and billing settings, the managers
//   contract      original and current contract
//   phases        billing type and draw settings; phases without a change
//                 order, with their links to budget lines the target has
//   costCodes     budget lines: what the job has done so far starts at zero;
//                 a line the target already has is left alone, or gets the
//                 two budget amounts with `overwrite`; each added line is
//                 logged; the department of the target replaces only its
//                 segment of the control account
//   budgets       the budget amounts, carried per budgetOption: 'O' the
//                 original for both, 'C' the current for both, else both
//   changeOrders  with their lines for budget lines the target has (the
//                 budget lines' change-order figures are left to the job
//                 form's recalculation)
//   wages         prevailing wage rates
//   fringeTables  with wages: the source's job-specific fringe tables of the
//                 copied crafts, with their lines, renamed "Job X Craft Y";
//                 the copied wage rates name the copies
//   purchaseOrders  with their lines, numbered by the company's next number
//                 when it assigns them, else "<old number>(Copy)"; issued
//                 today, the other set dates moved as far as the issue date,
//                 nothing received, invoiced, paid or closed
//   activities    schedule activities, their prerequisites pointing at the
//                 copies, and their links to budget lines
//   customer, bank, architect, bonding   their header fields
// `confirmEach` asks before each budget line ("Yes to &All" clears it).
//
// A source equal to the target is refused; a source that cannot be read is
// reported (" Getting JCH1 Record") and nothing is copied. A failed write
// is reported (the run time's error text, the action and the table) and the
// copy goes on.
#pragma once

#include <functional>
#include <string>

namespace vltjc {

struct DuplicateOptions {
  bool misc = false;
  bool contract = false;
  bool phases = false;
  bool costCodes = false;
  bool budgets = false;
  bool changeOrders = false;
  bool wages = false;
  bool fringeTables = false;
  bool customer = false;
  bool bank = false;
  bool architect = false;
  bool bonding = false;
  bool purchaseOrders = false;
  bool activities = false;
  bool confirmEach = false;
  bool overwrite = false;
  char budgetOption = 'S';

  // At least one part besides the fringe tables.
  bool anyChosen() const;
};

enum class Duplication { Copied, SameJob, NothingChosen, SourceMissing, NotStarted, Failed };

// Copies from `source` into the job in JCH; options.confirmEach may be
// cleared by the user's "Yes to &All". `progress` hears the percentage done
// after each budget line, phase, wage rate and purchase order: each adds
// 100 / N whole percent, N the number of those the source has to copy.
Duplication duplicateIntoCurrentJob(const std::string& source, DuplicateOptions& options,
                                    const std::function<void(int percent)>& progress = {});

}  // namespace vltjc
