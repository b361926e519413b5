// The company's attachment store: a copy of every attached file, kept with
// the company's data so an attachment still opens when the file it was
// taken from has been moved, changed or deleted.
//
// The store is the folder "Attachments" of the company's data folder
// (DATAPATH). Each copy is named by the record number of its Images row and
// nothing else: the user's file name never becomes part of a path here.
// A copy is written to a temporary file beside its final name, flushed to
// disk and renamed into place, so a crash leaves either no copy or a whole
// one, never half of one under the final name.
//
// Each routine works on the thread's current Images record (IMG):
//   StoreImageFile    copies the file IMG:FileName names into the store
//                     under IMG:RecordID (replacing an older copy)
//   RemoveImageFile   removes the copy of IMG:RecordID; a row without a copy
//                     is no failure
//   EXTRACTIMAGEFILE  leaves in PDFFILENAME the full name of a readable copy
//                     of the row's stored file, or blank when there is none.
//                     The store keeps plain files, so the copy is the stored
//                     file itself: callers read it and never change it.
// removeStoredCopy is RemoveImageFile for a record number, for callers that
// remove rows first and their copies once the removal is committed.
//
// Files dropped on a window from a browser are uploaded into the company
// folder's "Dropped Files" folder (kDroppedFiles) and attached from there:
// those files are the program's own copies, not the person's. Once the last
// attachment row naming one is gone (removeDroppedCopy, after the removal is
// committed) the copy goes too; a name outside that folder is the person's
// own file and always stays, and a copy another row still names stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"

namespace vlt::suite {

// Empty when the thread is bound to no company.
std::filesystem::path attachmentStore();

Result<void> StoreImageFile();
Result<void> RemoveImageFile();
void EXTRACTIMAGEFILE();

Result<void> removeStoredCopy(std::uint32_t recordId);

inline constexpr std::string_view kDroppedFiles = "Dropped Files";
// True when the stored attachment name (IMG:FileName) lies in the company's
// "Dropped Files" folder.
bool isDroppedCopy(std::string_view storedName);
// Removes the uploaded copy the stored name gives, when it is one and no
// Images row names it any longer; true when a file was removed. The removal
// passes the file boundary as a stored name. The Images buffer is kept.
Result<bool> removeDroppedCopy(std::string_view storedName);
// The stored copy of the attachment, when the store holds one.
std::optional<std::filesystem::path> storedCopy(const tables::ImagesRecord& attachment);

}  // namespace vlt::suite
