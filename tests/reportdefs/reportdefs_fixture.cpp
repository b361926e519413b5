/*
 * Stores the rows that the report definition tests look up, one row per call, through the shared
 * row builder. The helpers keep no state of their own: they write to the tables of the company in
 * use, so a test's company must exist before they are called. Rows are tied together only by the
 * numbers passed in, such as a user's employee number, and nothing checks that the other row
 * exists. Tests use this to set up references that lead nowhere, and may add rows in whichever
 * order suits them.
 */
#include "reportdefs/reportdefs_fixture.h"

#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "support/builders.h"

namespace vltjc::testing {

using namespace vlt::tables;
using vlt::test::aRow;

std::string userOptions(char twelfth, char thirteenth) {
  // Positions count from 1 in the parameter names and from 0 in the string. userOptions('0', '1')
  // gives eleven '1', then '0', then eight '1', 20 characters in all.
  std::string options(20, '1');
  options[11] = twelfth ? twelfth : ' ';
  options[12] = thirteenth ? thirteenth : ' ';
  return options;
}

// An employee of 0 stands for a user linked to no employee.
void addUser(const std::string& userId, std::uint32_t employee, const std::string& options) {
  aRow(USERFILE)
      .with(&USERFILERecord::USERID, userId)
      .with(&USERFILERecord::EmployeeID, employee)
      .with(&USERFILERecord::Options, options)
      .insert();
}

void addEmployee(std::uint16_t employee, const std::string& fullName, bool projectManager, bool superintendent) {
  // STATUS is not set here; a test that depends on it has to store its own row, as the manager
  // choices test does.
  aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, employee)
      .with(&PREmpRecord::FULLNAME, fullName)
      .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t(projectManager ? 1 : 0))
      .with(&PREmpRecord::SUPERINTENDENT, std::uint8_t(superintendent ? 1 : 0))
      .insert();
}

void addListRow(std::uint32_t limitId, const std::string& type, const std::string& text, std::int32_t number) {
  // A list row belongs to its definition through the table name and number together. The column is
  // signed while definitions count unsigned, hence the cast. Text and number are both written,
  // though a job row needs only the text and a customer row only the number.
  aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, "JCLimits")
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
      .with(&LIMLISTRecord::LimitType, type)
      .with(&LIMLISTRecord::StringValue, text)
      .with(&LIMLISTRecord::NumericValue, number)
      .insert();
}

void addPeriod(int period, const std::string& label) {
  aRow(GLFISCAL)
      .with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(period))
      .with(&GLFISCALRecord::FISCALPERIODLABEL, label)
      .insert();
}

void addCustomer(std::uint32_t customer, const std::string& name) {
  aRow(ARCust).with(&ARCustRecord::CustomerID, customer).with(&ARCustRecord::CustomerName, name).insert();
}

// One caption of a table's user-defined fields; the others stay blank.
void addCaption(const std::string& table, int field, const std::string& caption) {
  // Pointers to the record's members let a field number choose the column at run time.
  static constexpr vlt::Text<40> UserDefRecord::*kFields[] = {
      &UserDefRecord::U1,  &UserDefRecord::U2,  &UserDefRecord::U3,  &UserDefRecord::U4,  &UserDefRecord::U5,
      &UserDefRecord::U6,  &UserDefRecord::U7,  &UserDefRecord::U8,  &UserDefRecord::U9,  &UserDefRecord::U10,
      &UserDefRecord::U11, &UserDefRecord::U12, &UserDefRecord::U13, &UserDefRecord::U14, &UserDefRecord::U15};
  // Fields count from 1, so field 1 picks U1 and field 15 picks U15; the caller must stay within 1
  // to 15.
  aRow(UserDef).with(&UserDefRecord::File, table).with(kFields[field - 1], caption).insert();
}

void addRoleTitles(const std::string& projectManager, const std::string& superintendent) {
  aRow(Systems)
      .with(&SystemsRecord::ProjectManagerTitle, projectManager)
      .with(&SystemsRecord::SuperintendentTitle, superintendent)
      .insert();
}

}  // namespace vltjc::testing
