#pragma once

#include "KeyRecorder.h"
#include "settings/Options.h"
#include "support/Xvfb.h"
#include "typing/Keyboard.h"
#include "typing/x11/X11KeyboardBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tp {

// A display of our own with the recorder focused on it, and our keyboard back end typing into it.
// The parameter is the XKB layout.
class X11Typing : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ok()) << m_server.Error();
        ASSERT_TRUE(m_server.SetLayout(GetParam())) << "setxkbmap " << GetParam();
        m_recorder = std::make_unique<test::KeyRecorder>(m_server.DisplayName());
        ASSERT_TRUE(m_recorder->Ok());
        std::string error;
        m_keyboard = X11KeyboardBackend::Open(m_server.DisplayName().c_str(), error);
        ASSERT_TRUE(m_keyboard) << error;
        SetKeyboard(m_keyboard.get());
        m_options.KBTerminator = 13;
    }
    void TearDown() override { SetKeyboard(nullptr); }

    std::string typed(const std::string& line) {
        m_typing.TypeString(line);
        m_keyboard->Sync();
        return m_recorder->Text();
    }

    test::Xvfb m_server;
    std::unique_ptr<test::KeyRecorder> m_recorder;
    std::unique_ptr<X11KeyboardBackend> m_keyboard;
    OptionsRecord m_options;
    TypingSession m_typing{m_options};
};

} // namespace tp
