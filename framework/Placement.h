#pragma once

#include "FormDescription.h"

// A window opens at its designed place where all of it fits on the screen's work area;
// otherwise it moves (never shrinks) until it does, or to the area's left and top edge when it is
// larger than the area. Positions and sizes in the screen's pixels, frame included.
constexpr Rect PlaceOnScreen(Rect window, Rect area)
{
    const auto fit = [](int position, int size, int areaStart, int areaSize) {
        if (position + size > areaStart + areaSize)
            position = areaStart + areaSize - size;
        return position < areaStart ? areaStart : position;
    };
    return {fit(window.left, window.width, area.left, area.width),
        fit(window.top, window.height, area.top, area.height), window.width, window.height};
}
