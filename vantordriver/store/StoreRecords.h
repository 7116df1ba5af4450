#pragma once

#include <string>

// The rows of the profile store as the list and get operations of ConfigDB return them.
// Texts are UTF-8.

struct UserLightRecord {
    int lightId = 0;
    int profile = 0;
    std::string name;
    int speed = 0;
    int brightness = 0;
};

// key_rgb is the colour in the per-key light editor's encoding; 0 means no colour.
struct KeyColorRecord {
    int rgbId = 0;
    int profile = 0;
    int light = 0; // 20 for a profile's own colours, else the user light's light_id
    int keyCode = 0;
    int keyRgb = 0;
};

struct KeyAssignmentRecord {
    int keyId = 0;
    int profile = 0;
    int keyCode = 0;
    int macroType = 0;
    int macroValue = 0;
    int macroValue2 = 0;
    int macroValue3 = 0;
    std::string macroDesc;
};

struct MacroRecord {
    int macroId = 0;
    std::string name;
    int playTimes = 0;
    int delayType = 0;
    int delayTime = 0;
};

struct MacroEventRecord {
    int recordId = 0;
    int macroId = 0;
    int type = 0;
    int recordIndex = 0;
    std::string desc;
    int value = 0;
};

struct MusicLayerRecord {
    int layerId = 0;
    int profile = 0;
    std::string name;
    int deviceIndex = 0;
    int foreMode = 0;
    int foreAmplitude = 0; // amplitude × 100
    int backMode = 0;
    int backBright = 0; // 0 to 100
};
