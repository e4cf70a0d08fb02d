#include "Fonts.h"

#include <array>

namespace {

// Liberation Sans is metric-compatible with Arial, which MS Sans Serif's heights match; the setup
// installs it, so every machine draws the same windows.
constexpr std::array<std::string_view, 3> kSansSerif = {"Liberation Sans", "Arial", "Helvetica"};
constexpr std::array<FontFallback, 1> kFallbacks = {{{"MS Sans Serif", kSansSerif}}};

}  // namespace

std::span<const FontFallback> FontFallbacks() { return kFallbacks; }
