// The work queues of the job cost detail listings: what a gatherer collects
// for the printers, and the rules every gatherer fills them by.
//
//   JQ     one row per job of which a line was gathered
//   CCQ    one row per job and code-type-group (budget lines and gathered keys)
//   GLQ    one row per listed line (a split labour line lists up to three)
//   CRJQ, CRCCQ, CRGLQ   the same three levels for cash receipts
//   QGroupCode           the definition's group codes and patterns
//
// The queues, ForcedManagerID, SeparateOvertime and the fourteen description
// lines belong to the user session (detailListing()): one listing gathers and
// prints at a time per user, and two users never share them. A gatherer
// empties them at its start; the printer it hands over to reads them as left.
//
// Rows are kept in the order they were added: a printer that finds no sort of
// its own takes the lines of one job and key in that order. Lookups go
// through an index kept beside each queue, so merging stays a key lookup
// however long the listing grows.
//
// Signs: a cost or income ledger line ("D" adds as stored, anything else
// negated) and a receipt line ("C" adds as stored, anything else negated) are
// signed by signedForCost() and signedForReceipt(); unposted and purchase-
// order rows add their sources' values as they are.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/report_run.h"
#include "reports/detail/line_queue.h"
#include "reports/detail/packed_fields.h"

namespace vltjc::detail_listing {

// The key of the income category; a code-type-group that is blank or made
// only of zeros is stored as this.
inline constexpr std::string_view kIncomeKey = "0000000000";
inline constexpr std::string_view kIncomeCategory = "Income Cost Category";

// The code-type-group a line is filed under: `key` without trailing blanks,
// or kIncomeKey when that is empty or all zeros.
std::string codeTypeGroupKey(std::string_view key);
// The trimmed cost code, the cost type and the trimmed group code joined, as
// a ledger line's key is made.
std::string joinCodeTypeGroup(std::string_view costCode, std::string_view costType, std::string_view groupCode);

vlt::Decimal signedForCost(std::string_view creditDebit, const vlt::Decimal& value);
vlt::Decimal signedForReceipt(std::string_view creditDebit, const vlt::Decimal& value);

struct JobRow {
  vlt::Text<10> JOBID;
  vlt::Text<50> JOBNAME;
  vlt::DecimalField<11, 2> SUBSIDIARYQUANTITY;
  vlt::DecimalField<11, 2> AMOUNT;
  vlt::DecimalField<11, 2> BILLED;
  vlt::DecimalField<11, 2> COST;
  vlt::DecimalField<11, 2> GROSSPROFIT;
  double GROSSPROFITPER = 0;
  std::uint32_t EQTOTAL = 0;
  vlt::DecimalField<11, 2> LABORAMOUNT;
  vlt::DecimalField<11, 2> LABORQUANTITY;
  vlt::DecimalField<11, 2> CONTRACT;
};

struct CodeRow {
  vlt::Text<10> JOBID;
  vlt::Text<14> CODETYPEGROUP;
  vlt::Text<60> DESCRIPTION;
  vlt::DecimalField<11, 2> SUBSIDIARYQUANTITY;
  vlt::DecimalField<11, 2> AMOUNT;
  std::uint32_t EQTOTAL = 0;
  std::uint8_t NODETAIL = 0;
  vlt::Text<10> UNIT;
  vlt::DecimalField<15, 2> COSTTODATE;
  // The budget line's cost code and type, beside the key: an entry mask does
  // not tell where its code ends ("ABLM" may be code "AB" type L or code
  // "ABL" type M), so printers read these, never a character position.
  vlt::Text<10> COSTCODE;
  vlt::Text<1> COSTTYPE;
};

// A listing queues one of these for every line it lists, so its fields are
// packed (packed_fields.h): they hold and give back the values of the
// fields they stand for. Numbers first, then texts, to leave no gaps.
struct LineRow {
  std::uint32_t RECORDID = 0;
  std::int32_t TRANSDATE = 0;
  std::uint32_t EMPLOYEENUMBER = 0;
  std::uint32_t PRTRANSID = 0;
  PackedDecimal<11, 2> AMOUNT;
  PackedDecimal<9, 2> SUBQTYREGHOURS;
  PackedDecimal<9, 2> SUBQTYOVTHOURS;
  PackedDecimal<9, 2> SUBSIDIARYQUANTITY;
  PackedDecimal<9, 2> LABOR;
  PackedDecimal<9, 2> MATERIAL;
  PackedDecimal<9, 2> SUBCONTRACT;
  PackedDecimal<9, 2> EQUIPMENT;
  PackedDecimal<9, 2> GENERAL;
  PackedDecimal<9, 2> OTHER;
  PackedText<15> JOURNALSTRING;
  PackedText<50> DESCRIPTION;
  PackedText<10> SUBSIDIARYUNIT;
  PackedText<5> FISCALPERIODLABEL;
  PackedText<12> ACCOUNTNUMBER;
  PackedText<10> JOBID;
  PackedText<14> CODETYPEGROUP;
  PackedText<8> CHECKNO;
  PackedText<1> BILLED;
  PackedText<10> COSTCODE;  // see CodeRow
  PackedText<1> COSTTYPE;
};

struct ReceiptJobRow {
  vlt::Text<10> JOBID;
  vlt::DecimalField<11, 2> AMOUNT;
};

struct ReceiptCodeRow {
  vlt::Text<10> JOBID;
  vlt::Text<14> CODETYPEGROUP;
  vlt::Text<30> DESCRIPTION;
  vlt::DecimalField<11, 2> AMOUNT;
};

struct ReceiptLineRow {
  std::uint32_t RECORDID = 0;
  vlt::Text<15> JOURNALSTRING;
  vlt::Text<50> DESCRIPTION;
  vlt::DecimalField<11, 2> AMOUNT;
  vlt::Text<5> FISCALPERIODLABEL;
  vlt::Text<12> ACCOUNTNUMBER;
  std::int32_t TRANSDATE = 0;
  vlt::Text<10> JOBID;
  vlt::Text<14> CODETYPEGROUP;
};

// A queue whose rows are found again by a key made from the row.
template <class Row, class Key>
class KeyedQueue {
 public:
  using KeyOf = Key (*)(const Row&);
  explicit KeyedQueue(KeyOf keyOf) : keyOf_(keyOf) {}

