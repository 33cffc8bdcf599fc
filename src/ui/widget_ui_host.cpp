/*
 * Carries requests from core to the widgets and the platform. A dialog request becomes a frame
 * pushed on the overlay host, and its coroutine stays suspended until that frame yields a result;
 * the pressed button's index comes back through a shared integer. Opening an outside address and
 * asking whether it can be opened both start with the same scheme check. The window is held
 * weakly, so once it is destroyed the calls pass on null instead of a dangling pointer.
 */
#include "widget_ui_host.h"

#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_toast.h"
#include "platform/overlay_host.h"
#include "platform/url_scheme_handler.h"
#include "platform/web_auth_session.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>

namespace solmek {
namespace {

char32_t toneGlyph(DialogTone tone)
{
    switch (tone) {
    case DialogTone::success: return Glyph::check;
    case DialogTone::warning:
    case DialogTone::error: return Glyph::triangleAlert;
    case DialogTone::info:
    case DialogTone::neutral: return Glyph::info;
    }
    return Glyph::info;
}

} // namespace

WidgetUiHost::WidgetUiHost(QWidget *window) : m_window(window) {}

void WidgetUiHost::showToast(const ToastRequest &request) { solmek::showToast(m_window.data(), request); }

void WidgetUiHost::go(const QString &location, const QVariant &extra)
{
    // A navigation that comes before setNavigate is lost, not queued: installing the callback
    // later does not replay it.
    if (m_navigate) {
        m_navigate(location, extra);
        return;
    }
    qDebug().noquote() << QStringLiteral("[UiHost] No router yet; go(%1) dropped").arg(location);
}

QColor WidgetUiHost::toneColor(DialogTone tone)
{
    switch (tone) {
    case DialogTone::neutral:
    case DialogTone::warning: return AppTheme::accent();
    case DialogTone::info: return AppTheme::toastInfo();
    case DialogTone::success: return AppTheme::toneSuccess();
    case DialogTone::error: return AppTheme::toneCritical();
    }
    return AppTheme::accent();
}

QCoro::Task<void> WidgetUiHost::showDialog(const DialogRequest &request)
{
    const DialogRequest req = request; // the caller's copy may not outlive the first suspension
    // Lives in the coroutine frame, so it spans the whole wait and the chosen action's onPressed
    // as well.
    ModalPresenceScope modal;
    // With no host the caller simply resumes: no dialog appears and no action runs.
    OverlayHost *host = OverlayHost::of(m_window.data());
    if (!host)
        co_return;

    auto *frame = new ElegantDialogFrame(req.title);
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBarrierDismissible(req.barrierDismissible);
    // The tone shows only together with an asset name; a request without one gets no icon at all.
    if (req.iconAsset) {
        const QString resource = QStringLiteral(":/") + *req.iconAsset;
        if (QFile::exists(resource))
            frame->setTitleSvg(resource, toneColor(req.iconTone));
        else
            frame->setTitleGlyph(toneGlyph(req.iconTone), toneColor(req.iconTone));
    }
    frame->setBodyText(req.content, 8);
    // Shared by the button handlers and this coroutine, so it outlives whichever goes first. It
    // stays -1 when the dialog closes without a button, and then no action runs.
    auto chosen = std::make_shared<int>(-1);
    for (int i = 0; i < req.actions.size(); ++i) {
        if (i > 0)
            frame->addButtonGap(8);
        // Captures i by value, so each button keeps its own index. The index is stored before
        // finish, because finishing can resume the coroutine that reads it.
        auto close = [guard, chosen, i] {
            *chosen = i;
            if (guard)
                guard->finish(std::nullopt);
        };
        if (req.actions[i].primary)
            frame->addPrimaryButton(req.actions[i].label, close);
        else
            frame->addSecondaryButton(req.actions[i].label, close);
    }
    // Taken before the push, while the frame certainly exists; the coroutine does not touch the
    // frame after that.
    auto result = frame->result();
    host->push(frame);
    co_await std::move(result);
    // The chosen action runs after the dialog has closed.
    if (*chosen >= 0 && req.actions[*chosen].onPressed) {
        // A throwing action is logged and swallowed, so whoever awaits the dialog still sees it
        // complete normally.
        try {
            req.actions[*chosen].onPressed();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("[UiHost] Dialog action failed");
        }
    }
}

bool WidgetUiHost::isOpenableExternally(const QUrl &url)
{
    // An allow-list: addresses come from message text and records, and any other scheme (smb:,
    // file:, an unknown application's own) would hand them to whatever the system has registered.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    if (UrlSchemeHandler::isKnownAppScheme(scheme))
        return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool WidgetUiHost::openExternalUrl(const QUrl &url)
{
    if (!isOpenableExternally(url)) {
        qDebug().noquote() << QStringLiteral("[UiHost] Refused to open an address of scheme \"%1\"").arg(url.scheme());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool WidgetUiHost::canOpenExternalUrl(const QUrl &url)
{
    if (!isOpenableExternally(url))
        return false;
    // Only app schemes are checked for a registered handler. For http, https and mailto the answer
    // is true without asking the system, so openExternalUrl can still return false afterwards.
    const QString scheme = url.scheme().toLower();
    if (UrlSchemeHandler::isKnownAppScheme(scheme))
        return UrlSchemeHandler::hasHandler(scheme);
    return true;
}

QCoro::Task<QUrl> WidgetUiHost::authenticateInBrowser(const QUrl &url, const QString &callbackScheme)
{
    try {
        auto awaited = co_await WebAuthSession::authenticate(url, callbackScheme, m_window.data());
        co_return awaited;
    } catch (const WebAuthUnavailable &) {
        // The caller only learns that the sign-in failed; the person learns why.
        ToastRequest toast;
        toast.title = QStringLiteral("Browser sign-in is unavailable");
        toast.message = QStringLiteral("The sign-in window could not start. Sign in with your email and password.");
        toast.variant = ToastVariant::error;
        showToast(toast);
        // Rethrown unchanged so the caller can end its sign-in. Other exceptions pass through
        // without this toast.
        throw;
    }
}

} // namespace solmek
