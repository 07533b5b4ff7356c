#pragma once
// A plain read-only window for a text file, for when the desktop has no
// editor to open it in.

#include <QString>

class QWidget;

namespace kal {

// Shows the file's text (UTF-8) in a window titled "<file name> - Kalvaro",
// owned by `parent` and deleted when closed. A window that already shows the
// file is refreshed and raised instead of opening a second one. Returns
// nullptr when the file cannot be read.
QWidget *showTextFileWindow(QWidget *parent, const QString &path);

} // namespace kal
