#include "reportdefs/unit_price_server.h"

#include <fmt/format.h>

#include <array>

#include "platform/data/tables/jc_limits.h"
#include "platform/ui/message.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

namespace {

struct UnitPriceLetter {
  char letter;
  std::string_view name;   // the report's name, as its PDF is named
  UnitPriceReport report;  // nullptr until the report is built; it fills its line in
};

constexpr std::array<UnitPriceLetter, 2> kUnitPriceLetters{{
    {'E', "Equipment Unit Price Report", nullptr},
    {'L', "Labor Unit Price Report", nullptr},
}};

const UnitPriceLetter& unitPriceLetter(char letter) {
  return letter == 'E' ? kUnitPriceLetters[0] : kUnitPriceLetters[1];
}

}  // namespace

UnitPriceReport unitPriceReport(char letter) { return unitPriceLetter(letter).report; }

void PRINTUNITPRICESERVER() {
  const std::string& type = summary::summaryType(vlt::tables::JCL).str();
  const UnitPriceLetter& chosen = unitPriceLetter(type.empty() ? ' ' : type.front());
  if (!chosen.report) {
    vlt::ui::Message(fmt::format("The {} is not available yet. Nothing was printed.", chosen.name), "Unit Price Report",
                     vlt::ui::Icon::Exclamation);
    return;
  }
  chosen.report();
}

}  // namespace vltjc
