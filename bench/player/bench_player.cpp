// How long one step of the busy count takes, and what a pass costs besides the count.
#include <benchmark/benchmark.h>

#include <chrono>

#include "forms/fake_runtime.h"
#include "player/busy_count.h"
#include "player/form1.h"

namespace {

using player::Variant;

// Steps per second of the count: its inverse is the time per step, and the
// start delay's 1000001 steps times that is how long a frame stays up.
void BM_Count(benchmark::State& state) {
  const Variant end = Variant::Long(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(player::CountTo(end));
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
  state.SetComplexityN(state.range(0) + 1);
}
BENCHMARK(BM_Count)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

// A float end, as the pointer leaves it, counts the same way.
void BM_CountToPointerDelay(benchmark::State& state) {
  const Variant end = Variant::Single(15555.8f);
  for (auto _ : state) benchmark::DoNotOptimize(player::CountTo(end));
  state.SetItemsProcessed(state.iterations() * 15556);
}
BENCHMARK(BM_CountToPointerDelay);

// One pass with a delay that counts nothing: commands, move, show and the pump
// of the scripted runtime, which does nearly nothing. Timed from the end of the
// first pass, whose count runs at the start delay.
void BM_PassApartFromCount(benchmark::State& state) {
  constexpr int kFill = 53;
  for (auto _ : state) {
    const int passes = static_cast<int>(state.range(0));
    forms::FakeRuntime rt;
    player::Form1 form(rt);
    std::chrono::steady_clock::time_point start;
    rt.Call(kFill + 1, [&] {
      form.k = Variant::Long(-1);
    });
    rt.StopAtPump(kFill + 1 + passes);
    rt.OnPump([&](int pump) {
      if (pump == kFill + 1) start = std::chrono::steady_clock::now();
    });
    rt.Run(form);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PassApartFromCount)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
