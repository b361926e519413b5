/*
 * Builds a whole demo company in a work folder and moves it to the target once everything in it
 * has succeeded. The company's own records are written first, then the jobs, which a maker thread
 * passes through a bounded pipe to the writing thread, and last the rows that depend on the
 * finished jobs, the settings among them. The numbering and the payroll are shared by these
 * stages, so their order matters: the maker must be joined before the later steps read either.
 * Failures travel back as results, and an exception in the maker is carried over and thrown again
 * on the writing thread.
 */
#include "app/demo/demo_company.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "app/demo/attachments.h"
#include "app/demo/calendar.h"
#include "app/demo/closing_records.h"
#include "app/demo/logo.h"
#include "app/demo/starter_forms.h"
#include "app/demo/company_records.h"
#include "app/demo/directory.h"
#include "app/demo/external_codes.h"
#include "app/demo/import_sources.h"
#include "app/demo/takeoff_export.h"
#include "app/demo/job.h"
#include "app/demo/open_jobs_job.h"
#include "app/demo/purchase_options.h"
#include "app/demo/saved_definitions.h"
#include "bonding/prior_year.h"
#include "platform/data/company.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/po.h"
#include "platform/data/transaction.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/runtime/error.h"

namespace vltjc::demo {

namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;

// Jobs written per transaction: large enough that committing costs nothing
// worth counting, small enough that the store's log stays small.
constexpr int kJobsPerTransaction = 50;
constexpr std::chrono::seconds kWriteWait{30};

// Takes the error text from the runtime's current error state, so it has to be called right after
// the failing table call, before another one can change that state.
vlt::Error tableFailure(const vlt::data::FileBase& file, std::string_view action) {
  std::string text = fmt::format("{} {} {}", vlt::errorText(), action, file.name());
  if (vlt::errorCode() == vlt::err::FileSystem) text += fmt::format(" ({})", vlt::fileError());
  return vlt::fail(std::move(text));
}

// Inserts rows table after table, stopping at the first failure.
class Writer {
 public:
  // Moves the record into the file's buffer, so the caller's copy must not be read afterwards.
  // Once an insert has failed, later calls return at once and leave their records alone, which
  // lets a long chain of calls be checked a single time, through result().
  template <class Table>
  Writer& row(vlt::data::File<Table>& file, typename Table::Record& record) {
    if (error_) return *this;
    file.record = std::move(record);
    if (file.insert() != 0) error_ = tableFailure(file, "Inserting");
    return *this;
  }
  template <class Table, class Rows>
  Writer& rows(vlt::data::File<Table>& file, Rows& records) {
    // After a failure the loop still runs to its end, but row() does nothing with what is left.
    for (auto& record : records) row(file, record);
    return *this;
  }
  vlt::Result<void> result() const {
    if (error_) return *error_;
    return {};
  }

 private:
  // Holds the first failure; empty as long as every insert has succeeded.
  std::optional<vlt::Error> error_;
};

// Jobs made on one thread and written on another: making a job takes about
// a fifth of the time writing it does, and the two overlap. There is one
// maker, which numbers the jobs' records in job order, so the company comes
// out the same whichever thread runs ahead.
class JobPipe {
 public:
  // The maker: false once the writer wants no more.
  bool put(JobRecords job) {
    std::unique_lock lock(mutex_);
    // A full pipe holds the maker back, so no more than kCapacity finished jobs wait in memory
    // however slow the writing is. The test for stopped_ lets a waiting maker leave when the
    // writer gives up.
    changed_.wait(lock, [&] { return jobs_.size() < kCapacity || stopped_; });
    if (stopped_) return false;
    jobs_.push_back(std::move(job));
    // Both sides wait on the same condition variable, each with its own test, so every change
    // wakes all waiters and lets them check for themselves.
    changed_.notify_all();
    return true;
  }
  // The maker is done, or failed.
  void finish(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    // Set under one lock with the failure, so a writer that has seen the end of the jobs also
    // finds the exception that caused it.
    finished_ = true;
    failure_ = failure;
    changed_.notify_all();
  }
  // The writer: the next job, or nothing once the maker is done.
  std::optional<JobRecords> take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !jobs_.empty() || finished_; });
    // The wait ends with an empty queue only when the maker has finished. Jobs still queued at
    // that point are handed out first, even if the maker failed after making them.
    if (jobs_.empty()) return std::nullopt;
    std::optional<JobRecords> job(std::move(jobs_.front()));
    jobs_.pop_front();
    changed_.notify_all();
    return job;
  }
  // Makes the next put() return false and wakes one that is waiting for room. Jobs already queued
  // stay where they are.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  std::exception_ptr failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  static constexpr std::size_t kCapacity = 8;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<JobRecords> jobs_;
  bool finished_ = false, stopped_ = false;
  std::exception_ptr failure_;
};

