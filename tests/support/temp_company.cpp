#include "support/temp_company.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vlt::test {

namespace {

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vlt-company-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

}  // namespace

TempCompany::TempCompany(const std::vector<const vlt::data::TableDef*>& tables) : company_(makeFolder()) {
  binding_.emplace(company_);
  if (!tables.empty() && company_.createTables(tables) != 0)
    throw std::runtime_error("the test company's tables could not be created");
}

TempCompany::~TempCompany() {
  binding_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(company_.folder(), ignored);
}

}  // namespace vlt::test
