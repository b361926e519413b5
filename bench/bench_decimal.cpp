// Speed of the decimal paths reports lean on: adding up stored money amounts,
// and the multiply, divide and round that turn a quantity, a unit cost and a
// percentage into an amount. Reports items per second; sets no limits.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/runtime/decimal.h"

namespace {

using Money = vlt::DecimalField<15, 2>;

// Amounts between -100,000.00 and 1,000,000.00 so a million of them stay far inside 15 digits.
std::vector<Money> amounts(size_t count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<long long> cents(-10'000'000, 100'000'000);
  std::vector<Money> list;
  list.reserve(count);
  for (size_t i = 0; i < count; ++i) list.emplace_back(vlt::Decimal::fromUnits(cents(random), 2));
  return list;
}

void SumMillionAmounts(benchmark::State& state) {
  const std::vector<Money> list = amounts(1'000'000);
  for (auto _ : state) {
    Money total;
    for (const Money& amount : list) total += amount;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(SumMillionAmounts)->Unit(benchmark::kMillisecond);

void ExtendAndMarkUp(benchmark::State& state) {
  std::mt19937 random(11);
  std::uniform_int_distribution<long long> units(1, 99'999'999);
  std::vector<vlt::Decimal> quantities, costs, percents;
  for (int i = 0; i < 4096; ++i) {
    quantities.push_back(vlt::Decimal::fromUnits(units(random), 4));
    costs.push_back(vlt::Decimal::fromUnits(units(random), 2));
    percents.push_back(vlt::Decimal::fromUnits(units(random) % 1000, 1));
  }
  size_t i = 0;
  for (auto _ : state) {
    // quantity x unit cost x (1 + percent / 100), stored to cents
    vlt::Decimal amount = quantities[i] * costs[i] * (vlt::Decimal(1) + percents[i] / 100);
    benchmark::DoNotOptimize(amount.round(2));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ExtendAndMarkUp);

}  // namespace
