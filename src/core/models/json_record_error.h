#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A decoded JSON map that cannot be read as the record asked for (a required key missing,
// a value of the wrong type).
class JsonRecordError : public std::runtime_error {
public:
    explicit JsonRecordError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
