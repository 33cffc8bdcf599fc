/*
 * Chains the capture check, the sheet and the settings link as successive awaits, answering true
 * only for a provider other than "twitter" or when the check finds no capture. Once a capture is
 * found each path ends in false, even after the settings opened, so the caller's connect must be
 * started anew. The sheet and the visibility test come from the one Presenter held in a
 * function-local static, which setPresenter replaces whole; while none is installed, a detected
 * capture ends in false without a sheet.
 */
#include "services/auth/x_link_hijack_guard.h"

#include "platform/ui_host.h"
#include "services/auth/oauth_link_check_service.h"

#include <QDebug>
#include <QPointer>

namespace solmek {

namespace {

XLinkHijackGuard::Presenter &presenter()
{
    static XLinkHijackGuard::Presenter installed;
    return installed;
}

} // namespace

QString xLinkHandoffChoiceName(XLinkHandoffChoice choice)
{
    switch (choice) {
    case XLinkHandoffChoice::openSettings: return QStringLiteral("openSettings");
    case XLinkHandoffChoice::dismissed: return QStringLiteral("dismissed");
    }
    return {};
}

void XLinkHijackGuard::setPresenter(Presenter value) { presenter() = std::move(value); }

QCoro::Task<bool> XLinkHijackGuard::guardOrProceed(const QObject *context, const QString &provider)
{
    if (provider.toLower() != QLatin1String("twitter"))
        co_return true;
    const bool hadContext = context != nullptr;
    // The screen may be destroyed during an await below, which the raw pointer would not show; the
    // QPointer turns null then.
    QPointer<const QObject> screen(context);
    const bool captured = co_await OAuthLinkCheckService::willHijackTwitterOAuth();
    if (!captured)
        co_return true;

    // A screen that went away while the check ran gets no sheet; nor does a process without one.
    const auto onScreen = [hadContext, &screen] {
        // A null `screen` alone is ambiguous: it means the main window when no context was given,
        // a destroyed screen otherwise. `hadContext` tells the two apart.
        if (hadContext && !screen)
            return false;
        return presenter().isOnScreen && presenter().isOnScreen(screen.data());
    };
    if (!onScreen() || !presenter().showSheet)
        co_return false;

    qDebug().noquote() << QStringLiteral("[XLinkHijackGuard] hijack detected (provider=twitter), showing sheet");
    auto showing = presenter().showSheet(screen.data());
    const XLinkHandoffChoice choice = co_await std::move(showing);
    qDebug().noquote() << QStringLiteral("[XLinkHijackGuard] user chose: ") + xLinkHandoffChoiceName(choice);
    if (choice != XLinkHandoffChoice::openSettings)
        co_return false;

    const bool opened = co_await OAuthLinkCheckService::openXLinkSettings();
    qDebug().noquote() << QStringLiteral("[XLinkHijackGuard] settings deep-link opened=") +
                              (opened ? QStringLiteral("true") : QStringLiteral("false"));
    // Asked again because the sheet and the settings call both gave the screen time to go away.
    if (!opened && onScreen()) {
        if (UiHost *host = UiHost::instance()) {
            ToastRequest toast;
            toast.variant = ToastVariant::warning;
            toast.title = QStringLiteral("Couldn't open X's settings");
            toast.message =
                QStringLiteral("Open Settings → Apps → X → Open by default and turn off 'Open supported links'.");
            toast.durationMs = 6000;
            host->showToast(toast);
        }
    }
    // The user starts the connect again once the setting is changed.
    co_return false;
}

} // namespace solmek
