// The company's own words for what reports caption: its name, the titles of the two
// manager roles (the first Systems row) and the captions of a table's
// user-defined fields (its UserDef row).
//
// Each reader opens its table when it is closed and overwrites its buffer;
// what cannot be read keeps the built-in words or stays blank.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/tables/sys.h"

namespace vltjc {

// The company's name (the first Systems row), without trailing blanks; blank
// when it cannot be read.
std::string companyName();

// The built-in words stand where the company has none.
struct RoleTitles {
  std::string projectManager = "Project Manager";
  std::string superintendent = "Superintendent";
};

RoleTitles roleTitles();

// The company's name for the sixth cost type, type B (the first Systems
// row's UDCostType); "Burden" where it has none.
std::string burdenCostTypeName();

// The UserDef row of `table` ("JCHeader", "ARCust"); blank when it cannot be
// read.
vlt::tables::UserDefRecord userDefinedCaptions(std::string_view table);

// The caption of field 1 to 15 without trailing blanks; another field number
// is a programmer error (std::out_of_range).
std::string userDefinedCaption(const vlt::tables::UserDefRecord& captions, int field);

}  // namespace vltjc