// Every table the demo fills, in the order a summary lists them.
std::vector<vlt::data::FileBase*> filledTables() {
  // fill() opens, counts and closes exactly these tables, so a table that is to receive rows must
  // be listed here. Each may stand here once only, since the summary takes the number of empty
  // tables from the length of this list.
  return {&Systems,  &USERFILE,     &PREmp,        &ARCust,   &APVendor,   &JCCode,   &GLMaster,  &GLFISCAL,
          &PRCERT,   &PRSTATE,      &PRLOCAL,      &DropList, &UserDef,    &GLDep,    &ARTCODE,   &INMaster,
          &INVendor, &JCHeader,     &JCManager,    &JCWage,   &JCEXCEPT,   &PRUnTabl, &PRUnDet,   &Notes,
          &JCCost,   &Access_JCCOH, &Access_JCCOD, &JCPhase,  &JCBillCode, &GLTrans,  &APInv,     &APDETAIL,
          &APINVPMT, &APDETPMT,     &APBATCH,      &APINVB,   &APDETB,     &ARBATCH,  &ARINVB,   &ARBATCHR, &ARRCPTB, &ARInv,    &ARRCPT,    &PRTRANS,
          &PRDETAIL, &PRBATCH,      &PRTIMHD,      &PRTIMDET, &POMaster,   &PODetail, &JCLimits, &LIMLIST, &APLimits,
          &Images,   &PRWC,         &PRLIAB,       &INAsmbly, &JCPiece,  &JCCodeLink, &PRFringe, &PRDed, &PRUNHD,
          &JCAct,    &JCActLnk,     &JCActPre,     &JCActCO,  &NetUser,    &INCNVRT, &EQHeader};
}

// The target must hold nothing yet; the folders above it are made.
vlt::Result<void> checkTarget(const fs::path& folder) {
  // With an error code passed in, a missing folder comes back as a status that does not exist
  // instead of an exception, and falls through to the creation of its parents.
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return vlt::fail(fmt::format("{} exists and is not a folder", folder.string()));
    // Asked before the test for an empty folder, which would also refuse a company but with a less
    // telling message.
    if (fs::exists(vlt::data::Company(folder).storePath(), error))
      return vlt::fail(
          fmt::format("{} already holds a company; the demo is made in a new folder, never mixed "
                      "into another company",
                      folder.string()));
    if (!fs::is_empty(folder, error) || error)
      return vlt::fail(fmt::format("{} is not empty; the demo company needs a new or empty folder", folder.string()));
    return {};
  }
  // create_directories also returns false when the folders were already there, so only false
  // together with an error is a failure.
  if (!fs::create_directories(folder.parent_path(), error) && error)
    return vlt::fail(fmt::format("cannot create the folder {}: {}", folder.parent_path().string(), error.message()));
  return {};
}

vlt::Result<void> writeMarker(const fs::path& folder) {
  std::ofstream marker(folder / kMarkerFile);
  marker << "This folder holds a demo company made by \"vltjc demo\"; it can be removed and made again.\n";
  // The flush pushes the buffered text out, so a file that could not be opened or written shows up
  // here and not unnoticed in the destructor.
  if (!marker.flush()) return vlt::fail(fmt::format("cannot write {} in {}", kMarkerFile, folder.string()));
  return {};
}

// A folder made by the user, as mkdir would make it (the work folder is
// private until then).
vlt::Result<void> openAsMadeByUser(const fs::path& folder) {
  // The mask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::error_code error;
  // A mask of 022, for example, gives 0777 & ~022 = 0755.
  fs::permissions(folder, static_cast<fs::perms>(0777 & ~mask), error);
  if (error) return vlt::fail(fmt::format("cannot set the permissions of {}: {}", folder.string(), error.message()));
  return {};
}

// Runs the work between begin and commit. The work reports failure through its result, and the
// commit is reached only when that result is good; an exception leaves before the commit as well.
vlt::Result<void> inTransaction(const std::function<vlt::Result<void>()>& work) {
  vlt::data::Transaction transaction(kWriteWait, {&GLTrans});
  if (transaction.begin() != 0) return vlt::fail(fmt::format("{} starting a transaction", vlt::errorText()));
  if (auto written = work(); !written) return written;  // the transaction rolls back
  if (transaction.commit() != 0) return vlt::fail(fmt::format("{} committing a transaction", vlt::errorText()));
  return {};
}

