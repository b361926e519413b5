// The commands on the attachments of a job or a change order, and a job's
// notes.
//
// Attaching takes file names from the file dialog ("Select one or more
// files to Attach", starting in the company's attachment folder) or from
// files dropped on the form, after the question "Attach?". The
// names go to RXQUEUE, one full path a line, in the order given; a dropped
// name is one file whatever it holds (a comma too). attachQueuedFiles then
// writes one Images row per name for its owner: its caption (the file's
// name, or the owner's own caption, "Job " and the job ID for a job, when
// the set-up's "AttachmentCaption" is not "F"), its type by extension, and
// the file's date and time (now when the
// file gives none). Each row's file is copied into the company's attachment
// store (platform/suite/attachment_store.h). A name longer than the row
// keeps (IMG:FileName, 250 characters) is refused with a message naming it,
// never stored cut. A file the store cannot copy is reported by name and
// its row removed again, so no row claims a copy it does not have. A
// failure is shown and the next file is attempted.
//
// A person can also type the names (the job form's entry beside Insert),
// separated by "|": each is taken in the company folder (an absolute name as
// it stands) and passes the file boundary, so a browser's session reaches
// only the company folder; a refused or missing name is told in a message
// box naming it and nothing is attached. The entry's browse button fills it
// from the file dialog with the names as the company stores them.
//
// deleteAttachment removes the row in the Images buffer after "Confirm
// Delete", then its stored copy, and the file itself when it is a copy the
// program uploaded into "Dropped Files" that no other row names; a row that
// could not be deleted keeps its copies. printJobNotes hands the job to the notes printing of the shared
// utilities (JobField "Job", REPORTFILTER the job ID).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

// "PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage" or "Other", by the
// first two letters of the extension of the name's last part.
std::string attachmentType(std::string_view fileName);
// The file's name without its folder when the setting is "F"; otherwise
// "Job " and the job ID.
std::string attachmentCaption(std::string_view fileName, std::string_view jobId, std::string_view captionSetting);

// Fill RXQUEUE (emptied first); false when there is nothing to attach.
bool chooseAttachmentFiles();
// The typed names in RXQUEUE (emptied first), by full name; false, after a
// message naming the file, when one is refused or missing, or none is typed.
bool takeTypedAttachmentFiles(std::string_view typed);
// The files chosen in the file dialog, as the typed entry takes them: each
// as the company stores it, separated by "|"; nothing when cancelled.
std::optional<std::string> browseAttachmentFiles();
// `target` ends the question: "to this job?".
bool takeDroppedFiles(const std::vector<std::string>& files, std::string_view target = "this job");

// The record the attachments belong to.
struct AttachmentOwner {
  std::string type;           // IMG:Type: "JCHeader", "JCCOH"
  std::uint32_t numericId = 0;
  std::string stringId;
  std::string caption;        // used when the set-up does not ask for the file's name
};

struct AttachResult {
  int attached = 0;
  std::uint32_t lastRecordId = 0;  // of the last row attached
};
AttachResult attachQueuedFiles(const AttachmentOwner& owner);
// The job's: caption "Job " and the job ID.
AttachResult attachQueuedFiles(const std::string& jobId);

// True when the row is gone.
bool deleteAttachment();

void printJobNotes(const std::string& jobId);

}  // namespace vltjc
