/*
 * Shows a job list window and a nested detail window, and records in DemoState what they saw.
 * DemoWindow logs each event, then acts on it: it follows the highlight, asks the configured
 * question or opens JobDetail. The two windows talk through GLOBALREQUEST and GLOBALRESPONSE, so
 * the request is set just before the call and the response read just after it.
 */
#include "demo_window.h"

#include <string>

#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vlt::ui::demo {

namespace {

std::string describe(const Event& event) {
  std::string text(eventName(event.kind));
  if (event.control) text += " " + event.control->use();
  return text;
}

}  // namespace

// The one closed job serves the colouring and the &Delete rule; the negative contract exercises
// the sign in the list's picture.
Queue<JobRow> sampleJobs() {
  Queue<JobRow> jobs;
  jobs.append({"J100", "Main Street Bank", 125000.50_d, false});
  jobs.append({"J200", "Harbor Bridge", 980000_d, true});
  jobs.append({"J300", "City Library", -1500.25_d, false});
  return jobs;
}

void DemoWindow(DemoState& state) {
  QueueSource<JobRow> rows(state.jobs, [](const JobRow& job) {
    Colors shade;
    if (job.closed) shade = {colors::Red, {}, Rgb{255, 200, 200}, {}};
    // The contract is passed as a number, not as text, so the column's picture can format it.
    return Row{{Cell(job.id.str(), {}, shade), Cell(job.name.str(), {}, shade), Cell(job.contract.value(), {}, shade)}};
  });

  Window window("Demo Jobs");
  window.setProcedure("DemoWindow").setIcon("Jc.ico");
  window.prompt("&Amount:");
  Entry& amount = window.entry(state.amount, "@n-10.2").setUse("?Amount");
  window.check("Active", state.active);
  List& jobs = window.list({{"Job ID", 40}, {"Name", 100}, {"Contract", 60, "@n-14.2", 'R'}}, &rows).setUse("?Jobs");
  jobs.stripe(colors::ButtonFace);
  Button& ask = window.button("&Ask");
  Button& details = window.button("&Details");
  Button& remove = window.button("&Delete").addKey(keys::Delete);
  window.display(state.answer).setUse("?Answer");
  Button& close = window.button("Close");

  // With no row highlighted, job is null and the button is enabled; only a closed job disables it.
  auto followHighlight = [&] {
    const JobRow* job = state.jobs.get(jobs.selection());
    remove.disable(job && job->closed);
  };

  while (auto event = window.accept()) {
    // Logged before it is handled, so an event is on record even while the question or detail
    // window it opens is still waiting.
    state.events.push_back(describe(*event));
    if (event->is(EventKind::OpenWindow)) window.select(amount);
    if (event->is(EventKind::NewSelection, jobs)) followHighlight();
    if (event->accepted(ask)) {
      const Question& q = state.question;
      state.answer = q.captions.empty() ? Message("Go on?", "Question", Icon::Question, q.buttons, q.defaultButton)
                                        : Message("Go on?|Really?", "Question", Icon::Question, q.captions, q.defaultButton);
    }
    if (event->accepted(details)) {
      GLOBALREQUEST() = ChangeRecord;
      JobDetail(state);
      state.detailResponse = GLOBALRESPONSE();
    }
    if (event->accepted(close)) window.close();
  }
}

void JobDetail(DemoState& state) {
  const int request = takeRequest();
  state.detailRequestSeen = request;
  // A separate copy for the display to bind to, so the request itself can stay constant.
  int shownRequest = request;
  Window window("Job Detail");
  window.display(shownRequest).setUse("?Request");
  Button& ok = window.button("OK");
  Button& cancel = window.button("Cancel");
  // Starts as cancelled, so closing the window by any way other than OK reports a cancellation.
  int response = RequestCancelled;
  while (auto event = window.accept()) {
    if (event->accepted(ok)) {
      response = RequestCompleted;
      window.close();
    }
    if (event->accepted(cancel)) window.close();
  }
  GLOBALRESPONSE() = response;
}

}  // namespace vlt::ui::demo
