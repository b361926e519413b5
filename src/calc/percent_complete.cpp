// The order of the steps below matters and is kept exactly: the percent is
// raised to the reported percent before or after the cap at 100 depending on
// the cost type, a subcontract line's percent changes after its projected
// cost has been taken from it, and the labour line's link to material comes
// last, after the material floor.
#include "calc/percent_complete.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "calc/definition.h"

namespace vltjc {

namespace {

using vlt::Decimal;

class Judge {
 public:
  Judge(const CompletionLine& line, const CompletionSettings& settings, LineFigures& figures)
      : line_(line),
        settings_(settings),
        f_(figures),
        type_(line.costType()),
        budget_(line.currentBudget()),
        stored_(line.reportedPercent()),
        tolerance_(settings.tolerance.toDouble()) {}

  void reportedCost() {  // method 2
    f_.methodFlag = method_flag::ReportedCost;
    f_.storedPercent = 0;
    f_.projected = line_.costToCompleteReported();
    fromProjected();
  }

  void additionalCost() {  // method 3
    f_.methodFlag = method_flag::AdditionalCost;
    f_.storedPercent = 0;
    const Decimal additional = line_.addlCostToCompleteReported();
    f_.projected = additional.isZero() ? budget_ : additional + cost() + f_.committed;
    fromProjected();
  }

  void plainForm();
  void fieldReportForm();

 private:
  // Methods 2 and 3 once the projected cost is known; neither percent is capped.
  void fromProjected() {
    const Decimal projected = f_.projected;
    if (projected.isZero()) {
      f_.percent = 0;
      f_.percentWithCommitted = 0;
      return;
    }
    f_.percent = cost() / projected * 100;
    f_.percentWithCommitted = ((cost() + f_.committed) / projected * 100).toDouble();
  }

  void unitsCase(const Decimal& stocked);
  void rangeCase();
  void storedCostCase(const Decimal& stocked);
  void remainingCase();
  void materialFloor(bool needsBudget);
  void followMaterial();
  double materialPercent(const MaterialFigures& material) const;

  bool isType(std::string_view type) const { return type_ == type; }
  const Decimal& cost() const { return f_.cost; }
  double percent() const { return f_.percent.value().toDouble(); }
  bool belowStored() const { return stored_ != 0 && percent() < stored_; }
  void setPercent(double value) { f_.percent = Decimal::fromDouble(value, Percent::places); }
  void capPercent() {
    if (f_.percent.value() > 100) f_.percent = 100;
  }
  // 100 x amount / percent: the cost at completion a percent complete implies.
  Decimal projectedFrom(const Decimal& amount) const { return 100 * amount / f_.percent; }

  // Nothing from a range or from unposted sources moved the cost or the units.
  bool unchanged() const { return cost() == line_.storedCostToDate() && f_.units.value() == line_.storedUnitsToDate(); }
  bool letterD() const {
    return settings_.definition && isAnalysisReport(*settings_.definition) &&
           reportLetter(*settings_.definition) == 'D';
  }
  int forceSubcontracts() const {
    if (!settings_.policy.forceSubcontractsOption || !settings_.definition) return 0;
    return settings_.definition->COMMITTEDCOSTSUMMARY;
  }
  // L: the stored cost a letter "D" analysis adds committed cost to.
  Decimal stockedCost() const {
    Amount stocked = settings_.policy.stockedCostIsCost ? cost() : line_.storedCostToDate();
    if (letterD()) stocked += line_.storedCommitted();
    return stocked;
  }
  // The projected cost of a line reported complete.
  Decimal completeProjection() const {
    if (isType("S")) return std::max(budget_, cost());
    return cost();
  }

