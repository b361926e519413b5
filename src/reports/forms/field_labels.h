// The label a form's field dictionary shows for a table field: its name split
// into words ("BankAddress2" is "Bank Address 2", "AEDate" is "AE Date"), the
// user-defined fields UD1 to UD10 as "User Defined Field 1" to "... 10".
#pragma once

#include <string>
#include <string_view>

namespace vlt::forms {

std::string fieldLabel(std::string_view field);

}  // namespace vlt::forms
