// The demo company: a complete company data folder to try the module on and
// to measure it at scale, made by `vltjc demo DIR [--jobs N] [--seed S]`.
//
// It holds the company's settings, users (one project manager restricted to
// his own jobs), employees, customers, vendors, the cost-code dictionary and
// the chart of accounts, and N jobs in every state (active, inactive,
// closed) and of every billing type, each with budget lines of all six cost
// types, change orders of all four statuses, billing phases, managers, and
// two fiscal years of ledger, payables, payroll, receivables and purchase
// orders behind its to-date figures, saved report definitions to print
// (saved_definitions.h), attached files on a few jobs (attachments.h) and
// the letterhead logo of the change-order documents (logo.h). After the N
// jobs comes one design-build job whose codes are those the open-jobs report
// reads (open_jobs_job.h). Owners and
// vendors carry contacts and e-mail addresses, subcontract lines their
// contract data, change orders their memos, delays and payment terms; one
// roofing subcontractor, stored as "Roofing Co;Acme", holds three
// subcontract lines of the first job. The same options always give the same
// tables, row for row; another seed gives another company.
//
// The folder must not exist yet or be empty: a folder that already holds a
// company (or anything else) is refused, so two companies never mix and
// nobody's files are touched. The company is made in a work folder beside
// it and moved into place only when whole: a run stopped half-way leaves no
// folder that looks like a company (its work folder is removed by the next
// run). A folder made here carries the marker file kMarkerFile, by which
// scripts may tell a demo folder (safe to remove and make again) from a real
// one.
//
// The calling thread is bound to the new company while it is written (and
// its own file managers then count as closed, as after any new binding);
// its previous binding is restored at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc::demo {

inline constexpr int kDefaultJobs = 25;
inline constexpr int kMaxJobs = 20000;
inline constexpr const char* kMarkerFile = ".vltjc-demo";

struct Options {
  int jobs = kDefaultJobs;
  std::uint64_t seed = 1;
};

struct TableRows {
  std::string table;
  std::int64_t rows = 0;
};

struct SavedReport {
  std::uint32_t limitId = 0;
  std::string title;
};

struct Summary {
  std::filesystem::path folder;   // absolute
  std::vector<TableRows> tables;  // the tables the demo fills, as counted in the store
  std::size_t emptyTables = 0;    // tables created and left empty
  std::vector<SavedReport> savedReports;
};

vlt::Result<Summary> createDemoCompany(const std::filesystem::path& folder, const Options& options);

}  // namespace vltjc::demo
