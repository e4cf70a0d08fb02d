// libFuzzer target over everything that reads or writes outside text: TextToReal on the whole
// input, UpdateRoots on its first three lines, and RealToFixedText on a value (the raw encoding
// in its first ten bytes, when canonical), width and number of decimals taken from its first
// bytes. Any outcome is fine; a crash, a hang, undefined
// behaviour or a text longer than 255 characters is not.
#include "FaultKind.h"
#include "NumericText.h"
#include "RootUpdate.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The value of the encoding in ten bytes, if it is canonical; it keeps its encoding.
std::optional<Extended> valueFrom(const std::uint8_t* data)
{
    std::uint64_t sig = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&sig, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const std::optional<Extended> x = Extended::fromEncoding(signExponent, sig);
    check(!x || (x->signExponent() == signExponent && x->significand() == sig));
    return x;
}

void checkRootText(const std::string& text) { check(text.size() >= 5 && text.size() <= 255); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const TextToRealResult read = TextToReal(input);
        check(read.errorPosition >= 0 && static_cast<std::size_t>(read.errorPosition) <= size + 1);
    } catch (const FloatingPointFault&) {
    }

    std::vector<std::string_view> lines;
    for (std::size_t start = 0; lines.size() < 3;) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(std::min(start, input.size()), end - std::min(start, input.size())));
        start = end + 1;
    }
    const RootsOutcome outcome = UpdateRoots(lines[0], lines[1], lines[2]);
    if (const auto* real = std::get_if<RealRoots>(&outcome)) {
        checkRootText(real->x1Text);
        checkRootText(real->x2Text);
    } else if (const auto* complex = std::get_if<ComplexRoots>(&outcome)) {
        checkRootText(complex->reText);
        checkRootText(complex->imText);
    }

    if (size >= 12) {
        const std::optional<Extended> value = valueFrom(data);
        if (!value)
            return 0;
        const int width = static_cast<std::int8_t>(data[10]) * 3;
        const int decimals = static_cast<std::int8_t>(data[11]) * 2;
        try {
            const std::string text = RealToFixedText(*value, width, decimals);
            check(text.size() <= 255 && static_cast<int>(text.size()) >= std::min(width, 255));
        } catch (const FloatingPointFault&) {
        }
    }
    return 0;
}
