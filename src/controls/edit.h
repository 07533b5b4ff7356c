#pragma once
// Single-line entry field with the window's key handling: a key-down hook
// that sees the virtual key code before the character, a key-press hook that
// may drop the character, and whole-text selection whenever the field gets
// the focus other than by a mouse click (or back from a popup or another
// window, which leaves cursor and selection as they were).
//
// Every key reaches the hooks, in read-only fields too, before the field
// applies it. A key that yields a character (Ctrl+letter yields a control
// character, Ctrl+V the character 22) reaches the field only when the
// key-press hook lets the character through, so a hook that drops control
// characters also switches off the clipboard and undo shortcuts. Keys without
// a character (arrows, Delete, Shift+Insert) go to the field unless the
// key-down hook sets the key code to 0. Text placed in the field otherwise
// (by the program, a context-menu paste, a drop) is not filtered.

#include <QLineEdit>

#include <cstdint>
#include <functional>

class QKeyEvent;

class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &value) { setText(value); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }

    // Virtual key code (Windows numbering: Enter 13, Escape 27, ...) and the
    // modifiers; may set Key to 0.
    std::function<void(TEdit *Sender, std::uint16_t &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // One character; setting Key to 0 drops it before the field applies it.
    std::function<void(TEdit *Sender, QChar &Key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Runs the key-press hook on one character; null when it was dropped.
    QChar filtered(QChar key);
};

namespace kal {

// The Windows virtual key code of a Qt key (VK_RETURN 13, VK_ESCAPE 27,
// '0'..'9' 48..57, 'A'..'Z' 65..90, VK_NUMPAD0 96 with the keypad modifier,
// VK_OEM_COMMA 188, ...); 0 for keys without one.
std::uint16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The character a key press yields, as the key-press hook sees it: Enter 13,
// Backspace 8, Escape 27, Ctrl+A..Ctrl+Z 1..26, Ctrl+Backspace 127, else the
// typed text. Null when the key yields none (arrows, Ctrl+digit, Alt+letter).
QChar keyCharacter(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

} // namespace kal
