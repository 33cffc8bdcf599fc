#include "platform/web_auth_session.h"

#include "config/brand_config.h"
#include "platform/web_engine.h"
#include "platform/web_engine_backend.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDialog>
#include <QShortcut>
#include <QVBoxLayout>

namespace solmek {

namespace {

bool isCallback(const QUrl &url, const QString &scheme)
{
    return url.scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

} // namespace

bool WebAuthSession::isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // Plain http only to this machine (the local backend); consent pages travel encrypted.
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QString WebAuthSession::defaultCallbackScheme() { return BrandConfig::effectiveBrand() + QStringLiteral("-auth"); }

void WebAuthSession::registerSchemes() { WebEngine::addScheme(defaultCallbackScheme().toLatin1()); }

WebAuthSession::WebAuthSession(QObject *parent) : QObject(parent) {}

QDialog *WebAuthSession::window() const { return static_cast<QDialog *>(m_dialog.data()); }

WebAuthSession::~WebAuthSession()
{
    cancel();
    tearDown();
}

QCoro::Task<std::optional<QUrl>> WebAuthSession::run(const QUrl &url, const QString &callbackScheme, QWidget *parent)
{
    if (m_open)
        co_return std::nullopt;
    m_result.reset();
    QPointer<WebAuthSession> self(this);
    open(url, callbackScheme, parent);
    if (m_open)
        co_await qCoro(this, &WebAuthSession::finished);
    if (!self)
        co_return std::nullopt;
    const std::optional<QUrl> result = m_result;
    co_return result;
}

void WebAuthSession::open(const QUrl &url, const QString &callbackScheme, QWidget *parent)
{
    m_unavailableReason.clear();
    if (!isAllowedAddress(url)) {
        m_unavailableReason = QStringLiteral("the sign-in address is not a secure web address");
        qDebug().noquote() << QStringLiteral("[WebAuthSession] Sign-in window refused: ") + m_unavailableReason;
        return;
    }
    QString error;
    WebEngineBackend *engine = WebEngine::backend(&error);
    if (!engine) {
        m_unavailableReason = error;
        qDebug().noquote() << QStringLiteral("[WebAuthSession] Sign-in window unavailable: ") + error;
        return;
    }
    m_open = true;
    // The address is not logged: its path and query may carry a one-time connection token.
    qDebug().noquote() << QStringLiteral("[WebAuthSession] Opening sign-in window");

    auto *dialog = new QDialog(parent);
    m_dialog = dialog;
    dialog->setModal(true);
    dialog->setWindowTitle(BrandConfig::isInitialized() ? BrandConfig::appName() : QString());
    dialog->resize(520, 720);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);

    WebViewOptions options;
    options.profile = WebViewOptions::Profile::privateSession;
    options.deniedScheme = callbackScheme.toLatin1();
    // Pop-ups would open outside this window; keep them in it.
    options.popupsInView = true;
    // Stops every navigation to the callback scheme before the engine acts on it, so the
    // address never leaves this window; only the page itself ends the sign-in, a frame inside
    // it is refused.
    QPointer<WebAuthSession> self(this);
    // Other navigations go ahead only to secure web addresses (a frame may also be blank): no
    // file:, data: or an application's own scheme inside the sign-in window.
    options.acceptNavigation = [self, callbackScheme](const QUrl &target, bool isMainFrame) {
        if (!isCallback(target, callbackScheme)) {
            if (isAllowedAddress(target))
                return true;
            return !isMainFrame && target.scheme() == QLatin1String("about");
        }
        if (isMainFrame && self)
            self->complete(target);
        return false;
    };
    options.noDownloads = true;
    QWidget *view = engine->createView(url, options, dialog);
    m_view = view;
    layout->addWidget(view);

    connect(dialog, &QDialog::finished, this, [this] { complete(std::nullopt); });
    // The web view takes the keys it has focus for, so the dialog never sees its Escape; a
    // window shortcut sees it first.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, dialog, &QDialog::reject);

    dialog->show();
    Q_EMIT opened();
}

void WebAuthSession::cancel()
{
    if (m_open)
        complete(std::nullopt);
}

void WebAuthSession::complete(const std::optional<QUrl> &callback)
{
    if (!m_open)
        return;
    m_open = false;
    m_result = callback;
    qDebug().noquote() << (callback ? QStringLiteral("[WebAuthSession] Callback reached")
                                    : QStringLiteral("[WebAuthSession] Sign-in window closed"));
    // Torn down on the next turn: this may run inside a call from the engine.
    QMetaObject::invokeMethod(
        this, [this] { tearDown(); }, Qt::QueuedConnection);
    if (m_dialog)
        m_dialog->hide();
    Q_EMIT finished();
}

void WebAuthSession::tearDown()
{
    if (m_open)
        return;
    // The view takes its page and profile with it.
    if (m_dialog) {
        m_dialog->disconnect(this);
        delete m_dialog.data();
    }
}

QCoro::Task<QUrl> WebAuthSession::authenticate(const QUrl &url, const QString &callbackScheme, QWidget *parent)
{
    auto *session = new WebAuthSession();
    const std::optional<QUrl> callback = co_await session->run(url, callbackScheme, parent);
    const QString unavailable = session->unavailableReason();
    session->deleteLater();
    if (!callback && !unavailable.isEmpty())
        throw WebAuthUnavailable(unavailable);
    if (!callback)
        throw WebAuthCancelled();
    co_return *callback;
}

} // namespace solmek
