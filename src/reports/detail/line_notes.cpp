#include "reports/detail/line_notes.h"

#include <string>

#include "frame/frame.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

std::optional<NotesRecord> ledgerLineNote(std::uint32_t recordId) {
  OpenFileRequired(Notes);
  const std::string owner = std::to_string(recordId);
  Notes.clear();
  NOTE.EntityTable = "GLTrans";
  NOTE.EntityID = owner;
  if (Notes.setFrom(Notes.KeyEntityID) != 0) return std::nullopt;
  if (StopIfUnreadable(Notes.next()) != 0) return std::nullopt;
  if (NOTE.EntityTable.str() != "GLTrans" || NOTE.EntityID.str() != owner) return std::nullopt;
  return NOTE;
}

}  // namespace vltjc::detail_listing
