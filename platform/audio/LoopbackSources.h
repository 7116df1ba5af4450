#pragma once

#include "platform/audio/LoopbackSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform::Audio {

// The source a user names: empty for what the computer plays (the sound server),
// "tone:HZ", "noise", "silence", or the path of a WAV file. Nothing, with error set to
// one line, for a name that does not work.
VANTOR_EXPORT std::unique_ptr<LoopbackSource> OpenLoopbackSource(std::string_view name, std::string& error);

} // namespace Platform::Audio
