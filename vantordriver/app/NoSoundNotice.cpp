#include "vantordriver/app/NoSoundNotice.h"

#include "vantordriver/shell/Texts.h"

std::string NoSoundNotice::MessageNow() const
{
    if (!m_capturing || m_capturing())
        return {};
    // The text tables have no entry for it.
    return UiLanguage() == kLanguageChinese ? "无法采集声音输出" : "No sound output can be captured";
}
