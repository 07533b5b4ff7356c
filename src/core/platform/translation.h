#pragma once
// The program's languages: German, the source texts, and an English
// translation built into the programs as a resource (":/i18n/kalvaro_en.qm").

#include <QString>
#include <QStringList>

class QTranslator;

namespace kal {

enum class UiLanguage { German, English };

// The language for a list of UI languages in order of preference (as
// QLocale::uiLanguages() gives them, e.g. "en-US" or "de"): the first German
// or English entry decides; "C"/"POSIX" means the source, German; languages
// without a translation are passed over; none of these gives German.
UiLanguage uiLanguageOf(const QStringList &uiLanguages);
// The same for the UI languages Qt reads from the environment (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG).
UiLanguage systemUiLanguage();

// Loads the translation into the translator; false for German, which needs
// none (the source texts are German).
bool loadTranslation(QTranslator &translator, UiLanguage language);

// The source text of `context` in the UI language: through the application's
// translators where a QCoreApplication exists (the window), otherwise through
// the one that useTranslation() loaded (kalvaro-calc, which builds no
// application). lupdate finds the calls by their name.
QString translate(const char *context, const char *source, const char *disambiguation = nullptr, int n = -1);
// Loads the translation for translate() to use without an application;
// German unloads it. False if nothing was loaded.
bool useTranslation(UiLanguage language);

} // namespace kal
