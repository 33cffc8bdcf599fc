#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// What a setup session authors.
enum class SetupKind { strategy, goal, mandate, routine, subject, playbook };

template <>
struct WireTable<SetupKind> {
    static constexpr WireEntry<SetupKind> entries[] = {
        {SetupKind::strategy, "strategy"}, {SetupKind::goal, "goal"},       {SetupKind::mandate, "mandate"},
        {SetupKind::routine, "routine"},   {SetupKind::subject, "subject"}, {SetupKind::playbook, "playbook"},
    };
};

// Where the user started the session from.
enum class SetupOriginHint { fresh, restrategize, edit, dashboardTyped };

template <>
struct WireTable<SetupOriginHint> {
    static constexpr WireEntry<SetupOriginHint> entries[] = {
        {SetupOriginHint::fresh, "new"},
        {SetupOriginHint::restrategize, "restrategize"},
        {SetupOriginHint::edit, "edit"},
        {SetupOriginHint::dashboardTyped, "dashboard-typed"},
    };
};

struct SetupSessionHandle {
    // The reply's id in its text form (a number as its digits); empty when absent or null.
    QString conversationId;
    std::optional<QString> draftEntityId;
};

// Every failure to open a session, with words a person may read, and the HTTP status when the
// server answered without a session.
class SetupSessionException : public std::runtime_error {
public:
    explicit SetupSessionException(const QString &message, std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(message.toStdString()), m_statusCode(statusCode)
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
    std::optional<int> statusCode() const { return m_statusCode; }
    // "SetupSessionException(<status or null>): <message>"
    QString toString() const;

private:
    std::optional<int> m_statusCode;
};

// Opens the authoring conversations of the setup flows on the API host.
class SetupSessionService {
public:
    SetupSessionService() = default;

    // POST "/setup/sessions" {"kind", "originHint", "context" unless empty; its keys in the
    // caller's order}. The caller tells the person of a failure itself: no generic toast. Throws
    // SetupSessionException on every failure (logged first): a reply without a "data" map
    // carries its status, any other failure the one retry sentence.
    QCoro::Task<SetupSessionHandle> openSession(OrderedJson context, SetupKind kind, SetupOriginHint originHint);
};

} // namespace solmek
