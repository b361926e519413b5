/*
 * Makes the keys and signs by which the detail queues are filled, and moves whole sets of rows
 * between listings. Keys drop trailing blanks, so a padded field and a trimmed text find the same
 * row. Jobs and codes are held once per key, while lines may repeat one; rows gathered in a
 * separate listing leave it through takeRows and enter another through addJob.
 */
#include "reports/detail/detail_queues.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/text.h"
#include "platform/ui/session.h"

namespace vltjc::detail_listing {

namespace {

// As vlt::clip, viewed in place: the keys below are made for every line
// gathered.
std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// An empty text has no character other than '0' either, so blank and all-zero keys take the same
// branch: "000" and "   " both give the ten-zero income key, while "0100  " gives "0100".
std::string codeTypeGroupKey(std::string_view key) {
  const std::string_view clipped = withoutTrailingBlanks(key);
  if (clipped.find_first_not_of('0') == std::string_view::npos) return std::string(kIncomeKey);
  return std::string(clipped);
}

// Only the code and the group are trimmed: "0100  ", "L" and "A " give "0100LA". A type of one
// blank stays in the middle as a blank, and an empty type adds nothing.
std::string joinCodeTypeGroup(std::string_view costCode, std::string_view costType, std::string_view groupCode) {
  const std::string_view code = withoutTrailingBlanks(costCode);
  const std::string_view type = costType.substr(0, 1);
  const std::string_view group = withoutTrailingBlanks(groupCode);
  std::string joined;
  joined.reserve(code.size() + type.size() + group.size());
  joined.append(code).append(type).append(group);
  return joined;
}

// Only an exact "D" keeps the sign: 25.00 with "C", a blank or a lower-case "d" becomes -25.00.
vlt::Decimal signedForCost(std::string_view creditDebit, const vlt::Decimal& value) {
  return creditDebit == "D" ? value : vlt::Decimal(0) - value;
}

vlt::Decimal signedForReceipt(std::string_view creditDebit, const vlt::Decimal& value) {
  return creditDebit == "C" ? value : vlt::Decimal(0) - value;
}

JobKey jobKeyOf(std::string_view job) { return vlt::clip(job); }

CodeKey codeKeyOf(std::string_view job, std::string_view codeTypeGroup) {
  return {vlt::clip(job), vlt::clip(codeTypeGroup)};
}

LineKey lineKeyOf(std::string_view job, std::string_view codeTypeGroup, std::int32_t date, std::uint32_t recordId) {
  return {withoutTrailingBlanks(job), withoutTrailingBlanks(codeTypeGroup), date, recordId};
}

JobKey jobKey(const JobRow& row) { return jobKeyOf(row.JOBID.str()); }
CodeKey codeKey(const CodeRow& row) { return codeKeyOf(row.JOBID.str(), row.CODETYPEGROUP.str()); }
LineKey lineKey(const LineRow& row) {
  return lineKeyOf(row.JOBID.view(), row.CODETYPEGROUP.view(), row.TRANSDATE, row.RECORDID);
}
JobKey receiptJobKey(const ReceiptJobRow& row) { return jobKeyOf(row.JOBID.str()); }
CodeKey receiptCodeKey(const ReceiptCodeRow& row) { return codeKeyOf(row.JOBID.str(), row.CODETYPEGROUP.str()); }
LineKey receiptLineKey(const ReceiptLineRow& row) {
  return lineKeyOf(row.JOBID.str(), row.CODETYPEGROUP.str(), row.TRANSDATE, row.RECORDID);
}

void DetailListing::emptyDataQueues() {
  JQ.free();
  CCQ.free();
  GLQ.free();
  CRJQ.free();
  CRCCQ.free();
  CRGLQ.free();
}

namespace {

// The count is read before takeAll empties the queue, so the vector gets its room in one step.
template <class Queue, class Row>
void takeInto(Queue& queue, std::vector<Row>& rows) {
  rows.reserve(queue.records());
  queue.takeAll([&rows](Row&& row) { rows.push_back(std::move(row)); });
}

}  // namespace

JobRows DetailListing::takeRows() {
  JobRows rows;
  takeInto(JQ, rows.jobs);
  takeInto(CCQ, rows.codes);
  takeInto(GLQ, rows.lines);
  takeInto(CRJQ, rows.receiptJobs);
  takeInto(CRCCQ, rows.receiptCodes);
  takeInto(CRGLQ, rows.receiptLines);
  return rows;
}

// Lines are appended, not put, because the parts of a split line share one key and a put would
// overwrite the earlier part.
void DetailListing::addJob(JobRows&& job) {
  for (JobRow& row : job.jobs) JQ.put(std::move(row));
  addCodes(std::move(job.codes));
  for (LineRow& row : job.lines) GLQ.append(std::move(row));
  for (ReceiptJobRow& row : job.receiptJobs) CRJQ.put(std::move(row));
  for (ReceiptCodeRow& row : job.receiptCodes) CRCCQ.put(std::move(row));
  for (ReceiptLineRow& row : job.receiptLines) CRGLQ.append(std::move(row));
}

void DetailListing::addCodes(std::vector<CodeRow>&& codes) {
  for (CodeRow& row : codes) CCQ.put(std::move(row));
}

// The pointers lead into JQ itself, so they hold only until its rows are changed or freed. IDs
// compare as text: "10" comes before "9".
std::vector<const JobRow*> DetailListing::jobsById() const {
  std::vector<const JobRow*> jobs;
  for (const JobRow& row : JQ.rows()) jobs.push_back(&row);
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const JobRow* a, const JobRow* b) { return a->JOBID.str() < b->JOBID.str(); });
  return jobs;
}

DetailListing& detailListing() { return vlt::ui::thisSession().state<DetailListing>(); }

// The line goes in first because its key is the only guard against counting twice: a receipt of
// 100.00 met again returns here before either total is touched.
bool addReceipt(DetailListing& listing, const ReceiptLineRow& line) {
  if (!listing.CRGLQ.addNew(line)) return false;
  const vlt::Decimal amount = line.AMOUNT;
  // A missing row is made with an empty amount and then changed like a present one, so a job's
  // first receipt of 100.00 is added once.
  listing.CRJQ.merge(
      jobKeyOf(line.JOBID.str()), [&] { return ReceiptJobRow{line.JOBID, {}}; },
      [&](ReceiptJobRow& row) { row.AMOUNT += amount; });
  listing.CRCCQ.merge(
      codeKeyOf(line.JOBID.str(), line.CODETYPEGROUP.str()),
      [&] { return ReceiptCodeRow{line.JOBID, line.CODETYPEGROUP, kIncomeCategory, {}}; },
      [&](ReceiptCodeRow& row) { row.AMOUNT += amount; });
  return true;
}

}  // namespace vltjc::detail_listing
