#include "app/commandline.h"
#include "app/icon.h"
#include "app/pas_Kalvaro.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    // --help and --version answer without a display, so before QApplication.
    if (const int code = kal::handleCommandLine(argc, argv, stdout, stderr); code != kal::CommandLineStartWindow)
        return code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    // Docks and task bars tie the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Message boxes take the application's icon, not their parent's.
    QApplication::setWindowIcon(kal::programIcon());

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
