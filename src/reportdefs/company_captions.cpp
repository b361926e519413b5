/*
 * Looks up the company's wording in the Systems and UserDef tables. The three Systems readers take
 * the same steps in the same order: open, clear, set the file order, read the next row, then copy
 * from the SYS buffer. A nonzero status at any step ends the lookup with a blank or built-in
 * result, so callers get no error to handle.
 */
#include "reportdefs/company_captions.h"

#include <array>

#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

std::string companyName() {
  if (Systems.ensureOpen() != 0) return {};
  Systems.clear();
  // Reading one row in file order gives the first; an empty table fails in next() and ends here
  // too.
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return {};
  return vlt::clip(SYS.CompanyName.str());
}

RoleTitles roleTitles() {
  RoleTitles titles;
  if (Systems.ensureOpen() != 0) return titles;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return titles;
  // Each title is decided by itself: a row with only a superintendent title still leaves "Project
  // Manager" in place.
  if (!SYS.ProjectManagerTitle.empty()) titles.projectManager = vlt::clip(SYS.ProjectManagerTitle.str());
  if (!SYS.SuperintendentTitle.empty()) titles.superintendent = vlt::clip(SYS.SuperintendentTitle.str());
  return titles;
}

std::string burdenCostTypeName() {
  const std::string builtIn = "Burden";
  if (Systems.ensureOpen() != 0) return builtIn;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return builtIn;
  const std::string name = vlt::clip(SYS.UDCostType.str());
  return name.empty() ? builtIn : name;
}

UserDefRecord userDefinedCaptions(std::string_view table) {
  if (UserDef.ensureOpen() != 0) return {};
  UserDef.clear();
  // Set after the clear, which would otherwise wipe the key the fetch looks for.
  USD.File = table;
  // Returned by value, so a later read into USD does not change captions the caller already holds.
  return UserDef.fetch(UserDefFile::KEYFILE) == 0 ? USD : UserDefRecord{};
}

std::string userDefinedCaption(const UserDefRecord& captions, int field) {
  static constexpr std::array<vlt::Text<40> UserDefRecord::*, 15> kFields{
      &UserDefRecord::U1,  &UserDefRecord::U2,  &UserDefRecord::U3,  &UserDefRecord::U4,  &UserDefRecord::U5,
      &UserDefRecord::U6,  &UserDefRecord::U7,  &UserDefRecord::U8,  &UserDefRecord::U9,  &UserDefRecord::U10,
      &UserDefRecord::U11, &UserDefRecord::U12, &UserDefRecord::U13, &UserDefRecord::U14, &UserDefRecord::U15};
  // Field 1 is index 0. Field 0 becomes -1, a huge number once cast to the unsigned type, so at()
  // throws for it just as for 16.
  return vlt::clip((captions.*kFields.at(static_cast<std::size_t>(field - 1))).str());
}

}  // namespace vltjc
