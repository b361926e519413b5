// How one demo job is made, in two halves that share this plan: the job's
// set-up (job_plan.cpp: dates and state, budget lines, change orders,
// billing phases, managers) and its activity (job_activity.cpp: what the
// suite posted for it and what waits unposted). Internal to the generator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/demo/job.h"
#include "app/demo/ledger.h"

namespace vltjc::demo::detail {

enum class JobState { Active, Inactive, Closed };

struct PlannedLine {
  const CostCode* code = nullptr;
  char type = 'L';
  std::string group;
  Cents originalBudget = 0;
  Cents originalContract = 0;  // subcontract lines: the subcontract as awarded
  Cents changeOrders = 0;
  std::int64_t originalUnits = 0;  // hundredths
  std::int64_t changeOrderUnits = 0;
  Cents finalCost = 0;                 // what the line will have cost when the job is done
  std::int32_t start = 0, finish = 0;  // when its work is done
  int vendor = 0;
  int labourLine = -1;    // burden lines: the labour line whose payroll they burden
  std::vector<int> crew;  // labour lines: who works on it
  Cents billingUnitPrice = 0;
  int burdenPercent = 0;

  Cents currentBudget() const { return (type == 'S' ? originalContract : originalBudget) + changeOrders; }
  std::int64_t currentUnits() const { return originalUnits + changeOrderUnits; }
  std::string entryMask() const;
  std::string recordId(const std::string& job) const;
  // "Hours" for labour and equipment, none for burden, else the code's unit.
  std::string unitName() const;
  // The units (hundredths) a part of the current budget stands for.
  std::int64_t unitsFor(Cents amount) const;
  bool hasUnits() const { return type != 'B' && originalUnits != 0; }
};

class JobBuilder {
 public:
  JobBuilder(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers, Payroll& payroll);
  JobRecords build();

 private:
  // Set-up.
  void planDates();
  void planLines();
  void addLine(const CostCode& code, char type, const std::string& group);
  void priceLines();
  void planChangeOrders();
  void planPhases();
  void planManagers();
  void fillHeader();
  void writeNotes();
  void writeChangeOrderNotes();
  void writeLedgerNotes();
  void fillLines();
  void addPieceRates();

  // Activity.
  // Payroll, with the burden applied on it.
  void postPayroll();
  void postPayables();
  void postSubcontracts();
  void postEquipment();
  void postTransfers();
  void issuePurchaseOrders();
  // One part of a billing: a budget line's billed quantity and amount, or
  // (line -1) the job's income.
  struct BilledLine {
    int line;
    std::int64_t quantity;
    Cents amount;
  };
  void bill();
  void billTimeAndMaterial();
  std::uint32_t billInvoice(std::int32_t day, const std::vector<BilledLine>& parts);
  void receive();
  void leaveUnposted();
  void reportFieldProgress();

  // Helpers.
  Cents costTarget(const PlannedLine& line) const;
  std::int32_t workEnd(const PlannedLine& line) const;
  bool worked(const PlannedLine& line) const;
  std::vector<std::int32_t> spread(std::int32_t from, std::int32_t to, int count);
  std::vector<Cents> split(Cents total, int parts);
  std::int32_t paidOn(std::int32_t invoiced, int minDays, int maxDays);
  // The Fridays of the line's work (pay days, equipment weeks).
  std::vector<std::int32_t> fridays(const PlannedLine& line) const;
  // The index of each budget line by its record ID (a cost line's
  // subsidiary code).
  std::map<std::string, std::size_t> linesByRecord() const;
  // The "A/P" entry of a payables invoice charged to one budget line: the
  // line's cost against the vendor's credits, each (account, amount).
  void postInvoice(const vlt::tables::APInvRecord& invoice, int line, Cents amount, std::int64_t quantity,
                   const std::string& text, std::initializer_list<std::pair<const char*, Cents>> credits);
  // The owner's check for an invoice: its receipt and "C/R" entry, cash
  // against `credited`; the entry's text is `what` and " check " and the
  // check number.
  vlt::tables::ARRCPTRecord& receiveCheck(const vlt::tables::ARInvRecord& invoice, std::int32_t day, Cents amount,
                                          const char* credited, std::string_view what);
  // Pays a payables invoice of the job; gives the payment's record ID.
  std::uint32_t payInvoice(std::size_t invoice, std::int32_t day, Cents amount, Cents discount);
  const vlt::tables::JCCostRecord& record(int line) const { return records_.lines[static_cast<std::size_t>(line)]; }
  // The job's department ("" for none) and the revenue account of its billings.
  std::string department() const;
  std::string revenueAccount() const { return account::revenue(department()); }

  int index_;
  std::string id_;
  Random random_;
  const Directory& directory_;
  Numbering& numbers_;
  Payroll& payroll_;
  JobRecords records_;
  Ledger ledger_;

  JobState state_ = JobState::Active;
  char billingType_ = 'A';
  char category_ = 'C';
  int customer_ = 0;
  Cents contract_ = 0;         // original contract
  Cents approvedChanges_ = 0;  // approved change orders: contract change
  int size_ = 0;               // 0 small (up to half a million), 1 large
  std::int32_t contractDate_ = 0, start_ = 0, estimatedFinish_ = 0, finish_ = 0, closedOn_ = 0, activityEnd_ = 0;
  int retentionPercent_ = 0;
  int markupPercent_[6] = {};  // time-and-material markup by cost type, L M S E G B
  bool changeOrdersInPhase_ = false;
  std::vector<PlannedLine> lines_;
  std::string roofGroup_;  // the first job: the group code of its roof scope's lines
  std::vector<int> managers_, superintendents_, crew_;
  std::string place_;
  // Phase of each budget line (index into records_.phases), -1 when none.
  std::vector<int> phaseOf_;
  // The first budget line each change order revises, -1 when none.
  std::vector<int> changeOrderLine_;
  // Payroll gross by labour line and pay day, for the burden that follows it.
  std::map<int, std::map<std::int32_t, Cents>> labourGross_;
  int peakCrew_ = 0;
  std::int32_t peakDay_ = 0, lastWorked_ = 0;
};

// The cost types in their fixed order, L M S E G B.
inline constexpr char kCostTypes[] = "LMSEGB";
int costTypeIndex(char type);

// value rounded half away from zero to a multiple of step.
inline Cents roundTo(Cents value, Cents step) {
  return (value >= 0 ? value + step / 2 : value - step / 2) / step * step;
}

// a x b / c, rounded half away from zero; the product is taken in 128 bits,
// so no amount of the demo overflows on the way.
inline std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t c) {
  const __int128 product = static_cast<__int128>(a) * b;
  const __int128 half = c / 2;
  return static_cast<std::int64_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace vltjc::demo::detail
