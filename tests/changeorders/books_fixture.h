// A job with budget lines and billing phases, and the change-order header
// form as its procedure would drive the bookkeeping: opening an order,
// detail lines written at once (as the detail form writes them), OK with the
// header saved inside the completion (or a save that fails) and Cancel.
//
// Job J1: original contract 100,000.00, tracking change orders by scheduled
// value; lines 0100L, 0200S (subcontract, contract 25,000.00), 0300M, each
// with 50 units; phases one and two (original 40,000.00 and 60,000.00).
// The job buffer's contract is kept here as the job form would keep it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "changeorders/bookkeeping.h"
#include "jobs_fixture.h"
#include "platform/runtime/decimal.h"

namespace vltjc::test {

class ChangeOrderBooks : public JobsCompany {
 public:
  struct Line {
    vlt::Decimal current, changes, units, unitBudget;
    friend bool operator==(const Line&, const Line&) = default;
  };
  struct Phase {
    vlt::Decimal changes, contract;
    friend bool operator==(const Phase&, const Phase&) = default;
  };

 protected:
  ChangeOrderBooks();

  // Written on the test's thread.
  static void addLine(const std::string& code, const std::string& type, const std::string& group,
                      const vlt::Decimal& original, const vlt::Decimal& contract);
  static std::uint32_t addPhase(const vlt::Decimal& original, std::uint32_t coid = 0);

  // What the header form holds while it is open.
  struct HeaderForm {
    ChangeOrderOpening opening;
    std::uint32_t coid = 0;
    std::string changeOrderID;
    std::string status = "Approved";
    vlt::Decimal approved;
    std::uint32_t phase = 0;
    std::string memo;
  };
  HeaderForm openNew();
  HeaderForm openStored(std::uint32_t coid);
  // OK: true when the order was booked and saved.
  bool ok(HeaderForm& form, bool saveFails = false);
  bool cancel(HeaderForm& form);

  // The detail form's writes, on the test's thread.
  static std::uint32_t addDetail(std::uint32_t coid, const std::string& mask, const vlt::Decimal& budget,
                                 const vlt::Decimal& units);
  static void changeDetail(std::uint32_t codid, const std::string& mask, const vlt::Decimal& budget,
                           const vlt::Decimal& units);
  static void deleteDetail(std::uint32_t codid);

  static Line stored(const std::string& mask);
  static Phase storedPhase(std::uint32_t id);

  // Every budget line, the job buffer's contract and the phases agree with
  // what Recalc Change Orders computes from the stored orders.
  void expectBooksAgree();

  std::string job_ = "J1";
  vlt::Decimal jobContract_;  // the job form's buffer
  std::uint8_t tracksInPhase_ = 1;
  int codeLength_ = 10;
  std::uint32_t phaseOne_ = 0, phaseTwo_ = 0;
  std::vector<std::string> masks_;
};

std::ostream& operator<<(std::ostream& out, const ChangeOrderBooks::Line& line);
std::ostream& operator<<(std::ostream& out, const ChangeOrderBooks::Phase& phase);

}  // namespace vltjc::test
