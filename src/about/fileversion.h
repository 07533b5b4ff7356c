#pragma once

#include <QString>

namespace kal {

// The version text of a file that carries no version block.
inline const QString NoVersionText = QStringLiteral("No version specification");

// The file version of the named file as "a.b.c.d", or NoVersionText. A name
// that is empty after removing blanks and control characters from both ends
// means the running program; any other name is used as given.
QString fileVersionText(const QString &fileName);

} // namespace kal
