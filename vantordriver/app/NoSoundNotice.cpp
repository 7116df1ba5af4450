#include "vantordriver/app/NoSoundNotice.h"

#include "vantordriver/shell/Texts.h"

NoSoundNotice::Message NoSoundNotice::MessageNow() const
{
    if (!m_capturing || m_capturing())
        return {};
    // The text tables have no entry for it. The Chinese line fits the program's usual
    // box; the English one needs a wider one.
    if (UiLanguage() == kLanguageChinese)
        return { "无法采集声音输出", 260 };
    return { "No sound output can be captured", 360 };
}
