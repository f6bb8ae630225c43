#include "frame/display_scale.h"

#include "common/scale.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

TEST(DisplayScale, PercentOfDpi) {
    EXPECT_EQ(Scale(96).Percent(), 100);
    EXPECT_EQ(Scale(120).Percent(), 125);
    EXPECT_EQ(Scale(144).Percent(), 150);
    EXPECT_EQ(Scale(192).Percent(), 200);
    EXPECT_EQ(Scale(108).Percent(), 112);  // 112.5, half to even
}

TEST(DisplayScale, ReportUsesFullWidthColonsAndCrLf) {
    EXPECT_EQ(DpiReport(true, 150),
              L"SetProcessDPIAware\xFF1ATrue\r\nDPI\xFF1A"
              L"150%");
    EXPECT_EQ(DpiReport(false, 100),
              L"SetProcessDPIAware\xFF1A"
              L"False\r\nDPI\xFF1A"
              L"100%");
}

}  // namespace
}  // namespace vorik
