#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// The Music page's word to the user when no sound reaches the visualiser: the named
// source could not be opened, or the sound server gives nothing to capture. A sound
// server may take a moment to start capturing once the page is entered, so the window
// asks once per visit, kGraceMs after entering.
class NoSoundNotice {
public:
    static constexpr unsigned kCheckTimer = 667;
    static constexpr uint32_t kGraceMs = 1500;

    // capturing: whether sound arrives now.
    explicit NoSoundNotice(std::function<bool()> capturing)
        : m_capturing(std::move(capturing))
    {
    }

    struct Message {
        std::string text; // empty while sound arrives
        int width = 0; // of the message box that holds it
    };
    // The message in the interface's language while no sound arrives.
    Message MessageNow() const;

private:
    std::function<bool()> m_capturing;
};
