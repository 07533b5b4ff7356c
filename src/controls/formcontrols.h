#pragma once
// Classes of their own for the main window's lists and frames, so that the
// accessibility factory (app/accessibility.cpp) reaches them before Qt's
// interfaces for QComboBox and QFrame: on Linux those name a list after its
// chosen item, and a frame after the title of the group box it lies in.

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QPointer>

class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        // Qt's AT-SPI bridge hands a screen reader the chosen item as the
        // list's new name when the choice changes; the list's own name is
        // told again right after.
        connect(
            this, &QComboBox::currentIndexChanged, this,
            [this] {
                QAccessibleEvent event(this, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
    }

    // The caption beside the list: a screen reader on Linux reads the list
    // by it (AT-SPI "labelled by"), as it takes the chosen item for its name.
    QPointer<QWidget> caption;
};

// The bevels (lines) and the panels around the pictures.
class TFrame : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;
};
