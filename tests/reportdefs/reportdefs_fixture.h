// A fresh company with every table for each test of the report definitions,
// and builders for the records a definition's description and the manager
// restriction look up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/data/tables/all.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "support/temp_company.h"

namespace vltjc::testing {

// A day the tests date ledger lines and definitions with.
inline const std::int32_t kJan5 = vlt::date(1, 5, 2024);

// A 20-character option string with characters 12 and 13 set ('\0' leaves a blank).
std::string userOptions(char twelfth, char thirteenth);

void addUser(const std::string& userId, std::uint32_t employee, const std::string& options);
void addEmployee(std::uint16_t employee, const std::string& fullName, bool projectManager, bool superintendent);
void addListRow(std::uint32_t limitId, const std::string& type, const std::string& text, std::int32_t number = 0);
void addPeriod(int period, const std::string& label);
void addCustomer(std::uint32_t customer, const std::string& name);
void addCaption(const std::string& table, int field, const std::string& caption);
void addRoleTitles(const std::string& projectManager, const std::string& superintendent);

class ReportDefsTest : public ::testing::Test {
 protected:
  vlt::test::TempCompany company_{vlt::tables::allTables()};
};

}  // namespace vltjc::testing
