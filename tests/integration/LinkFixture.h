#pragma once

#include "RecordingConnView.h"
#include "link/TConn.h"
#include "settings/Options.h"
#include "support/RecordingUi.h"
#include "support/TempHome.h"
#include "support/VirtualScanner.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tp::test {

// The block number, payload, ETX and check byte behind STX, as hex in the scanner's trace form.
std::string BlockHex(std::uint8_t number, const std::string& payload);

// The record buffer a download of the scanner's sent bytes must yield: every data block's payload after
// the 23-byte header as one record, up to the end-of-data block.
std::string RecordsFromSentHex(const std::string& sentHex);

// A private home, the controller with recording view, host and message boxes, and (on request) a
// virtual scanner on COM1. Each test starts with fresh settings and keyboard mode off.
class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the scanner and opens COM1 for `model` ('R' or 'Q') as choosing the port does.
    void StartScanner(char model, const QStringList& arguments);
    std::string RecordBytes() const;
    // The last message box text, or empty.
    std::string LastMessage() const { return ui.Texts.empty() ? std::string() : ui.Texts.back(); }
    // Runs the clock `factor` times faster than real time, so the 5,000 ms byte waits pass quickly.
    void SpeedUpClock(unsigned factor);
    // Switches the debug log on for this test; DebugLogText() is what it holds so far.
    void EnableDebugLog();
    std::string DebugLogText() const;

    TempHome home;
    RecordingConnView view;
    RecordingUi ui;
    RecordingHost host;
    OptionsRecord options;
    std::unique_ptr<TConn> conn;
    std::unique_ptr<VirtualScanner> scanner;
};

} // namespace tp::test
