// Saved report definitions (JCLimits) and users' favourites (MemLimit) in
// the thread's company, for tests that put definitions in place before a
// list or form works on them and read back what it left. A failed insert or
// fetch fails the running test (as an expectation) and the test goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/ui/driver.h"

namespace vlt::test {

// Saves a fresh definition under `title`, changed by `change` first when one
// is given; returns the row as stored, with its new limit ID.
vlt::tables::JCLimitsRecord saveDefinition(vlt::tables::JCLimitsRecord definition, const std::string& title,
                                           const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});

// The stored definition of the limit ID, read through a reader of its own:
// the session's buffer (JCL) stays as it is, so a stand-in report may call
// it while it runs.
vlt::tables::JCLimitsRecord storedDefinition(std::uint32_t limitId);

// Puts the stored definition of the limit ID in the session's buffer, as a
// list does before it opens the definition's form (0: the buffer is left as
// it is, for a new one). Throws when there is no such definition.
void bufferDefinition(std::uint32_t limitId);

// Starts `holder`'s session holding the stored definition of the limit ID,
// as another user's form does, and waiting on a message box ("Holder")
// until the test answers it; the hold ends with that session. The session
// throws when the definition cannot be held.
void startHoldingDefinition(vlt::ui::Driver& holder, std::uint32_t limitId);

// Every stored definition, in file order.
std::vector<vlt::tables::JCLimitsRecord> storedDefinitions();

// Every user's favourite, in file order.
std::vector<vlt::tables::MemLimitRecord> storedFavourites();

}  // namespace vlt::test
