// The start-up floor for kalvaro-calc: a program that links Qt Core only and
// prints one line, nothing else.

#include <QString>
#include <QTextStream>

int main()
{
    QTextStream(stdout) << QStringLiteral("Rs = 159,13 Ohm") << Qt::endl;
    return 0;
}
