// What the lists and forms of saved report definitions do to a definition,
// whatever its kind and whichever limits table holds it (JCLimits, or
// APLimits for the universal definitions): a user's favourites,
// duplicating, the lock, numbering a row stored without a number, deleting
// with everything that belongs to it, and emptying its list-type limits.
//
// Every failure to write comes back as an error whose text is the run time's
// error text followed by what was being done (" Inserting JCLimits",
// " Autoincrementing MemLimit", " Inserting MemLimit"), which the windows
// show as it is. Each opens the tables it needs when they are closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

enum class Favourite { Added, AlreadyAdded };

// A favourite is a MemLimit row of the definition's limit ID, the user and
// the owner table "JCLimits", with the kind's caption (the list's "J/C ..."
// name) and the definition's title. A user has one favourite per definition;
// another user may mark the same definition.
// An APLimits definition's favourites name the owner table "APLimits".
vlt::Result<Favourite> addFavourite(const vlt::tables::JCLimitsRecord& definition, std::string_view userId,
                                    std::string_view caption);
vlt::Result<Favourite> addFavourite(const vlt::tables::APLimitsRecord& definition, std::string_view userId,
                                    std::string_view caption);

// A copy of the definition under the next limit ID, titled "Copy of " and
// its title (cut to 40 characters), owned by the user, saved `today` and
// unlocked. Only the definition row is copied: its list-type limits are not,
// so a copy that chooses jobs or customers by list starts with empty lists.
vlt::Result<vlt::tables::JCLimitsRecord> duplicateDefinition(const vlt::tables::JCLimitsRecord& definition,
                                                             std::string_view userId, std::int32_t today);
vlt::Result<vlt::tables::APLimitsRecord> duplicateDefinition(const vlt::tables::APLimitsRecord& definition,
                                                             std::string_view userId, std::int32_t today);

// The owner whose lock keeps the user from changing or deleting the
// definition: set when it is locked, its owner is another user and that
// owner is still one of the company's users (a removed owner's lock holds
// no one back). An error when USERFILE cannot be read (the run time's error
// text and " Getting USERFILE"): the lock then holds.
vlt::Result<std::optional<std::string>> lockingOwner(const vlt::tables::JCLimitsRecord& definition,
                                                     std::string_view userId);
vlt::Result<std::optional<std::string>> lockingOwner(const vlt::tables::APLimitsRecord& definition,
                                                     std::string_view userId);

// A definition stored with limit ID 0 gets the next number and is stored
// again under it; `definition` then holds it. Nothing to do for one that has
// a number.
vlt::Result<void> numberDefinition(vlt::tables::JCLimitsRecord& definition);
vlt::Result<void> numberDefinition(vlt::tables::APLimitsRecord& definition);

// Removes the definition, its list-type limits and every user's favourite of
// it in one transaction: all or nothing.
vlt::Result<void> deleteDefinition(std::uint32_t limitId);
// The same for an APLimits definition (list rows and favourites of "APLimits").
vlt::Result<void> deletePayablesDefinition(std::uint32_t limitId);

// Removes the definition's list-type limits (all types), at once.
vlt::Result<void> deleteListRows(std::uint32_t limitId);

}  // namespace vltjc
