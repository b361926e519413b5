/*
 * Runs a modal window that lists the notes of one owner record and edits them through a form. The
 * owner's table and ID limit the list and are also passed to the update procedure, so both work on
 * the same owner. The outcome is left in GLOBALRESPONSE.
 */
#include "platform/suite/entity_notes.h"

#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/misc_forms.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vlt::suite {

using namespace vlt::tables;

void BrowseEntityNotes(const NoteOwner& owner, const std::string& title) {
  (void)ui::takeRequest();
  // A table that cannot be opened is reported as a cancelled request, before any window is built.
  if (Notes.ensureOpen() != 0) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The range values live as long as the list reads them.
  const Text<10> table(owner.table);
  const Text<20> entity(owner.entityId);
  ui::Window window(title);
  window.setProcedure("BrowseNote");
  ui::BrowseList browse(window, Notes);
  browse.list().setUse("?Browse:1");
  browse.column({"Date", 44, "@d2"}, &NotesRecord::Date)
      .column({"Heading", 80, "@s20"}, &NotesRecord::Heading)
      .column({"Note", 240, "@s100"}, &NotesRecord::Note);
  // Both range fields are needed, since records of different tables may share the same ID.
  browse.addSortOrder(NotesFile::KeyEntityID)
      .range(&NotesRecord::EntityTable, table)
      .range(&NotesRecord::EntityID, entity);
  browse.stripe(ui::colors::ButtonFace);
  ui::Button& insert = window.button("&Insert").setUse("?Insert");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = window.button("&Change").setUse("?Change");
  ui::Button& remove = window.button("&Delete").setUse("?Delete");
  ui::Button& close = window.button("Close").setUse("?Close");
  browse.insertButton(insert).changeButton(change).deleteButton(remove);
  // The owner is captured by value, so the procedure holds its own copy of the two strings.
  browse.updateProcedure([owner] { UpdateEntityNote(owner); });
  while (auto event = window.accept()) {
    // The list sees an event first; only one it does not take is checked against the Close button.
    if (browse.take(*event)) continue;
    if (event->accepted(close)) window.close();
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vlt::suite
