#include "zkui/core/FontPreparation.h"

#include "platform/core/Log.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/FontRegistry.h"
#include "zkui/render/MRender.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pthread.h>

#include <system_error>

namespace ZKUI {
namespace {

// Opaque, so that every glyph is drawn; the colour itself is not kept.
constexpr ARGB kSampleColour = 0xFF000000;

} // namespace

FontPreparation::FontPreparation(std::vector<TextFont> faces, std::string sample)
    : m_faces(std::move(faces)),
      m_sample(std::move(sample))
{
}

FontPreparation::~FontPreparation()
{
    if (m_fontMap)
        g_object_unref(m_fontMap);
}

void FontPreparation::Build()
{
    // The process's font files are added once; a window's Init later finds them added.
    FontRegistry fonts;
    PaintManager::AddWindowFonts(fonts);
    // Made after the fonts joined fontconfig, so that it knows them; measuring lays the
    // text out with it, which loads each face's fonts and shapes the sample, and drawing
    // it renders the sample's glyphs into the fonts' glyph caches, which the UI thread's
    // texts then share.
    m_fontMap = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
    for (TextFont face : m_faces) {
        face.face = fonts.FindTempFont(face.face);
        const CSize size = MRender::GetTextBounds(face, m_sample);
        const Image scratch = MRender::CreateARGB32Bitmap(size.cx, size.cy);
        if (!scratch)
            continue;
        HDC dc = MRender::CreateDC(scratch);
        MRender::DrawTextW(dc, CRect(0, 0, size.cx, size.cy), m_sample, kSampleColour, face, AlignLeft, VAlignTop, false);
        MRender::FreeDC(dc);
    }
}

FontConfigurationLoad::FontConfigurationLoad()
{
    try {
        m_thread = std::thread([] {
            pthread_setname_np(pthread_self(), "vantor-fontcfg");
            FcInit();
        });
    } catch (const std::system_error& failure) {
        Platform::Log(Platform::LogLevel::Debug, "zkui", "fontconfig loads on first use: %s", failure.what());
    }
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    if (m_thread.joinable())
        m_thread.join();
}

void FontPreparation::Adopt()
{
    if (m_fontMap)
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(m_fontMap));
}

} // namespace ZKUI
