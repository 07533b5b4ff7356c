// The floor of the start-up figures: the main window's own controls, built by
// its own layout code with their German captions, fonts and style, but with
// no behaviour (no events, no accessible names, no translation, no start-up
// calculations or graph). Started like kalvaro; with first_frame_probe.cpp it
// reports its first frame and quits.

#include "app/pas_Kalvaro.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    TForm1 floor(TForm1::ControlsOnly{});
    floor.show();
    return app.exec();
}
