/*
 * Converts texts between the framework's 8-bit strings, UTF-8 and Qt's UTF-16, with window_text
 * doing the work on the 8-bit side.
 */
#include "QtNative.h"

#include "WindowText.h"

QString ToQString(std::string_view text)
{
    const std::u16string utf16 = window_text::ToUtf16(text);
    return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string FromQString(const QString& text) { return window_text::FromUtf16(Utf16Of(text)); }

QString FromUtf8(std::u8string_view text)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
}

// A view into the string's own buffer, copying nothing: it is valid only while the string lives
// unchanged.
std::u16string_view Utf16Of(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
