// Everything one change-order document shows: its content, the company
// block and the logo, composed before the first band prints.
//
// The logo is the company's Images row of type "UniversalLogo" when the
// company uses one, else the row of the document's kind ("OwnerCO",
// "SubcontractCO", "Subcontract"), number 1. Its stored picture is copied
// into the run's folder as a PNG (a JPEG, GIF or BMP converted on the way),
// where the pages refer to it until the run ends; a row without a file,
// placed "N" or "B", or whose picture cannot be read shows no logo.
#pragma once

#include <filesystem>
#include <string>

#include "changeorders/change_order_content.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"

namespace vltjc {

struct ChangeOrderSheet {
  ChangeOrderContent content;
  AddressBlock company;
  std::string companyPhone;
  LogoLayout logo;
  std::string logoFile;  // a PNG file; used when the logo is shown
  std::string footerMessage;
};

// The error's message names the table of a missing record (gatherChangeOrder).
vlt::Result<ChangeOrderSheet> composeChangeOrderSheet(const ChangeOrderDocumentRequest& request,
                                                      const vlt::tables::SystemsRecord& company,
                                                      const std::filesystem::path& runFolder,
                                                      std::string footerMessage);

}  // namespace vltjc
