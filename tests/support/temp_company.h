// A fresh company for one test: a private temporary data folder, the calling
// thread bound to it for the fixture's life, and the folder removed at the
// end with everything in it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/data/company.h"
#include "platform/data/schema.h"
#include "support/temp_folder.h"

namespace vlt::test {

class TempCompany {
 public:
  // Creates the company's store with the given tables in it.
  explicit TempCompany(const std::vector<const vlt::data::TableDef*>& tables = {});
  TempCompany(const TempCompany&) = delete;
  TempCompany& operator=(const TempCompany&) = delete;

  const vlt::data::Company& company() const { return company_; }
  const std::filesystem::path& folder() const { return company_.folder(); }
  vlt::data::SessionId session() const { return binding_->session(); }

 private:
  // Members go in reverse order: the thread lets go of the company, then
  // the folder is removed.
  TempFolder folder_{"vlt-company"};
  vlt::data::Company company_;
  std::optional<vlt::data::ThreadCompany> binding_;
};

}  // namespace vlt::test
