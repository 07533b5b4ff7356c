#pragma once
// The result of the formatters: unit text and number text.

#include <QString>

struct sErg
{
    QString Einheit;
    QString Wert;
};
