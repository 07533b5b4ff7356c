#pragma once
// Texts in the user's language. German is the source; other languages come
// from Qt translation files built into the programs (":/i18n/kalvaro_<lang>.qm").

#include <QString>
#include <QStringList>

namespace kal {

// The source text of `context` in the UI language: through the application's
// translators where a QCoreApplication exists (the window), otherwise through
// the one loaded by useTranslation() (kalvaro-calc, which builds no
// application). lupdate finds the calls by their name.
QString translate(const char *context, const char *source, const char *disambiguation = nullptr, int n = -1);

// The language whose translation to load for the UI languages Qt reads from
// the environment (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), most preferred first: the first that is German or has
// a translation decides, as Qt's own lookup does with German as the source.
// Empty for German, the source, which is also every other case (C/POSIX, a
// language without a translation).
QString translationLanguage(const QStringList &uiLanguages);

// Loads the translation of `language` for translate() to use without an
// application; an empty language unloads it. False if there is none.
bool useTranslation(const QString &language);

} // namespace kal
