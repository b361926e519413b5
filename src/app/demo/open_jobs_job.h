// The demo's design-build job, whose budget lines carry the fixed cost codes
// the open-jobs costs and incomes report reads: engineering, shop and field
// labour as straight time, overtime and double time ("800MO8000",
// "700MO7001", "100MO1002", ...), raw materials ("M-5011000"), direct costs
// ("M-5095000", "E-5111000", "G-5241000", "O-5051000") and subcontract
// ("S-5031000"). Its other jobs use the six-digit dictionary, so without this
// one that report would print nothing but zeros.
//
// Its figures are fixed rather than drawn: four months of posted costs and
// progress billings up to the day the books stand at, with the stored
// to-date figures added up from that ledger as for every job (jobFigures).
// It is made after every other job, from numbers they have left, so they
// and everything numbered after them stay as they were; the posting times
// of its entries come from a stream of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "app/demo/directory.h"
#include "app/demo/job.h"
#include "platform/data/tables/jc.h"

namespace vltjc::demo {

// The job's codes as dictionary rows, numbered on from `lastRecordId`.
std::vector<vlt::tables::JCCodeRecord> openJobsCodes(std::uint32_t lastRecordId);

// The job of the given 0-based index (its job ID is jobId(index)).
JobRecords makeOpenJobsJob(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers);

}  // namespace vltjc::demo
