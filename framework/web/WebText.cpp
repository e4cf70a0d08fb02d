// The one conversion between the framework's 8-bit texts and JavaScript's UTF-16 strings; the
// accessible texts are UTF-8.
#include "WebNative.h"
#include "WindowText.h"

val ToJsString(std::string_view text) { return val(window_text::ToUtf16(text)); }

std::string FromJsString(const val& text) { return window_text::FromUtf16(text.as<std::u16string>()); }

val FromUtf8(std::u8string_view text)
{
    // embind reads a std::string as UTF-8.
    return val(std::string(reinterpret_cast<const char*>(text.data()), text.size()));
}
