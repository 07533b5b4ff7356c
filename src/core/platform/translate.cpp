#include "core/platform/translate.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kal {
namespace {

// The languages with a translation file; German is the source.
const QStringList Translated{QStringLiteral("en")};

std::unique_ptr<QTranslator> &standaloneTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString translate(const char *context, const char *source, const char *disambiguation, int n)
{
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, source, disambiguation, n);
    if (const auto &t = standaloneTranslator()) {
        const QString text = t->translate(context, source, disambiguation, n);
        if (!text.isEmpty())
            return text;
    }
    // As QCoreApplication::translate does without a translation.
    QString text = QString::fromUtf8(source);
    if (n >= 0)
        text.replace(QLatin1String("%n"), QLocale::system().toString(n));
    return text;
}

QString translationLanguage(const QStringList &uiLanguages)
{
    for (const QString &tag : uiLanguages) {
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == u"de")
            return {};
        if (Translated.contains(language))
            return language;
    }
    return {};
}

bool useTranslation(const QString &language)
{
    auto &translator = standaloneTranslator();
    translator.reset();
    if (language.isEmpty())
        return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QStringLiteral(":/i18n/kalvaro_") + language + QStringLiteral(".qm")))
        return false;
    translator = std::move(t);
    return true;
}

} // namespace kal
