// The job's payroll settings: prevailing wage rates, fringe tables and the
// time sheets' tax defaults.
//
// UpdateJCWage ("Adding / Changing a Prevailing Wage Rate", "View Record"):
// one JCWage row of the job in the JCHeader buffer, request 1, 2 or 6. A
// craft typed or picked fills the three rates from the craft's defaults; the
// rules of wage_rules.h apply as rates are typed. The fringes come from a
// union table ("T", by number) or from the job-and-craft table ("J"), which
// "Fringe Table Setup" opens through UpdatePRUnTablJC with REPORTFILTER
// "Job Fringes" + job (10) + craft (8), for change when it exists and new
// otherwise; REPORTFILTER is blank again afterwards. Premium rates are typed
// only when the company tracks premium time (TRACKPREMIUM); the job's
// TargetFringes shows no target, one target fringe rate, or the target for
// regular hours with its overtime and premium equivalents.
//
// UpdatePRUnTablJC (a union table, or in the job-and-craft context "Adding /
// Changing Fringe Benefits"): the PRUnTabl row in the buffer and its fringe
// lines, which the line form writes as they are added or changed. A new
// job-and-craft table is described "Job <job> Craft <craft>" and keeps that
// description; the union wage rates are hidden there. OK without a
// description is refused.
//
// UpdatePRUnDetJC ("Adding / Changing a Fringe Benefit"): one PRUnDet line
// (request 1 takes its table from PRUD:TableID as the table form left it).
// A new line takes the defaults of exactly the fringe code typed or picked;
// OK refuses a missing deduction number for an employee-paid or taxable
// fringe, a code another line of the table has (ExistingFringeQ), and a
// vendor without a batch.
//
// ChangeTaxDefaults ("Change Tax Defaults"): the tax states and localities
// of the job in the JCHeader buffer, changed in place (the job form saves
// them). A blank unemployment, workers' compensation or liability state
// takes the withholding state when entered; an unknown state or locality
// opens its list; the locality list offers exactly the localities of the
// withholding state, by a condition on the state code, whatever it holds.
#pragma once

namespace vltjc {

void UpdateJCWage();
void UpdatePRUnTablJC();
void UpdatePRUnDetJC();
void ChangeTaxDefaults();

}  // namespace vltjc
