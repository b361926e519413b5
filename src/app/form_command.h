// `vltjc form`: a designed report form printed to a PDF with nobody there.
//
//   vltjc form DIR LAYOUT [--key VALUE] [--combined] [--pdf FILE] [--user ID]
//
// LAYOUT is a ".form" file (as given, else in DIR's "Forms" folder); its
// report type names the form that prints it. The key is handed over as the
// callers hand it: a change order's COID or a change-order line's CODID in
// DecimalVariable, a subcontract budget line's record ID in REPORTFILTER
// (with --combined, "Combined  " and the ID: every subcontract line of its
// vendor on the job). A keyed form needs its key, since nobody is there to
// pick one; the other forms take none. The PDF goes to FILE, else to the
// layout's name with ".pdf" in DIR. The run acts as the company's user ID,
// who must be one of its users: a form has no owner to print as, so the
// command refuses without --user. A user restricted to the jobs he manages
// gets their rows alone, and a key naming a record of another job is refused
// as `vltjc document` refuses it.
//
// printFormToPdf runs on the user session's thread: the form's print step
// in print mode, its pages to the PDF (form_print.h); its messages go to
// standard error. Errors: a layout that cannot be read, of no form's type, a
// missing or superfluous key, a record of a job the user may not see,
// nothing printed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc::app {

struct FormCommand {
  std::filesystem::path folder;
  std::filesystem::path layout;
  std::optional<std::string> key;
  bool combined = false;
  std::optional<std::filesystem::path> pdf;
  std::string user;  // --user: required
};

// The words after "form"; the error says what is wrong with them.
vlt::Result<FormCommand> parseFormCommand(const std::vector<std::string_view>& words);

// The sentence refusing the command's --key or --combined when the form
// its layout names does not take them, or lacks its key; nothing when they
// fit, or when the layout cannot be read (the run then says why).
std::optional<std::string> formOptionsRefused(const FormCommand& command);

vlt::Result<std::filesystem::path> printFormToPdf(const FormCommand& command);

}  // namespace vltjc::app