// Writes all the company's records except the settings row, which has to wait for the running
// numbers. The records are moved out, so whatever else is derived from them must be made
// beforehand.
vlt::Result<void> writeCompany(CompanyRecords& company) {
  return Writer{}
      .rows(USERFILE, company.users)
      .rows(PREmp, company.employees)
      .rows(ARCust, company.customers)
      .rows(APVendor, company.vendors)
      .rows(JCCode, company.costCodes)
      .rows(GLMaster, company.accounts)
      .rows(GLDep, company.departments)
      .rows(ARTCODE, company.taxCodes)
      .rows(GLFISCAL, company.periods)
      .rows(PRCERT, company.crafts)
      .rows(PRWC, company.compClasses)
      .rows(PRLIAB, company.liabilityClasses)
      .rows(EQHeader, company.equipment)
      .rows(PRSTATE, company.states)
      .rows(PRLOCAL, company.localities)
      .rows(PRFringe, company.fringeCodes)
      .rows(PRDed, company.deductions)
      .rows(PRUNHD, company.unions)
      .rows(DropList, company.dropLists)
      .rows(UserDef, company.captions)
      .rows(APBATCH, company.invoiceBatches)
      .rows(PRBATCH, company.timeBatches)
      .rows(ARBATCH, company.billingBatches)
      .rows(ARBATCHR, company.receiptBatches)
      .rows(INMaster, company.items.items)
      .rows(INVendor, company.items.prices)
      .rows(INAsmbly, company.items.assemblies)
      .result();
}

// Serves the jobs from the pipe and the design-build job alike. It empties the job, header
// included, so callers read what they need from it first.
vlt::Result<void> writeJob(JobRecords& job) {
  return Writer{}
      .row(JCHeader, job.header)
      .rows(JCManager, job.managers)
      .rows(JCWage, job.wages)
      .rows(JCEXCEPT, job.exceptions)
      .rows(PRUnTabl, job.fringeTables)
      .rows(PRUnDet, job.fringeLines)
      .rows(Notes, job.notes)
      .rows(JCCost, job.lines)
      .rows(JCPiece, job.pieceRates)
      .rows(Access_JCCOH, job.changeOrders)
      .rows(Access_JCCOD, job.changeOrderLines)
      .rows(JCPhase, job.phases)
      .rows(JCBillCode, job.billCodes)
      .rows(GLTrans, job.ledger)
      .rows(APInv, job.apInvoices)
      .rows(APDETAIL, job.apDetails)
      .rows(APINVPMT, job.apPayments)
      .rows(APDETPMT, job.apDetailPayments)
      .rows(APINVB, job.unpostedInvoices)
      .rows(APDETB, job.unpostedInvoiceLines)
      .rows(ARINVB, job.unpostedBillings)
      .rows(ARRCPTB, job.unpostedReceipts)
      .rows(ARInv, job.arInvoices)
      .rows(ARRCPT, job.arReceipts)
      .rows(PRDETAIL, job.payrollLines)
      .rows(PRTIMDET, job.timeLines)
      .rows(POMaster, job.purchaseOrders)
      .rows(PODetail, job.purchaseOrderLines)
      .rows(JCAct, job.activities)
      .rows(JCActLnk, job.activityLinks)
      .rows(JCActPre, job.activityPrerequisites)
      .rows(JCActCO, job.activityDelays)
      .result();
}

