#include "core/platform/errors.h"

#include <QCoreApplication>
namespace kal {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

EZeroDivide::EZeroDivide()
    : EMathError(QCoreApplication::translate("kal", "Gleitkommadivision durch Null"))
{}
EInvalidOp::EInvalidOp()
    : EMathError(QCoreApplication::translate("kal", "Ungültige Gleitkommaoperation"))
{}
EOverflow::EOverflow()
    : EMathError(QCoreApplication::translate("kal", "Gleitkommaüberlauf"))
{}
EIntOverflow::EIntOverflow()
    : EMathError(QCoreApplication::translate("kal", "Integer-Überlauf"))
{}
ERangeError::ERangeError()
    : EMathError(QCoreApplication::translate("kal", "Fehler bei Bereichsprüfung"))
{}

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace kal
