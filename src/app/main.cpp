#include "app/application.h"
#include "app/commandline.h"
#include "app/pas_Kalvaro.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help and --version answer without a display, so before QApplication.
    if (const int code = kal::handleCommandLine(argc, argv, stdout, stderr); code != kal::CommandLineStartWindow)
        return code;

    QApplication app(argc, argv);
    kal::setUpApplication();

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
