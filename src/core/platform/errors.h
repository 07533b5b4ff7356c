#pragma once
// Failures that a handler can raise. They carry the German message that the
// general error box shows; the box adds the full stop (see errorhandler.h).

#include <QByteArray>
#include <QString>

#include <exception>

namespace kal {

class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a number ("'%s' ist kein gültiger Fließkommawert").
class EConvertError : public Exception
{
    using Exception::Exception;
};

// An arithmetic failure: floating division by zero, invalid operation,
// overflow beyond the double range, integer overflow, a rounding that does
// not fit into 32 bits. Underflow is never one.
class EMathError : public Exception
{
    using Exception::Exception;
};
class EZeroDivide : public EMathError
{
public:
    EZeroDivide();
};
class EInvalidOp : public EMathError
{
public:
    EInvalidOp();
};
class EOverflow : public EMathError
{
public:
    EOverflow();
};
class EIntOverflow : public EMathError
{
public:
    EIntOverflow();
};
class ERangeError : public EMathError
{
public:
    ERangeError();
};

// A property set to a value the control cannot take (a slider's Max below its Min).
class EInvalidOperation : public Exception
{
    using Exception::Exception;
};

// The text the general error box shows for a message: a full stop added
// unless it already ends in a character at or before ".".
QString withFullStop(const QString &message);

} // namespace kal
