#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A form as its .ui file describes it, written out by the form generator as constant tables
// that every backend creates the window from. Texts are in the window code page; geometry is in
// the design's pixels (96 pixels per inch).

enum class ControlClass {
#define CONTROL_CLASS(cls, kind, focusable) kind,
#define CONTROL_EVENT(kind, name, event)
#include "ControlClasses.def"
#undef CONTROL_CLASS
#undef CONTROL_EVENT
};

// Whether a control of the class takes the focus (and so has a place in the tab order).
constexpr bool TakesFocus(ControlClass kind)
{
    switch (kind) {
#define CONTROL_CLASS(cls, k, focusable)                                                                               \
    case ControlClass::k:                                                                                              \
        return focusable;
#define CONTROL_EVENT(k, name, event)
#include "ControlClasses.def"
#undef CONTROL_CLASS
#undef CONTROL_EVENT
    }
    return false;
}

struct FontDescription {
    std::string_view family;
    int height = 0;  // negative: the character height in pixels
    bool bold = false;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDescription {
    ControlClass kind;
    std::string_view name;
    int parent;  // the index of the parent control in the table, or -1 for the form
    Rect bounds;  // relative to the parent's client area
    std::string_view text;  // caption or initial text
    FontDescription font;  // resolved: what the control does not set comes from its parent
    std::optional<std::uint32_t> color;  // background as 0xRRGGBB, where the form sets one
    int tabOrder;  // position in the form's tab order, or -1 for a control that takes no focus
    std::u8string_view accessibleName;  // for assistive technology, not a window text
};

struct FormDescription {
    std::string_view className;
    std::string_view caption;
    Rect bounds;  // the window's place on the screen and its outer size, frame included
    FontDescription font;
    int pixelsPerInch = 96;
    std::span<const ControlDescription> controls;
};
