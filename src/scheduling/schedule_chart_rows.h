// The activity rows of the schedule report as drawings: per printed row its
// bar (red for a critical activity, blue otherwise), its lag line, the
// label's place, the bar chart's stripe and the network diagram's vertical
// connectors.
//
// Rows are worked from a copy of the schedule shifted by the day shift; the
// schedule itself is never written. A row that ends before the chart's first
// day is not printed and takes no part in stripes or connectors; one that
// ends on it (a zero-day start milestone) is. A bar that starts on or before
// the first day is cut at the chart's left edge.
//
// Connectors join activities that meet at an event node: a row adds one line
// down to the lowest later row that ends where it starts (at its start x)
// and one to the lowest later row that starts where it ends (at its end x).
// A line is first drawn on the next printed row and last on its end row; at
// most nine, the nine added last, are drawn per row, the others wait in the
// run's connector queue and still end at their end rows.
//
// Positions and lengths drop their fractions (whole report units).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "scheduling/critical_path.h"
#include "scheduling/schedule_chart_layout.h"

namespace vltjc {

struct ChartLine {
  int x = 0;
  int length = 0;
};

struct ScheduleChartRow {
  std::size_t row = 0;                // position in the schedule
  bool critical = false;              // the two red lines instead of the blue bar
  std::optional<ChartLine> bar;       // red lines or blue bar; none when cut away
  std::optional<ChartLine> lag;
  int labelX = 0;                     // the network diagram's label above the bar
  bool stripe = false;                // the bar chart's grey stripe (every second row)
  std::vector<int> connectors;        // x of the connector lines drawn on this row, at most nine
};

inline constexpr std::size_t kConnectorsPerRow = 9;

// A vertical line pending from an earlier row down to the row of `activity`.
struct PendingConnector {
  std::uint32_t position = 0;
  std::uint32_t activity = 0;
};

// The connector queue of one run: no two entries alike.
class ConnectorQueue {
 public:
  // The lines drawn on the row of `activity` (the nine added last), and the
  // lines that end there leave the queue.
  std::vector<int> drawOn(std::uint32_t activity);
  void add(PendingConnector connector);
  const std::vector<PendingConnector>& pending() const { return pending_; }

 private:
  std::vector<PendingConnector> pending_;
};

// `connectors` is the run's queue, empty at the start of a chart; it keeps
// what is still pending after the last row.
std::vector<ScheduleChartRow> scheduleChartRows(const std::vector<CPQRow>& schedule, const ScheduleChartValues& values,
                                                ConnectorQueue& connectors);

}  // namespace vltjc
