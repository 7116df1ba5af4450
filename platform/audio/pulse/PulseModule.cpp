// The entry of libvantor_pulse.so, which vantor_audio loads when capture first starts.
#include "platform/audio/pulse/PulseLoopbackSource.h"

extern "C" VANTOR_EXPORT Platform::Audio::LoopbackSource* VantorMakePulseLoopbackSource()
{
    return new Platform::Audio::PulseLoopbackSource();
}
