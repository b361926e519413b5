// Purchase orders for a job's items: one order per vendor, one line per item.
//
// A run is one transaction over the orders, their lines and the company's
// order counter. It waits at most 5 seconds to begin; when it cannot, nothing
// is written. Orders are made in the order of each vendor's first line and
// numbered in that order (purchase_order_numbers.h); each carries the
// company's tax rate when it has one, and its totals are the sums of its
// lines. When any write fails the whole run is rolled back: no order, no
// line, the counter as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"

namespace vltjc {

struct ItemOrderLine {
  std::uint32_t vendor = 0;
  std::string item;
  std::string description;
  std::string unit;
  std::string costCode;  // the budget line's entry mask; blank for none
  std::string catalog;   // the vendor's catalog number
  vlt::Decimal quantity;
  vlt::Decimal price;    // of one unit
};

struct ItemOrdersMade {
  enum class Outcome { Written, Busy, Failed };
  Outcome outcome = Outcome::Written;
  int orders = 0;
  std::vector<std::string> numbers;  // the orders' numbers, in the order made (blank when not numbered)
  std::string failure;               // Busy or Failed: what to tell the user
};

ItemOrdersMade writeItemOrders(const std::string& job, const std::vector<ItemOrderLine>& lines);

}  // namespace vltjc