// Writes the company in `folder`; what it stores names the files as in
// `target`, where it will be.
vlt::Result<Summary> fill(const fs::path& folder, const fs::path& target, const Options& options) {
  const vlt::data::Company company(folder);
  const vlt::data::ThreadCompany binding(company);
  // Creates every table of a company, also the ones the demo leaves without rows.
  if (company.createTables(allTables()) != 0)
    return vlt::fail(fmt::format("{} creating the table {}", vlt::errorText(), vlt::errorFile()));
  const std::vector<vlt::data::FileBase*> files = filledTables();
  for (vlt::data::FileBase* file : files)
    if (file->open(vlt::data::kReadWrite) != 0) return tableFailure(*file, "Opening");

  // Only the directory is given this generator. The jobs get the seed itself and their index
  // instead.
  Random random(options.seed);
  const Directory directory(options.jobs, random);
  CompanyRecords records = companyRecords(directory);
  setQuantitiesOnOrder(records.items);
  ClosingRecords closing;
  // Reads the users, so like the import sources it comes before the company is written.
  closing.slots = postingSlots(records.users, kDemoCompanyId);
  // Made before the company is written: writing moves the cost codes out.
  auto imports = importSources(folder, records.costCodes);
  if (!imports) return imports.error();
  // Held back until the last transaction, because their IDs depend on how many reports are saved.
  std::vector<JCLimitsRecord> importDefinitions = std::move(imports).value();
  if (auto written = inTransaction([&] { return writeCompany(records); }); !written) return written.error();

  // Both are filled by the maker through references. This thread must leave them alone until the
  // maker is joined, and they are declared ahead of the thread so that they outlive it.
  Numbering numbers;
  Payroll payroll;
  JobPipe pipe;
  std::thread maker([&] {
    std::exception_ptr failure;
    try {
      for (int index = 0; index < options.jobs; ++index)
        if (!pipe.put(makeJob(index, options.seed, directory, numbers, payroll))) break;
    } catch (...) {
      // An exception that escaped a thread's function would end the program, so it is kept here
      // and thrown again on the writing thread.
      failure = std::current_exception();
    }
    // Reached on every way out of the loop; without it take() would wait forever once the queue
    // ran empty.
    pipe.finish(failure);
  });
  // However the writing ends, the maker is stopped and waited for.
  struct Joiner {
    JobPipe& pipe;
    std::thread& maker;
    ~Joiner() {
      // The stop has to come before the join, since the maker may be waiting in put() for room
      // that nobody will make any more.
      pipe.stop();
      // After the ordinary join further down there is nothing left to join. On an early return
      // this join is what keeps the thread's destructor from ending the program.
      if (maker.joinable()) maker.join();
    }
  } joiner{pipe, maker};

  // Zero means that no job has been seen yet; the first one taken sets it.
  std::int32_t firstJobStart = 0;
  std::vector<std::string> activeJobs;  // the first three, for the universal package
  // Each pass is one transaction. 120 jobs go out as 50, 50 and 20, and the third pass finds the
  // end; with exactly 100 jobs the third pass finds nothing and commits an empty transaction.
  for (bool more = true; more;) {
    auto written = inTransaction([&]() -> vlt::Result<void> {
      for (int count = 0; count < kJobsPerTransaction; ++count) {
        std::optional<JobRecords> job = pipe.take();
        if (!job) {
          more = false;
          break;
        }
        // The dated schedule chart starts three weeks into the first job.
        if (!firstJobStart) firstJobStart = job->header.BeginConstDate + 21;
        // Read before writeJob, which moves the header out of the job.
        if (job->header.Active == 1 && activeJobs.size() < 3) activeJobs.push_back(vlt::clip(job->header.JobID.str()));
        if (auto done = writeJob(*job); !done) return done;
      }
      return {};
    });
    if (!written) return written.error();
  }
  // From here on the numbering and the payroll are complete and belong to this thread alone.
  maker.join();
  // Jobs made before the failure have been written by now, but the exception leaves before the
  // work folder is moved, so no partial company reaches the target.
  if (std::exception_ptr failure = pipe.failure()) std::rethrow_exception(failure);
  // The design-build job follows the others, before the prior years are saved.
  JobRecords openJobs = makeOpenJobsJob(options.jobs, options.seed, directory, numbers);
  if (auto written = inTransaction([&] { return writeJob(openJobs); }); !written) return written.error();
  // The prior-year figures of the bonding report: the first fiscal year.
  const vlt::Result<PriorYearReset> priorYears = resetPriorYears(calendar::kPeriods / calendar::kYears);
  // Two failures are possible: the call as a whole, or single jobs it lists, of which the first is
  // named.
  if (!priorYears) return priorYears.error();
  if (!priorYears->failed.empty()) return vlt::fail("Saving the prior year figures of job " + priorYears->failed.front());

  PurchaseOptionRecords purchase = purchaseOptions(directory, numbers);
  // Without an active job there is nothing to charge the inventory order to, and it is left out.
  if (!activeJobs.empty())
    addInventoryOrder(closing, activeJobs.front(), static_cast<std::uint32_t>(directory.vendor(1).id), firstJobStart,
                      numbers);
  // Follows the last calls that are handed the numbering, so numbers they take are counted too.
  // The one added is the design-build job: 100 ordinary jobs make 101.
  setRunningNumbers(records.settings, options.jobs + 1, numbers);
  // The attachments and the starter forms are both given the settings, so that row is written only
  // after them.
  if (auto attached = addAttachments(folder, records.settings); !attached) return attached.error();
  if (auto logo = addLogo(folder); !logo) return logo.error();
  if (auto exported = addTakeoffExport(folder); !exported) return exported.error();
  if (auto forms = addStarterForms(folder, records.settings); !forms) return forms.error();
  std::vector<PRTRANSRecord> checks = payChecks(payroll);
  std::vector<PRTIMHDRecord> sheets = timesheets(payroll);
  SavedDefinitions saved = savedDefinitions(options.jobs, firstJobStart);
  // The count of list rows already saved is passed along because both sets of rows end up in
  // LIMLIST.
  UniversalDefinitions universal =
      universalDefinitions(activeJobs, static_cast<std::uint32_t>(saved.listRows.size()));
  // The import sources follow the saved reports, however many those are.
  std::uint32_t nextLimitId = static_cast<std::uint32_t>(saved.definitions.size());
  // With 12 saved definitions, the import sources get 13, 14 and so on, so the two sets share
  // JCLimits without a clash.
  for (JCLimitsRecord& source : importDefinitions) source.LimitID = ++nextLimitId;
  std::vector<JCCodeLinkRecord> externalCodes = externalCodeLinks(directory);
  // Listed before they are written: writing moves the records out.
  std::vector<SavedReport> savedReports;
  for (const JCLimitsRecord& definition : saved.definitions)
    savedReports.push_back({definition.LimitID, definition.ReportTitle.str()});
  // Everything that had to wait for the jobs goes out in one transaction, so it is stored together
  // or not at all.
  if (auto written = inTransaction([&] {
        return Writer{}
            .row(Systems, records.settings)
            .rows(PRTRANS, checks)
            .rows(PRTIMHD, sheets)
            .rows(JCLimits, saved.definitions)
            .rows(JCLimits, importDefinitions)
            .rows(LIMLIST, saved.listRows)
            .rows(APLimits, universal.definitions)
            .rows(LIMLIST, universal.listRows)
            .rows(JCCodeLink, externalCodes)
            .rows(Access_JCCOH, purchase.options)
            .rows(Access_JCCOD, purchase.lines)
            .rows(NetUser, closing.slots)
            .rows(INCNVRT, closing.conversions)
            .rows(POMaster, closing.orders)
            .rows(PODetail, closing.lines)
            .result();
      });
      !written)
    return written.error();

  Summary summary;
  summary.folder = target;
  for (vlt::data::FileBase* file : files) {
    const std::int64_t rows = file->records();
    // The count itself does not tell a failure, so the error state is checked after each table.
    if (vlt::errorCode() != 0) return tableFailure(*file, "Counting");
    summary.tables.push_back({file->name(), rows});
    (void)file->close();
  }
  summary.emptyTables = allTables().size() - files.size();
  summary.savedReports = std::move(savedReports);
  return summary;
}

}  // namespace

