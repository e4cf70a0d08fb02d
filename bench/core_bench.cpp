// The numeric core beside the everyday way of doing the same job, and each operation of the
// extended type beside the same operation on the hardware's long double.
#include "Extended.h"
#include "NumericText.h"
#include "RootUpdate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// --- The whole update ---------------------------------------------------------------------

void UpdateRootsOn(benchmark::State& state, const char* a, const char* b, const char* c)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateRoots(a, b, c));
}

// strtod on each text, sqrt, and "%5.2f" for the two root texts.
void EverydayOn(benchmark::State& state, const char* a, const char* b, const char* c)
{
    char first[32], second[32];
    for (auto _ : state) {
        const double A = std::strtod(a, nullptr), B = std::strtod(b, nullptr), C = std::strtod(c, nullptr);
        const double D = B * B - 4 * A * C;
        if (D >= 0) {
            const double s = std::sqrt(D);
            std::snprintf(first, sizeof first, "%5.2f", (-B + s) * 0.5 / A);
            std::snprintf(second, sizeof second, "%5.2f", (-B - s) * 0.5 / A);
        } else {
            std::snprintf(first, sizeof first, "%5.2f", -B * 0.5 / A);
            std::snprintf(second, sizeof second, "%5.2f", std::sqrt(-D) * 0.5 / A);
        }
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
    }
}

BENCHMARK_CAPTURE(UpdateRootsOn, real_1_5_6, "1", "5", "6");
BENCHMARK_CAPTURE(EverydayOn, real_1_5_6, "1", "5", "6");
BENCHMARK_CAPTURE(UpdateRootsOn, complex_2_5_6, "2", "5", "6");
BENCHMARK_CAPTURE(EverydayOn, complex_2_5_6, "2", "5", "6");

// --- Operations -----------------------------------------------------------------------------

constexpr std::size_t kOperands = 1024;

// Normal values near 1, so that no operation faults, over-/underflows or meets special cases.
const std::vector<double>& operands()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(1);
        std::uniform_real_distribution<double> dist(0.5, 4.0);
        std::vector<double> v(kOperands);
        for (double& x : v)
            x = dist(rng);
        return v;
    }();
    return values;
}

template <class T>
std::vector<T> operandsAs()
{
    std::vector<T> v;
    for (const double x : operands()) {
        if constexpr (std::is_same_v<T, Extended>)
            v.push_back(Extended::fromDouble(x));
        else
            v.push_back(static_cast<T>(x));
    }
    return v;
}

template <class T, class Op>
void Binary(benchmark::State& state, Op op)
{
    const std::vector<T> x = operandsAs<T>();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(x[i], x[(i + 1) % kOperands]));
        i = (i + 1) % kOperands;
    }
}

template <class T>
void Add(benchmark::State& s)
{
    Binary<T>(s, [](T a, T b) { return a + b; });
}
template <class T>
void Subtract(benchmark::State& s)
{
    Binary<T>(s, [](T a, T b) { return a - b; });
}
template <class T>
void Multiply(benchmark::State& s)
{
    Binary<T>(s, [](T a, T b) { return a * b; });
}
template <class T>
void Divide(benchmark::State& s)
{
    Binary<T>(s, [](T a, T b) { return a / b; });
}
template <class T>
void SquareRoot(benchmark::State& s)
{
    Binary<T>(s, [](T a, T) {
        if constexpr (std::is_same_v<T, Extended>)
            return sqrt(a);
        else
            return std::sqrt(a);
    });
}

template <class T>
void RoundToDouble(benchmark::State& s)
{
    Binary<T>(s, [](T a, T) {
        if constexpr (std::is_same_v<T, Extended>)
            return a.toDouble();
        else
            return static_cast<double>(a);
    });
}

BENCHMARK_TEMPLATE(Add, Extended);
BENCHMARK_TEMPLATE(Add, long double);
BENCHMARK_TEMPLATE(Subtract, Extended);
BENCHMARK_TEMPLATE(Subtract, long double);
BENCHMARK_TEMPLATE(Multiply, Extended);
BENCHMARK_TEMPLATE(Multiply, long double);
BENCHMARK_TEMPLATE(Divide, Extended);
BENCHMARK_TEMPLATE(Divide, long double);
BENCHMARK_TEMPLATE(SquareRoot, Extended);
BENCHMARK_TEMPLATE(SquareRoot, long double);
BENCHMARK_TEMPLATE(RoundToDouble, Extended);
BENCHMARK_TEMPLATE(RoundToDouble, long double);

// --- Reading a long text --------------------------------------------------------------------

void TextToRealZeros(benchmark::State& state)
{
    const std::string zeros(static_cast<std::size_t>(state.range(0)), '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToReal(zeros));
    state.SetComplexityN(state.range(0));
    state.counters["ns_per_char"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(TextToRealZeros)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
