// The takeoff program's export of one takeoff job: a text file whose first
// line names the columns and whose other lines are the job's items in tree
// order.
//
// Columns (matched without regard to case, in any order; "Level" and "Name"
// must be there, the others may be left out and then read as blank):
//   Level        1 to 4; a row's parent is the last row one level up, so a
//                row may go at most one level deeper than the row before it
//   Name         the item's name
//   Cost Type, Cost Code, Description           texts
//   Qty, Cost Each, Markup %, Price Each, Price Total
//                numbers ("-1234.5"), or blank
// Fields are separated by tabs when the header holds a tab, else by commas;
// with commas a field may be quoted ("A, B" and "say ""hi""" as usual).
// Lines may end in LF, CR LF or CR; blank lines are skipped; the file is
// UTF-8 when it is valid UTF-8 and Windows-1252 otherwise.
//
// A file that breaks these rules is refused as a whole, with the line number
// and what is wrong: an import never works on half a takeoff.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::takeoff {

// The item properties a takeoff row carries besides its name, by the names
// the takeoff program gives them.
inline constexpr std::string_view kPropertyNames[] = {"Cost Type", "Cost Code",   "Qty",         "Cost Each",
                                                      "Markup %",  "Price Each", "Price Total", "Description"};
// The properties that hold numbers.
bool isNumericProperty(std::string_view name);

struct TakeoffItem {
  std::string name;
  std::map<std::string, std::string, std::less<>> properties;
  std::vector<TakeoffItem> children;

  // The property's text; blank when the item has none.
  std::string property(std::string_view name) const;
};

// The takeoff item of a job: its children are the level-1 items.
Result<TakeoffItem> parseTakeoffExport(std::string_view bytes);

}  // namespace vlt::takeoff
