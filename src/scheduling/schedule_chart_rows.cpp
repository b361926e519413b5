/*
 * Works out what each activity row draws, in whole report units, without touching the report
 * itself. scheduleChartRows shifts a copy of the schedule, skips rows that end before the chart,
 * and passes each remaining row through setRowBar. For the network diagram it also carries
 * vertical lines from row to row in the caller's ConnectorQueue, so rows must be handled in list
 * order.
 */
#include "scheduling/schedule_chart_rows.h"

#include <algorithm>
#include <cmath>

namespace vltjc {

namespace {

int wholeUnits(double value) { return static_cast<int>(std::trunc(value)); }

// The bar and lag line of a row, with ES, D and ED after the day shift.
void setRowBar(ScheduleChartRow& drawn, const CPQRow& row, const ScheduleChartValues& values) {
  const double s = values.scale;
  const double m = values.leftColumn;
  const double es = row.QStart;
  const double d = row.QDuration;
  const double ed = row.QPOC;
  const bool cut = row.QStart < 1;
  drawn.critical = row.QLine == 'C';
  if (drawn.critical) {
    // Red lines stay 5 units clear of the activity's start and end; the blue bar below stays 10
    // clear.
    double length = d * s - 10;
    double x = es * s + m + 5;
    if (cut) {
      x = m;
      length += es * s;
    }
    drawn.bar = ChartLine{wholeUnits(x), wholeUnits(length)};
    return;
  }
  double length = d * s - 20;
  double x = es * s + m + 10;
  if (cut) {
    x = m;
    // `es` is zero or negative here, so this takes off the part left of the chart. With 10 units a
    // day, start -5 and duration 20, the length is 200 - 20 - 50 = 130.
    length += es * s;
  }
  if (!cut || wholeUnits(length) > 0) drawn.bar = ChartLine{wholeUnits(x), wholeUnits(length)};
  if (row.QLine == ' ') {
    double lagX = (es + d) * s + m;
    double lagLength = (ed - es - d) * s;
    // On a cut row the lag line starts at the left edge and its length comes to ed * s, so it runs
    // along the bar up to the row's end.
    if (cut) {
      lagX = m;
      lagLength += (es + d) * s;
    }
    drawn.lag = ChartLine{wholeUnits(lagX), wholeUnits(lagLength)};
  }
}

// The later rows that meet this one at its start node and at its end node:
// of each kind the one lowest in the list (the first found among equals).
void addConnectorsOf(const CPQRow& row, const std::vector<CPQRow>& schedule, const ScheduleChartValues& values,
                     ConnectorQueue& connectors) {
  const CPQRow* endsAtStart = nullptr;
  const CPQRow* startsAtEnd = nullptr;
  for (const CPQRow& other : schedule) {
    if (other.QSort <= row.QSort) continue;
    if (other.QNode2 == row.QNode1 && (!endsAtStart || other.QSort > endsAtStart->QSort)) endsAtStart = &other;
    if (other.QNode1 == row.QNode2 && (!startsAtEnd || other.QSort > startsAtEnd->QSort)) startsAtEnd = &other;
  }
  // Negative positions become 0 before the cast, which would otherwise turn them into huge
  // unsigned values.
  const auto xs = static_cast<std::uint32_t>(std::max(0, wholeUnits(row.QStart * values.scale + values.leftColumn)));
  const auto xe = static_cast<std::uint32_t>(std::max(0, wholeUnits(row.QPOC * values.scale + values.leftColumn)));
  if (endsAtStart) connectors.add({xs, endsAtStart->QActivityID});
  if (startsAtEnd) connectors.add({xe, startsAtEnd->QActivityID});
}

}  // namespace

std::vector<int> ConnectorQueue::drawOn(std::uint32_t activity) {
  std::vector<int> drawn;
  // Counting down meets the newest lines first and lets an entry be erased without moving those
  // still to be visited. A line is noted before it is erased, so it still shows on its end row,
  // and the loop goes on after nine so that undrawn lines can end too.
  for (std::size_t i = pending_.size(); i-- > 0;) {
    if (drawn.size() < kConnectorsPerRow) drawn.push_back(static_cast<int>(pending_[i].position));
    if (pending_[i].activity == activity) pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return drawn;
}

void ConnectorQueue::add(PendingConnector connector) {
  const bool known = std::any_of(pending_.begin(), pending_.end(), [&connector](const PendingConnector& p) {
    return p.position == connector.position && p.activity == connector.activity;
  });
  if (!known) pending_.push_back(connector);
}

std::vector<ScheduleChartRow> scheduleChartRows(const std::vector<CPQRow>& schedule, const ScheduleChartValues& values,
                                                ConnectorQueue& connectors) {
  std::vector<CPQRow> shifted = schedule;
  for (CPQRow& row : shifted) {
    row.QStart -= values.dayShift;
    row.QPOC -= values.dayShift;
  }
  std::vector<ScheduleChartRow> drawn;
  bool stripe = true;
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    const CPQRow& row = shifted[i];
    // A row ending on the chart's first day still prints: a zero-day
    // activity that starts the job ends there.
    if (row.QPOC < 0) continue;
    ScheduleChartRow out;
    out.row = i;
    setRowBar(out, row, values);
    // Flips only for printed rows, so skipped ones do not break the pattern; the first printed row
    // has no stripe.
    stripe = !stripe;
    if (values.network) {
      out.labelX = wholeUnits((row.QStart < 1 ? 0.0 : row.QStart * values.scale) + values.leftColumn + 200);
      // Drawing comes before adding, so a row's own new connectors first appear on the row after
      // it.
      out.connectors = connectors.drawOn(row.QActivityID);
      addConnectorsOf(row, shifted, values, connectors);
    } else {
      out.stripe = stripe;
    }
    drawn.push_back(std::move(out));
  }
  return drawn;
}

}  // namespace vltjc
