#pragma once
// The drop-down lists of the main window. A class of their own, so that the
// accessibility factory (app/accessibility.cpp) reaches them before Qt's
// interface for QComboBox, which on Linux names a list after its chosen item.

#include <QComboBox>

class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
};
