#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The server has no conversation of this id (it answered 404).
class ConversationNotFoundException : public std::runtime_error {
public:
    explicit ConversationNotFoundException(const QString &id)
        : std::runtime_error(describe(id).toStdString()), conversationId(id)
    {
    }

    QString toString() const { return describe(conversationId); }

    QString conversationId;

private:
    static QString describe(const QString &id)
    {
        return QStringLiteral("ConversationNotFoundException(") + id + QLatin1Char(')');
    }
};

} // namespace solmek
