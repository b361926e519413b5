/*
 * Reads one job's activities into memory, works out which numbers must change, and writes just
 * those back in a transaction. The three public steps that write differ in the plan they hand to
 * inOrderTransaction: a plan returns a map from activity to new number, or nothing when it cannot
 * go on. Reading goes through JCACTALIAS and writing through JCAct, so scanning the job leaves the
 * JCAct buffer alone. An empty map ends a step with false and no commit, so false can also mean
 * that the order was already right.
 */
#include "scheduling/working_order.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string_view>

#include "frame/frame.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Renumbering and storing can touch the whole job and wait longer for the transaction than a
// single move, which gives up after one second.
constexpr std::chrono::seconds kOrderWait{5};
constexpr std::chrono::seconds kMoveWait{1};

// The label is joined straight onto the error text, which is why callers pass it with a leading
// space.
void showOrderWriteFailure(std::string_view label) {
  vlt::ui::Message(vlt::errorText() + std::string(label), "", vlt::ui::Icon::Exclamation);
}

// Writes the new numbers (activity -> working number, or -> stored order
// when `stored`) inside an opened transaction; false, with the failure
// shown, at the first write that does not go through.
bool writeNumbers(const std::map<std::uint32_t, std::int32_t>& numbers, bool stored, std::string_view label) {
  // Fetching each record just before its update keeps the other fields as they are stored.
  // Afterwards the JCAct buffer holds the last activity written, not the record the caller had
  // there.
  for (const auto& [activity, number] : numbers) {
    JCAct.clear();
    JCA.ActivityID = activity;
    if (JCAct.fetch(JCActFile::KEYACTIVITYID) != 0) {
      showOrderWriteFailure(label);
      return false;
    }
    // The cast loses nothing: storeWorkingOrder is the one step that passes true here, and it
    // plans numbers above zero only.
    if (stored)
      JCA.Sort = static_cast<std::uint32_t>(number);
    else
      JCA.TempSort = number;
    if (JCAct.update() != 0) {
      showOrderWriteFailure(label);
      return false;
    }
  }
  return true;
}

// Runs `plan` (which reads the order and says what to write) and writes
// its numbers in one transaction of `wait`. The action names the step in
// the warning given when the transaction cannot be opened.
template <class Plan>
bool inOrderTransaction(std::chrono::seconds wait, const char* action, bool stored, std::string_view label,
                        Plan plan) {
  if (JCAct.ensureOpen() != 0) {
    showOrderWriteFailure(label);
    return false;
  }
  vlt::data::Transaction transaction(wait, {&JCAct});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, action, "JCAct");
    return false;
  }
  // The plan runs after begin, so the numbers it starts from are read inside the same transaction
  // that replaces them.
  const std::optional<std::map<std::uint32_t, std::int32_t>> numbers = plan();
  if (!numbers || numbers->empty()) return false;
  if (!writeNumbers(*numbers, stored, label)) return false;
  if (transaction.commit() != 0) {
    showOrderWriteFailure(label);
    return false;
  }
  return true;
}

// Leaves the activity in the JCAct buffer, from which moveActivity takes its job.
bool fetchMovedActivity(std::uint32_t activity) {
  JCAct.clear();
  JCA.ActivityID = activity;
  return JCAct.fetch(JCActFile::KEYACTIVITYID) == 0;
}

}  // namespace

std::optional<std::vector<WorkingRow>> readWorkingOrder(const std::string& jobId) {
  const std::string job = vlt::clip(jobId);
  if (JCACTALIAS.ensureOpen() != 0) return std::nullopt;
  std::vector<WorkingRow> rows;
  JCACTALIAS.clear();
  JCA1.JobID = job;
  if (JCACTALIAS.setFrom(JCActFile::KEYJOBID) != 0) return std::nullopt;
  int code = 0;
  // The scan starts at the job's first key and ends normally in two ways: at a record of another
  // job (code is still 0) or at the end of the file (RecordNotAvailable). Any other code discards
  // the rows, so no plan works from half a job.
  while ((code = JCACTALIAS.next()) == 0 && vlt::clip(JCA1.JobID.str()) == job)
    rows.push_back({.activity = JCA1.ActivityID, .number = JCA1.TempSort, .stored = JCA1.Sort});
  if (code != 0 && code != vlt::err::RecordNotAvailable) return std::nullopt;
  std::sort(rows.begin(), rows.end(), [](const WorkingRow& a, const WorkingRow& b) {
    return a.number != b.number ? a.number < b.number : a.activity < b.activity;
  });
  return rows;
}

