/*
 * Binds the calling thread to the new company first, then creates its tables, throwing when that
 * fails.
 */
#include "support/temp_company.h"

#include <stdexcept>

namespace vlt::test {

TempCompany::TempCompany(const std::vector<const vlt::data::TableDef*>& tables) : company_(folder_.path()) {
  binding_.emplace(company_);
  if (company_.createTables(tables) != 0)
    throw std::runtime_error("the test company's tables could not be created");
}

}  // namespace vlt::test
