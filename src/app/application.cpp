#include "app/application.h"

#include "app/icon.h"
#include "core/platform/translation.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>

#include <memory>

namespace kal {

void installTranslation(UiLanguage language)
{
    // German is the source: it needs no translator, and costs nothing.
    auto translator = std::make_unique<QTranslator>(qApp);
    if (loadTranslation(*translator, language))
        QCoreApplication::installTranslator(translator.release());
}

void setUpApplication()
{
    installTranslation(systemUiLanguage());
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    // Docks and task bars tie the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Message boxes take the application's icon, not their parent's.
    QApplication::setWindowIcon(programIcon());
}

} // namespace kal
