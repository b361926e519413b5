// The file boundary: every file name the program reads, writes or lists on a
// user's behalf (a window's entry or file dialog, a stored definition's file
// name, a command's --pdf or --dir) is admitted here first, with one call.
//
// For every name, whoever gives it:
//   - a write never replaces the company's own store (company.db and its
//     -journal, -wal and -shm files, in any folder, or another name for the
//     same file), nor anything that is not a regular file: a folder, a device,
//     a pipe, a socket, or a link (which would be replaced, not followed);
//   - a read takes a regular file (a missing one is the caller's "not found"),
//     never a folder, a device or a pipe, which could hang or never end;
//   - a folder to list must be a folder.
// A write that makes a file for the person (a PDF, an export, a report
// layout: FileKind) writes a new file, or replaces one only of its own kind
// (a PDF over a PDF, text over text, a layout over a layout; an empty file is
// any kind). It never writes over or among the files the company uses:
//   - the attachment store ("Attachments") and the files dropped from a
//     browser ("Dropped Files") in the company folder, new names there too;
//   - the report layouts ("*.form", and anything in the company's "Forms"
//     folder), unless the write makes a layout;
//   - the company's settings (the "*.ini" files of the company folder);
//   - any file the company's records name (attachments and their sources,
//     the logo, import sources, takeoff files), as the module answers
//     through setFilesInUse().
// Whether to replace a file of its own kind is the window's question to ask.
//
// A confined boundary (a browser's session: the person is not at the server)
// admits only names that lead, once every "..", "." and link is resolved,
// into the company folder or one of the program's own run folders (the
// private "vltjc-run-" folders under the system's temporary folder). A name
// stored in the company (NameOrigin::Stored) is confined that way whoever
// runs it, so a definition saved from a browser cannot reach outside when the
// command line prints it.
//
// A relative name is taken in the company folder when the boundary has one,
// else in the program's current folder; admit() answers the absolute name to
// use, or an error whose message names the file and says why it is refused.
//
// Each thread has a boundary (none confined and no company until set): a
// user session sets its own on its thread, so the windows and reports it runs
// call admitFile() without knowing who they serve. A refusal is also
// remembered on the thread until takeFileRefusal(), so a batch run can tell a
// refused name from other failures even when the window only showed it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/result.h"

namespace vlt {

enum class FileAccess { Read, Write, ListFolder };

// What a write for the person makes.
enum class FileKind { Pdf, Export, Layout };

// Whose name it is: given now by the person (typed, chosen, a command's
// argument), or stored in the company and read back by whoever prints.
enum class NameOrigin { Given, Stored };

struct FileBoundary {
  std::filesystem::path company;  // the company's data folder; empty: none
  bool confined = false;          // names reach only the company and run folders

  Result<std::filesystem::path> admit(const std::filesystem::path& name, FileAccess access,
                                      NameOrigin origin = NameOrigin::Given) const;
  // A write that makes a file of `kind`.
  Result<std::filesystem::path> admit(const std::filesystem::path& name, FileKind kind,
                                      NameOrigin origin = NameOrigin::Given) const;
};

// What the company's records make of a file (its real name, every link
// resolved): nothing, or what it is to the company, said after the file's
// name ("is an import source of the company's budgets").
// Asked on the thread that writes, so it reads that thread's company.
using FilesInUse = std::function<std::optional<std::string>(const std::filesystem::path& file)>;
// Set once by the program before any session starts.
void setFilesInUse(FilesInUse inUse);

// The calling thread's boundary.
const FileBoundary& fileBoundary();
void setFileBoundary(FileBoundary boundary);

// The calling thread's boundary admits `name`; a refusal is remembered.
Result<std::filesystem::path> admitFile(const std::filesystem::path& name, FileAccess access,
                                        NameOrigin origin = NameOrigin::Given);
Result<std::filesystem::path> admitFile(const std::filesystem::path& name, FileKind kind,
                                        NameOrigin origin = NameOrigin::Given);

// The last refusal on this thread since the last call, and forgets it.
std::optional<std::string> takeFileRefusal();

}  // namespace vlt
