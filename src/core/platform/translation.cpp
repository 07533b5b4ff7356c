#include "core/platform/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kal {
namespace {

std::unique_ptr<QTranslator> &standaloneTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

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

QString translate(const char *context, const char *source, const char *disambiguation, int n)
{
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, source, disambiguation, n);
    if (const auto &t = standaloneTranslator()) {
        const QString text = t->translate(context, source, disambiguation, n);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

bool useTranslation(UiLanguage language)
{
    auto t = std::make_unique<QTranslator>();
    const bool loaded = loadTranslation(*t, language);
    standaloneTranslator() = loaded ? std::move(t) : nullptr;
    return loaded;
}

} // namespace kal
