// The values the keyed report forms bind beside table fields: the key handed
// over or chosen (the change order or line to print, the subcontract's budget
// line), the revised subcontract amount the change-order detail form sets,
// the records an open form hands over (held_records.h) and the
// subcontract's texts worked out for one run. They belong to the user
// session: one user's hand-over never reaches another user's form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/decimal.h"
#include "reports/forms/held_records.h"

namespace vlt::forms {

struct FormKeys {
  std::uint32_t PrintChangeOrder = 0;  // a JCCOH:COID or JCCOD:CODID
  std::string PrintContract;           // a JCC:RecordID
  std::uint8_t RecordChosen = 0;
  Decimal CurrentBudget = Decimal::fromUnits(0, 2);
  std::string MemoText;
  Decimal OriginalContract = Decimal::fromUnits(0, 2);
  std::string OriginalBudgetInWords;
  std::string CurrentBudgetInWords;
  HeldRecords held;  // while a HeldRecordsHandOver lives
};

// The calling user session's keys.
FormKeys& formKeys();

}  // namespace vlt::forms
