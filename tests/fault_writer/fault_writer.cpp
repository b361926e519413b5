// The program the fault tests run as a child process: multi-record writes
// with their kill points marked, and the steps two users take on one company,
// each command a separate program working on the company's folder.
//
//   fault_writer write DIR job|lines|held   two transactions of one kind of write
//   fault_writer change-job DIR JOBID NAME  read the job, stop "read", save a new name
//   fault_writer add-job DIR JOBID [MS]     stop "ready", add the job (waiting MS for writers)
//   fault_writer hold-job DIR JOBID         hold the job, stop "holding", release it
//   fault_writer busy DIR JOBID             change the job in a transaction left open at "in-transaction"
//   fault_writer sum-lines DIR JOBID        total the job's budget lines in one read, stopping "half" way
//   fault_writer delete-job DIR JOBID       delete the job with every row it owns, as the job list does
//
// The writes of `write` (batch b is 1, then 2): "job" adds job Kb with 10
// budget lines; "lines" adds 200 budget lines of job Lb; "held" holds job H1
// for the whole run and in each batch renames it "batch b" and adds 20 lines
// H1-b-n. Batch 1 stops at "before-commit", inside its commit ("commit:K")
// and "between" the two batches; the whole run after any block it writes
// ("write:K"). Every step prints what it did; messages the
// windows would show go to standard output too. The exit code is 0 when the
// command did all it was asked, else 1 (2 for a wrong command line).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "frame/frame.h"
#include "jobs/job_deletion.h"
#include "platform/data/company.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/jc.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"
#include "platform/ui/session.h"
#include "platform/ui/write_record.h"
#include "support/fault_points.h"

