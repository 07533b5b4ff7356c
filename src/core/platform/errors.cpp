#include "core/platform/errors.h"

#include "core/platform/translation.h"

namespace kal {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

EZeroDivide::EZeroDivide()
    : EMathError(kal::translate("kal", "Gleitkommadivision durch Null"))
{}
EInvalidOp::EInvalidOp()
    : EMathError(kal::translate("kal", "Ungültige Gleitkommaoperation"))
{}
EOverflow::EOverflow()
    : EMathError(kal::translate("kal", "Gleitkommaüberlauf"))
{}
EIntOverflow::EIntOverflow()
    : EMathError(kal::translate("kal", "Integer-Überlauf"))
{}
ERangeError::ERangeError()
    : EMathError(kal::translate("kal", "Fehler bei Bereichsprüfung"))
{}

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace kal
