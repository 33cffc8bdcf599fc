#pragma once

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
    QString conversationId;
    std::optional<QString> draftEntityId;
};

// Every failure to open a session, with words a person may read.
class SetupSessionException : public std::runtime_error {
public:
    explicit SetupSessionException(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Opens the authoring conversations of the setup flows on the API host.
class SetupSessionService {
public:
    SetupSessionService() = default;

    // POST "/setup/sessions" {"kind", "originHint", "context" unless empty}. Throws
    // SetupSessionException on every failure (logged first).
    QCoro::Task<SetupSessionHandle> openSession(QJsonObject context, SetupKind kind, SetupOriginHint originHint);
};

} // namespace solmek
