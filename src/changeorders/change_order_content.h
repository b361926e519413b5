// What one change-order document says, gathered before anything is printed:
// the texts and amounts of its mode, the addressee, the job block, the
// company block and where the logo goes.
//
// gatherChangeOrder reads what the request does not hold in memory, by key;
// a detail line's budget line is found by job and entry mask
// (FetchBudgetLineOf), whatever the length of its code. A missing order,
// detail line or budget line gives the name of its table ("JCCOH", "JCCOD",
// "JCCost") and nothing is printed. A missing customer or vendor leaves the
// addressee block blank and the e-mail values at "...".
//
// The addressee rule: a name holding ";" is turned around (the text after
// the first ";", trimmed, a blank, then the text before it: "Roofing
// Co;Acme" is "Acme Roofing Co"); the lines are address, address 2 and the
// city line, the city line moving up when address 2 is blank. The company
// block follows the same move-up rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "changeorders/change_order_document.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/picture_size.h"
#include "platform/runtime/result.h"

namespace vltjc {

// The marker the e-mail values keep when the addressee gives none.
inline constexpr std::string_view kNoEmailValue = "...";

struct AddressBlock {
  std::string name;
  std::array<std::string, 3> lines;
};

struct ChangeOrderAddressee {
  AddressBlock block;  // blank when the customer or vendor is missing
  std::string contact = std::string(kNoEmailValue);
  std::string email = std::string(kNoEmailValue);
};

// One itemised line of an owner change order.
struct ChangeOrderItem {
  std::string description;
  vlt::Decimal amount;
};

struct ChangeOrderContent {
  ChangeOrderDocumentKind kind = ChangeOrderDocumentKind::Owner;
  std::int32_t date = 0;       // origination date, or the contract date
  std::string number;          // "NUMBER: ..." (blank for a contract)
  std::string memo;            // the body; blank prints no body
  std::vector<ChangeOrderItem> items;
  std::string delay;           // the delay sentence after the body; blank: none
  vlt::Decimal changeAmount;   // change orders
  vlt::Decimal previousAmount;
  vlt::Decimal revisedAmount;
  vlt::Decimal contractPrice;  // contracts
  std::string payment;
  ChangeOrderAddressee addressee;
  // The job block.
  std::string jobName, jobAddress, jobCityLine, jobId, jobPhone;
  // The logo row's type ("OwnerCO", "SubcontractCO", "Subcontract"), unless
  // the company uses its universal logo.
  std::string logoType;
  std::string pdfName;  // the default PDF file name, without its folder
};

// Reads into the JCCOH, JCCOD, JCCost, ARCust and APVendor buffers; the
// caller keeps its own buffers around the call. `company` gives the name of
// burden costs (UDCostType). The error's message is the name of the table
// whose record is missing, for warning 35.
vlt::Result<ChangeOrderContent> gatherChangeOrder(const ChangeOrderDocumentRequest& request,
                                                  const vlt::tables::SystemsRecord& company);

std::string addresseeName(std::string_view name);
AddressBlock addressBlock(std::string_view name, std::string_view address1, std::string_view address2,
                          std::string_view cityLine);
AddressBlock companyBlock(const vlt::tables::SystemsRecord& company);

// "This Change Order will delay ..." for a number of days; blank for 0.
std::string delayText(long long days);

// ---- the logo

// The logo row of the document: its type ("UniversalLogo" when the company
// uses one) and the parts of the row the layout uses.
struct LogoRow {
  std::string fileName;
  std::uint32_t scale = 0;
  std::string placement;
};

// Where the logo and the company block go on the page form. The logo is
// shown only with a file to show; the company lines keep their width unless
// hidden.
struct LogoLayout {
  bool shown = false;
  int x = 333, y = 271, width = 646, height = 854;  // of the page form
  bool companyHidden = false;
  int companyX = 1083;
};

// The picture's natural size in thousandths of an inch, at 96 pixels to the
// inch.
LogoLayout layOutLogo(const std::optional<LogoRow>& row, std::optional<vlt::PictureSize> pixels);

}  // namespace vltjc
