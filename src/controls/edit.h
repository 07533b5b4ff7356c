#pragma once
// Single-line entry field with the window's key handling: a key-down hook
// that sees the virtual key code before the character, a key-press hook that
// may drop the character, and whole-text selection whenever the field gets
// the focus other than by a mouse click.

#include <QLineEdit>

#include <cstdint>
#include <functional>

class TEdit : public QLineEdit
{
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
};
