#include "frame/frame_logic.h"

#include <gtest/gtest.h>

#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;

class FrameLogicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        logic.ResizeLayout();  // the design size: 656 x 527 pixels at 15 twips per pixel
        window.events.clear();
    }

    FakeFrameWindow window;
    FrameLogic logic{window};
};

TEST_F(FrameLogicTest, DesignSizeLayout) {
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().width, 640);
    EXPECT_EQ(logic.Numbers().height, 480);
    EXPECT_EQ(logic.Numbers().left, 8);
    EXPECT_EQ(logic.Numbers().top, 39);
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 648, 519}));
    EXPECT_EQ(window.shapeWidth, 656);
    EXPECT_EQ(window.shapeHeight, 527);
    EXPECT_EQ(window.shapeHole, logic.Capture());
    // The smallest frame: three margins across, three margins and the strip down, which leaves
    // an 8 x 8 area. A frame shrunk past it grows back to it, each side laid out as it changes.
    window.width = 10, window.height = 20;
    logic.ClampToMinimum();
    EXPECT_EQ(window.width, 24);
    EXPECT_EQ(window.height, 55);
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 16, 47}));
    EXPECT_EQ(window.caption, L"8x8   (8,39)");
}

TEST_F(FrameLogicTest, PassBelowMinimumChangesNothing) {
    int shapes = window.shapesSet;
    window.left = 100;
    window.width = 23;  // one pixel narrower than the minimum
    logic.ResizeLayout();
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().left, 8);
    EXPECT_EQ(window.shapesSet, shapes);
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 648, 519}));
    EXPECT_TRUE(window.events.empty()) << "a running countdown must go on";

    window.width = 24, window.height = 55;  // exactly the minimum is laid out
    logic.ResizeLayout();
    EXPECT_EQ(window.caption, L"8x8   (108,39)");
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 16, 47}));
    EXPECT_EQ(window.events, Strings{"stop countdown"});
}

TEST_F(FrameLogicTest, DisplayScaleReportAndTitlePicture) {
    logic.ApplyDisplayScale(true, Scale(144));
    EXPECT_EQ(logic.DisplayScalePercent(), 150);
    EXPECT_EQ(logic.DpiReportText(),
              L"SetProcessDPIAware\xFF1ATrue\r\nDPI\xFF1A"
              L"150%");
    // Twips grow with the scale by themselves: the picture keeps its design box.
    EXPECT_EQ(logic.TitleButtonsBox(), (Box{0, 0, 1545, 345}));
}

}  // namespace
}  // namespace vorik
