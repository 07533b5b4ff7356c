#pragma once
// The key filter of the numeric entry fields.

#include <QChar>
#include <QString>

namespace kal {

// What a numeric field lets through of a typed character, given the field's
// text before it: Backspace, Enter and "-" always; a digit; the decimal
// separator when the text holds none yet. Anything else becomes the null
// character, which drops it.
QChar numberKeyFilter(QChar key, const QString &text, QChar separator);

} // namespace kal
