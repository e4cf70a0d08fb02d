#include "Placement.h"

#include <gtest/gtest.h>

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

}  // namespace
