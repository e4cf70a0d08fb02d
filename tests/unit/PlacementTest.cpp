#include "Placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct PlacementCase {
    const char* what;
    Rect window;
    Rect area;
    Rect placed;
};

std::string text(const Rect& r)
{
    return std::to_string(r.left) + ',' + std::to_string(r.top) + ' ' + std::to_string(r.width) + 'x'
        + std::to_string(r.height);
}

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.what; }

constexpr Rect kScreen{0, 0, 1024, 768};
// A second monitor to the right of the first, below a 30-pixel panel.
constexpr Rect kRightMonitor{1024, 30, 800, 600};
// A monitor to the left of the primary one, at negative positions.
constexpr Rect kLeftMonitor{-1280, 0, 1280, 1024};

const PlacementCase kCases[] = {
    {"fits: the designed place", {363, 150, 345, 177}, kScreen, {363, 150, 345, 177}},
    {"touches the right and bottom edges", {679, 591, 345, 177}, kScreen, {679, 591, 345, 177}},
    {"at the top left corner", {0, 0, 345, 177}, kScreen, {0, 0, 345, 177}},
    {"off the right edge", {900, 150, 345, 177}, kScreen, {679, 150, 345, 177}},
    {"off the bottom edge", {363, 700, 345, 177}, kScreen, {363, 591, 345, 177}},
    {"off the right and bottom edges", {900, 700, 194, 248}, kScreen, {830, 520, 194, 248}},
    {"off the left edge", {-50, 150, 345, 177}, kScreen, {0, 150, 345, 177}},
    {"off the top edge", {363, -20, 345, 177}, kScreen, {363, 0, 345, 177}},
    {"wider than the area, taller fits", {1089, 450, 1035, 531}, kScreen, {0, 237, 1035, 531}},
    {"larger than the area both ways", {100, 100, 2000, 1000}, kScreen, {0, 0, 2000, 1000}},
    {"larger than the area, from the left", {-500, -300, 2000, 1000}, kScreen, {0, 0, 2000, 1000}},
    {"right monitor: fits", {1200, 100, 345, 177}, kRightMonitor, {1200, 100, 345, 177}},
    {"right monitor: left of it", {363, 150, 345, 177}, kRightMonitor, {1024, 150, 345, 177}},
    {"right monitor: under its panel", {1200, 10, 345, 177}, kRightMonitor, {1200, 30, 345, 177}},
    {"right monitor: off its right and bottom", {1700, 600, 345, 177}, kRightMonitor, {1479, 453, 345, 177}},
    {"right monitor: larger than it", {1100, 40, 900, 700}, kRightMonitor, {1024, 30, 900, 700}},
    {"left monitor: across into the next one", {-100, 900, 345, 177}, kLeftMonitor, {-345, 847, 345, 177}},
    {"left monitor: beyond its left edge", {-1400, 100, 345, 177}, kLeftMonitor, {-1280, 100, 345, 177}},
};

class PlaceOnScreenTest : public testing::TestWithParam<PlacementCase> { };

TEST_P(PlaceOnScreenTest, MovesTheWindowOntoTheAreaWithoutShrinkingIt)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(text(PlaceOnScreen(c.window, c.area)), text(c.placed));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceOnScreenTest, testing::ValuesIn(kCases));

// Qt: the client inside the frame, and the outer size around it rounded up, along one axis.
struct QtSizeCase {
    const char* what;
    int designedOuter;
    double scale;
    int frame;  // in the screen's pixels
    int client;  // in device-independent pixels
    int outerAround;
};

std::ostream& operator<<(std::ostream& out, const QtSizeCase& c) { return out << c.what; }

// openbox's frame: a pixel a side, 20 above and 5 below, whatever the scale.
const QtSizeCase kQtSizeCases[] = {
    {"the design's scale: the designed size less the frame", 345, 1.0, 2, 343, 345},
    {"the design's scale, height", 177, 1.0, 25, 152, 177},
    {"no frame", 345, 3.0, 0, 345, 345},
    {"three times: a frame of less than a device-independent pixel", 345, 3.0, 2, 344, 345},
    {"three times, height: the outer size rounds up", 177, 3.0, 25, 169, 178},
    {"three times, the die's height", 248, 3.0, 25, 240, 249},
    {"twice", 345, 2.0, 2, 344, 345},
    {"twice, height: half a pixel rounds away from zero", 177, 2.0, 25, 165, 178},
    {"one and a half", 345, 1.5, 2, 344, 346},
    {"one and a half, height", 177, 1.5, 25, 161, 178},
};

class ClientInsideFrameTest : public testing::TestWithParam<QtSizeCase> { };

