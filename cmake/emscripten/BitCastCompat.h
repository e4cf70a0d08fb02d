#pragma once

// The libc++ of Debian's emscripten has <bit> without std::bit_cast; the compiler's builtin does
// the same, and itself rejects types of different sizes or that are not trivially copyable.
// Forced into every source of the WebAssembly build, before anything else.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
