// The print phase of the financial status (bonding) report: the gathered
// jobs walked heading by heading, completed jobs then jobs in progress (as
// the definition asks), each job's line with its customers, each group's
// totals, then the grand totals and the legend; the letter long format
// walks twice (Part I, then Part 2 on pages of its own headings).
//
// At the same points the export list gets its lines (in the letter long
// format from Part 2 only, so each job is there once) and, when the
// definition asks for it, the export file its rows.
//
// Readability bars: each band of a job, a customer, a heading, a total or
// the empty line after a group takes the next bar; a rule takes the shade
// of the band before it; the counter starts again with each pass. Colour
// coding: a closed job's number and name print red, an inactive job's green.
//
// Everything the phase keeps (totals, marks, bars, the groups' rows) is the
// run's own. Progress counts every job twice, so the one-pass formats end
// near 50 %. `goOn` is asked after every job and may stop the phase (the
// user cancelled): false is then returned.
#pragma once

#include <functional>

#include "bonding/bonding_bands.h"
#include "bonding/bonding_export_file.h"
#include "bonding/bonding_export_list.h"
#include "bonding/bonding_gather.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"

namespace vltjc {

struct BondingPrintTargets {
  BondingExportList* list = nullptr;
  BondingExportFile* file = nullptr;  // null when the definition asks for none
  std::function<bool(int percent)> goOn = [](int) { return true; };
};

bool printBondingReport(vlt::report::Report& report, BondingPrintState& state,
                        const vlt::tables::JCLimitsRecord& definition, BondingFigures& figures,
                        const BondingPrintTargets& targets);

}  // namespace vltjc
