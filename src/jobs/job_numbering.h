// Numbering of new jobs from the company record, and the department's place
// in account numbers, both read from the company settings (Systems).
//
// The next job ID. SYS:NextJobID is the ID the next new job receives and
// SYS:JobIDIncrement the step (0: the user types every ID). Numbering works
// on the first JOBIDLEN characters of the stored ID: the number is its
// trailing digits (all of it when it is all digits), advanced by the step and
// written back at the same width; an all-digit ID loses its leading zeros
// (0099 gives 100). When the advanced number no longer fits its digits, or
// the ID ends in a letter or a blank, the stored ID becomes blank and
// numbering stops until somebody sets a new one.
//
// takeNextJobID reads, advances and writes the company record inside one
// write transaction, so two users who start new jobs at the same time never
// receive the same ID. giveBackNextJobID undoes that for an insert that was
// not saved, but only while the record still holds the value this insert
// wrote: once another user took the next ID, giving back would hand out an
// ID twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/sys.h"

namespace vltjc {

// The stored next ID after `stored` has been handed out.
std::string advancedJobID(std::string_view stored, int jobIdLength, std::uint32_t increment);

struct TakenJobID {
  std::string id;        // the ID the new job receives (the stored value)
  std::string advanced;  // what was written back
};

// Nothing when the company does not number jobs (step 0 or blank next ID),
// and nothing, with the message " Saving Systems" after the run time's error
// text, when the company record cannot be written.
std::optional<TakenJobID> takeNextJobID();
// True when the stored next ID was put back to `taken.id`.
bool giveBackNextJobID(const TakenJobID& taken);

// The department segment of account numbers: `start` account characters
// ahead of the department's `digits`. Nothing when the company keeps no
// departments or its account format has no department segment.
struct DepartmentSegment {
  int start = 0;
  int digits = 0;
};
std::optional<DepartmentSegment> departmentSegment(const vlt::tables::SystemsRecord& company);

// The account with the department (trailing blanks removed) in place of its
// own characters after the first `start`, the rest kept ("4000-00-100" with
// "12" at 5 gives "4000-12-100"), within an account's 12 characters. A blank
// department, or a negative start, leaves the account as it is.
std::string accountWithDepartment(const std::string& account, const std::string& department, int start);

}  // namespace vltjc
