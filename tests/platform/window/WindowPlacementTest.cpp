// Where a dialog opens: centred over its owner or the screen, with its title
// bar kept on the screen's available area.

#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* pszName;
    QSize frame;
    QRect area;      // the owner's frame, or the screen's available area
    QRect available; // the screen's available area
    QPoint topLeft;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.pszName;
}

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, CentresAndKeepsTheTitleBarOnTheAvailableArea) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(wirelet::PlaceWindow(c.frame, c.area, c.available), c.topLeft);
}

const QRect kFullHd(0, 0, 1920, 1040);

// A window larger than the screen opened with its title bar off screen: at a
// scale of 2 on a 1280 x 1024 display (640 x 512 logical) the main window
// (735 x 548) was placed at (-48, -18).
INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacement,
    testing::Values(
        PlacementCase{"FitsCentredOnTheScreen", {735, 548}, kFullHd, kFullHd, {592, 246}},
        PlacementCase{"LargerThanTheScreenStartsAtItsTopLeft",
                      {735, 548},
                      QRect(0, 0, 640, 512),
                      QRect(0, 0, 640, 512),
                      {0, 0}},
        PlacementCase{"LargerThanTheScreenBelowATopPanel",
                      {735, 548},
                      QRect(0, 32, 640, 480),
                      QRect(0, 32, 640, 480),
                      {0, 32}},
        PlacementCase{"LargerThanASecondScreen",
                      {1470, 1096},
                      QRect(1920, 0, 1280, 1024),
                      QRect(1920, 0, 1280, 1024),
                      {1920, 0}},
        PlacementCase{
            "CentredOverItsOwner", {411, 89}, QRect(1500, 100, 400, 300), kFullHd, {1494, 205}},
        PlacementCase{"OverAnOwnerAtTheRightEdgePulledIn",
                      {411, 89},
                      QRect(1800, 100, 400, 300),
                      kFullHd,
                      {1509, 205}},
        PlacementCase{
            "NoScreenKnownStaysCentred", {200, 200}, QRect(0, 0, 100, 100), QRect(), {-50, -50}}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        return std::string(info.param.pszName);
    });

} // namespace
