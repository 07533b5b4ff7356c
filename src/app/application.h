#pragma once
// The application-wide settings the window is made for, set once after the
// QApplication exists: by the program and by tools that show the window as
// users see it (the screenshot).

namespace kal {
void setUpApplication();
} // namespace kal
