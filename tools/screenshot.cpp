// Grabs the main window after start-up, as a user first sees it, into a PNG
// (docs/kalvaro.png for the README and the AppStream data). Run by
// scripts/screenshot.sh, offscreen and with a German locale.

#include "app/application.h"
#include "app/pas_Kalvaro.h"
#include "platform/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: kalvaro_screenshot FILE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    kal::setUpApplication();

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // The graph is drawn by the redraw timer after start-up.
    QElapsedTimer waited;
    waited.start();
    while (form.Timer1->Enabled() && waited.elapsed() < 5000)
        QTest::qWait(10);
    QCoreApplication::processEvents();

    const QPixmap shot = form.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG"))
        return 1;
    std::printf("%s: %dx%d\n", argv[1], shot.width(), shot.height());
    return 0;
}