namespace {

using namespace vlt::tables;
using namespace std::chrono_literals;
using vlt::test::stopPoint;

struct Failed {
  std::string what;
};

void check(int code, std::string_view step) {
  if (code != 0) throw Failed{fmt::format("{}: {} {}", step, code, vlt::errorText())};
}

void addLine(const std::string& job, const std::string& recordId, long long budget) {
  JCCost.clear();
  JCC.JobID = job;
  JCC.RecordID = recordId;
  JCC.CostCode = "100";
  JCC.CurrentBudget = vlt::Decimal(budget);
  check(JCCost.insert(), "adding line " + recordId);
}

void fetchJob(const std::string& job) {
  JCHeader.clear();
  JCH.JobID = job;
  check(JCHeader.fetch(JCHeader.KEYJOBID), "reading job " + job);
}

void writeBatch(std::string_view kind, int batch) {
  if (kind == "job") {
    const std::string job = fmt::format("K{}", batch);
    JCHeader.clear();
    JCH.JobID = job;
    JCH.JobName = "kill test job";
    check(JCHeader.insert(), "adding job " + job);
    for (int n = 1; n <= 10; ++n) addLine(job, fmt::format("{}-{}", job, n), 100);
  } else if (kind == "lines") {
    const std::string job = fmt::format("L{}", batch);
    for (int n = 1; n <= 200; ++n) addLine(job, fmt::format("{}-{}", job, n), n);
  } else {
    fetchJob("H1");
    JCH.JobName = fmt::format("batch {}", batch);
    check(JCHeader.update(), "renaming job H1");
    for (int n = 1; n <= 20; ++n) addLine("H1", fmt::format("H1-{}-{}", batch, n), 10);
  }
}

int write(const std::string& folder, std::string_view kind) {
  if (kind != "job" && kind != "lines" && kind != "held") return 2;
  vlt::test::watchStoreWrites();
  const vlt::data::ThreadCompany bound{vlt::data::Company(folder)};
  check(JCHeader.open(), "opening JCHeader");
  check(JCCost.open(), "opening JCCost");
  if (kind == "held") {
    fetchJob("H1");
    check(JCHeader.hold(), "holding job H1");
    fmt::print("holding H1\n");
  }
  for (int batch = 1; batch <= 2; ++batch) {
    vlt::data::Transaction tx(5s, {&JCHeader, &JCCost});
    check(tx.begin(), "beginning a transaction");
    writeBatch(kind, batch);
    if (batch == 1) {
      stopPoint("before-commit");
      vlt::test::CommitWrites inside;
      check(tx.commit(), "committing");
    } else {
      check(tx.commit(), "committing");
    }
    fmt::print("batch {} committed\n", batch);
    if (batch == 1) stopPoint("between");
  }
  vlt::test::noteStoreWrites();
  std::fflush(stdout);
  return 0;
}

// ---- two users on one company ----------------------------------------------

int changeJob(const std::string& job, const std::string& name) {
  check(JCHeader.open(), "opening JCHeader");
  fetchJob(job);
  stopPoint("read");
  JCH.JobName = name;
  const int code = vlt::ui::writeRecord(JCHeader, false, {});
  fmt::print("saving {}: {}\n", job, code == 0 ? "saved" : fmt::format("error {}", code));
  return code == 0 ? 0 : 1;
}

int addJob(const std::string& job, std::optional<std::chrono::milliseconds> wait) {
  check(JCHeader.open(), "opening JCHeader");
  if (wait) vlt::data::setWriteTimeout(*wait);
  JCHeader.clear();
  JCH.JobID = job;
  JCH.JobName = "added by process " + std::to_string(::getpid());
  stopPoint("ready");
  const auto started = std::chrono::steady_clock::now();
  const int code = vlt::ui::writeRecord(JCHeader, true, [] { return vlt::ui::duplicatedKey(JCHeader, 0); });
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (code == 0)
    fmt::print("added {} as record {}\n", job, JCH.RecordID);
  else
    fmt::print("adding {}: error {} after {} ms\n", job, code, took.count());
  return code == 0 ? 0 : 1;
}

int holdJob(const std::string& job) {
  check(JCHeader.open(), "opening JCHeader");
  fetchJob(job);
  const int code = JCHeader.hold();
  fmt::print("holding {}: {}\n", job, code == 0 ? "held" : fmt::format("error {} {}", code, vlt::errorText()));
  std::fflush(stdout);
  if (code != 0) return 1;
  stopPoint("holding");
  check(JCHeader.release(), "releasing " + job);
  return 0;
}

int busy(const std::string& job) {
  check(JCHeader.open(), "opening JCHeader");
  vlt::data::Transaction tx(5s, {&JCHeader});
  check(tx.begin(), "beginning a transaction");
  fetchJob(job);
  JCH.JobName = "changed in a long transaction";
  check(JCHeader.update(), "changing " + job);
  stopPoint("in-transaction");
  check(tx.commit(), "committing");
  fmt::print("committed\n");
  return 0;
}

int sumLines(const std::string& job) {
  check(JCCost.open(), "opening JCCost");
  const vlt::data::ReadSnapshot oneState;
  JCCost.clear();
  JCC.JobID = job;
  check(JCCost.setFrom(JCCost.KEYJOBID), "positioning on " + job);
  int lines = 0;
  vlt::Decimal total;
  int code;
  while ((code = JCCost.next()) == 0 && JCC.JobID == job) {
    ++lines;
    total += JCC.CurrentBudget;
    if (lines == 1) stopPoint("half");
  }
  if (code != 0 && code != vlt::err::RecordNotAvailable) check(code, "reading the lines of " + job);
  fmt::print("{} lines, total {}\n", lines, total.toString());
  return 0;
}

int deleteJob(const std::string& job) {
  const vltjc::JobDeletionResult result = vltjc::deleteJob(job);
  fmt::print("deleting {}: {}\n", job, result.outcome == vltjc::JobDeletion::Deleted ? "deleted" : "not deleted");
  vlt::test::noteStoreWrites();
  std::fflush(stdout);
  return result.outcome == vltjc::JobDeletion::Deleted ? 0 : 1;
}

// Runs a two-user command in an unattended user session bound to the
// company, as the host program runs its procedures.
int inSession(const std::string& folder, const std::function<int()>& command) {
  int result = 1;
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "fault",
      .company = folder,
      .unattended = true,
      .log = [](std::string_view line) { fmt::print("message: {}\n", line); }});
  session.start([&] {
    try {
      result = command();
    } catch (const Failed& failed) {
      fmt::print("failed: {}\n", failed.what);
    }
  });
  session.wait();
  session.end();
  return result;
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  const std::string& command = args[0];
  const std::string& folder = args[1];
  const std::string& job = args[2];
  if (command == "write") return write(folder, job);
  if (command == "change-job" && args.size() == 4) return inSession(folder, [&] { return changeJob(job, args[3]); });
  if (command == "add-job" && args.size() <= 4) {
    std::optional<std::chrono::milliseconds> wait;
    if (args.size() == 4) wait = std::chrono::milliseconds(std::stoi(args[3]));
    return inSession(folder, [&] { return addJob(job, wait); });
  }
  if (command == "hold-job" && args.size() == 3) return inSession(folder, [&] { return holdJob(job); });
  if (command == "busy" && args.size() == 3) return inSession(folder, [&] { return busy(job); });
  if (command == "sum-lines" && args.size() == 3) return inSession(folder, [&] { return sumLines(job); });
  if (command == "delete-job" && args.size() == 3) {
    vlt::test::watchStoreWrites();
    return inSession(folder, [&] { return deleteJob(job); });
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const vltjc::LoadedLibrary library;
    const int code = run(args);
    if (code == 2) std::fprintf(stderr, "fault_writer: unknown command line\n");
    std::fflush(stdout);
    return code;
  } catch (const Failed& failed) {
    fmt::print("failed: {}\n", failed.what);
    std::fflush(stdout);
    return 1;
  }
}
