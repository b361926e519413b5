/*
 * Writes the starter forms into the forms folder of the company being built and names three form
 * files in its settings. The files go under `companyFolder`, while the settings hold paths under
 * `storedAs`, so the two roots must not be swapped.
 */
#include "app/demo/starter_forms.h"

#include <system_error>

#include "platform/runtime/file.h"

namespace vltjc::demo {

vlt::Result<void> addStarterForms(const std::filesystem::path& companyFolder, const std::filesystem::path& storedAs,
                                  vlt::tables::SystemsRecord& settings) {
  const std::filesystem::path folder = std::filesystem::absolute(companyFolder).lexically_normal() / kFormsFolder;
  const std::filesystem::path stored = std::filesystem::absolute(storedAs).lexically_normal() / kFormsFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return vlt::Error{"Making the folder " + folder.string() + ": " + error.message()};
  for (const StarterForm& form : starterForms()) {
    // Shared by the company's users, as forms saved by the designer are.
    if (auto written = vlt::replaceFile(folder / form.file, form.content, 0664); !written) return written;
  }
  // Set only after the folder and the forms are written, so an early return leaves the settings
  // untouched. The paths are absolute, independent of the working directory.
  settings.OwnerChangeOrderFormEngine = "Draftwell";
  settings.OwnerChangeOrderFormPath = (stored / "owner_change_order.form").string();
  settings.SubChangeOrderFormEngine = "Draftwell";
  settings.SubChangeOrderFormPath = (stored / "subcontract_change_order.form").string();
  settings.SubcontractFormEngine = "Draftwell";
  settings.SubcontractFormPath = (stored / "subcontract.form").string();
  return {};
}

}  // namespace vltjc::demo