bool renumberWorkingOrder(const std::string& job) {
  return inOrderTransaction(kOrderWait, "Renumber", false, " Saving JCAct",
                            [&job]() -> std::optional<std::map<std::uint32_t, std::int32_t>> {
                              std::optional<std::vector<WorkingRow>> rows = readWorkingOrder(job);
                              if (!rows) {
                                showOrderWriteFailure(" Saving JCAct");
                                return std::nullopt;
                              }
                              // The rows arrive by working number and are sorted again by stored
                              // order. Stored orders 10, 20, 20 on activities 7, 5, 9 give 7, 5, 9
                              // the numbers 1, 2, 3; if 5 already had 2, only 7 and 9 are written.
                              std::stable_sort(rows->begin(), rows->end(), [](const WorkingRow& a, const WorkingRow& b) {
                                return a.stored != b.stored ? a.stored < b.stored : a.activity < b.activity;
                              });
                              std::map<std::uint32_t, std::int32_t> numbers;
                              std::int32_t k = 0;
                              for (const WorkingRow& row : *rows)
                                if (++k != row.number) numbers[row.activity] = k;
                              return numbers;
                            });
}

bool moveActivity(std::uint32_t activity, Move move) {
  if (JCAct.ensureOpen() != 0 || !fetchMovedActivity(activity)) {
    showOrderWriteFailure(" Saving JCAct 1");
    return false;
  }
  // The job is copied out here because the writes reuse the JCAct buffer.
  const std::string job = vlt::clip(JCA.JobID.str());
  return inOrderTransaction(
      kMoveWait, "Move", false, " Saving JCAct",
      [&]() -> std::optional<std::map<std::uint32_t, std::int32_t>> {
        const std::optional<std::vector<WorkingRow>> rows = readWorkingOrder(job);
        if (!rows) {
          showOrderWriteFailure(" Saving JCAct 1");
          return std::nullopt;
        }
        const auto moved = std::find_if(rows->begin(), rows->end(),
                                        [activity](const WorkingRow& row) { return row.activity == activity; });
        if (moved == rows->end()) return std::nullopt;
        const std::int32_t o = moved->number;
        std::optional<std::int32_t> target;
        // This relies on the rows being in ascending order. With numbers 1, 2, 4, 5 and o = 4,
        // UpOne overwrites 1 with 2, DownOne keeps the first larger number, 5, ToTop keeps 1 and
        // ToBottom ends on 5.
        for (const WorkingRow& row : *rows) {
          switch (move) {
            case Move::UpOne:
              if (row.number < o) target = row.number;  // the last one below o
              break;
            case Move::DownOne:
              if (row.number > o && !target) target = row.number;
              break;
            case Move::ToTop:
              if (!target) target = row.number;
              break;
            case Move::ToBottom: target = row.number; break;
          }
        }
        // The first activity has no target for UpOne, and for ToTop its target is its own number;
        // the last one is alike for the downward moves. The empty map makes the move return false
        // without a message.
        if (!target || *target == o) return std::map<std::uint32_t, std::int32_t>{};
        const std::int32_t n = *target;
        std::map<std::uint32_t, std::int32_t> numbers{{activity, n}};
        // The neighbour moves next to n rather than onto o, which also works across a gap: with 1,
        // 2, 4, moving 4 up gives it 2 and its neighbour 3. ToTop from 4 turns 1, 2, 3 into 2, 3,
        // 4; ToBottom from 2 of 5 turns 3, 4, 5 into 2, 3, 4.
        for (const WorkingRow& row : *rows) {
          if (row.activity == activity) continue;
          switch (move) {
            case Move::UpOne:
              if (row.number == n) numbers[row.activity] = n + 1;
              break;
            case Move::DownOne:
              if (row.number == n) numbers[row.activity] = n - 1;
              break;
            case Move::ToTop:
              if (row.number >= n && row.number <= o - 1) numbers[row.activity] = row.number + 1;
              break;
            case Move::ToBottom:
              if (row.number >= o + 1 && row.number <= n) numbers[row.activity] = row.number - 1;
              break;
          }
        }
        return numbers;
      });
}

bool storeWorkingOrder(const std::string& job) {
  return inOrderTransaction(kOrderWait, "Save", true, " Saving JCAct",
                            [&job]() -> std::optional<std::map<std::uint32_t, std::int32_t>> {
                              const std::optional<std::vector<WorkingRow>> rows = readWorkingOrder(job);
                              if (!rows) {
                                showOrderWriteFailure(" Saving JCAct");
                                return std::nullopt;
                              }
                              std::map<std::uint32_t, std::int32_t> numbers;
                              // Working number 3 over stored order 5 writes 3, while 0 leaves the
                              // 5 standing. Rows whose two numbers agree are skipped, so storing
                              // an unchanged order returns false.
                              for (const WorkingRow& row : *rows)
                                if (row.number > 0 && static_cast<std::uint32_t>(row.number) != row.stored)
                                  numbers[row.activity] = row.number;
                              return numbers;
                            });
}

}  // namespace vltjc
