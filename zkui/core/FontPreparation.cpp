#include "zkui/core/FontPreparation.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/FontRegistry.h"
#include "zkui/render/MRender.h"

#include <pango/pangocairo.h>

namespace ZKUI {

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
    // text out with it, which loads each face's fonts and shapes the sample.
    m_fontMap = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
    for (TextFont face : m_faces) {
        face.face = fonts.FindTempFont(face.face);
        MRender::GetTextBounds(face, m_sample);
    }
}

void FontPreparation::Adopt()
{
    if (m_fontMap)
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(m_fontMap));
}

} // namespace ZKUI
