#include "controls/edit.h"

#include "platform/errorhandler.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kal {

std::uint16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>((keypad ? 0x60 : 0x30) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(qtKey); // same numbering
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));

    switch (qtKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Clear:
        return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Print:
        return 0x2C;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Meta:
        return 0x5B;
    case Qt::Key_Menu:
        return 0x5D;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    default:
        break;
    }

    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Comma:
        case Qt::Key_Period:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        default:
            break;
        }
    }

    // Punctuation: the OEM key that carries the symbol on a US or German layout.
    switch (qtKey) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
    case Qt::Key_Udiaeresis:
        return 0xBA;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Asterisk:
        return 0xBB;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 0xBD;
    case Qt::Key_Period:
        return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question:
    case Qt::Key_NumberSign:
        return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Odiaeresis:
        return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
    case Qt::Key_ssharp:
        return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
    case Qt::Key_AsciiCircum:
        return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
    case Qt::Key_Adiaeresis:
        return 0xDE;
    case Qt::Key_Less:
    case Qt::Key_Greater:
        return 0xE2;
    default:
        return 0;
    }
}

QChar keyCharacter(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (alt && !ctrl)
        return {}; // a menu key, no character
    if (ctrl && !alt) {
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return QChar(static_cast<char16_t>(qtKey - Qt::Key_A + 1));
        switch (qtKey) {
        case Qt::Key_BracketLeft:
            return QChar(char16_t(27));
        case Qt::Key_Backslash:
            return QChar(char16_t(28));
        case Qt::Key_BracketRight:
            return QChar(char16_t(29));
        case Qt::Key_Backspace:
            return QChar(char16_t(127));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(char16_t(10));
        default:
            return {};
        }
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return QChar(char16_t(8));
    case Qt::Key_Tab:
        return QChar(char16_t(9));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(char16_t(13));
    case Qt::Key_Escape:
        return QChar(char16_t(27));
    default:
        break;
    }
    // Ctrl+Alt stands for AltGr where the platform reports it so.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7f)
        return text[0];
    return {};
}

} // namespace kal

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{}

QChar TEdit::filtered(QChar key)
{
    if (!OnKeyPress)
        return key;
    kal::handleEvent(window(), [&] { OnKeyPress(this, key); });
    return key;
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    std::uint16_t vk = kal::virtualKeyCode(event->key(), event->modifiers());
    if (OnKeyDown)
        kal::handleEvent(window(), [&] { OnKeyDown(this, vk, event->modifiers()); });

    const QChar original = kal::keyCharacter(event->key(), event->modifiers(), event->text());
    if (original.isNull()) {
        // Keys without a character: editing and cursor keys go to the field
        // unless the key-down hook took them (code 0). Keys with no virtual
        // key code (a keyboard's own Paste key) and text that is no single
        // character (Alt+letter, composed sequences) never do.
        const bool typesText = !event->text().isEmpty() && event->text().front().isPrint();
        if (vk == 0 || typesText) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar key = filtered(original);
    if (key.isNull()) {
        event->accept();
        return;
    }
    if (key != original) {
        // The hook replaced the character: type the replacement instead.
        if (key.isPrint() && !isReadOnly())
            insert(QString(key));
        event->accept();
        return;
    }
    // The character passed: the field applies the key as usual (Ctrl+V that
    // a hook lets through pastes).
    QLineEdit::keyPressEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Text composed by an input method is typed text too: one character at a
    // time, each seeing the field's text with the ones before it applied.
    const QString commit = event->commitString();
    if (commit.isEmpty() || !OnKeyPress) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    bool replaced = false;
    for (QChar c : commit) {
        const QChar key = filtered(c);
        if (key.isNull() || !key.isPrint())
            continue;
        QInputMethodEvent single;
        if (replaced)
            single.setCommitString(QString(key));
        else
            single.setCommitString(QString(key), event->replacementStart(), event->replacementLength());
        replaced = true;
        QLineEdit::inputMethodEvent(&single);
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    if (!replaced)
        rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A click places the cursor. When a popup (the context menu), a message
    // box or another program hands the focus back, the field never lost it
    // for the user and keeps its cursor and selection.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        selectAll();
}
