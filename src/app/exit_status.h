// The host program's exit statuses: one for each kind of failure, so a
// script can tell "nothing matched" from "the company is damaged" without
// reading the message. `vltjc help` and the README list them; the message on
// standard error always says which it was and names what it concerns.
#pragma once

namespace vltjc::app {

enum ExitStatus : int {
  kExitDone = 0,            // printed (or done); the file's path is on standard output
  kExitFailed = 1,          // failed for a reason told on standard error that fits none below
  kExitUsage = 2,           // the command line is wrong: unknown command or option, a value missing
  kExitHalted = 3,          // the run stopped on a halt (a fatal message of the module)
  kExitLayout = 4,          // --check-layout found text past its box
  kExitNothingToPrint = 5,  // the run was fine, but nothing matched its limits
  kExitNotFound = 6,        // no company in the folder, or no such definition, record or user
  kExitDamaged = 7,         // a table is missing or unreadable, or a stored value is out of its range
  kExitFileRefused = 8,     // a file name the program will not read or write (its own store, a device)
  kExitFileSystem = 9,      // the system refused a file: permission, read-only folder or mount, full disk
};

}  // namespace vltjc::app
