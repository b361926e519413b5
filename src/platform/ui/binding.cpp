/*
 * Carries out the reads and writes of a binding through its variable type's function table, and
 * range-checks whole numbers before they are narrowed. An unbound binding reads as zero and
 * refuses writes.
 */
#include "platform/ui/binding.h"

namespace vlt::ui {

namespace detail {

Result<void> storeWhole(const Decimal& value, long long low, unsigned long long high, long long& out) {
  const Decimal whole = value.round(0);
  // A whole number is carried in a long long, which also bounds the unsigned types.
  const Decimal top = Decimal(high) < Decimal(std::numeric_limits<long long>::max())
                          ? Decimal(high)
                          : Decimal(std::numeric_limits<long long>::max());
  // The check is on the rounded value: with a top of 127, 127.4 is stored as 127 while 127.5
  // becomes 128 and is refused.
  if (whole < Decimal(low) || whole > top) return fail(value.toString() + " does not fit");
  out = whole.toInt64();
  return {};
}

}  // namespace detail

Decimal Binding::number() const {
  if (!ops_) return Decimal();
  // Text variables have no number function, so their text is parsed instead.
  if (ops_->number) return ops_->number(variable_);
  Result<Decimal> parsed = Decimal::parse(ops_->text(variable_));
  return parsed ? *parsed : Decimal();
}

Result<void> Binding::setText(std::string_view value) const {
  if (!ops_) return fail("the control shows no variable");
  return ops_->setText(variable_, value);
}

Result<void> Binding::setNumber(const Decimal& value) const {
  if (!ops_) return fail("the control shows no variable");
  if (ops_->setNumber) return ops_->setNumber(variable_, value);
  return ops_->setText(variable_, value.toString());
}

}  // namespace vlt::ui
