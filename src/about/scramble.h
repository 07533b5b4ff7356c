#pragma once

#include <QString>

namespace kal {

// Plain text from a scrambled string: each pair of hexadecimal digits (either
// case) is one byte, XORed with the next key character (the key wraps
// around). Stops at the first pair that is not hexadecimal; a single last
// character is ignored. Empty source or key: empty result. Every result
// character is a single byte (Latin-1); key characters count by their low
// byte, as the key is single-byte text.
QString unscrambleText(const QString &source, const QString &key);

} // namespace kal
