// One evaluation of the real coil with every figure: Rosa's inductance,
// Knight's self-capacitance and both self-resonances, and the losses, Q and
// resonating capacitance at a frequency. The turns are the benchmark's
// argument: Rosa's km sums over them up to 100 turns (the slowest case), the
// series takes over beyond. Wheeler's model for comparison.

#include "core/coil/realcoil.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kal::coil;

void BM_RealCoilRosa(benchmark::State &state)
{
    const double n = static_cast<double>(state.range(0));
    // 1 mm wire on a 20 mm mean diameter, pitch 2 mm, at 7 MHz.
    RealCoilInput in{21.0, 1.0, n, 2.0 * n, CoilModel::Rosa, true, 1.0, CopperResistivity, 7e6};
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const RealCoil c = realCoil(in);
        benchmark::DoNotOptimize(c.q);
    }
}
BENCHMARK(BM_RealCoilRosa)->ArgName("turns")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RealCoilWheeler(benchmark::State &state)
{
    RealCoilInput in{21.0, 1.0, 10.0, 20.0, CoilModel::Wheeler, true, 1.0, CopperResistivity, 7e6};
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const RealCoil c = realCoil(in);
        benchmark::DoNotOptimize(c.q);
    }
}
BENCHMARK(BM_RealCoilWheeler)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
