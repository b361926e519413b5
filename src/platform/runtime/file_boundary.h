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
#include <optional>
#include <string>

#include "platform/runtime/result.h"

namespace vlt {

enum class FileAccess { Read, Write, ListFolder };

// Whose name it is: given now by the person (typed, chosen, a command's
// argument), or stored in the company and read back by whoever prints.
enum class NameOrigin { Given, Stored };

struct FileBoundary {
  std::filesystem::path company;  // the company's data folder; empty: none
  bool confined = false;          // names reach only the company and run folders

  Result<std::filesystem::path> admit(const std::filesystem::path& name, FileAccess access,
                                      NameOrigin origin = NameOrigin::Given) const;
};

// The calling thread's boundary.
const FileBoundary& fileBoundary();
void setFileBoundary(FileBoundary boundary);

// The calling thread's boundary admits `name`; a refusal is remembered.
Result<std::filesystem::path> admitFile(const std::filesystem::path& name, FileAccess access,
                                        NameOrigin origin = NameOrigin::Given);

// The last refusal on this thread since the last call, and forgets it.
std::optional<std::string> takeFileRefusal();

}  // namespace vlt
