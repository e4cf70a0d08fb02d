#include "Win32FormTest.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

HFONT DesignFont(int height, bool bold, int dpi)
{
    return CreateFontW(-MulDiv(height, dpi, 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
        Wide(std::string(expected::kFontFamily)).c_str());
}

}  // namespace

void PrintTo(const RecordingAccessibility::Call& call, std::ostream* out)
{
    *out << (call.announced ? "Announce(" : "Set(") << call.window << ", "
         << (call.property == Accessibility::Property::Name ? "Name" : "Description");
    if (!call.announced)
        *out << ", \"" << call.text << "\"";
    *out << ")";
}

void ExpectFont(HWND window, const expected::Control& expected, int dpi)
{
    SCOPED_TRACE(std::string(expected.name));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW asked{};
    ASSERT_EQ(GetObjectW(font, sizeof asked, &asked), static_cast<int>(sizeof asked));
    EXPECT_EQ(Utf8(asked.lfFaceName), expected::kFontFamily);
    EXPECT_EQ(asked.lfHeight, -MulDiv(expected.fontHeight, dpi, 96));  // negative: the character height
    EXPECT_EQ(asked.lfWeight, expected.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_FALSE(asked.lfItalic);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW drawn{};
    GetTextMetricsW(dc, &drawn);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    // The drawn weight, not the drawn height: wine draws Liberation Sans in the face's place,
    // whose characters at 16 pixels are one pixel short.
    EXPECT_EQ(drawn.tmWeight, expected.bold ? FW_BOLD : FW_NORMAL);
}

int CaptionWidth(HWND window, int height, bool bold, int dpi)
{
    std::vector<wchar_t> caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    const int length = GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
    HFONT font = DesignFont(height, bold, dpi);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.data(), length, &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(font);
    return size.cx;
}

// The tests run inside the framework's application object, as the programs do, on a desktop of
// their own: the input that a test sends reaches only its own windows, whatever runs beside it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::wstring desktop = L"gui-tests-" + std::to_wstring(GetCurrentProcessId());
    HDESK own = CreateDesktopW(desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (own == nullptr || !SetThreadDesktop(own)) {
        fprintf(stderr, "no desktop of its own (error %lu)\n", GetLastError());
        return 1;
    }
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
