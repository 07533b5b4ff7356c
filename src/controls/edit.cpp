#include "controls/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    std::uint16_t vk = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vk = 13;
        break;
    case Qt::Key_Escape:
        vk = 27;
        break;
    case Qt::Key_Backspace:
        vk = 8;
        break;
    default:
        vk = static_cast<std::uint16_t>(event->key() & 0xffff);
        break;
    }
    if (OnKeyDown)
        OnKeyDown(this, vk, event->modifiers());
    const QString text = event->text();
    if (OnKeyPress && text.size() == 1) {
        QChar key = text.front();
        OnKeyPress(this, key);
        if (key.isNull())
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}
