#include "reports/forms/change_order_choice.h"

#include <cstdint>

#include "platform/data/tables/jc_cost.h"
#include "platform/suite/data_globals.h"
#include "reports/forms/form_keys.h"
#include "reports/forms/form_selection.h"

namespace vlt::forms {

namespace {

// The handed-over ID; false when there is none (DecimalVariable 0).
bool takeHandedOverId(FormKeys& keys) {
  const Decimal handedOver = suite::DecimalVariable().value();
  if (handedOver.isZero()) return false;
  keys.PrintChangeOrder = static_cast<std::uint32_t>(handedOver.truncate(0).toInt64());
  keys.RecordChosen = 1;
  return true;
}

}  // namespace

bool chooseOwnerChangeOrder() {
  FormKeys& keys = formKeys();
  keys.RecordChosen = 0;
  if (!takeHandedOverId(keys)) LimitOwnerChangeOrder();
  return keys.RecordChosen == 1;
}

bool chooseSubChangeOrder() {
  FormKeys& keys = formKeys();
  keys.RecordChosen = 0;
  if (takeHandedOverId(keys)) return true;
  LimitSubChangeOrder();
  if (keys.RecordChosen != 1) return false;
  // The pick list leaves the chosen row's records in the buffers, its
  // subcontract budget line among them.
  keys.CurrentBudget = tables::JCC.CurrentBudget.value();
  return true;
}

}  // namespace vlt::forms
