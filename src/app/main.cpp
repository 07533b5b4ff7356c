#include "app/icon.h"
#include "app/pas_Kalvaro.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Message boxes take the application's icon, not their parent's.
    QApplication::setWindowIcon(kal::programIcon());

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
