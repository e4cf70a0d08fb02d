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

// The design's pixels (96 to the inch) on a screen of `dpi` pixels to the inch: scaled, and
// rounded to the nearest pixel with halves away from zero, as Win32's MulDiv rounds. Every length
// a backend scales itself (a control's place and size, a font's height) goes through this.
constexpr int ToScreen(int designPixels, int dpi, int designDpi)
{
    const long long product = static_cast<long long>(designPixels) * dpi;
    const long long half = designDpi / 2;
    return static_cast<int>(product < 0 ? (product - half) / designDpi : (product + half) / designDpi);
}

// The window's size along one axis at a scale other than the design's. The designed outer size
// includes the frame; each backend sizes what its toolkit lets it size.

// Qt sizes the client area, in device-independent pixels (the screen's pixels over the scale):
// the outer size is the designed one times the scale, and the client is that less the frame the
// window manager draws around it (in the screen's pixels), to the nearest device-independent
// pixel. At the design's scale the client is exactly the designed size less the frame.
constexpr int NearestPixel(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

constexpr int ClientInsideFrame(int designedOuter, double scale, int frame)
{
    return NearestPixel((NearestPixel(designedOuter * scale) - frame) / scale);
}

// The outer size of that client and frame in device-independent pixels, rounded up, for
// PlaceOnScreen: all of the window lies inside the area it places it in.
constexpr int OuterAround(int client, double scale, int frame)
{
    const double outer = (NearestPixel(client * scale) + frame) / scale;
    const int whole = static_cast<int>(outer);
    return outer - whole > 1e-9 ? whole + 1 : whole;
}

// A window under a window manager that draws its frame, where the toolkit sizes the client area
// (in device-independent pixels, `scale` screen pixels each): until the window manager publishes
// the frame (in the screen's pixels) the client is the designed outer size; once it has, the
// client shrinks by the frame and the window is placed again, on the work area `area`, for the
// outer size that client and frame make.
struct FramedWindow {
    int clientWidth;
    int clientHeight;
    Rect outer;  // where the frame goes, and its size
};

constexpr FramedWindow InsideFrame(Rect design, double scale, int frameWidth, int frameHeight, Rect area)
{
    const int width = ClientInsideFrame(design.width, scale, frameWidth);
    const int height = ClientInsideFrame(design.height, scale, frameHeight);
    const Rect outer{
        design.left, design.top, OuterAround(width, scale, frameWidth), OuterAround(height, scale, frameHeight)};
    return {width, height, PlaceOnScreen(outer, area)};
}

// Win32 sizes the whole window, and its frame depends on the DPI: the design's client area (the
// designed outer size less the frame at the design's DPI) grows by dpi / designDpi, rounded as
// MulDiv rounds, and the frame at the window's DPI goes around it. At the design's DPI the
// window is exactly the designed size.
constexpr int OuterAtDpi(int designedOuter, int designFrame, int frame, int dpi, int designDpi)
{
    return ToScreen(designedOuter - designFrame, dpi, designDpi) + frame;
}
