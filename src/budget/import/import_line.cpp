/*
 * Converts the text of one import line into typed fields and decides whether an estimate line can
 * be imported. Reading splits the line and stores the values in layout order, with a letter table
 * for each kind, and stops at the first field that fails. Checking works on the same line and
 * changes it: missing amounts are filled in before the dictionary and vendor lookups run through
 * the caller's functions. Codes the dictionary lacks gather in the caller's list, so a code is
 * listed once only if the same list is passed for all lines of a file.
 */
#include "budget/import/import_line.h"

#include <algorithm>
#include <cmath>

#include "budget/import/import_number.h"
#include "platform/runtime/text.h"

namespace vltjc {
namespace {

constexpr std::size_t kImportLineTextWidth = 50;

std::string importLineFieldError(std::size_t field, const vlt::Error& error) {
  return "Field " + std::to_string(field) + ": " + error.message;
}

// Stores the value of one field; an error text when it does not convert.
std::string importLineStoreEstimate(ImportLine& line, char letter, const std::string& value) {
  // An empty return text means the value was stored. N and unknown letters fall to the default and
  // leave the line as it is; if a letter occurs twice in the layout, the later field overwrites
  // the earlier one.
  switch (letter) {
    case 'C': line.IQCOSTCODE = vlt::cut(value, 10); break;
    // Takes the bytes of one whole character, so a character outside ASCII is stored uncut and is
    // longer than one byte. The case is left alone, and CheckImportLine knows only capitals.
    case 'T': line.IQCOSTTYPE = value.empty() ? std::string(" ") : value.substr(0, vlt::characterBytes(value, 1)); break;
    case 'G': line.IQGROUP = vlt::cut(value, 3); break;
    case 'D': line.IQDESCRIPTION = vlt::cut(value, 60); break;
    case 'U': line.IQUNIT = vlt::cut(value, 15); break;
    case 'I': line.IQITEMID = vlt::upper(vlt::cut(value, 15)); break;
    case 'Y': line.IQQTYUPDATESOURCE = vlt::upper(vlt::cut(value, 1)); break;
    case 'Q': {
      auto number = parseImportNumber(value, 15, 2);
      if (!number) return number.error().message;
      line.IQQUANTITY = *number;
      break;
    }
    case 'B': {
      auto number = parseImportNumber(value, 15, 2);
      if (!number) return number.error().message;
      line.IQAMT = *number;
      break;
    }
    case 'P': {
      auto number = parseImportReal(value, 15);
      if (!number) return number.error().message;
      line.IQUNITCOST = *number;
      break;
    }
    case 'S': {
      auto number = parseImportWholeNumber(value);
      if (!number) return number.error().message;
      line.IQVENDORID = *number;
      break;
    }
    default: break;
  }
  return {};
}

std::string importLineStoreBilling(ImportLine& line, char letter, const std::string& value) {
  switch (letter) {
    case 'P': {
      // Written as the phase's number: it has to be one.
      auto number = parseImportWholeNumber(value);
      if (!number) return number.error().message;
      // The parsed number serves only as a test; the text itself is what gets stored.
      line.IQCOSTCODE = vlt::cut(value, 10);
      break;
    }
    case 'D': line.IQDESCRIPTION = vlt::cut(value, 60); break;
    case 'U': line.IQUNIT = vlt::cut(value, 15); break;
    // The billing kind has no item field, so the GL account takes that member. The same letter G
    // means the group code in an estimate.
    case 'G': line.IQITEMID = vlt::upper(vlt::cut(value, 15)); break;
    case 'A': {
      auto number = parseImportNumber(value, 15, 2);
      if (!number) return number.error().message;
      line.IQAMT = *number;
      break;
    }
    case 'Q': {
      auto number = parseImportNumber(value, 15, 2);
      if (!number) return number.error().message;
      line.IQQUANTITY = *number;
      break;
    }
    case 'R': {
      auto number = parseImportNumber(value, 5, 2);
      if (!number) return number.error().message;
      line.IQPERCENT = *number;
      break;
    }
    case 'p': {
      // Written as the phase's unit price, which holds 11 digits before the point.
      auto number = parseImportReal(value, 11);
      if (!number) return number.error().message;
      line.IQUNITCOST = *number;
      break;
    }
    default: break;
  }
  return {};
}

// Cuts the text to 50 characters, the limit ImportLineCheck states, so long messages should carry
// what matters at the front: the calculation error below ends at "Quantity * Pe".
ImportLineCheck importLineFailure(std::string text) {
  return {ImportLineStatus::Rejected, vlt::cut(text, kImportLineTextWidth)};
}

// Quantity, amount and unit cost: the missing one of three from the other
// two, then the three must agree. Throws DecimalOverflow when a derived
// value does not fit its field.
// Quantity times a unit cost, to the cent: the REAL is taken to ten places
// first, so 3 x 3.335 is 10.01 and not the 10.00 of binary arithmetic.
vlt::Decimal importLineCost(const vlt::Decimal& quantity, double unitCost) {
  return (quantity * vlt::Decimal::fromDouble(unitCost, 10)).round(2);
}

// Zero stands for missing, and a negative value counts as present. With two or three of the values
// missing nothing is derived, and the line passes as it is.
ImportLineCheck importLineCompleteAmounts(ImportLine& line) {
  const bool hasQuantity = !line.IQQUANTITY.value().isZero();
  const bool hasAmount = !line.IQAMT.value().isZero();
  const bool hasUnitCost = line.IQUNITCOST != 0;
  // Amount 10.00 for quantity 4.00 gives the unit cost 2.5. At most one of these three steps
  // derives a value, since each needs the other two to be present.
  if (hasQuantity && hasAmount && !hasUnitCost)
    line.IQUNITCOST = line.IQAMT.value().toDouble() / line.IQQUANTITY.value().toDouble();
  // The quantity is rounded to two places, and that rounded value is what the comparison below
  // uses: amount 10.00 at 2.5 gives 4.00.
  if (!hasQuantity && hasAmount && hasUnitCost)
    line.IQQUANTITY = vlt::Decimal::fromDouble(line.IQAMT.value().toDouble() / line.IQUNITCOST, 2);
  if (!hasAmount && hasQuantity && hasUnitCost)
    line.IQAMT = importLineCost(line.IQQUANTITY, line.IQUNITCOST);
  // Compares to the cent, derived values included. Quantity 4.00 at 2.5 needs exactly 10.00; an
  // amount of 10.01 is rejected.
  if (!line.IQQUANTITY.value().isZero() && line.IQUNITCOST != 0 &&
      importLineCost(line.IQQUANTITY, line.IQUNITCOST) != line.IQAMT.value())
    return importLineFailure("Calculation Error, Cost Not Equal to Quantity * Per Unit Cost");
  return {ImportLineStatus::Accepted, {}};
}

// Codes are compared without trailing blanks but with their case. The first line to bring a code
// settles its description; later ones do not replace it.
void importLineListNewCode(std::vector<NewImportCode>& newCodes, const ImportLine& line) {
  const std::string code = vlt::clip(line.IQCOSTCODE);
  const bool listed = std::any_of(newCodes.begin(), newCodes.end(),
                                  [&](const NewImportCode& known) { return known.COSTCODE == code; });
  if (!listed) newCodes.push_back({code, line.IQDESCRIPTION});
}

}  // namespace

vlt::Result<ImportLine> readImportLine(std::string_view text, ImportFormat format,
                                       std::span<const ImportLayoutItem> items, ImportKind kind) {
  ImportSplit split = splitImportLine(text, format, items);
  if (!split.ok()) return vlt::Error{split.malformed};
  ImportLine line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string problem = kind == ImportKind::Estimate ? importLineStoreEstimate(line, items[i].letter, split.values[i])
                                                             : importLineStoreBilling(line, items[i].letter, split.values[i]);
    // Fields are counted from 1 over the whole layout, Not Used ones included, so the number
    // matches the row number shown for the layout.
    if (!problem.empty()) return vlt::Error{importLineFieldError(i + 1, vlt::Error{problem})};
  }
  return line;
}