  const ListedRows<Row>& rows() const { return rows_; }
  std::size_t records() const { return rows_.records(); }
  void free() {
    rows_.free();
    index_.clear();
    lastAt_ = 0;
  }
  // Hands each row in order to `take` to move from, then holds none.
  template <class Take>
  void takeAll(Take take) {
    rows_.takeAll(take);
    index_.clear();
    lastAt_ = 0;
  }
  // The row of `key`, or nullptr.
  const Row* find(const Key& key) const {
    const std::size_t at = positionOf(key);
    return at == 0 ? nullptr : rows_.get(at);
  }
  // Adds a row whose key is not present yet; false (and nothing added) when it is.
  bool addNew(Row row) {
    const auto [at, added] = index_.try_emplace(keyOf_(row), rows_.records() + 1);
    if (added) rows_.append(std::move(row));
    return added;
  }
  // Adds a row whatever its key (the parts of a split line, unposted rows);
  // find() gives the first row of a key.
  void append(Row row) {
    index_.try_emplace(keyOf_(row), rows_.records() + 1);
    rows_.append(std::move(row));
  }
  // Sets the row of its key: in the place of the row held, or after the others.
  void put(Row row) {
    if (const std::size_t at = positionOf(keyOf_(row)); at != 0)
      *rows_.get(at) = std::move(row);
    else
      append(std::move(row));
  }
  // Changes the row of `key`, made by `make` first when missing.
  template <class Make, class Change>
  void merge(const Key& key, Make make, Change change) {
    std::size_t at = positionOf(key);
    if (at == 0) {
      rows_.append(make());
      at = rows_.records();
      index_.emplace(key, at);
    }
    if (at != lastAt_) {
      lastKey_ = key;
      lastAt_ = at;
    }
    // In place: a gatherer merges every line it lists into two rows.
    change(*rows_.get(at));
  }
  // Keeps the rows `keep` says yes to, in their order.
  template <class Keep>
  void keepOnly(Keep keep) {
    std::vector<Row> kept;
    for (const Row& row : rows_)
      if (keep(row)) kept.push_back(row);
    free();
    for (Row& row : kept) {
      index_.try_emplace(keyOf_(row), rows_.records() + 1);
      rows_.append(std::move(row));
    }
  }
  // Changes every row in turn (the totals pass).
  template <class Change>
  void forEach(Change change) {
    for (std::size_t at = 1; at <= rows_.records(); ++at) change(*rows_.get(at));
  }

