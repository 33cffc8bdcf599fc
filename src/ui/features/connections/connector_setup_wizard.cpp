/*
 * Opens the set-up page of one of three connectors and completes with what that page closed with.
 * A slug outside the list, or one without a target, completes with nothing.
 */
#include "features/connections/api.h"
#include "features/connections/connector_setup_pages.h"

#include <QStringList>

namespace solmek {

QCoro::Task<std::optional<bool>> openConnectorSetupWizard(QWidget *from, QString slug)
{
    static const QStringList wizards{QStringLiteral("razorpay"), QStringLiteral("app_store_connect"),
                                     QStringLiteral("google_play_console")};
    // The match is exact, so a differently cased slug opens no page.
    if (!wizards.contains(slug))
        co_return std::nullopt;
    std::optional<ConnectorSetupTarget> target = connectorSetupTargetFor(slug, std::nullopt);
    if (!target)
        co_return std::nullopt;
    auto open = openConnectorSetupPage(from, std::move(*target));
    const std::optional<bool> result = co_await std::move(open);
    co_return result;
}

} // namespace solmek
