// Requests between windows.
//
// A caller puts its request in GLOBALREQUEST (insert, change, delete, select,
// view) and calls the window procedure; the called window takes the request
// and clears both values when it opens (takeRequest), and leaves its answer in
// GLOBALRESPONSE (completed or cancelled) when it closes. VCRREQUEST carries
// the record-to-record navigation a form is asked for.
//
// The values belong to the user session that runs the procedure (its thread),
// so two users' windows never see each other's requests.
#pragma once

#include <string>
#include <string_view>

namespace vlt::ui {

inline constexpr int InsertRecord = 1;
inline constexpr int ChangeRecord = 2;
inline constexpr int DeleteRecord = 3;
inline constexpr int SelectRecord = 4;
inline constexpr int ViewRecord = 6;

inline constexpr int RequestCompleted = 1;
inline constexpr int RequestCancelled = 2;

struct Requests {
  int request = 0;
  int response = 0;
  int vcr = 0;
};

// The running session's values; std::logic_error outside a user session.
int& GLOBALREQUEST();
int& GLOBALRESPONSE();
int& VCRREQUEST();

// What a called window does when it opens: the request it was given, with
// GLOBALREQUEST and GLOBALRESPONSE cleared.
int takeRequest();

// A record form's title for its request: "Adding " or "Changing " before
// what the record is ("a Change Order"), "View Record" for any other.
inline std::string recordFormTitle(int request, std::string_view noun) {
  if (request == InsertRecord) return "Adding " + std::string(noun);
  if (request == ChangeRecord) return "Changing " + std::string(noun);
  return "View Record";
}

}  // namespace vlt::ui
