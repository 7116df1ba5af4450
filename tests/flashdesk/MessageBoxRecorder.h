#pragma once

#include "platform/core/MessageBox.h"

#include <string>
#include <vector>

// Collects the message boxes the code under test shows, for the life of the object.
class MessageBoxRecorder {
public:
    MessageBoxRecorder()
        : m_previous(Platform::SetMessageBoxPresenter(
            [this](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); }))
    {
    }
    ~MessageBoxRecorder() { Platform::SetMessageBoxPresenter(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<std::string> boxes; // "caption|text"

private:
    Platform::MessageBoxPresenter m_previous;
};
