#include "settings/WindowStartOptions.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(WindowStartOptions, AreTheControlsInitialStates) {
    const OptionsRecord o = WindowStartOptions();
    EXPECT_TRUE(o.UPCA.CheckDigit && o.UPCA.NumberSystem && o.UPCA.NumSysAlways);
    EXPECT_TRUE(o.EAN13.CheckDigit && o.EAN8.CheckDigit);
    EXPECT_FALSE(o.UPCE.CheckDigit || o.UPCE.NumberSystem || o.UPCE.ToUPCA);
    EXPECT_EQ(o.ISBN.HeaderText, "ISBN ");
    EXPECT_EQ(o.ISBN.Format, 2);
    EXPECT_EQ(o.ISSN.Format, 1);
    EXPECT_TRUE(o.Code128.FNC3Delete);
    EXPECT_TRUE(o.GeneralHeaderTrailer);
    EXPECT_FALSE(o.GeneralBarcodeID);
    EXPECT_EQ(o.SetupUserID, "00000000");
    EXPECT_EQ(o.EAN8.BarcodeID, "FF");
}

} // namespace
} // namespace tp
