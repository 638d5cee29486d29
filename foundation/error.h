#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace cardo {

// The system's failures: each carries the Spanish text that the user sees.
class Error : public std::exception
{
public:
    explicit Error(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A value that cannot be read as the type asked for (text to number, variant to date, ...).
class ConversionError : public Error
{
public:
    using Error::Error;
};

// Input that breaks a rule of the system (a bad identifier, a pattern that yields nothing, ...).
class ValidationError : public Error
{
public:
    using Error::Error;
};

// A variant that is not the array an operation needs, or an index outside its bounds.
class VariantArrayError : public Error
{
public:
    using Error::Error;
};

// An arithmetic failure that the platform reported as an exception (division by zero, overflow).
class ArithmeticError : public Error
{
public:
    using Error::Error;
};

// A field of another type than the one an operation works on.
class InvalidFieldTypeError : public Error
{
public:
    using Error::Error;
};

} // namespace cardo
