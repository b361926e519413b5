/*
 * Seeds a company with three cost codes and writes and reads external-code rows directly through
 * the JCCodeLink table and its shared buffer JCDL. The constructor opens the table before any
 * helper runs. The lookups by program and by code both filter one full scan, so every read moves
 * the buffer.
 */
#include "external_codes_fixture.h"

#include <ostream>

#include "platform/data/tables/jc_cost.h"

namespace vltjc::test {

using namespace vlt::tables;

std::ostream& operator<<(std::ostream& out, const ExternalCodeRow& row) {
  return out << "{" << row.program << ", " << row.code << ", " << row.costCode << ", " << row.percent << "}";
}

ExternalCodesCompany::ExternalCodesCompany() {
  for (const auto& [code, description] :
       {std::pair{"0100", "Site work"}, std::pair{"0200", "Concrete"}, std::pair{"0300", "Framing"}})
    addCode([code, description](JCCodeRecord& d) {
      d.CostCode = code;
      d.Description = description;
    });
  EXPECT_EQ(JCCodeLink.ensureOpen(), 0);
}

std::uint32_t ExternalCodesCompany::addExternalCode(const std::string& program, const std::string& code,
                                                    const std::string& costCode, const std::string& percent) {
  // Clearing first keeps fields of the row used before out of the new one. The record ID is read
  // back from the buffer after the insert.
  JCCodeLink.clear();
  JCDL.Type = program;
  JCDL.ExternalCode = code;
  JCDL.CostCode = costCode;
  JCDL.Percentage = vlt::Decimal::parse(percent).value();
  EXPECT_EQ(JCCodeLink.insert(), 0);
  return JCDL.RecordID;
}

std::vector<ExternalCodeRow> ExternalCodesCompany::externalCodes() {
  std::vector<ExternalCodeRow> rows;
  JCCodeLink.clear();
  // A failed positioning gives an empty list, just like an empty table.
  if (JCCodeLink.set(JCCodeLinkFile::KEYRECORDID) != 0) return rows;
  while (JCCodeLink.next() == 0)
    rows.push_back({vlt::clip(JCDL.Type.str()), vlt::clip(JCDL.ExternalCode.str()), vlt::clip(JCDL.CostCode.str()),
                    JCDL.Percentage.value().toString()});
  return rows;
}

std::vector<ExternalCodeRow> ExternalCodesCompany::externalCodesOf(const std::string& program) {
  std::vector<ExternalCodeRow> rows;
  // The reference is not const so that matching rows can be moved out of the temporary list.
  for (ExternalCodeRow& row : externalCodes())
    if (row.program == program) rows.push_back(std::move(row));
  return rows;
}

std::string ExternalCodesCompany::attachedTo(const std::string& program, const std::string& code) {
  for (const ExternalCodeRow& row : externalCodes())
    if (row.program == program && row.code == code) return row.costCode;
  return "(none)";
}

}  // namespace vltjc::test
