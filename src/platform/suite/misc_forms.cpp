/*
 * Runs the insert, change, delete and view forms for notes, attachments and drop-list values on
 * the shared table buffers. Each entry opens its table, titles a form after the request, sets what
 * a new record starts with, lays out the fields and leaves the buttons and event loop to
 * finishForm(). The owner of a new record arrives through JobField and REPORTFILTER, or in a
 * NoteOwner.
 */
#include "platform/suite/misc_forms.h"

#include <functional>

#include "platform/data/tables/sys.h"
#include "platform/suite/entity_notes.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/form.h"
#include "platform/ui/requests.h"

namespace vlt::suite {

using namespace vlt::tables;

namespace {

std::string titleFor(int request, const std::string& what) {
  switch (request) {
    case ui::InsertRecord:
      return "Adding " + what;
    case ui::ChangeRecord:
      return "Changing " + what;
    case ui::DeleteRecord:
      return "Deleting " + what;
    default:
      return "Viewing " + what;
  }
}

void finishForm(ui::FormWindow& form) {
  form.button("OK").setDefault();
  form.button("Cancel");
  // The body is empty because the form acts on its own events; the loop only keeps it running
  // until accept() returns nothing.
  while (auto event = form.accept()) {
  }
}

// On failure the pending request is taken and dropped, since no form will be built to use it, and
// the caller gets the cancelled response.
bool opened(data::FileBase& file) {
  if (file.ensureOpen() == 0) return true;
  (void)ui::takeRequest();
  ui::GLOBALRESPONSE() = ui::RequestCancelled;
  return false;
}

void runNoteForm(const std::function<void()>& owner) {
  if (!opened(Notes)) return;
  ui::FormWindow form("Update the Notes File", Notes);
  form.setTitle(titleFor(form.request(), "a Note")).setProcedure("UpdateNotes");
  // The owner's fields are set first, then the date and user that both kinds of note share.
  form.primeFields = [owner] {
    owner();
    NOTE.Date = today();
    NOTE.UserID = USERID().str();
  };
  form.prompt("&Date:");
  form.entry(NOTE.Date, "@d2").setUse("?NOTE:Date");
  form.prompt("&Heading:");
  form.entry(NOTE.Heading, "@s20").setUse("?NOTE:Heading");
  form.prompt("&Note:");
  form.textBox(NOTE.Note).setUse("?NOTE:Note");
  finishForm(form);
}

}  // namespace

void UpdateNotes() {
  runNoteForm([] { NOTE.JobID = JobField().str(); });
}

void UpdateEntityNote(const NoteOwner& owner) {
  // The owner is captured by copy. This path does not set JobID, just as UpdateNotes() does not
  // set EntityTable and EntityID.
  runNoteForm([owner] {
    NOTE.EntityTable = owner.table;
    NOTE.EntityID = owner.entityId;
  });
}

void UpdateImages() {
  if (!opened(Images)) return;
  ui::FormWindow form("Update the Images File", Images);
  form.setTitle(titleFor(form.request(), "an Attachment")).setProcedure("UpdateImages");
  form.primeFields = [] {
    IMG.Type = clip(REPORTFILTER().str());
    IMG.StringID = JobField().str();
  };
  form.prompt("&Caption:");
  form.entry(IMG.Caption, "@s50").setUse("?IMG:Caption");
  form.prompt("&File:");
  form.entry(IMG.FileName, "@s250").setUse("?IMG:FileName").setRequired();
  finishForm(form);
}

void UpdateDropList() {
  if (!opened(DropList)) return;
  ui::FormWindow form("Update the DropList File", DropList);
  form.setTitle(titleFor(form.request(), "a List Value")).setProcedure("UpdateDropList");
  form.primeFields = [] {
    DPL.FieldName = clip(REPORTFILTER().str());
    DPL.UserID = USERID().str();
    DPL.Date = today();
  };
  form.prompt("&Value:");
  form.entry(DPL.StringVal, "@s30").setUse("?DPL:StringVal").setRequired();
  finishForm(form);
}

}  // namespace vlt::suite
