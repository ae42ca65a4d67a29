#include "LinkFixture.h"
#include "common/Delay.h"
#include "link/RecordBuffer.h"

namespace tp::test {
namespace {

using WedgeTest = LinkFixture;

TEST_F(WedgeTest, AScanIsAnsweredWithTwo55BytesAndDelivered) {
    StartScanner('Q', {"--no-pace"});
    conn->SetKeyboardMode(true);
    scanner->Command("scan F 0036000291452");
    while (host.deliveries == 0)
        Delay(10);
    EXPECT_EQ(scanner->WaitForLine("scan "), "scan answered");
    EXPECT_EQ(scanner->ReceivedHex(), "55 55"); // nothing after the block
    EXPECT_EQ(RecordBytes(), "\xC6"
                             "0036000291452");
    EXPECT_EQ(host.clears, 1);
    EXPECT_EQ(host.modelDisplays, 1);
    EXPECT_TRUE(ui.Texts.empty());
}

TEST_F(WedgeTest, ADamagedScanBeepsAndAsksForAnotherScan) {
    StartScanner('Q', {"--no-pace", "--bad-bcc", "0"});
    conn->SetKeyboardMode(true);
    scanner->Command("scan F 0036000291452");
    while (ui.Texts.empty())
        Delay(10);
    EXPECT_EQ(ui.Captions.front(), "Tarnwick Error");
    EXPECT_EQ(ui.Texts.front(), "Communication failed, please scan barcode again!");
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(host.deliveries, 0);
}

} // namespace
} // namespace tp::test
