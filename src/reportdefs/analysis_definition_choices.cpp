/*
 * Turns the form's texts into the record's codes and back by their position in the header's
 * arrays. The order of those arrays is therefore part of the stored data: moving an entry changes
 * what saved definitions mean. Departments come from GLDep instead and are matched by ID.
 */
#include "reportdefs/analysis_definition_choices.h"

#include <algorithm>

#include "platform/data/tables/gl.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The letters of the categories after "All Categories".
constexpr std::string_view kCategoryLetters = "CRING";

template <std::size_t N>
std::optional<std::size_t> choicePosition(const std::array<std::string_view, N>& texts, std::string_view text) {
  const auto found = std::find(texts.begin(), texts.end(), text);
  if (found == texts.end()) return std::nullopt;
  return static_cast<std::size_t>(found - texts.begin());
}

}  // namespace

std::string_view jobCategoryText(const JCLimitsRecord& definition) {
  const std::string letter = vlt::clip(definition.COMPLETEINPROCESS.str());
  // Letters sit one place before their texts, as "All Categories" has none: "I" is at 2 and gives
  // entry 3, "Institutional". The empty test must come first, since front() needs a character.
  const std::size_t at = letter.empty() ? std::string_view::npos : kCategoryLetters.find(letter.front());
  return at == std::string_view::npos ? kJobCategories[0] : kJobCategories[at + 1];
}

void storeJobCategory(JCLimitsRecord& definition, std::string_view text) {
  const std::optional<std::size_t> at = choicePosition(kJobCategories, text);
  // "Industrial" is at 4 and stores letter 3, "N". Testing for 0 first keeps the unsigned `*at -
  // 1` from wrapping.
  definition.COMPLETEINPROCESS = !at || *at == 0 ? std::string() : std::string(1, kCategoryLetters[*at - 1]);
}

std::string_view jobBillingTypeText(const JCLimitsRecord& definition) {
  // A stored number past the end, such as 5, shows the first text and leaves the field alone.
  return definition.BillingType < kJobBillingTypes.size() ? kJobBillingTypes[definition.BillingType]
                                                          : kJobBillingTypes[0];
}

void storeJobBillingType(JCLimitsRecord& definition, std::string_view text) {
  if (const std::optional<std::size_t> at = choicePosition(kJobBillingTypes, text))
    definition.BillingType = static_cast<std::uint8_t>(*at);
}

std::string_view jobDateKindText(const JCLimitsRecord& definition) {
  return definition.SELECTEDJOURNALS < kJobDateKinds.size() ? kJobDateKinds[definition.SELECTEDJOURNALS]
                                                            : kJobDateKinds[0];
}

void storeJobDateKind(JCLimitsRecord& definition, std::string_view text) {
  // Unlike the billing type, an unknown text resets this field to 0.
  definition.SELECTEDJOURNALS = static_cast<std::uint8_t>(choicePosition(kJobDateKinds, text).value_or(0));
}

FormatOptions formatOptions(char letter) {
  // The values follow the member order of FormatOptions, and since all are bool, a reordering
  // there would still compile. 'K' gives true, false, false, true; 'O' gives four times false.
  return FormatOptions{letter == 'K', letter == 'U', letter == 'M', letter != 'O'};
}

std::string analysisFormHelp(std::string_view tab) {
  if (tab == "Formatting") return "html/JC_Analysis_Reports.htm#jc_analysis_report_format_tab";
  if (tab == "Special") return "html/JC_Analysis_Reports.htm#jc_analysis_report_special_tab";
  return "html/JC_Analysis_Reports.htm#jc_analysis_report_add_or_change_a_report";
}

vlt::Result<std::vector<Department>> departmentChoices() {
  std::vector<Department> choices{{"All", ""}};
  GLDep.clear();
  if (GLDep.ensureOpen() != 0 || GLDep.set(GLDep.KeyDepartmentID) != 0)
    return vlt::fail(vlt::errorText() + " Reading GLDep");
  int code = 0;
  while ((code = GLDep.next()) == 0)
    choices.push_back({vlt::clip(GLD.DepartmentID.str()), vlt::clip(GLD.Description.str())});
  // Any nonzero code ends the loop, but only RecordNotAvailable means the table was read to its
  // end. Other codes return an error rather than a list cut short.
  if (code != vlt::err::RecordNotAvailable) return vlt::fail(vlt::errorText() + " Reading GLDep");
  return choices;
}

std::optional<std::size_t> departmentRow(const std::vector<Department>& choices, std::string_view stored) {
  const std::string id = vlt::clip(stored);
  if (id.empty() || vlt::compareText(id, "All") == 0) return std::size_t{0};
  // Starts at 1 because row 0 is the "All" entry, handled above. With "All", "100", "200", a
  // stored "200" gives 2.
  for (std::size_t row = 1; row < choices.size(); ++row)
    if (choices[row].id == id) return row;
  return std::nullopt;
}

}  // namespace vltjc