  const CompletionLine& line_;
  const CompletionSettings& settings_;
  LineFigures& f_;
  std::string_view type_;
  Decimal budget_;    // B
  double stored_;     // S
  double tolerance_;  // T
};

void Judge::plainForm() {
  f_.storedPercent = stored_;
  const Decimal stocked = stockedCost();
  if (!f_.units.value().isZero() && !line_.currentUnitBudget().isZero() && !isType("S"))
    unitsCase(stocked);
  else if (f_.rangeFlag && !cost().isZero() && !budget_.isZero())
    rangeCase();
  else if (!f_.rangeFlag && !stocked.isZero() && !budget_.isZero())
    storedCostCase(stocked);
  else
    remainingCase();
  if (f_.percentWithCommitted > 100) f_.percentWithCommitted = 100;
  if (isType("M") && unchanged()) materialFloor(true);
  if (isType("L") && (unchanged() || f_.rangeFlag)) followMaterial();
}

// Units and a unit budget: the share of the units installed.
void Judge::unitsCase(const Decimal& stocked) {
  f_.percent = 100 * f_.units / line_.currentUnitBudget();
  if (belowStored()) setPercent(stored_);
  capPercent();
  if (!f_.percent.value().isZero()) f_.projected = projectedFrom(cost());
  if (budget_.isZero() && isType("M")) {
    f_.percent = 100;
    f_.projected = f_.rangeFlag ? cost() : stocked;
    if (f_.projected.value().sign() < 0) {
      f_.percent = 0;
      f_.projected = 0;
    }
  }
  if (stored_ == 100) f_.projected = stocked;
  f_.percentWithCommitted = percent();
}

// Within a range: the share of the budget spent in it.
void Judge::rangeCase() {
  f_.percent = 100 * cost() / budget_;
  if (belowStored() && !isType("S")) setPercent(stored_);
  capPercent();
  if (!f_.percent.value().isZero()) f_.projected = projectedFrom(cost());
  if (belowStored() && isType("S")) setPercent(std::min(stored_, 100.0));
  if (stored_ == 100) f_.projected = completeProjection();
  f_.percentWithCommitted = percent();
}

// Without a range: the share of the budget spent, the stored cost deciding
// whether there is one.
void Judge::storedCostCase(const Decimal& stocked) {
  f_.percent = 100 * cost() / budget_;
  f_.percentWithCommitted = letterD() ? (100 * stocked / budget_).toDouble() : percent();
  if (belowStored() && !isType("S")) {
    setPercent(stored_);
    f_.percentWithCommitted = stored_;
  }
  if (f_.percent.value() > 100) {
    f_.percent = 100;
    f_.percentWithCommitted = 100;
  }
  if (letterD() && f_.percentWithCommitted != 0)
    f_.projected = Decimal::fromDouble(100 * stocked.toDouble() / f_.percentWithCommitted, Amount::places);
  else if (!f_.percent.value().isZero())
    f_.projected = projectedFrom(cost());
  if (belowStored() && isType("S")) setPercent(std::min(stored_, 100.0));
  if (stored_ == 100) f_.projected = completeProjection();
}

// Neither units nor a budget to measure against.
void Judge::remainingCase() {
  f_.projected = letterD() ? cost() + line_.storedCommitted() : cost();
  f_.percent = 100;
  const bool negativeMaterial = isType("M") && budget_.isZero() && cost().sign() < 0;
  if (!f_.projected.value().isZero() && !negativeMaterial) return;
  const bool keepsProjection = (isType("E") && stored_ != 0) || (isType("M") && stored_ == 101 && f_.rangeFlag) ||
                               ((isType("M") || isType("G") || isType("B")) && stored_ == 100);
  if (isType("S") || isType("L") || !keepsProjection) f_.projected = budget_;
  setPercent(stored_);
}

// Material is bought well ahead of its use: a line whose projection falls
// within the tolerance below its budget is projected at the budget. The
// field-report form applies it to a line without a budget too, where it
// only lifts a negative projection to 0.
void Judge::materialFloor(bool needsBudget) {
  if ((needsBudget && budget_.isZero()) || stored_ == 101) return;
  const Decimal floor = budget_ - budget_ * settings_.tolerance / 100;
  if (floor > f_.projected.value()) f_.projected = budget_;
}

// Labour installs what material delivered: within the tolerance, the labour
// line takes the percent of the material line of its code and group.
void Judge::followMaterial() {
  const std::optional<MaterialFigures> material = line_.linkedMaterial(f_.rangeFlag);
  if (!material) return;
  const double linked = materialPercent(*material);
  if (std::fabs(percent() - linked) > tolerance_ || linked >= 100) return;
  if (f_.methodFlag == method_flag::None || (!cost().isZero() && linked > percent())) setPercent(linked);
  if (!f_.percent.value().isZero()) f_.projected = cost().isZero() ? budget_ : projectedFrom(cost());
  const Decimal projected = f_.projected;
  f_.percentWithCommitted =
      projected.isZero() ? 100 : std::min(100.0, ((cost() + line_.storedCommitted()) * 100 / projected).toDouble());
}

double Judge::materialPercent(const MaterialFigures& m) const {
  std::optional<double> linked;
  if (f_.rangeFlag) {
    if (!m.rangeUnits.isZero() && !m.unitBudget.isZero())
      linked = (100 * m.rangeUnits / m.unitBudget).toDouble();
    else if (!m.rangeCost.isZero() && !m.budget.isZero())
      linked = (100 * m.rangeCost / m.budget).toDouble();
  }
  if (!linked) {
    if (!m.unitsToDate.isZero() && !m.unitBudget.isZero())
      linked = (100 * m.unitsToDate / m.unitBudget).toDouble();
    else if (!m.costToDate.isZero() && !m.budget.isZero())
      linked = (100 * m.costToDate / m.budget).toDouble();
    else
      return m.reportedPercent;
  }
  double value = *linked;
  if (value < stored_) value = stored_;
  const double reported = m.reportedPercent;
  if (reported != 0 && value < reported && std::fabs(percent() - reported) <= tolerance_ && reported < 100)
    value = reported;
  return std::min(value, 100.0);
}

void Judge::fieldReportForm() {
  f_.methodFlag = method_flag::FieldReports;
  f_.storedPercent = stored_;
  const bool measured = unchanged() || f_.rangeFlag;
  const int force = forceSubcontracts();

  // A subcontract line is judged by its cost against the larger of budget and cost.
  if (isType("S") && !budget_.isZero() && measured && stored_ < 100 && force == 0) {
    f_.projected = std::max(budget_, cost());
    const Decimal projected = f_.projected;
    if (!projected.isZero()) f_.percent = 100 * cost() / projected;
    if (belowStored()) setPercent(stored_);
    capPercent();
    if (!projected.isZero())
      f_.percentWithCommitted = std::min(100.0, ((cost() + line_.storedCommitted()) * 100 / projected).toDouble());
    return;
  }
  if (stored_ == 0 && (!isType("S") || force != 1)) {
    plainForm();
    return;
  }

  // The reported percent stands, and the cost (with committed cost for a
  // "D" analysis of any kind) is projected from it.
  Decimal spent = cost();
  if (settings_.definition && reportLetter(*settings_.definition) == 'D') spent += line_.storedCommitted();
  if (spent.isZero() && !isType("M"))
    f_.percent = 0;
  else if (budget_.isZero() && (isType("M") || isType("L")))
    f_.percent = 100;
  else
    setPercent(stored_);
  capPercent();
  const Decimal percent = f_.percent;
  if (percent == 100) {
    f_.projected = spent;
  } else if (percent.isZero()) {
    f_.projected = 0;
    f_.percentWithCommitted = 0;
  } else {
    f_.projected = 100 * spent / percent;
  }
  const Decimal projected = f_.projected;
  if (!projected.isZero()) f_.percentWithCommitted = std::min(100.0, (100 * spent / projected).toDouble());
  if (isType("M") && measured) materialFloor(false);
}

}  // namespace

void judgePercentComplete(const CompletionLine& line, const CompletionSettings& settings, LineFigures& figures) {
  figures.methodFlag = method_flag::None;
  Judge judge(line, settings, figures);
  switch (settings.method) {
    case 1:
      if (settings.fieldReportsCurrent)
        judge.fieldReportForm();
      else
        judge.plainForm();
      break;
    case 2: judge.reportedCost(); break;
    case 3: judge.additionalCost(); break;
    default: break;
  }
}

}  // namespace vltjc
