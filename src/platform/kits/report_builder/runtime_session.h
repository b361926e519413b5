// The report-builder runtime's globals, as one user session holds them: the
// saved printer settings switch, the library language and the designer slot.
// What a caller hands a form before calling it (the edit action, the search
// folder and the file name of the report file) is the user session's
// REPORTBUILDER (platform/suite/data_globals.h), the one place every caller
// fills.
//
// They belong to the user session, never to the whole host: two users each
// design and print their own forms. The designer slot admits one designer in
// the session; claiming it tests and takes it in one step, so two threads of
// the session cannot both open a designer.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::report_builder {

struct RuntimeSession {
  std::uint8_t USESAVEDDEVMODE = 0;
  std::string LIBLANGUAGE = "English";

  // Takes the designer slot for the calling thread; false when it is held.
  bool claimDesigner();
  void releaseDesigner();
  bool designerOpen() const;

 private:
  std::atomic<std::uint64_t> desktopThread_{0};  // the designing thread, 0 none
};

// The calling user session's runtime globals.
RuntimeSession& runtimeSession();

// The report file the folder and name stand for. The folder may end in "\"
// or "/" (paths kept in company settings may come from the old system);
// the two are joined with "/". A blank folder gives the name alone and a
// blank name gives a blank path. Nothing is ever cut: a cut name would open
// another file.
std::filesystem::path reportFileName(std::string_view searchPath, std::string_view fileName);

}  // namespace vlt::report_builder
