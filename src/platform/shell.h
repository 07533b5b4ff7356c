#pragma once
// Hands files and addresses to the desktop. No shell and no command line is
// built from text: the address goes to QDesktopServices as a URL.

#include <QString>

namespace kal {

// The folder of the running program, ending in a path separator.
QString programFolder();
// Opens a text file in the desktop's text editor; reports nothing on failure.
void openTextFile(const QString &path);
// Opens a web address (or a mailto: address) with the desktop's handler.
void openAddress(const QString &address);

} // namespace kal
