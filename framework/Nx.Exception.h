#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <typeinfo>

// Root of every exception the system raises. The message is the system's own
// text; what() gives it as UTF-8 for code that only knows std::exception.
class Exception : public std::exception
{
public:
    explicit Exception(QString AMessage);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FWhat.constData(); }

protected:
    void SetMessage(QString AMessage);

private:
    QString FMessage;
    QByteArray FWhat;
};

// A value of another kind than the one asked for.
class EInvalidCast : public Exception
{
public:
    EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}
    using Exception::Exception;
};

// An operation or an answer this program does not support.
class ENotSupportedException : public Exception
{
public:
    using Exception::Exception;
};

// A type's name as written in the source (demangled).
QString TypeName(const std::type_info& AType);

// The class name of an exception as written in the source (EJsonException,
// std::runtime_error), for messages and for the handlers' class-name rules.
QString ExceptionClassName(const std::exception& E);

// The message of any exception: ours as given, others decoded from what().
QString ExceptionMessage(const std::exception& E);
