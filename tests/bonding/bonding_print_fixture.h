// Four jobs under hand-worked figures, printed by the bonding report's print
// phase on a private page folder, with the export list, the export file and
// the pages read back as rows of text.
//
//   J1 "Alpha"  in progress: contract 100,000, cost 40,000, estimate 80,000,
//               billed 45,000 (profit to date 10,000, 50 %), customer line
//   J2 "Beta"   in progress: a loss of 500 (contract 9,500, estimate 10,000),
//               cost 2,500, billed 3,000
//   J3 "Gamma"  completed, no estimate: contract 5,000, cost 1,200, billed 700
//   J4 "=1+1"   in progress: billed 1,200 over its contract of 1,000, cost 900
//               over its estimate of 800
// Budgets are the estimates (contract less budget follows); labour, overhead
// and other costs split each job's cost.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonding/bonding_bands.h"
#include "bonding/bonding_export_file.h"
#include "bonding/bonding_gather.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/export_writer.h"
#include "platform/report/page.h"
#include "support/temp_company.h"

namespace vltjc::testing {

BondingJob handJob(const char* id, const char* name, const char* status, double contract, double cost,
                   double estimate, double billed);
BondingFigures handFigures();

struct BondingPrint {
  std::vector<std::string> lines;  // the export list
  vlt::report::FormulaCells formulas;
  std::string fileText;            // the export file, when asked for
  std::vector<vlt::report::Page> pages;
  std::vector<std::vector<std::string>> rows;  // each page's text rows

  std::vector<std::string> allRows() const;
};

class BondingPrintTest : public ::testing::Test {
 protected:
  BondingPrintTest();

  static vlt::tables::JCLimitsRecord definition(const char* format);
  BondingPrint print(const vlt::tables::JCLimitsRecord& definition, BondingFigures figures, bool exportFile = false);

  vlt::test::TempCompany company_;
};

}  // namespace vltjc::testing
