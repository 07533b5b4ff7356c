#include "about/scramble.h"

namespace kal {

namespace {
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

QString unscrambleText(const QString &source, const QString &key)
{
    QString result;
    if (source.isEmpty() || key.isEmpty())
        return result;
    result.reserve(source.size() / 2);
    qsizetype k = 0;
    for (qsizetype i = 0; i + 1 < source.size(); i += 2) {
        const int high = hexValue(source[i]);
        const int low = hexValue(source[i + 1]);
        if (high < 0 || low < 0)
            break;
        const int code = (high << 4 | low) ^ (key[k].unicode() & 0xff);
        result.append(QChar(static_cast<char16_t>(code)));
        if (++k == key.size())
            k = 0;
    }
    return result;
}

} // namespace kal
