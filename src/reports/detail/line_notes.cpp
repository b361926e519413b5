/*
 * Looks up a ledger line's note by key after testing its id against a set filled by one walk. Both
 * steps read through the shared NOTE buffer, so each calls Notes.clear() and sets its key fields
 * first.
 */
#include "reports/detail/line_notes.h"

#include "calc/walk.h"
#include "frame/frame.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

constexpr std::string_view kLedger = "GLTrans";

std::unordered_set<std::string> notedLedgerLines() {
  std::unordered_set<std::string> noted;
  Notes.clear();
  NOTE.EntityTable = kLedger;
  walkFrom(
      Notes, Notes.KeyEntityID, [] { return NOTE.EntityTable.str() == kLedger; },
      [&noted] { noted.insert(NOTE.EntityID.str()); });
  return noted;
}

}  // namespace

std::optional<NotesRecord> LedgerNotes::of(std::uint32_t recordId) {
  OpenFileRequired(Notes);
  if (!noted_) noted_ = notedLedgerLines();
  const std::string owner = std::to_string(recordId);
  if (!noted_->contains(owner)) return std::nullopt;
  Notes.clear();
  NOTE.EntityTable = kLedger;
  NOTE.EntityID = owner;
  if (Notes.setFrom(Notes.KeyEntityID) != 0) return std::nullopt;
  if (StopIfUnreadable(Notes.next()) != 0) return std::nullopt;
  // next() gives whatever row comes next, so both fields are compared lest another owner's note be
  // returned.
  if (NOTE.EntityTable.str() != kLedger || NOTE.EntityID.str() != owner) return std::nullopt;
  return NOTE;
}

}  // namespace vltjc::detail_listing