bool importLayoutHas(std::span<const ImportLayoutItem> items, char letter) {
  return std::any_of(items.begin(), items.end(), [&](const ImportLayoutItem& item) { return item.letter == letter; });
}

// Checks run in a fixed order, and the first rejection ends them, so a rejected line is never
// added to newCodes. The line may still have been changed by then, because amounts are completed
// before the dictionary is asked.
ImportLineCheck CheckImportLine(ImportLine& line, const ImportCheckRules& rules, std::vector<NewImportCode>& newCodes) {
  const std::string code = vlt::clip(line.IQCOSTCODE);
  if (code.empty()) return importLineFailure("No Cost Code on this line item");
  // The length is tested first: it keeps the index off an empty text and turns away a character of
  // several bytes. The blank that stands for an empty type is not in the list, so it is rejected
  // as well.
  if (line.IQCOSTTYPE.size() != 1 || std::string_view("LMSEGB").find(line.IQCOSTTYPE[0]) == std::string_view::npos)
    return importLineFailure("Cost Type " + line.IQCOSTTYPE + " is invalid");
  try {
    ImportLineCheck amounts = importLineCompleteAmounts(line);
    if (amounts.status == ImportLineStatus::Rejected) return amounts;
  } catch (const vlt::DecimalOverflow&) {
    return importLineFailure("Quantity or amount too large");
  }
  // Without a lookup function each code counts as missing from the dictionary.
  const bool inDictionary = rules.codeInDictionary && rules.codeInDictionary(code);
  // With no description field in the layout there is nothing to name a new code with, so a missing
  // code is rejected here whatever missingCode says.
  if (!rules.layoutHasDescription && !inDictionary) return importLineFailure("Cost Code " + code + " not in dictionary");

  ImportLineCheck check{ImportLineStatus::Accepted, {}};
  // An unknown vendor only warns, and only on type S; an ID of 0 means none was given. Without a
  // lookup function each ID above 0 on such a line gets the warning.
  if (line.IQCOSTTYPE == "S" && line.IQVENDORID > 0 && !(rules.vendorExists && rules.vendorExists(line.IQVENDORID)))
    check = {ImportLineStatus::AcceptedWithWarning, "Vendor ID: " + std::to_string(line.IQVENDORID)};
  if (rules.layoutHasDescription && !inDictionary) {
    // Prompt replaces a vendor warning set just above, as a check carries a single text. The other
    // two rules leave that warning in place, and BudgetOnly accepts the line without listing its
    // code.
    switch (rules.missingCode) {
      case MissingCodeRule::Prompt:
        check = {ImportLineStatus::AcceptedWithWarning, vlt::cut("Cost Code " + line.IQCOSTCODE + " not in dictionary",
                                                                 kImportLineTextWidth)};
        importLineListNewCode(newCodes, line);
        break;
      case MissingCodeRule::AddWithoutPrompt:
        importLineListNewCode(newCodes, line);
        break;
      case MissingCodeRule::BudgetOnly:
        break;
    }
  }
  return check;
}

}  // namespace vltjc
