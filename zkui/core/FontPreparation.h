#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <string>
#include <thread>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;

namespace ZKUI {

// The font set-up of a window's first paint, done ahead of it: the fonts every window
// adds join fontconfig, the faces are looked up, and a pango font map loads them for
// the sample text. Pango keeps a font map per thread, so one built on another thread
// serves the UI thread only once that adopts it.
// Build may run on a thread of its own only while nothing else in the process uses
// fontconfig or pango (the window system says when: LoadWindowSettings).
class ZKUI_API FontPreparation {
public:
    FontPreparation(std::vector<TextFont> faces, std::string sample);
    ~FontPreparation();
    FontPreparation(const FontPreparation&) = delete;
    FontPreparation& operator=(const FontPreparation&) = delete;

    void Build();
    // Makes the built font map the calling thread's for its text; after Build returned.
    void Adopt();

private:
    std::vector<TextFont> m_faces;
    std::string m_sample;
    PangoFontMap* m_fontMap = nullptr;
};

// Loads fontconfig's configuration and its caches of the installed fonts on a thread of
// its own, which a start begins before it opens the window system: most of what the
// first text costs, spent while the display opens instead of before the fonts are
// prepared. Loading is safe beside anything GTK does meanwhile: fontconfig publishes a
// configuration only once it is complete, and a second one built at the same time is
// dropped. Adding fonts is another matter (FontPreparation). Joined when it goes; where
// no thread can be started, fontconfig loads on first use as it would anyway.
class ZKUI_API FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

private:
    std::thread m_thread;
};

} // namespace ZKUI
