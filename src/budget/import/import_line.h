// An import line: one line of an estimate or billing-phase file with its
// fields converted, and the checks an estimate line passes before import.
//
// readImportLine splits a line by the source's format and layout and stores
// each field by its letter (the kind's letters, import_layout.h). Text fields
// are cut to their width; numbers go through parseImportNumber. A line that
// does not split, or a number that does not convert or does not fit its
// field, makes the line malformed: the result is an error saying which field
// and what is wrong, and the caller lists it instead of importing it.
//
// CheckImportLine then checks an estimate line against the dictionary and
// the vendors, which the caller supplies (ImportCheckRules), completes a
// missing quantity, amount or unit cost from the other two, and collects the
// cost codes the dictionary lacks.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "budget/import/import_layout.h"
#include "budget/import/import_split.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

// A row of ImportLineQ (estimate) or PhasePreviewQ (billing phases; the
// phase number stands in IQCOSTCODE, the GL account in IQITEMID).
struct ImportLine {
  std::string IQCOSTCODE;                // C / P, 10
  std::string IQCOSTTYPE = " ";          // T, first character, a blank when empty
  std::string IQGROUP;                   // G, 3
  vlt::DecimalField<15, 2> IQQUANTITY;   // Q
  std::string IQUNIT;                    // U, 15
  vlt::DecimalField<15, 2> IQAMT;        // B / A
  std::uint32_t IQVENDORID = 0;          // S
  double IQUNITCOST = 0;                 // P / p
  std::string IQDESCRIPTION;             // D, 60
  std::string IQQTYUPDATESOURCE;         // Y, 1, upper case
  std::string IQITEMID;                  // I / G, 15, upper case
  vlt::DecimalField<5, 2> IQPERCENT;     // R
};

// The line split and stored; the error text says which field is wrong and how.
vlt::Result<ImportLine> readImportLine(std::string_view line, ImportFormat format,
                                       std::span<const ImportLayoutItem> items, ImportKind kind);

enum class ImportLineStatus : std::uint8_t { Rejected = 0, Accepted = 1, AcceptedWithWarning = 2 };

// JCL.SKIP of an estimate source: what a cost code missing from the dictionary does.
enum class MissingCodeRule : std::uint8_t { Prompt = 0, AddWithoutPrompt = 1, BudgetOnly = 2 };

// A row of NewCodeQ: a code the dictionary lacks, with the description of
// the first line that brought it.
struct NewImportCode {
  std::string COSTCODE;
  std::string DESCRIPTION;
};

struct ImportCheckRules {
  bool layoutHasDescription = false;
  MissingCodeRule missingCode = MissingCodeRule::Prompt;
  std::function<bool(std::string_view code)> codeInDictionary;
  std::function<bool(std::uint32_t vendorId)> vendorExists;
};

struct ImportLineCheck {
  ImportLineStatus status = ImportLineStatus::Rejected;
  std::string text;  // the error or warning, at most 50 characters
};

// Whether a layout text has a field of the letter (the check's "has a D field").
bool importLayoutHas(std::span<const ImportLayoutItem> items, char letter);

ImportLineCheck CheckImportLine(ImportLine& line, const ImportCheckRules& rules, std::vector<NewImportCode>& newCodes);

}  // namespace vltjc
