#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace solmek {

// The server did not take an approve or decline of a pending action. `outcome` is the server's
// code for why ("window_closed", "pa_not_pending" …), which the reply card words for the user.
class PendingActionApiError : public std::exception {
public:
    PendingActionApiError(QString message, std::optional<QString> outcome, std::optional<int> status);

    // From a failed request: the answer's "message" when it is non-empty text, else `fallback`;
    // its "outcome" text; the HTTP status when there was an answer. Any failure other than the
    // HTTP client's gives `fallback` alone.
    static PendingActionApiError fromDioError(const std::exception &error, const QString &fallback);

    const QString &message() const { return m_message; }
    const std::optional<QString> &outcome() const { return m_outcome; }
    const std::optional<int> &status() const { return m_status; }

    // "PendingActionApiError(status=409, outcome=pa_not_pending, message=…)", null for a
    // missing value.
    QString toString() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    std::optional<QString> m_outcome;
    std::optional<int> m_status;
    QByteArray m_what;
};

} // namespace solmek
