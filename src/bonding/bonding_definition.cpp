#include "bonding/bonding_definition.h"

#include <algorithm>

#include "platform/data/tables/gl.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kCategoryLetters = "CRING";

std::string listText(const std::vector<std::string>& texts, int value) {
  return value >= 0 && value < static_cast<int>(texts.size()) ? texts[value] : texts.front();
}

int listValue(const std::vector<std::string>& texts, std::string_view text) {
  const auto at = std::find(texts.begin(), texts.end(), vlt::clip(text));
  return at == texts.end() ? 0 : static_cast<int>(at - texts.begin());
}

}  // namespace

JCLimitsRecord newBondingDefinition(std::string_view userId) {
  JCLimitsRecord definition{};
  definition.REPORT = kBondingReport;
  definition.ACTIVITYSTATUS = "B";
  definition.BONDINGFORMAT = "S";
  definition.COMPLETEINPROCESS = "A";
  definition.BONDINGSORT = "J";
  definition.USERID = userId;
  return definition;
}

const std::vector<std::string>& bondingJobDateTexts() {
  static const std::vector<std::string> texts{"No Job Date Limit",
                                              "Job Entry Date",
                                              "Construction Start Date",
                                              "Estimated Completion Date",
                                              "Substantial Completion Date",
                                              "Actual Completion Date",
                                              "Contract Date",
                                              "Last Application Date",
                                              "Loan Date",
                                              "Loan Due Date",
                                              "Last Billing Date",
                                              "Closing Date"};
  return texts;
}

const std::vector<std::string>& bondingBillingTypeTexts() {
  static const std::vector<std::string> texts{"All Billing Types", "Auto Job Billing", "Draw Request",
                                              "Unit Price Billing", "T&M Billing"};
  return texts;
}

const std::vector<std::string>& categoryTexts() {
  static const std::vector<std::string> texts{"All Categories", "Commercial",   "Residential",
                                              "Institutional",  "Industrial", "Governmental"};
  return texts;
}

std::string jobDateText(int value) { return listText(bondingJobDateTexts(), value); }
int jobDateValue(std::string_view text) { return listValue(bondingJobDateTexts(), text); }
std::string billingTypeText(int value) { return listText(bondingBillingTypeTexts(), value); }
int billingTypeValue(std::string_view text) { return listValue(bondingBillingTypeTexts(), text); }

std::string categoryText(std::string_view letter) {
  const std::string clipped = vlt::clip(letter);
  const std::size_t at = clipped.size() == 1 ? kCategoryLetters.find(clipped[0]) : std::string_view::npos;
  return at == std::string_view::npos ? categoryTexts().front() : categoryTexts()[at + 1];
}

std::string categoryLetter(std::string_view text) {
  const int value = listValue(categoryTexts(), text);
  return value == 0 ? std::string() : std::string(1, kCategoryLetters[value - 1]);
}

std::optional<std::string> effectiveDateOutside(const JCLimitsRecord& definition) {
  const std::int32_t effective = definition.EFFECTIVEDATE;
  if (effective == 0) return std::nullopt;
  if (definition.SELECTEDDATES == 1) {
    if (effective < static_cast<std::int32_t>(definition.DATEFROM) || effective > static_cast<std::int32_t>(definition.DATETO))
      return "date";
    return std::nullopt;
  }
  if (definition.SELECTEDFP != 1) return std::nullopt;
  const auto period = [](const vlt::data::DECIMAL<5, 0>& number) -> std::optional<GLFISCALRecord> {
    if (GLFISCAL.ensureOpen() != 0) return std::nullopt;
    GLFISCAL.clear();
    GLF.FISCALPERIOD = number.value();
    if (GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODDOWN) != 0) return std::nullopt;
    return GLF;
  };
  const std::optional<GLFISCALRecord> first = period(definition.FPFROM);
  const std::optional<GLFISCALRecord> last = period(definition.FPTO);
  if ((first && effective < static_cast<std::int32_t>(first->PERIODDATE)) ||
      (last && effective > static_cast<std::int32_t>(last->ENDDATE)))
    return "fiscal period";
  return std::nullopt;
}

}  // namespace vltjc
