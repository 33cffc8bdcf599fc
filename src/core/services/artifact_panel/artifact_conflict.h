#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A refusal of the backend answered with 409, carrying the text for the user; printed as that
// text alone.
class ArtifactConflict : public std::runtime_error {
public:
    explicit ArtifactConflict(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
