/*
 * Holds the shared values of the suite in two scopes and hands them out through accessor
 * functions. Program-wide values sit in one static object behind a mutex and are copied in and
 * out. Per-user values sit in the session's state and mostly go out as references, so a caller
 * assigns through the call. The company settings are part of that session state and are filled
 * from the Systems table when first asked for.
 */
#include "platform/suite/data_globals.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/data/company.h"
#include "platform/data/file.h"
#include "platform/data/tables/sys.h"
#include "platform/suite/company_id.h"
#include "platform/ui/session.h"

namespace vlt::suite {

namespace {

// The lock guards both strings, which threads of different sessions may read while another sets
// them.
struct ProgramGlobals {
  std::mutex lock;
  std::filesystem::path iniPath;
  std::string gname;
};

ProgramGlobals& programGlobals() {
  // Built on the first call, which C++ makes thread-safe, so it exists however early another
  // static object asks for it.
  static ProgramGlobals instance;
  return instance;
}

// The initial values are what callers get when no company record can be read: full ten-character
// codes, with logging and premium tracking off.
struct CompanySettings {
  bool read = false;
  int jobIdLength = 10;
  int costCodeLength = 10;
  std::uint8_t logUserActivity = 0;
  std::uint8_t trackPremium = 0;
};

struct SessionGlobals {
  Text<20> jobField;
  std::int32_t globalReportLimit = 0;
  ui::Tags tagque;
  ui::Tags tagque2;
  std::int32_t postType = 0;
  Text<3000> reportFilter;
  DecimalField<11, 2> decimalVariable;
  Text<14> codeTypeGroupField;
  ReportBuilderRun reportBuilder;
  Text<250> pdfFileName;
  std::vector<std::string> rxQueue;
  std::uint8_t enterTab = 0;
  // Unset until COMPANYID is first called, which tells "not yet derived" apart from an ID that was
  // set to blank.
  std::optional<Text<5>> companyId;
  CompanySettings company;
};

SessionGlobals& userGlobals() { return ui::thisSession().state<SessionGlobals>(); }

// A width of 0 (never set) means the full ten characters of the fields.
int widthOf(std::uint8_t stored) { return stored == 0 ? 10 : std::min<int>(stored, 10); }

// Read through a file manager of its own, so the caller's Systems buffer
// and position stay as they are.
CompanySettings& companySettings() {
  CompanySettings& settings = userGlobals().company;
  if (settings.read) return settings;
  // Marked before the attempt, so a thread without a company or a table that fails to open leaves
  // the defaults in place, and later calls do not try again.
  settings.read = true;
  if (!data::threadCompany()) return settings;
  data::File<tables::SystemsTable> probe("Systems");
  if (probe.open(data::kReadOnly) != 0) return settings;
  // Only the first record in file order is used; an empty table leaves the defaults. A stored
  // length of 0 becomes 10 and one of 12 is cut to 10, while 6 stays 6.
  if (probe.setFileOrder() == 0 && probe.next() == 0) {
    settings.jobIdLength = widthOf(probe.record.JobIDLength);
    settings.costCodeLength = widthOf(probe.record.CostCodeLength);
    settings.logUserActivity = probe.record.LogUserActivity;
    settings.trackPremium = probe.record.TrackPremium;
  }
  (void)probe.close();
  return settings;
}

}  // namespace

std::filesystem::path DATAPATH() {
  const data::Company* company = data::threadCompany();
  return company ? company->folder() : std::filesystem::path();
}

std::filesystem::path INIPATH() {
  const std::lock_guard guard(programGlobals().lock);
  // Returns a copy made under the lock; a reference would let the caller read the path while
  // setINIPATH replaces it.
  return programGlobals().iniPath;
}

void setINIPATH(std::filesystem::path folder) {
  const std::lock_guard guard(programGlobals().lock);
  programGlobals().iniPath = std::move(folder);
}

std::string GNAME() {
  const std::lock_guard guard(programGlobals().lock);
  return programGlobals().gname;
}

void setGNAME(std::string name) {
  const std::lock_guard guard(programGlobals().lock);
  programGlobals().gname = std::move(name);
}

Text<20>& JobField() { return userGlobals().jobField; }
std::int32_t& GlobalReportLimit() { return userGlobals().globalReportLimit; }
ui::Tags& TAGQUE() { return userGlobals().tagque; }
ui::Tags& TAGQUE2() { return userGlobals().tagque2; }
std::int32_t& POSTTYPE() { return userGlobals().postType; }
Text<3000>& REPORTFILTER() { return userGlobals().reportFilter; }
DecimalField<11, 2>& DecimalVariable() { return userGlobals().decimalVariable; }
Text<14>& CODETYPEGROUPFIELD() { return userGlobals().codeTypeGroupField; }
ReportBuilderRun& REPORTBUILDER() { return userGlobals().reportBuilder; }
Text<250>& PDFFILENAME() { return userGlobals().pdfFileName; }
std::vector<std::string>& RXQUEUE() { return userGlobals().rxQueue; }
std::uint8_t& ENTERTAB() { return userGlobals().enterTab; }
Text<3> USERID() { return Text<3>(ui::thisSession().userId()); }

Text<5>& COMPANYID() {
  std::optional<Text<5>>& id = userGlobals().companyId;
  // Derived once and then kept, so an ID assigned through the reference is not overwritten by
  // later calls.
  if (!id) id = Text<5>(companyIdOf(DATAPATH()));
  return *id;
}

// The record is read before the reference goes out, so a value the caller assigns comes after the
// read and stays.
int& JOBIDLEN() { return companySettings().jobIdLength; }
int& COSTCODELEN() { return companySettings().costCodeLength; }
std::uint8_t& TRACKPREMIUM() { return companySettings().trackPremium; }

namespace GLO {
std::atomic<std::int32_t>& EASYAUTOENTRY() {
  // Atomic because the reference is shared by all sessions and used without a lock.
  static std::atomic<std::int32_t> setting{1};
  return setting;
}

std::uint8_t& LOGUSERACTIVITY() { return companySettings().logUserActivity; }
}  // namespace GLO

}  // namespace vlt::suite
