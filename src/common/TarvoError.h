#pragma once

#include <QString>

#include <stdexcept>

// The program's one exception type: an unexpected failure inside a guarded
// step, with an error number and message as the error reporter shows them.
// Numbers follow the classic run-time error numbers where one fits
// (5 invalid argument, 6 overflow, 7 out of memory, 9 subscript out of range,
// 13 type mismatch, 53 file not found, 75 path/file access error, ...).
class TarvoError : public std::runtime_error
{
public:
    TarvoError(int number, const QString &message)
        : std::runtime_error(message.toStdString()), m_number(number), m_message(message)
    {
    }

    int number() const noexcept { return m_number; }
    QString message() const { return m_message; }

private:
    int m_number;
    QString m_message;
};

// Throws a TarvoError.
[[noreturn]] inline void Error_Raise(int number, const QString &message)
{
    throw TarvoError(number, message);
}
