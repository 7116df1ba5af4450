#pragma once

#include <string>

// The words of the keyboard-access dialog in the interface language. The text tables
// hold none of them: the dialog belongs to the Linux port, where device permissions
// come from a udev rule.
enum class KeyboardAccessText {
    Title,
    Explanation,
    Install,
    Close,
    Dismissed,
    NotAuthorised,
    NotStarted,
    Failed,
    StillRefused,
};

std::string KeyboardAccessWords(KeyboardAccessText text);
