#pragma once

#include <QString>

#include <optional>

namespace solmek {

class SessionHooks;

// Who a request acts for when the user works in a leader's workspace: the leader ("effected")
// and the signed-in user ("effector"). Only for a leader whose team the session belongs to.
class DelegationHeaders {
public:
    static inline const QString effectedHeader = QStringLiteral("X-Velsaron-Effected-Id");
    static inline const QString effectorHeader = QStringLiteral("X-Velsaron-Effector-Id");

    struct Pair {
        QString effectedId;
        QString effectorId;
    };

    // From the installed session hooks and the stored "lastLeaderId": none without a session, without a
    // leader id, for the user's own id, or for a leader whose team the session holds no
    // membership in.
    static std::optional<Pair> forCurrentSession();
    // As forCurrentSession, from the session `hooks` describe.
    static std::optional<Pair> forSession(const SessionHooks &hooks);
};

} // namespace solmek
