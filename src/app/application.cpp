#include "app/application.h"

#include "app/icon.h"

#include <QApplication>
#include <QStyleFactory>

namespace kal {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    // Docks and task bars tie the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Message boxes take the application's icon, not their parent's.
    QApplication::setWindowIcon(programIcon());
}

} // namespace kal
