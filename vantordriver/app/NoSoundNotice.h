#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The Music page's word to the user when no sound reaches the visualiser: the named
// source could not be opened, or the sound server gives nothing to capture. A sound
// server may take a moment to start capturing once the page is entered, so the window
// asks once per visit, kGraceMs after entering.
class NoSoundNotice {
public:
    static constexpr unsigned kCheckTimer = 667;
    static constexpr uint32_t kGraceMs = 1500;
    // The message box's width that holds the text in either language.
    static constexpr int kWidth = 360;

    // capturing: whether sound arrives now.
    explicit NoSoundNotice(std::function<bool()> capturing)
        : m_capturing(std::move(capturing))
    {
    }

    // The message in the interface's language while no sound arrives, else empty.
    std::string MessageNow() const;

private:
    std::function<bool()> m_capturing;
};
