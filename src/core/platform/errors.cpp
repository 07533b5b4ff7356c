#include "core/platform/errors.h"

namespace kal {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

EZeroDivide::EZeroDivide()
    : EMathError(QStringLiteral("Gleitkommadivision durch Null"))
{}
EInvalidOp::EInvalidOp()
    : EMathError(QStringLiteral("Ungültige Gleitkommaoperation"))
{}
EOverflow::EOverflow()
    : EMathError(QStringLiteral("Gleitkommaüberlauf"))
{}
EIntOverflow::EIntOverflow()
    : EMathError(QStringLiteral("Integer-Überlauf"))
{}
ERangeError::ERangeError()
    : EMathError(QStringLiteral("Fehler bei Bereichsprüfung"))
{}

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace kal
