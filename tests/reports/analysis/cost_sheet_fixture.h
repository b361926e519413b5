// Printing a definition through one of the job cost sheets over the small
// company of analysis_fixture.h: the pages' body rows (between the page
// header and footer the sheet's own page frame leaves) and the export rows.
#pragma once

#include <functional>
#include <memory>

#include "analysis_fixture.h"
#include "reports/analysis/cost_sheet_frame.h"

namespace vltjc::testing {

struct SheetPage {
  int bodyTop;    // from the sheet's top edge: top margin and page header
  int belowBody;  // from its bottom edge: bottom margin and page footer
};

class CostSheetTest : public AnalysisTest {
 protected:
  Printed printSheet(const std::function<std::unique_ptr<CostSheetBody>()>& body, const SheetPage& page,
                     const vlt::tables::JCLimitsRecord& definition, const PrintOptions& options = {});
};

}  // namespace vltjc::testing
