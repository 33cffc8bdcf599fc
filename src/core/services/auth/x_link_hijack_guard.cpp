#include "services/auth/x_link_hijack_guard.h"

namespace solmek {

QCoro::Task<bool> XLinkHijackGuard::guardOrProceed(const QObject *context, const QString &provider)
{
    Q_UNUSED(context);
    if (provider.toLower() != QStringLiteral("twitter"))
        co_return true;
    // The link check asks whether an installed X app would open the sign-in link; desktop
    // browsers keep the link, so there is no hand-off sheet to show.
    co_return true;
}

} // namespace solmek
