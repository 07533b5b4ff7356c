// The bare window as a program of its own, started like kalvaro, for the
// memory comparison in separate processes.

#include "bare_window.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    auto window = bench::makeBareWindow();
    window->show();
    return app.exec();
}
