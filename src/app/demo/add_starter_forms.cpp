#include "app/demo/starter_forms.h"

#include <system_error>

#include "platform/runtime/file.h"
#include "platform/suite/company_paths.h"

namespace vltjc::demo {

vlt::Result<void> addStarterForms(const std::filesystem::path& companyFolder, vlt::tables::SystemsRecord& settings) {
  const std::filesystem::path company = std::filesystem::absolute(companyFolder).lexically_normal();
  const std::filesystem::path folder = company / kFormsFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return vlt::Error{"Making the folder " + folder.string() + ": " + error.message()};
  for (const StarterForm& form : starterForms()) {
    // Shared by the company's users, as forms saved by the designer are.
    if (auto written = vlt::replaceFile(folder / form.file, form.content, 0664); !written) return written;
  }
  settings.OwnerChangeOrderFormEngine = "Draftwell";
  // Relative to the company folder: a copy of the company prints its own layouts.
  settings.OwnerChangeOrderFormPath = vlt::suite::storedPath(folder / "owner_change_order.form", company);
  settings.SubChangeOrderFormEngine = "Draftwell";
  settings.SubChangeOrderFormPath = vlt::suite::storedPath(folder / "subcontract_change_order.form", company);
  settings.SubcontractFormEngine = "Draftwell";
  settings.SubcontractFormPath = vlt::suite::storedPath(folder / "subcontract.form", company);
  return {};
}

}  // namespace vltjc::demo