// Checks the options and the target before anything is made, then builds in the work folder. Every
// early return comes before the move, so a failed run leaves the target itself unfilled.
vlt::Result<Summary> createDemoCompany(const fs::path& folder, const Options& options) {
  if (options.jobs < 1 || options.jobs > kMaxJobs)
    return vlt::fail(fmt::format("the demo makes 1 to {} jobs, not {}", kMaxJobs, options.jobs));
  // Made in a work folder beside the target and moved into place whole: a
  // run stopped half-way leaves no half-made company, and its work folder
  // goes at the next run made beside it.
  fs::path target = fs::absolute(folder).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // "demo/" names the folder demo
  if (auto ready = checkTarget(target); !ready) return ready.error();
  vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create(target.parent_path());
  if (!made) return made.error();
  vlt::report::RunFolder work = std::move(made).value();
  // Marked before the tables are made; the marker then moves to the target along with the rest.
  if (auto marked = writeMarker(work.path()); !marked) return marked.error();
  // Given both paths: files are written to the work folder, while the summary names the target.
  vlt::Result<Summary> filled = fill(work.path(), target, options);
  if (!filled) return filled.error();
  // Done before the move, so the company appears at the target with its final permissions.
  if (auto opened = openAsMadeByUser(work.path()); !opened) return opened.error();
  // By now fill() has closed the tables it opened, and the folder can be moved as a whole.
  if (auto kept = work.keepAs(target); !kept) return kept.error();
  return filled;
}

}  // namespace vltjc::demo
