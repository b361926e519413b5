// A fresh company for one test: a private temporary data folder, the calling
// thread bound to it for the fixture's life, and the folder removed at the
// end with everything in it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/data/company.h"
#include "platform/data/schema.h"

namespace vlt::test {

class TempCompany {
 public:
  // Creates the given tables in the new company.
  explicit TempCompany(const std::vector<const vlt::data::TableDef*>& tables = {});
  ~TempCompany();
  TempCompany(const TempCompany&) = delete;
  TempCompany& operator=(const TempCompany&) = delete;

  const vlt::data::Company& company() const { return company_; }
  const std::filesystem::path& folder() const { return company_.folder(); }
  vlt::data::SessionId session() const { return binding_->session(); }

 private:
  vlt::data::Company company_;
  std::optional<vlt::data::ThreadCompany> binding_;
};

}  // namespace vlt::test
