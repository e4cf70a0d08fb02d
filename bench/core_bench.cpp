// The numeric core beside its yardsticks, in one run: each operation of the extended type beside
// the x87 (long double) and MPFR at 64 bits with the extended format's range and subnormals;
// the whole update beside the libc way and beside the x87 doing the core's own steps; reading
// coefficient texts and long texts; writing root texts. A closing table prints the ratios.
#include "Extended.h"
#include "NumericText.h"
#include "RootUpdate.h"
#include "x87_update.h"

#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Every benchmark reports "per" (seconds per operation, update or character) as a counter; the
// closing table reads it.
void reportPer(benchmark::State& state, double unitsPerIteration)
{
    // The library multiplies the units by the iteration count, divides by the time taken and
    // inverts the quotient. An iteration of 1024 operations that takes 2048 ns therefore reports
    // 2e-9, in seconds.
    state.counters["per"] = benchmark::Counter(unitsPerIteration,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// --- Operations -----------------------------------------------------------------------------

constexpr std::size_t kOperands = 1024;

// Normal values near 1, so that no operation faults, over- or underflows or meets special cases.
std::vector<double> operands(unsigned seed)
{
    // The fixed seed makes each call with the same argument return the same values, so the core,
    // the x87 and MPFR compute on identical operands.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(0.5, 4.0);
    std::vector<double> v(kOperands);
    for (double& x : v)
        x = dist(rng);
    return v;
}

// The order is shared with kOpNames and with registerAll, which casts 0 to 5 to this type. A new
// operation needs its place in both and a higher bound there.
enum class Op { Add, Subtract, Multiply, Divide, SquareRoot, RoundToDouble };
const char* const kOpNames[] = {"a + b", "a - b", "a * b", "a / b", "sqrt a", "to double"};

// kOperands independent operations per iteration, results kept.
template <class T, class Compute>
void runOperations(benchmark::State& state, const std::vector<T>& x, const std::vector<T>& y, Compute compute)
{
    // The element type follows from what compute returns: T for the arithmetic, double for the
    // rounding to double. The vector is allocated before the timed loop, so its cost is not
    // measured.
    std::vector<decltype(compute(x[0], y[0]))> out(kOperands);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i)
            out[i] = compute(x[i], y[i]);
        // Nothing reads the results, so without these two calls the compiler could drop the stores
        // and the operations with them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPer(state, kOperands);
}

// Converts the shared doubles to T before any timing starts, then picks the operation once. Each
// lambda has a type of its own, so each case gets its own instance of the loop and no switch runs
// inside it.
template <class T>
void Operation(benchmark::State& state, Op op)
{
    std::vector<T> x, y;
    for (const double d : operands(1))
        x.push_back(T(d));
    for (const double d : operands(2))
        y.push_back(T(d));
    switch (op) {
    case Op::Add:
        return runOperations(state, x, y, [](T a, T b) { return a + b; });
    case Op::Subtract:
        return runOperations(state, x, y, [](T a, T b) { return a - b; });
    case Op::Multiply:
        return runOperations(state, x, y, [](T a, T b) { return a * b; });
    case Op::Divide:
        return runOperations(state, x, y, [](T a, T b) { return a / b; });
    case Op::SquareRoot:
        // The unqualified call finds the friend sqrt of Core or X87 through its argument. The
        // second operand is passed only to keep one signature for all cases.
        return runOperations(state, x, y, [](T a, T) { return sqrt(a); });
    case Op::RoundToDouble:
        return runOperations(state, x, y, [](T a, T) { return static_cast<double>(a); });
    }
}

// The latency instead: each result is the next operand, x := y[i] / x or x := y[i] - x (both
// stay in range), so nothing overlaps.
template <class T>
void Chain(benchmark::State& state, Op op)
{
    std::vector<T> y;
    for (const double d : operands(2))
        y.push_back(T(d));
    for (auto _ : state) {
        T x(1.5);  // anew each time, so that the walk stays short
        for (std::size_t i = 0; i < kOperands; ++i)
            x = op == Op::Divide ? y[i] / x : y[i] - x;
        benchmark::DoNotOptimize(x);
    }
    reportPer(state, kOperands);
}

// The same operands in the core's type and on the x87.
struct Core {
    Extended v;
    explicit Core(double d)
        : v(Extended::fromDouble(d))
    {
    }
    // Not explicit, because the operators below compute an Extended and rely on this conversion to
    // return a Core. The default argument serves the result vector, which needs a default
    // constructor.
    Core(Extended e = {})
        : v(e)
    {
    }
    friend Core operator+(Core a, Core b) { return a.v + b.v; }
    friend Core operator-(Core a, Core b) { return a.v - b.v; }
    friend Core operator*(Core a, Core b) { return a.v * b.v; }
    friend Core operator/(Core a, Core b) { return a.v / b.v; }
    friend Core sqrt(Core a) { return sqrt(a.v); }
    explicit operator double() const { return v.toDouble(); }
};

// Mirrors Core's interface so that Operation compiles for both. The constructor is explicit here,
// so the operators have to wrap their results by hand.
struct X87 {
    long double v;
    explicit X87(long double d = 0)
        : v(d)
    {
    }
    friend X87 operator+(X87 a, X87 b) { return X87(a.v + b.v); }
    friend X87 operator-(X87 a, X87 b) { return X87(a.v - b.v); }
    friend X87 operator*(X87 a, X87 b) { return X87(a.v * b.v); }
    friend X87 operator/(X87 a, X87 b) { return X87(a.v / b.v); }
    friend X87 sqrt(X87 a) { return X87(__builtin_sqrtl(a.v)); }
    explicit operator double() const { return static_cast<double>(v); }
};

// MPFR at 64 bits, its exponent range that of the extended format (emin and emax in MPFR's
// convention of a significand in [1/2, 1)), each result rounded again as a subnormal where it
// falls below the normal range. Only its arithmetic is used.
void mpfrOperation(benchmark::State& state, Op op)
{
    // With significands from 1/2, the least exponent makes the smallest magnitude 2^-16445, the
    // smallest subnormal of the extended format. The upper bound keeps finite values below
    // 2^16384. Both are MPFR settings rather than properties of a variable, and they stay in force
    // after this function returns.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const std::vector<double> dx = operands(1), dy = operands(2);
    std::vector<mpfr_t> x(kOperands), y(kOperands), out(kOperands);
    for (std::size_t i = 0; i < kOperands; ++i) {
        // The argument list is variadic and ends at the null pointer, which has to be passed as an
        // mpfr_ptr.
        mpfr_inits2(64, x[i], y[i], out[i], static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(x[i], dx[i], MPFR_RNDN);
        mpfr_set_d(y[i], dy[i], MPFR_RNDN);
    }
    std::vector<double> doubles(kOperands);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i) {
            // Receives the ternary value, the sign of the rounding error. mpfr_subnormalize needs
            // it to avoid rounding twice in the same direction.
            int t = 0;
            switch (op) {
            case Op::Add:
                t = mpfr_add(out[i], x[i], y[i], MPFR_RNDN);
                break;
            case Op::Subtract:
                t = mpfr_sub(out[i], x[i], y[i], MPFR_RNDN);
                break;
            case Op::Multiply:
                t = mpfr_mul(out[i], x[i], y[i], MPFR_RNDN);
                break;
            case Op::Divide:
                t = mpfr_div(out[i], x[i], y[i], MPFR_RNDN);
                break;
            case Op::SquareRoot:
                t = mpfr_sqrt(out[i], x[i], MPFR_RNDN);
                break;
            case Op::RoundToDouble:
                doubles[i] = mpfr_get_d(x[i], MPFR_RNDN);
                // Goes on with the next operand, past mpfr_subnormalize: this case writes a double
                // and leaves out[i] without a value.
                continue;
            }
            mpfr_subnormalize(out[i], t, MPFR_RNDN);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(doubles.data());
        benchmark::ClobberMemory();
    }
    reportPer(state, kOperands);
    // The vectors release only the mpfr_t headers. The significands were allocated by mpfr_inits2
    // and have to be freed here.
    for (std::size_t i = 0; i < kOperands; ++i)
        mpfr_clears(x[i], y[i], out[i], static_cast<mpfr_ptr>(nullptr));
}

// --- The whole update -----------------------------------------------------------------------

struct Coefficients {
    // Becomes part of the benchmark's name and the key under which printTable finds the result, so
    // two entries must not share one.
    const char* name;
    const char* a;
    const char* b;
    const char* c;
};
const Coefficients kUpdates[] = {
    {"1 5 6", "1", "5", "6"},
    {"2 5 6", "2", "5", "6"},
    {"3 -7 2", "3", "-7", "2"},  // A no power of two, so the quotients are no shifts
    {"30 characters each", "1.0000000000000000000000000001", "-5.00000000000000000000000000e0",
        "6.0000000000000000000000000009"},
};

// strtod on each text, the formula in doubles, and "%5.2f" for the two root texts.
RootsOutcome LibcUpdateRoots(const char* a, const char* b, const char* c)
{
    char first[32], second[32];
    const double A = std::strtod(a, nullptr), B = std::strtod(b, nullptr), C = std::strtod(c, nullptr);
    // For 1, 5, 6 this is 25 - 24 = 1, and the roots print as "-2.00" and "-3.00". For 2, 5, 6 it
    // is 25 - 48 = -23, which gives the real part "-1.25" and the imaginary part " 1.20", padded
    // to five characters.
    const double D = B * B - 4 * A * C;
    if (D >= 0) {
        const double s = std::sqrt(D);
        std::snprintf(first, sizeof first, "%5.2f", (-B + s) * 0.5 / A);
        std::snprintf(second, sizeof second, "%5.2f", (-B - s) * 0.5 / A);
        return RealRoots{first, second};
    }
    std::snprintf(first, sizeof first, "%5.2f", -B * 0.5 / A);
    std::snprintf(second, sizeof second, "%5.2f", std::sqrt(-D) * 0.5 / A);
    return ComplexRoots{first, second};
}

enum class Way { Core, Libc, X87 };

// Takes the coefficients as texts, so reading them and formatting the roots are timed along with
// the formula.
void Update(benchmark::State& state, Coefficients k, Way way)
{
    for (auto _ : state) {
        switch (way) {
        case Way::Core:
            benchmark::DoNotOptimize(UpdateRoots(k.a, k.b, k.c));
            break;
        case Way::Libc:
            benchmark::DoNotOptimize(LibcUpdateRoots(k.a, k.b, k.c));
            break;
        case Way::X87:
            benchmark::DoNotOptimize(X87UpdateRoots(k.a, k.b, k.c));
            break;
        }
    }
    reportPer(state, 1);
}

// --- Reading long texts ---------------------------------------------------------------------

std::string randomDigits(std::size_t count)
{
    // One draw per digit from a fixed seed: a shorter text is a prefix of a longer one, and the
    // lengths differ in nothing else.
    std::mt19937_64 rng(3);
    std::string s;
    // The first digit comes from 1 to 9, so the text never opens with a zero.
    for (std::size_t i = 0; i < count; ++i)
        s += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    return s;
}

// Per character of the text.
void Read(benchmark::State& state, const std::string& text, bool onX87)
{
    long double x87 = 0;
    for (auto _ : state) {
        if (onX87)
            benchmark::DoNotOptimize(X87TextToReal(text, x87));
        else
            benchmark::DoNotOptimize(TextToReal(text));
    }
    // The fit requested by Complexity(oN) at registration takes its N from here. It is the text's
    // real length, which for ReadBlanks is one more than the range argument.
    state.SetComplexityN(static_cast<benchmark::IterationCount>(text.size()));
    reportPer(state, static_cast<double>(text.size()));
}

// The text is built as an argument, before Read enters its timed loop.
void ReadDigits(benchmark::State& state) { Read(state, randomDigits(static_cast<std::size_t>(state.range(0))), false); }
void ReadZeros(benchmark::State& state)
{
    Read(state, std::string(static_cast<std::size_t>(state.range(0)), '0'), false);
}
void ReadBlanks(benchmark::State& state)
{
    Read(state, std::string(static_cast<std::size_t>(state.range(0)), ' ') + "2", false);
}

// Coefficient texts as typed: short numbers in every shape, a few with exponents at the ends of
// the range and past them, a few that are not (yet) numbers. Per text, the whole list each time.
const std::vector<std::string> kCoefficientTexts
    = {"1", "5", "6", "-7", "0", "2.5", " 1.5", "+1.5", "15e-1", ".15E1", "5.", ".5", "1E+2", "1e-2", "0.1", "-0.25",
        "1152921504606846976", "123456789012345678901234567890", "1.7976931348623157e308", "4.9406564584124654e-324",
        "1e-400", "6.02214076e23", "0e5120", "-1e-5120", "1e4294967296", "0.1e-2147483648", "12a", "1,5", "1e", "-"};

void ReadCoefficients(benchmark::State& state, bool onX87)
{
    long double x87 = 0;
    for (auto _ : state) {
        for (const std::string& text : kCoefficientTexts) {
            if (onX87)
                benchmark::DoNotOptimize(X87TextToReal(text, x87));
            else
                benchmark::DoNotOptimize(TextToReal(text));
        }
    }
    reportPer(state, static_cast<double>(kCoefficientTexts.size()));
}

// --- Writing --------------------------------------------------------------------------------

// Root texts as the update writes them (width 5, two decimals), of values from 0.5 to 4 * 10^30,
// so that most take the normalisation's steps. Per text.
void Write(benchmark::State& state)
{
    std::vector<Extended> values;
    int i = 0;
    for (const double d : operands(3))
        values.push_back(Extended::fromDouble(d * std::pow(10.0, i++ % 31)));
    for (auto _ : state)
        for (const Extended& v : values)
            benchmark::DoNotOptimize(RealToFixedText(v, 5, 2));
    reportPer(state, static_cast<double>(values.size()));
}

// --- Registration and the closing table -----------------------------------------------------

const std::string kFractionText = "0." + randomDigits(4000);

void registerAll()
{
    for (int op = 0; op < 6; ++op) {
        const std::string name = std::string("op/") + kOpNames[op];
        benchmark::RegisterBenchmark((name + "/core").c_str(), Operation<Core>, static_cast<Op>(op));
        benchmark::RegisterBenchmark((name + "/x87").c_str(), Operation<X87>, static_cast<Op>(op));
        benchmark::RegisterBenchmark((name + "/mpfr").c_str(), mpfrOperation, static_cast<Op>(op));
    }
    for (const Op op : {Op::Subtract, Op::Divide}) {
        const std::string name = std::string("chain/") + kOpNames[static_cast<int>(op)];
        benchmark::RegisterBenchmark((name + "/core").c_str(), Chain<Core>, op);
        benchmark::RegisterBenchmark((name + "/x87").c_str(), Chain<X87>, op);
    }
    for (const Coefficients& k : kUpdates) {
        const std::string name = std::string("update/") + k.name;
        benchmark::RegisterBenchmark((name + "/core").c_str(), Update, k, Way::Core);
        benchmark::RegisterBenchmark((name + "/libc").c_str(), Update, k, Way::Libc);
        benchmark::RegisterBenchmark((name + "/x87").c_str(), Update, k, Way::X87);
    }
    benchmark::RegisterBenchmark("read/4000 fraction digits/core", Read, kFractionText, false);
    benchmark::RegisterBenchmark("read/4000 fraction digits/x87", Read, kFractionText, true);
    benchmark::RegisterBenchmark("read/coefficients/core", ReadCoefficients, false);
    benchmark::RegisterBenchmark("read/coefficients/x87", ReadCoefficients, true);
    benchmark::RegisterBenchmark("write/roots/core", Write);
    benchmark::RegisterBenchmark("read/digits", ReadDigits)->DenseRange(500, 4500, 1000)->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("read/zeros", ReadZeros)
        ->RangeMultiplier(4)
        ->Range(1 << 10, 1 << 20)
        ->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("read/blanks and 2", ReadBlanks)
        ->RangeMultiplier(4)
        ->Range(1 << 10, 1 << 20)
        ->Complexity(benchmark::oN);
}

// The console output as usual; besides, the nanoseconds per unit of each benchmark (the median
// when repeated) for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool repeated = run.repetitions > 1;
            // Failed runs and the two rows of the complexity fit hold no time per unit. With
            // repetitions, only the median aggregate passes, so single repetitions, the mean and
            // the deviation do not overwrite it.
            if (run.error_occurred || run.report_big_o || run.report_rms
                || (repeated && (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")))
                continue;
            // run_name lacks the suffix of an aggregate, so a median is stored under the plain
            // name that ns() is asked for.
            if (const auto per = run.counters.find("per"); per != run.counters.end())
                nanoseconds_[run.run_name.str()] = per->second.value * 1e9;
        }
    }
    // A benchmark left out by a command-line filter has no entry. NAN then passes through the
    // ratios and prints as nan instead of stopping the table.
    double ns(const std::string& name) const
    {
        const auto it = nanoseconds_.find(name);
        return it == nanoseconds_.end() ? NAN : it->second;
    }

private:
    std::map<std::string, double> nanoseconds_;
};

void printTable(const TableReporter& r)
{
    std::printf("\n%-20s %10s %10s %10s %10s %10s\n", "operation (ns)", "core", "x87", "MPFR", "core/x87", "MPFR/core");
    for (const char* op : kOpNames) {
        const std::string name = std::string("op/") + op;
        const double core = r.ns(name + "/core"), x87 = r.ns(name + "/x87"), mpfr = r.ns(name + "/mpfr");
        std::printf("%-20s %10.2f %10.2f %10.2f %10.2f %10.2f\n", op, core, x87, mpfr, core / x87, mpfr / core);
    }
    std::printf("\n%-20s %10s %10s %10s\n", "latency (ns)", "core", "x87", "core/x87");
    for (const char* op : {kOpNames[1], kOpNames[3]}) {
        const std::string name = std::string("chain/") + op;
        const double core = r.ns(name + "/core"), x87 = r.ns(name + "/x87");
        std::printf("%-20s %10.2f %10.2f %10.2f\n", op, core, x87, core / x87);
    }
    std::printf(
        "\n%-20s %10s %10s %10s %10s %10s\n", "update (ns)", "core", "libc", "x87 steps", "core/libc", "core/x87");
    for (const Coefficients& k : kUpdates) {
        const std::string name = std::string("update/") + k.name;
        const double core = r.ns(name + "/core"), libc = r.ns(name + "/libc"), x87 = r.ns(name + "/x87");
        std::printf("%-20s %10.1f %10.1f %10.1f %10.2f %10.2f\n", k.name, core, libc, x87, core / libc, core / x87);
    }
    std::printf("\n%-36s %10s %10s\n", "reading (ns per character)", "core", "x87");
    std::printf("%-36s %10.2f %10.2f\n", "\"0.\" and 4000 fraction digits", r.ns("read/4000 fraction digits/core"),
        r.ns("read/4000 fraction digits/x87"));
    std::printf("\n%-36s %10s %10s\n", "reading (ns per text)", "core", "x87");
    std::printf(
        "%-36s %10.2f %10.2f\n", "coefficient texts", r.ns("read/coefficients/core"), r.ns("read/coefficients/x87"));
    std::printf("\n%-36s %10s\n", "writing (ns per text)", "core");
    std::printf("%-36s %10.2f\n", "root texts, width 5, 2 decimals", r.ns("write/roots/core"));
}

std::string texts(const RootsOutcome& outcome)
{
    if (const auto* r = std::get_if<RealRoots>(&outcome))
        return r->x1Text + "|" + r->x2Text;
    if (const auto* c = std::get_if<ComplexRoots>(&outcome))
        return c->reText + "|" + c->imText;
    if (std::holds_alternative<Fault>(outcome))
        return "a fault";  // of which kind, see yardsticksAgree
    return "unchanged";
}

// Besides the benchmarked updates, coefficients that take the other ways through the steps:
// both signs of zero, ties, the scientific form, long and rejected texts, each fault.
const Coefficients kChecked[] = {
    {"", "1", "-3", "2"},
    {"", "1", "2", "1"},
    {"", "1", "0", "0"},
    {"", "-1", "0", "-1"},
    {"", "1", "0", "1"},
    {"", "1", "0.125", "0"},
    {"", "1e-37", "-1", "0"},
    {"", "1", "-1152921504606846976", "0"},
    {"", "1", "-1e20", "1"},
    {"", "0.000001", "123456.789", "-0.5e-4"},
    {"", "7", "1e-300", "-2.5e300"},
    {"", "-.5", "+3.", "0e5120"},
    {"", "1", "0", "-1e-4940"},
    {"", "abc", "0", "0"},
    {"", "1", "2 ", "3"},
    {"", "0", "5", "6"},
    {"", "0", "-5", "6"},
    {"", "1e400", "1", "1"},
    {"", "1e200", "1", "1"},
    {"", "1", "1e200", "1"},
    {"", "1", "1", "1e4933"},
};

// The yardstick must give what the core gives, or the comparison says nothing. It tests the
// x87's flags once, after the roots, so where one fault leads to another (a zero divisor, an
// overflow to infinity) it need not tell the first: faults are compared as faults.
bool yardsticksAgree()
{
    bool agree = true;
    const auto check = [&](const Coefficients& k) {
        const std::string core = texts(UpdateRoots(k.a, k.b, k.c)), x87 = texts(X87UpdateRoots(k.a, k.b, k.c));
        if (x87 != core) {
            std::fprintf(stderr, "the x87 steps give %s, UpdateRoots %s on \"%s\", \"%s\", \"%s\"\n", x87.c_str(),
                core.c_str(), k.a, k.b, k.c);
            agree = false;
        }
    };
    for (const Coefficients& k : kUpdates)
        check(k);
    for (const Coefficients& k : kChecked)
        check(k);
    return agree;
}

}  // namespace

// With --check only the yardstick's check runs (a test).
int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--check")
        return yardsticksAgree() ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !yardsticksAgree())
        return 1;
    registerAll();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
}
