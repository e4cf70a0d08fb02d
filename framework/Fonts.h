#pragma once

#include <span>
#include <string_view>

// The faces that stand in for one the platform lacks, at the same pixel heights. A control keeps
// the face its table asks for; each toolkit applies the fallbacks itself.
struct FontFallback {
    std::string_view family;
    std::span<const std::string_view> fallbacks;  // first choice first
};

std::span<const FontFallback> FontFallbacks();
