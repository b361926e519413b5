// A small window procedure the window-model tests drive: an amount entry, a
// check box, a list of jobs over a queue, a button that asks the question it
// is told to ask, and a button that opens a nested detail window with a
// request. What the procedure saw is kept in DemoState for the test to read
// once the session is idle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vlt::ui::demo {

struct JobRow {
  Text<10> id;
  Text<30> name;
  DecimalField<15, 2> contract;
  bool closed = false;
};

struct Question {
  int buttons = button::OK;
  std::string captions;  // a caption list instead of a button set when not empty
  int defaultButton = 0;
};

struct DemoState {
  DecimalField<15, 2> amount;
  std::uint8_t active = 1;
  Queue<JobRow> jobs;
  Question question;
  int answer = -1;
  int detailResponse = 0;
  int detailRequestSeen = 0;
  std::vector<std::string> events;  // "Accepted ?Amount", "NewSelection ?Jobs", ...
};

// The three jobs the tests start from; the second is closed.
Queue<JobRow> sampleJobs();

// "Demo Jobs": ?Amount (@n-10.2), ?Active, ?Jobs, &Ask, &Details, &Delete
// (disabled while a closed job is highlighted), ?Answer, Close.
void DemoWindow(DemoState& state);

// "Job Detail": takes the request, shows it in ?Request, answers with OK
// (completed) or Cancel (cancelled).
void JobDetail(DemoState& state);

}  // namespace vlt::ui::demo
