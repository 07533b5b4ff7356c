#pragma once
// The program's message boxes: modal QMessageBox, title "Kalvaro", error
// icon, one OK button. Timer events still run while a box is open.

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace kal {

inline const QString AppTitle = QStringLiteral("Kalvaro");

// Shows the box and returns when it has been closed.
void showErrorBox(QWidget *parent, const QString &text);

// Called once for every box while it is shown (from inside its modal loop).
// Tests and the soak run use it to read and answer the boxes; it must close
// the box (for example with box.accept()). Pass {} to remove it.
using MessageBoxObserver = std::function<void(QMessageBox &box)>;
void setMessageBoxObserver(MessageBoxObserver observer);

} // namespace kal
