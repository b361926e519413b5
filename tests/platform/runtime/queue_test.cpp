/*
 * Exercises Queue, a list with positions counted from 1, together with the orders built by sortBy
 * and then. Records get in by add, which places them by an order, or by append, insert and put,
 * which ignore it; find must give the first match either way, whether or not the queue is still
 * sorted. Each record carries a tag outside most orders, so comparing tags shows exactly where
 * equal records ended up.
 */
#include "platform/runtime/queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vlt {
namespace {

struct Row {
  Text<10> jobId;
  int entryMask = 0;
  std::string name;
  DecimalField<15, 2> cost;
  double rate = 0;
  int tag = 0;  // tells equal records apart
};

// Leaves cost and rate at their defaults; a record built this way also serves as a search key,
// where fields outside the order are ignored.
Row row(std::string_view job, int mask, std::string name = "", int tag = 0) {
  Row r;
  r.jobId = job;
  r.entryMask = mask;
  r.name = std::move(name);
  r.tag = tag;
  return r;
}

std::vector<int> tags(const Queue<Row>& q) {
  std::vector<int> out;
  for (const Row& r : q) out.push_back(r.tag);
  return out;
}

TEST(Queue, SortedInsertPutsEqualsAfterEachOther) {
  const auto byJob = sortBy(&Row::jobId);
  Queue<Row> q;
  // add returns the position the record took. The last B lands at 4, behind both equals, and
  // pushes C to 5.
  EXPECT_EQ(q.add(row("B", 0, "", 1), byJob), 1u);
  EXPECT_EQ(q.add(row("A", 0, "", 2), byJob), 1u);
  EXPECT_EQ(q.add(row("B  ", 0, "", 3), byJob), 3u);  // trailing blanks do not matter
  EXPECT_EQ(q.add(row("C", 0, "", 4), byJob), 4u);
  EXPECT_EQ(q.add(row("B", 0, "", 5), byJob), 4u);
  EXPECT_EQ(tags(q), (std::vector<int>{2, 1, 3, 5, 4}));
}

TEST(Queue, MultiFieldOrderWithDescendingField) {
  const auto byJobThenMaskDown = sortBy(&Row::jobId).then(&Row::entryMask, Descending);
  Queue<Row> q;
  q.add(row("J1", 1, "", 1), byJobThenMaskDown);
  q.add(row("J2", 5, "", 2), byJobThenMaskDown);
  q.add(row("J1", 9, "", 3), byJobThenMaskDown);
  q.add(row("J1", 5, "", 4), byJobThenMaskDown);
  q.add(row("J2", 7, "", 5), byJobThenMaskDown);
  // J1 comes first with masks 9, 5, 1, then J2 with 7, 5.
  EXPECT_EQ(tags(q), (std::vector<int>{3, 4, 1, 5, 2}));

  EXPECT_EQ(q.find(row("J1", 5), byJobThenMaskDown), 2u);
  EXPECT_EQ(q.find(row("J2", 6), byJobThenMaskDown), 0u);
  // Its leading field alone finds the first record of the job.
  EXPECT_EQ(q.find(row("J2", 0), sortBy(&Row::jobId)), 4u);
}

TEST(Queue, CaseInsensitiveOrder) {
  const auto byName = sortBy(&Row::name, NoCase);
  Queue<Row> q;
  for (auto [name, tag] : std::vector<std::pair<std::string, int>>{{"smith", 1}, {"Adams", 2}, {"SMITH", 3}, {"baker", 4}})
    q.add(row("", 0, name, tag), byName);
  EXPECT_EQ(tags(q), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(q.find(row("", 0, "Smith"), byName), 3u);
  // Case-sensitive: "Smith" is nobody.
  EXPECT_EQ(q.find(row("", 0, "Smith"), sortBy(&Row::name)), 0u);
  // Ignoring case makes no sense for an int field, and that is reported when the order is built,
  // not at the first comparison.
  EXPECT_THROW(sortBy(&Row::entryMask, NoCase), std::invalid_argument);
}

TEST(Queue, SortIsStableOverEveryFieldKind) {
  Queue<Row> q;
  const std::vector<std::string> costs = {"10.50", "-3.25", "10.5", "0.01"};
  for (int i = 0; i < 4; ++i) {
    Row r = row("J", 0, "", i + 1);
    r.cost = Decimal::parse(costs[i]).value();
    // Gives tags 1 to 4 the rates 2, NaN, 0 and -1.
    r.rate = (i == 1) ? NAN : 2.0 - i;
    q.append(r);
  }
  q.sort(sortBy(&Row::cost));
  EXPECT_EQ(tags(q), (std::vector<int>{2, 4, 1, 3}));
  // Descending turns the keys around but not the ties: 10.50 and 10.5 are equal, so tag 1 stays
  // ahead of tag 3.
  q.sort(sortBy(&Row::cost, Descending));
  EXPECT_EQ(tags(q), (std::vector<int>{1, 3, 4, 2}));
  q.sort(sortBy(&Row::rate));  // a NaN sorts to one end instead of breaking the sort
  EXPECT_EQ(tags(q), (std::vector<int>{4, 3, 1, 2}));
  // A function can serve as a key: even tags give 0 and come first, then each half runs downward
  // by tag.
  q.sort(sortBy<Row>([](const Row& r) { return r.tag % 2; }).then(&Row::tag, Descending));
  EXPECT_EQ(tags(q), (std::vector<int>{4, 2, 3, 1}));
}

TEST(Queue, FindGivesFirstOfEqualsSortedOrNot) {
  const auto byMask = sortBy(&Row::entryMask);
  Queue<Row> q;
  for (int tag = 1; tag <= 40; ++tag) q.append(row("J", tag % 4, "", tag));
  // Unsorted: first in list order.
  EXPECT_EQ(q.get(q.find(row("", 2), byMask))->tag, 2);
  q.sort(byMask);
  const std::size_t first = q.find(row("", 2), byMask);
  // Each mask from 0 to 3 occurs ten times, so the records with mask 2 start at 21. A plain binary
  // search could stop at any of the ten.
  EXPECT_EQ(first, 21u);
  EXPECT_EQ(q.get(first)->tag, 2);
  EXPECT_EQ(q.get(row("", 3), sortBy(&Row::entryMask))->tag, 3);  // an order built again is the same order
  EXPECT_EQ(q.find(row("", 7), byMask), 0u);
  EXPECT_EQ(q.get(row("", 7), byMask), nullptr);
}

TEST(Queue, ChangesThatBreakTheOrderStopTheBinarySearch) {
  const auto byMask = sortBy(&Row::entryMask);
  Queue<Row> q;
  for (int mask : {1, 3, 5, 7}) q.add(row("J", mask, "", mask), byMask);

  // Position 2 now holds 9: a binary search would miss it.
  ASSERT_TRUE(q.put(2, row("J", 9, "", 9)));
  EXPECT_EQ(q.find(row("", 9), byMask), 2u);
  q.sort(byMask);
  q.append(row("J", 0, "", 100));
  // The sort left 1, 5, 7, 9; the appended 0 sits behind them, where a search trusting the order
  // would not look.
  EXPECT_EQ(q.find(row("", 0), byMask), 5u);
  q.sort(byMask);
  ASSERT_TRUE(q.insert(1, row("J", 8, "", 8)));
  EXPECT_EQ(q.find(row("", 8), byMask), 1u);

  // A sorted insert into an unsorted queue lands before the first larger record.
  Queue<Row> loose;
  for (int mask : {5, 1, 9}) loose.append(row("J", mask, "", mask));
  EXPECT_EQ(loose.add(row("J", 6, "", 6), byMask), 3u);
  EXPECT_EQ(tags(loose), (std::vector<int>{5, 1, 6, 9}));
}

TEST(Queue, SortedInsertUnderAShorterOrderKeepsFindsRight) {
  const auto byJobMask = sortBy(&Row::jobId).then(&Row::entryMask);
  const auto byJob = sortBy(&Row::jobId);
  Queue<Row> q;
  for (int mask : {1, 5, 9}) q.add(row("J1", mask, "", mask), byJobMask);
  q.add(row("J2", 1, "", 21), byJobMask);
  // Goes after every J1, so (job, mask) order no longer holds.
  q.add(row("J1", 3, "", 3), byJob);
  // By job alone the new record equals every J1 and goes behind them, leaving masks 1, 5, 9, 3.
  EXPECT_EQ(tags(q), (std::vector<int>{1, 5, 9, 3, 21}));
  EXPECT_EQ(q.find(row("J1", 3), byJobMask), 4u);
  // The queue is still in order by job, so this search stays valid.
  EXPECT_EQ(q.find(row("J2", 0), byJob), 5u);
}

TEST(Queue, PositionsAreOneBasedAndChecked) {
  Queue<Row> q;
  EXPECT_EQ(q.get(1), nullptr);
  EXPECT_FALSE(q.put(1, row("J", 1)));
  EXPECT_FALSE(q.remove(1));
  EXPECT_FALSE(q.insert(2, row("J", 1)));
  for (int tag = 1; tag <= 3; ++tag) q.append(row("J", 0, "", tag));
  EXPECT_EQ(q.get(0), nullptr);
  EXPECT_EQ(q.get(4), nullptr);
  EXPECT_EQ(q.get(1)->tag, 1);
  EXPECT_EQ(q.get(3)->tag, 3);

  ASSERT_TRUE(q.put(2, row("J", 0, "", 20)));
  ASSERT_TRUE(q.remove(1));
  EXPECT_FALSE(q.remove(3));
  // Inserting one past the last record is allowed: two are left here, so position 3 adds at the
  // end. On the empty queue above, position 2 was a gap and was refused.
  ASSERT_TRUE(q.insert(3, row("J", 0, "", 30)));
  EXPECT_EQ(tags(q), (std::vector<int>{20, 3, 30}));
  EXPECT_EQ(q.records(), 3u);
  q.free();
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.records(), 0u);
}

TEST(Queue, PlainValuesAsRecords) {
  // The value is its own key. The record type has to be spelled out, because std::identity does
  // not tell it.
  const auto byId = sortBy<long>(std::identity{});
  Queue<long> tagged;
  for (long id : {42L, 7L, 19L, 7L}) tagged.add(id, byId);
  EXPECT_EQ(std::vector<long>(tagged.begin(), tagged.end()), (std::vector<long>{7, 7, 19, 42}));
  EXPECT_EQ(tagged.find(19, byId), 3u);
  // Removes the first 7; the second moves up to position 1.
  ASSERT_TRUE(tagged.remove(tagged.find(7, byId)));
  EXPECT_EQ(tagged.find(7, byId), 1u);
}

}  // namespace
}  // namespace vlt
