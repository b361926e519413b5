/*
 * Supplies the form of a saved report definition with its starting record, with the texts for
 * stored values, and with the employees it can offer as managers. The lists of texts are the maps
 * themselves: a text's position is the number stored, so moving or inserting an entry changes what
 * existing rows mean. Categories add one step, from position to letter. Manager choices are read
 * from PREmp first and then searched by name.
 */
#include "bonding/bonding_definition.h"

#include <algorithm>

#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::size_t kManagerNameWidth = 30;
// Same order as categoryTexts without its first entry: the letter at position i belongs to text i
// + 1.
constexpr std::string_view kCategoryLetters = "CRING";

// The negative test comes first, and the size is cast to int so that the comparison stays signed.
// The list must not be empty, because front() is the fallback.
std::string listText(const std::vector<std::string>& texts, int value) {
  return value >= 0 && value < static_cast<int>(texts.size()) ? texts[value] : texts.front();
}

// An unknown text and the first text both give 0, so a caller can't tell them apart. The match is
// exact, including case.
int listValue(const std::vector<std::string>& texts, std::string_view text) {
  const auto at = std::find(texts.begin(), texts.end(), vlt::clip(text));
  return at == texts.end() ? 0 : static_cast<int>(at - texts.begin());
}

}  // namespace

JCLimitsRecord newBondingDefinition(std::string_view userId) {
  // The braces clear every field not set below, so those options start at zero or blank.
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
  // Built once on the first call; the returned reference stays valid until the program ends.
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
  // The length test keeps clipped[0] away from an empty string and turns down longer texts.
  const std::size_t at = clipped.size() == 1 ? kCategoryLetters.find(clipped[0]) : std::string_view::npos;
  return at == std::string_view::npos ? categoryTexts().front() : categoryTexts()[at + 1];
}

std::string categoryLetter(std::string_view text) {
  const int value = listValue(categoryTexts(), text);
  // "Industrial" is value 4, which takes the letter at position 3, "N"; categoryText goes back
  // from 3 to 4.
  return value == 0 ? std::string() : std::string(1, kCategoryLetters[value - 1]);
}

std::vector<BondingManagerChoice> managerChoices(ManagerRole role) {
  // "All" goes in before the table is touched, so the list is never empty, which chosenManager
  // depends on.
  std::vector<BondingManagerChoice> choices{{"All", 0}};
  if (PREmp.ensureOpen() != 0 || PREmp.setFileOrder() != 0) return choices;
  // Any nonzero result ends the loop, whether it is the end of the table or a read error, and the
  // rows gathered so far are kept.
  while (PREmp.next() == 0) {
    const bool flagged = role == ManagerRole::ProjectManager ? PRE.PROJECTMANAGER != 0 : PRE.SUPERINTENDENT != 0;
    if (PRE.STATUS == 0 || !flagged) continue;
    std::string name = vlt::clip(PRE.FULLNAME.str());
    // Clipped a second time because the cut can fall just after a space.
    if (name.size() > kManagerNameWidth) name = vlt::clip(name.substr(0, kManagerNameWidth));
    choices.push_back({std::move(name), static_cast<std::int32_t>(PRE.EMPLOYEEID)});
  }
  return choices;
}

// Returns a reference into `choices`, which must outlive it and hold at least one row. Of two
// employees with the same name the first is chosen. The stored name is not cut here, so one longer
// than the list's 30 characters finds no match.
const BondingManagerChoice& chosenManager(const std::vector<BondingManagerChoice>& choices, std::string_view storedName) {
  const std::string name = vlt::clip(storedName);
  for (const BondingManagerChoice& choice : choices)
    if (choice.name == name) return choice;
  return choices.front();
}

}  // namespace vltjc
