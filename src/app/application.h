#pragma once
// The application-wide settings the window is made for, set once after the
// QApplication exists: by the program and by tools that show the window as
// users see it (the screenshot).

#include "core/platform/translation.h"

namespace kal {
// Installs the program's translation for the language (none for German).
void installTranslation(UiLanguage language);
// Also installs the translation for the system's UI language.
void setUpApplication();
} // namespace kal
