#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// Keeps an installed X app from capturing the X sign-in link. On the desktop no app
// captures it, so the sign-in always proceeds. (The connections work completes it.)
class XLinkHijackGuard {
public:
    // True when the caller may start the sign-in for the provider.
    static QCoro::Task<bool> guardOrProceed(const QObject *context, const QString &provider);
};

} // namespace solmek
