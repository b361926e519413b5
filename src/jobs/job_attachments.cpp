/*
 * Fills a shared queue of file names and turns each name into an Images row with a stored copy.
 * The dialog, the typed entry and the drop each empty RXQUEUE before filling it; attachQueuedFiles
 * then reads it and leaves it as it is, so one of them has to run first. Rows are built in the
 * global IMG buffer, and deleteAttachment acts on whatever row that buffer holds. Failures are
 * told in message boxes here, so callers get only success or a count.
 */
#include "jobs/job_attachments.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <type_traits>

#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/file_dates.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/bar_list.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/snapshot.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Labels and their patterns alternate between the "|" marks; patterns of the same label are
// separated by ";".
constexpr const char* kAttachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

// The name's last part: a dot in a folder's name is no extension.
std::string_view lastPart(std::string_view fileName) {
  // From "jobs.old/readme" this gives "readme", in which attachmentType finds no dot and answers
  // "Other".
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

std::string captionSetting() {
  const std::filesystem::path folder = suite::INIPATH();
  // With no set-up folder there is no entry to read, so the answer is the same "F" that readIni
  // gets as its default.
  if (folder.empty()) return "F";
  return vlt::readIni(folder / "VTSetup.ini", "Korrind Veltrane", "AttachmentCaption", "F");
}

// The company's attachment folder; the company record is read when this
// thread has not read it yet.
std::filesystem::path attachmentFolder() {
  // A blank company name is taken as the sign that SYS has not been read. The next step runs only
  // when the one before it gave 0, and the path is then built from SYS as it stands.
  if (vlt::clip(SYS.CompanyName.str()).empty() && Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0)
    (void)Systems.next();
  return suite::companyPath(SYS.AttachmentFolder.str());
}

// The row keeps the name exactly or not at all; `name` is the file as given.
bool nameFits(const std::string& name, const std::string& kept) {
  // The limit is the field's own declared width, counted in characters and not bytes. The form to
  // be kept is measured, not the given one, because a file inside the company folder may be stored
  // under a different name from the one shown in the message.
  if (vlt::characterCount(kept) > std::remove_reference_t<decltype(IMG.FileName)>::width) {
    ui::Message("The file " + name + " cannot be attached: its full name is longer than 250 characters.",
                "File Not Attached", ui::Icon::Exclamation);
    return false;
  }
  // clip drops trailing blanks, so a difference in size means the name has some.
  if (vlt::clip(name).size() != name.size()) {
    ui::Message("The file " + name + " cannot be attached: its name ends in a blank.", "File Not Attached",
                ui::Icon::Exclamation);
    return false;
  }
  return true;
}

// The setting is clipped first, so "F" followed by blanks still selects the file's name; other
// values select the owner's caption.
std::string captionFor(std::string_view fileName, const std::string& ownCaption, std::string_view setting) {
  if (vlt::clip(setting) == "F") return std::string(lastPart(fileName));
  return ownCaption;
}

// Checks the name, inserts the row and only then copies the file, because a stored copy is
// addressed by its row's record ID (see deleteAttachment). True means that both the row and its
// copy exist.
bool attachOne(const std::string& name, const AttachmentOwner& owner, const std::string& setting) {
  // A file of the company folder is kept by its place in it, so a copy of
  // the company shows its own file.
  const std::string kept = suite::storedPath(name);
  if (!nameFits(name, kept)) return false;
  // Starts from an empty buffer, so nothing of the previous queued file's row is carried into this
  // one.
  Images.clear();
  IMG.Type = owner.type;
  IMG.NumericID = owner.numericId;
  IMG.StringID = owner.stringId;
  IMG.FileName = kept;
  IMG.Caption = captionFor(name, owner.caption, setting);
  IMG.ImageType = attachmentType(name);
  // The clock is read once, so when the file gives neither date nor time both fallbacks come from
  // the same moment, even around midnight.
  const vlt::ClockReading now = vlt::now();
  IMG.FileDate = suite::GetFileDate(name);
  if (IMG.FileDate == 0) IMG.FileDate = now.date;
  IMG.FileTime = suite::GetFileTime(name);
  if (IMG.FileTime == 0) IMG.FileTime = now.time;
  if (Images.ensureOpen() != 0 || Images.insert() != 0) {
    ui::Message("Error Inserting Images");
    return false;
  }
  if (const vlt::Result<void> stored = suite::StoreImageFile(); !stored) {
    ui::Message("The file " + name + " was not attached: a copy could not be kept with the company's attachments.|" +
                    stored.error().message,
                "File Not Attached", ui::Icon::Exclamation);
    // The buffer still holds the row just inserted, so this takes back that row and no other.
    if (Images.remove() != 0) ui::Message(vlt::errorText() + " Deleting Images", "", ui::Icon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace

// Only the first two letters after the last dot count, in either case, so variants fall together:
// "site.jpeg" gives "JPEG", then "JP", then "Bitmap", and "bid.xlsx" gives "XL". No dot, or
// nothing after it, gives "Other".
std::string attachmentType(std::string_view fileName) {
  const std::string_view name = lastPart(fileName);
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string_view::npos ? std::string() : vlt::upper(name.substr(dot + 1));
  // This view points into `extension`, which must stay unchanged while it is used. An extension
  // shorter than two letters is simply taken whole.
  const std::string_view two = std::string_view(extension).substr(0, 2);
  if (two == "PD") return "PDF";
  if (two == "TI" || two == "BM" || two == "JP" || two == "GI") return "Bitmap";
  if (two == "DO") return "DOC";
  if (two == "PP") return "PPT";
  if (two == "TX") return "TXT";
  if (two == "XL") return "XL";
  if (two == "HT") return "WebPage";
  return "Other";
}

// Uses the same captionFor as attachOne, so for the same setting it gives the caption a job's row
// will get.
std::string attachmentCaption(std::string_view fileName, std::string_view jobId, std::string_view captionSetting) {
  return captionFor(fileName, "Job " + vlt::clip(jobId), captionSetting);
}

namespace {

std::vector<std::filesystem::path> askAttachmentFiles() {
  ui::FileRequest request;
  request.title = "Select one or more files to Attach";
  request.filter = kAttachFilter;
  request.initial = attachmentFolder();
  request.mode = ui::FileRequest::Mode::OpenMany;
  return ui::askFiles(request);
}

}  // namespace

bool chooseAttachmentFiles() {
  std::vector<std::string>& queue = suite::RXQUEUE();
  queue.clear();
  for (const std::filesystem::path& file : askAttachmentFiles()) queue.push_back(file.string());
  return !queue.empty();
}

// All or nothing: names gather in `admitted` and reach the queue only after the last one has
// passed. One bad name among three therefore leaves the queue empty, not holding two. Blank
// entries between bars are skipped.
bool takeTypedAttachmentFiles(std::string_view typed) {
  std::vector<std::string>& queue = suite::RXQUEUE();
  queue.clear();
  std::vector<std::string> admitted;
  for (std::string_view listed : ui::barItems(typed)) {
    const std::string name = ui::trimmed(listed);
    if (name.empty()) continue;
    const std::filesystem::path full = suite::companyPath(name);
    vlt::Result<std::filesystem::path> file = vlt::admitFile(full, vlt::FileAccess::Read);
    std::string refusal;
    std::error_code error;
    if (!file) {  // the file as the person typed it, not the server's path
      refusal = file.error().message;
      const std::string shown = "\"" + full.string() + "\"";
      if (const std::size_t at = refusal.find(shown); at != std::string::npos)
        refusal.replace(at, shown.size(), "\"" + name + "\"");
    }
    // The overload with an error code does not throw; a path that cannot be examined is reported
    // as not existing.
    if (file && !std::filesystem::exists(*file, error))
      refusal = "the file \"" + name + "\" does not exist";
    if (!refusal.empty()) {
      // front() needs the text to be non-empty, which the test above ensures. The cast matters
      // because toupper is undefined for negative char values.
      refusal.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal.front())));
      ui::Message(refusal + ".", "File Not Attached", ui::Icon::Exclamation);
      return false;
    }
    admitted.push_back(file->string());
  }
  queue = std::move(admitted);
  return !queue.empty();
}

// Leaves RXQUEUE alone. The joined text, such as "a.pdf|b.pdf", is in the form
// takeTypedAttachmentFiles splits again.
std::optional<std::string> browseAttachmentFiles() {
  std::string names;
  for (const std::filesystem::path& file : askAttachmentFiles()) {
    if (!names.empty()) names += "|";
    names += suite::storedPath(file);
  }
  if (names.empty()) return std::nullopt;
  return names;
}

bool takeDroppedFiles(const std::vector<std::string>& files, std::string_view target) {
  std::vector<std::string>& queue = suite::RXQUEUE();
  queue.clear();
  std::vector<std::string> named;
  for (const std::string& file : files)
    if (!vlt::clip(file).empty()) named.push_back(file);
  // The queue was emptied above and is filled only after a Yes, so a refusal leaves no earlier
  // names to be attached by mistake.
  if (named.empty()) return false;
  const std::string which = named.size() > 1 ? "these files" : "this file";
  // Buttons are numbered from 1 in the order listed, so 1 is Yes here.
  if (ui::Message("Would you like to attach " + which + "|to " + std::string(target) + "?", "Attach?",
                  ui::Icon::Question, "&Yes|&No") != 1)
    return false;
  queue = std::move(named);
  return true;
}

AttachResult attachQueuedFiles(const std::string& jobId) {
  return attachQueuedFiles(AttachmentOwner{"JCHeader", 0, vlt::clip(jobId), "Job " + vlt::clip(jobId)});
}

AttachResult attachQueuedFiles(const AttachmentOwner& owner) {
  AttachResult result;
  // Read once, so all files of a run follow the same caption setting.
  const std::string setting = captionSetting();
  for (const std::string& name : suite::RXQUEUE()) {
    if (!attachOne(name, owner, setting)) continue;
    ++result.attached;
    // attachOne leaves the inserted row in the buffer, so this is the new row's ID; a failed file
    // does not reach this line.
    result.lastRecordId = IMG.RecordID;
  }
  return result;
}

// The row goes first: a row that stays keeps its copy.
bool deleteAttachment() {
  if (ui::Message("Are you sure you want to delete the highlighted attachment?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return false;
  // Both values are copied before the row is removed, since the two clean-ups below run afterwards
  // and need them.
  const std::uint32_t recordId = IMG.RecordID;
  const std::string fileName = IMG.FileName.str();
  if (Images.remove() != 0) {
    ui::Message(vlt::errorText() + " Deleting Images", "", ui::Icon::Exclamation);
    return false;
  }
  // The two clean-ups are independent: a failure of either is shown, but the answer stays true
  // because the row is already gone.
  if (const vlt::Result<void> removed = suite::removeStoredCopy(recordId); !removed)
    ui::Message("The attachment's stored copy could not be removed.|" + removed.error().message, "Delete Attachment",
                ui::Icon::Exclamation);
  if (const vlt::Result<bool> removed = suite::removeDroppedCopy(fileName); !removed)
    ui::Message("The dropped file's copy could not be removed.|" + removed.error().message, "Delete Attachment",
                ui::Icon::Exclamation);
  return true;
}

// LimitPrintNotes takes no arguments; the job reaches it through these two shared fields, which
// must be set before the call.
void printJobNotes(const std::string& jobId) {
  suite::JobField() = "Job";
  suite::REPORTFILTER() = vlt::clip(jobId);
  suite::LimitPrintNotes();
}

}  // namespace vltjc
