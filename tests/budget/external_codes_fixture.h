// The budget company with a small dictionary (0100, 0200, 0300) and helpers
// to write and read external codes (JCCodeLink) on the test's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "budget_fixture.h"

namespace vltjc::test {

struct ExternalCodeRow {
  std::string program, code, costCode, percent;
  friend bool operator==(const ExternalCodeRow&, const ExternalCodeRow&) = default;
};

std::ostream& operator<<(std::ostream& out, const ExternalCodeRow& row);

class ExternalCodesCompany : public BudgetCompany {
 protected:
  ExternalCodesCompany();

  // The new row's record ID.
  static std::uint32_t addExternalCode(const std::string& program, const std::string& code,
                                       const std::string& costCode, const std::string& percent = "0");
  // Every row, in record-ID order.
  static std::vector<ExternalCodeRow> externalCodes();
  // The rows of one program, in record-ID order.
  static std::vector<ExternalCodeRow> externalCodesOf(const std::string& program);
  // The cost code the row of `program` and `code` is attached to; "(none)" when no such row exists.
  static std::string attachedTo(const std::string& program, const std::string& code);
};

}  // namespace vltjc::test
