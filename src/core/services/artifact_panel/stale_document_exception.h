#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A save in place was refused: the document changed since its hash was taken. Printed as its
// message.
class StaleDocumentException : public std::runtime_error {
public:
    explicit StaleDocumentException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
