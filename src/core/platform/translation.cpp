#include "core/platform/translation.h"

#include <QLocale>
#include <QTranslator>

namespace kal {

UiLanguage uiLanguageOf(const QStringList &uiLanguages)
{
    for (const QString &entry : uiLanguages) {
        const QString language = entry.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == u"en")
            return UiLanguage::English;
        if (language == u"de" || language == u"c" || language == u"posix")
            return UiLanguage::German;
    }
    return UiLanguage::German;
}

UiLanguage systemUiLanguage()
{
    return uiLanguageOf(QLocale::system().uiLanguages());
}

bool loadTranslation(QTranslator &translator, UiLanguage language)
{
    if (language != UiLanguage::English)
        return false;
    return translator.load(QStringLiteral(":/i18n/kalvaro_en.qm"));
}

} // namespace kal