 private:
  // The position of `key`'s row, or 0. A gatherer merges line after line
  // into one row, so the key merged last is tried before the index. Only a
  // merge changes it: finding rows changes nothing, as reading a queue never
  // should.
  std::size_t positionOf(const Key& key) const {
    if (lastAt_ != 0 && lastKey_ == key) return lastAt_;
    const auto hit = index_.find(key);
    return hit == index_.end() ? 0 : hit->second;
  }

  KeyOf keyOf_;
  ListedRows<Row> rows_;
  std::map<Key, std::size_t> index_;  // key -> position
  Key lastKey_{};
  std::size_t lastAt_ = 0;  // the row of lastKey_; 0: none merged since the queue was emptied
};

using JobKey = std::string;
using CodeKey = std::tuple<std::string, std::string>;
// A line's key views the texts it is made from (a row's or the caller's), so
// making one for every line gathered copies nothing: it is valid while they
// are, and never kept.
using LineKey = std::tuple<std::string_view, std::string_view, std::int32_t, std::uint32_t>;

JobKey jobKey(const JobRow& row);
CodeKey codeKey(const CodeRow& row);
LineKey lineKey(const LineRow& row);
JobKey receiptJobKey(const ReceiptJobRow& row);
CodeKey receiptCodeKey(const ReceiptCodeRow& row);
LineKey receiptLineKey(const ReceiptLineRow& row);

// The rows of the six data queues, taken out of a listing in their order.
struct JobRows {
  std::vector<JobRow> jobs;
  std::vector<CodeRow> codes;
  std::vector<LineRow> lines;
  std::vector<ReceiptJobRow> receiptJobs;
  std::vector<ReceiptCodeRow> receiptCodes;
  std::vector<ReceiptLineRow> receiptLines;
};

struct DetailListing {
  KeyedQueue<JobRow, JobKey> JQ{jobKey};
  KeyedQueue<CodeRow, CodeKey> CCQ{codeKey};
  LineQueue<LineRow, LineKey> GLQ{lineKey};
  KeyedQueue<ReceiptJobRow, JobKey> CRJQ{receiptJobKey};
  KeyedQueue<ReceiptCodeRow, CodeKey> CRCCQ{receiptCodeKey};
  LineQueue<ReceiptLineRow, LineKey> CRGLQ{receiptLineKey};
  vlt::Queue<GroupEntry> QGroupCode;
  std::int32_t ForcedManagerID = 0;
  std::uint8_t SeparateOvertime = 0;
  LimitDescriptionLines LimitDescription{};

  // Empties the six data queues, as a gatherer does before it reads anything.
  void emptyDataQueues();
  // Moves the rows of the six data queues out, leaving them empty (with
  // the room they had, for the next job a helper gathers).
  JobRows takeRows();
  // Adds the rows a listing of its own gathered of one job, its CCQ begun
  // with the job's budget-line rows of this one: each keyed row takes the
  // place of the row of its key or comes after the others, each line after
  // the others, in their order, as gathering the job here leaves the queues.
  void addJob(JobRows&& job);
  // The code rows alone, as addJob puts them.
  void addCodes(std::vector<CodeRow>&& codes);
  // The listed jobs in job-ID order, as the printers walk them.
  std::vector<const JobRow*> jobsById() const;
};

// The calling user session's listing state (std::logic_error outside one).
DetailListing& detailListing();

// Keys as the queues compare them: texts without trailing blanks, compared
// exactly (a line's key views `job` and `codeTypeGroup`).
JobKey jobKeyOf(std::string_view job);
CodeKey codeKeyOf(std::string_view job, std::string_view codeTypeGroup);
LineKey lineKeyOf(std::string_view job, std::string_view codeTypeGroup, std::int32_t date, std::uint32_t recordId);

// A receipt line into CRGLQ and its amount into CRJQ and CRCCQ (made with
// "Income Cost Category" when new). A line whose key is listed already adds
// nothing anywhere, so one receipt met twice never counts twice; true when
// the line was listed now.
bool addReceipt(DetailListing& listing, const ReceiptLineRow& line);

}  // namespace vltjc::detail_listing