TEST_P(ClientInsideFrameTest, OuterSizeIsTheDesignedSizeTimesTheScale)
{
    const QtSizeCase& c = GetParam();
    EXPECT_EQ(ClientInsideFrame(c.designedOuter, c.scale, c.frame), c.client);
    EXPECT_EQ(OuterAround(c.client, c.scale, c.frame), c.outerAround);
    // In the screen's pixels the outer size is the designed one times the scale, within half a
    // device-independent pixel and the screen pixel that Qt rounds the client to.
    EXPECT_LE(std::abs(c.client * c.scale + c.frame - c.designedOuter * c.scale), c.scale / 2 + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientInsideFrameTest, testing::ValuesIn(kQtSizeCases));

// Win32: the design's client area scaled, and the frame at the window's DPI around it.
struct Win32SizeCase {
    const char* what;
    int designedOuter;
    int designFrame;
    int frame;
    int dpi;
    int outer;
};

std::ostream& operator<<(std::ostream& out, const Win32SizeCase& c) { return out << c.what; }

const Win32SizeCase kWin32SizeCases[] = {
    {"the design's DPI: the designed size", 345, 16, 16, 96, 345},
    {"the design's DPI, height", 177, 39, 39, 96, 177},
    {"150 %: 329 x 1.5 plus the frame at 144", 345, 16, 22, 144, 516},
    {"150 %, height: 138 x 1.5", 177, 39, 54, 144, 261},
    {"200 %", 194, 16, 28, 192, 384},
    {"300 %, height", 248, 39, 107, 288, 734},
    {"125 %: half a pixel rounds up, as MulDiv does", 177, 39, 48, 120, 221},
    {"125 %: a quarter of a pixel rounds down", 345, 16, 20, 120, 431},
};

class OuterAtDpiTest : public testing::TestWithParam<Win32SizeCase> { };

TEST_P(OuterAtDpiTest, ScalesTheClientAndAddsTheFrameAtThatDpi)
{
    const Win32SizeCase& c = GetParam();
    EXPECT_EQ(OuterAtDpi(c.designedOuter, c.designFrame, c.frame, c.dpi, 96), c.outer);
}

INSTANTIATE_TEST_SUITE_P(Cases, OuterAtDpiTest, testing::ValuesIn(kWin32SizeCases));

// Every length a backend scales: the design's pixels times dpi / 96, to the nearest pixel, halves
// away from zero (a font's height is negative).
TEST(ToScreen, ScalesAndRoundsAsMulDiv)
{
    struct Case {
        int design;
        int dpi;
        int screen;
    };
    const Case cases[] = {
        {345, 96, 345},
        {345, 144, 518},  // 517.5
        {344, 144, 516},
        {-13, 144, -20},  // -19.5
        {-13, 120, -16},  // -16.25
        {-11, 120, -14},  // -13.75
        {177, 120, 221},  // 221.25
        {2, 120, 3},  // 2.5
        {0, 288, 0},
        {-345, 144, -518},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToScreen(c.design, c.dpi, 96), c.screen) << c.design << " at " << c.dpi;
}

// Once the window manager has published its frame: the client inside it, and the window placed
// again for the outer size that client and frame make.
TEST(InsideFrame, TheClientShrinksByTheFrameAndTheWindowIsPlacedForItsOuterSize)
{
    struct Case {
        const char* what;
        Rect design;
        double scale;
        int frameWidth, frameHeight;
        Rect area;
        int clientWidth, clientHeight;
        Rect outer;
    };
    const Case cases[] = {
        {"the design's scale: at the designed place", {363, 150, 345, 177}, 1.0, 2, 25, kScreen, 343, 152,
            {363, 150, 345, 177}},
        {"three times: the outer height rounds up", {363, 150, 345, 177}, 3.0, 2, 25, kScreen, 344, 169,
            {363, 150, 345, 178}},
        {"off the right and bottom edges: moved onto the area", {900, 700, 345, 177}, 3.0, 2, 25, kScreen, 344, 169,
            {679, 590, 345, 178}},
        {"on a monitor below a panel", {1200, 10, 194, 248}, 1.0, 2, 25, kRightMonitor, 192, 223, {1200, 30, 194, 248}},
    };
    for (const Case& c : cases) {
        const FramedWindow framed = InsideFrame(c.design, c.scale, c.frameWidth, c.frameHeight, c.area);
        EXPECT_EQ(framed.clientWidth, c.clientWidth) << c.what;
        EXPECT_EQ(framed.clientHeight, c.clientHeight) << c.what;
        EXPECT_EQ(text(framed.outer), text(c.outer)) << c.what;
    }
}

}  // namespace
