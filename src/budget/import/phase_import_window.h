// "Import Billing Phases": the job's billing phases replaced from a saved
// billing-phase import source (phase_import.h), opened by the job form with
// the job in the JCHeader buffer.
//
// The sources list keeps the sources (Insert, Change and Delete through
// UpdateBillingPhaseImport, the layout list emptied before Insert and
// Change). Preview reads the highlighted source's file into the preview list,
// one column per field of its layout; a file that is not there may be
// replaced by another, which the source keeps. Every line the layout cannot
// read is listed with its line number and what is wrong, and then Import
// stays off: the import replaces the job's phases, so it takes a file only
// when every line of it reads. Otherwise Import takes the place of Preview
// until the import is done.
#pragma once

namespace vltjc {

void ImportBillingPhases();

}  // namespace vltjc
