#include <cmath>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "calc/calc_message.h"
#include "calc/calc_run.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

std::string_view tableName(double fileNumber) {
  const double number = std::trunc(fileNumber);
  if (number == calc_table::JCHeader) return "JCHeader";
  if (number == calc_table::JCCost) return "JCCost";
  if (number == calc_table::JCLimits) return "JCLimits";
  return {};
}

// The run time's texts for the failures a read of the engine can meet; any
// other code has none, and the message then starts at " Getting".
std::string_view failureText(double errorCode) {
  namespace err = vlt::err;
  for (int code : {err::InsufficientMemory, err::EntryNotFound, err::RecordNotFound, err::FileNotOpen, err::RecordHeld,
                   err::InvalidFieldType})
    if (errorCode == code) return vlt::errorTextFor(code);
  return {};
}

}  // namespace

void JCERROR(double fileNumber, double errorCode) {
  if (fileNumber <= 0) return;
  const std::string_view table = tableName(fileNumber);
  if (table.empty())
    vlt::halt("An unknown file error occurred during Job Cost Calculation.  Please contact your dealer for support.");
  const std::string text = vlt::clip(failureText(errorCode)) + " Getting " + std::string(table) + " Record";
  if (firstFailureMessage(text)) showCalcMessage(text, "Job Cost Calculation", vlt::ui::Icon::Exclamation);
}

}  // namespace vltjc
