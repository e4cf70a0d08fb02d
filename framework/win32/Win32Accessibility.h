#pragma once

// What assistive technology reads of a control beyond its window text: its MSAA name and
// description, and the events by which a screen reader hears that one changed. The backend sets
// them through this one seam; the system's goes to oleacc's property service, and a test may put
// a recorder in its place.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string_view>

class Accessibility {
public:
    enum class Property { Name, Description };

    virtual ~Accessibility() = default;

    // The property of the window's client object, UTF-8.
    virtual void Set(HWND window, Property property, std::u8string_view text) = 0;
    // Announces that the property changed.
    virtual void Announce(HWND window, Property property) = 0;
};

// IAccPropServices and NotifyWinEvent; where the system lacks the service, the texts go nowhere
// and only the events are raised. COM must be initialised on the calling thread.
std::unique_ptr<Accessibility> SystemAccessibility();
