// "Import a Job Budget" (ImportFromEstimating): an estimate loaded into the
// budget of the job in the JCHeader buffer, and "Errors Were Encountered"
// (BrowseErrQue), the problems of a preview for the user to proceed or stop.
//
// The window lists the estimate sources (the source forms open from it),
// previews the highlighted source's file in the columns of its layout, adds
// or leaves out the codes the dictionary lacks, shows the problems, and
// imports the accepted lines by the chosen rule, optionally removing the
// job's lines the estimate lacks (estimate_import.h). Preview and Import
// alternate: a preview that leaves lines to import turns Import on and
// Preview off; an import turns them back.
//
// What the two windows hand each other belongs to the user session: the
// problem list and the answer (ProceedImport: set to 1 before BrowseErrQue
// opens; 0 after it when the user cancelled), and the removal box.
#pragma once

#include <cstdint>
#include <vector>

#include "budget/import/estimate_import.h"

namespace vltjc {

struct EstimateImportSession {
  std::vector<EstimateProblem> ErrQue;
  std::uint8_t ProceedImport = 0;
  std::uint8_t REMOVEBUDGETS = 0;
};

EstimateImportSession& estimateImportSession();

void ImportFromEstimating();
void BrowseErrQue();

}  // namespace vltjc
