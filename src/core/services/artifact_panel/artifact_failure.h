#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A failure of the panel carrying one text for the user. The two conflicts a 409 stands for have
// their own types; every other failure is a state failure, printed as "Bad state: " + message.
class ArtifactFailure : public std::runtime_error {
public:
    const QString &message() const { return m_message; }

protected:
    ArtifactFailure(const QString &message, const QString &printed)
        : std::runtime_error(printed.toStdString()), m_message(message)
    {
    }

private:
    QString m_message;
};

class ArtifactStateError : public ArtifactFailure {
public:
    explicit ArtifactStateError(const QString &message)
        : ArtifactFailure(message, QStringLiteral("Bad state: ") + message)
    {
    }
};

// The backend refused a write lease: someone else is editing the document.
class WriteLeaseLockedException : public ArtifactFailure {
public:
    explicit WriteLeaseLockedException(const QString &message) : ArtifactFailure(message, message) {}
};

// A save in place was refused: the document changed since its hash was taken.
class StaleDocumentException : public ArtifactFailure {
public:
    explicit StaleDocumentException(const QString &message) : ArtifactFailure(message, message) {}
};

} // namespace solmek
