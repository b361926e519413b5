// The auto-entry kit's global object: which data file keeps the values that
// fields offer for completion, and whether completion is switched on.
//
// The library owns one for the whole process. It is pointed at a data file
// (initGlobals), switched on or off (setStatus) and closed (closeWindow, which
// ends its data file). The per-field completion itself is the window model's
// (ui/auto_entry.h); this object carries the kit's global state.
#pragma once

#include <filesystem>

namespace vlt::kits {

class AutoEntryKit {
 public:
  AutoEntryKit();
  ~AutoEntryKit();
  AutoEntryKit(const AutoEntryKit&) = delete;
  AutoEntryKit& operator=(const AutoEntryKit&) = delete;

  // Opens the kit on `dataFile` (the kit's second argument is never given).
  void initGlobals(std::filesystem::path dataFile);
  // Completion on or off; the kit's second status argument is passed on as given.
  void setStatus(bool on, int detail = 0);
  // Closes the kit's window and with it the data file.
  void closeWindow();

  const std::filesystem::path& dataFile() const { return dataFile_; }
  bool isOn() const { return on_; }
  bool isOpen() const { return open_; }

 private:
  std::filesystem::path dataFile_;
  bool on_ = true;
  bool open_ = false;
};

}  // namespace vlt::kits
