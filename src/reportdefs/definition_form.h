// What every form of a saved report definition does besides its own options:
// its title, who may change it, "Load Defaults" and "Save and Print".
//
//   - Title: "Adding " + noun + "  (New)", "Changing " + noun + "  (" + the
//     definition's title + ")", "View Record" otherwise.
//   - DefinitionAccess: the definition's owner may change everything;
//     another user may change the options of an unlocked definition but
//     never its owner or lock; a definition locked by another of the
//     company's users is only looked at and printed: its options, owner,
//     lock, "Load Defaults" and list editors are disabled, and OK saves
//     nothing.
//   - Load Defaults asks first ("Confirm Loading Default Limits"); on Yes the
//     definition keeps only its limit ID and its whole title, takes the
//     kind's defaults, and its list-type limits are deleted at once (they
//     are not part of the form's OK or Cancel), for the kinds that have any.
//   - Save and Print stores the options as they stand (not for a definition
//     the user may not change), runs the report with the limit ID in
//     REPORTFILTER, turns a preview switched off for the run back on and
//     reads the definition again; the form stays open. When the options
//     cannot be written, a kind whose report reads the stored definition
//     again (OnFailedWrite::Stop) shows the write's standard warning and
//     prints nothing, keeping the options shown; otherwise the report prints
//     the definition as last stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

std::string definitionFormTitle(int request, std::string_view noun, const vlt::tables::JCLimitsRecord& definition);

struct DefinitionAccess {
  bool owner = true;           // the user owns the definition (or it has no owner yet)
  bool lockedByOther = false;  // locked by another of the company's users

  bool mayChangeOptions() const { return !lockedByOther; }
  bool mayChangeOwnership() const { return owner; }
};

// An error when USERFILE cannot be read.
vlt::Result<DefinitionAccess> definitionAccess(const vlt::tables::JCLimitsRecord& definition, std::string_view userId);
vlt::Result<DefinitionAccess> definitionAccess(const vlt::tables::APLimitsRecord& definition, std::string_view userId);

enum class ListRows {
  Delete,  // the kind keeps list-type limits: they go with the old options
  None,    // the kind has none: nothing is looked for
};

// True when the user said Yes and the definition was reset; `defaults` sets
// the kind's defaults on the cleared record. A failure to delete the list
// rows is told, and the definition is reset all the same.
bool loadDefinitionDefaults(vlt::tables::JCLimitsRecord& definition,
                            const std::function<void(vlt::tables::JCLimitsRecord&)>& defaults,
                            ListRows listRows = ListRows::Delete);

enum class OnFailedWrite {
  PrintStored,  // print the definition as last stored, without a word
  Stop,         // show the write's warning and print nothing
};

// `store`: the definition's options may be written. `print` runs the report.
// False when the write failed and, by `onFailure`, nothing was printed.
bool saveAndPrint(bool store, const std::function<void()>& print,
                  OnFailedWrite onFailure = OnFailedWrite::PrintStored);

// Save and Print of an APLimits definition (the APL buffer): a failed write
// always stops, as its run reads the stored row again. `print` gets the
// limit ID.
bool saveAndPrintPayables(bool store, const std::function<void(std::uint32_t)>& print);

}  // namespace vltjc
