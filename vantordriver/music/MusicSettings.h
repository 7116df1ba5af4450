#pragma once

// What the user chooses on the Music page, as the settings row keeps it.
struct MusicSettings {
    int foreMode = 9; // Green/Yellow/Red
    int amplitude = 300; // the Amplitude slider's value × 100
    int backMode = 0; // None
    int backBrightness = 100; // 0 to 100

    bool operator==(const MusicSettings&) const = default;
};
