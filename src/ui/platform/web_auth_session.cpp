#include "platform/web_auth_session.h"

#include "config/brand_config.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDialog>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace solmek {

namespace {

bool isCallback(const QUrl &url, const QString &scheme)
{
    return url.scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

// Stops every navigation to the callback scheme before the engine acts on it, so the address
// never leaves this window.
class CallbackCatchingPage : public QWebEnginePage {
    Q_OBJECT
public:
    CallbackCatchingPage(QWebEngineProfile *profile, const QString &scheme, QObject *parent)
        : QWebEnginePage(profile, parent), m_scheme(scheme)
    {
        // Pop-ups would open outside this window; keep them in it.
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest &request) { request.openIn(this); });
    }

Q_SIGNALS:
    void callbackReached(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isCallback(url, m_scheme)) {
            // Only the page itself ends the sign-in; a frame inside it is refused.
            if (isMainFrame)
                Q_EMIT callbackReached(url);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    QString m_scheme;
};

} // namespace

// Answers with nothing whatever still asks for the callback scheme (a sub-resource, a frame):
// with a handler installed the engine never passes the address on to the operating system.
class CallbackSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

QString WebAuthSession::defaultCallbackScheme() { return BrandConfig::effectiveBrand() + QStringLiteral("-auth"); }

void WebAuthSession::registerSchemes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The web engine shares its GL contexts with the widgets; this must be set before the
    // application object too.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme scheme(defaultCallbackScheme().toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

WebAuthSession::WebAuthSession(QObject *parent) : QObject(parent) {}

QDialog *WebAuthSession::window() const { return static_cast<QDialog *>(m_dialog.data()); }
QWebEngineView *WebAuthSession::view() const { return static_cast<QWebEngineView *>(m_view.data()); }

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
    m_open = true;
    qDebug().noquote() << QStringLiteral("[WebAuthSession] Opening sign-in window for ") +
                              url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();

    // A private profile per sign-in: nothing of it is kept on disk.
    auto *profile = new QWebEngineProfile(this);
    m_profile = profile;
    profile->installUrlSchemeHandler(callbackScheme.toLatin1(), new CallbackSchemeHandler(profile));

    auto *dialog = new QDialog(parent);
    m_dialog = dialog;
    dialog->setModal(true);
    dialog->setWindowTitle(BrandConfig::isInitialized() ? BrandConfig::appName() : QString());
    dialog->resize(520, 720);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *view = new QWebEngineView(dialog);
    m_view = view;
    auto *page = new CallbackCatchingPage(profile, callbackScheme, view);
    m_page = page;
    connect(page, &CallbackCatchingPage::callbackReached, this, [this](const QUrl &u) { complete(u); });
    view->setPage(page);
    layout->addWidget(view);

    connect(dialog, &QDialog::finished, this, [this] { complete(std::nullopt); });

    view->load(url);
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
    // The page must go before its profile.
    if (m_page) {
        m_page->disconnect(this);
        delete m_page.data();
    }
    if (m_dialog) {
        m_dialog->disconnect(this);
        delete m_dialog.data();
    }
    if (m_profile) {
        static_cast<QWebEngineProfile *>(m_profile.data())->removeAllUrlSchemeHandlers();
        delete m_profile.data();
    }
}

QCoro::Task<QUrl> WebAuthSession::authenticate(const QUrl &url, const QString &callbackScheme, QWidget *parent)
{
    auto *session = new WebAuthSession();
    const std::optional<QUrl> callback = co_await session->run(url, callbackScheme, parent);
    session->deleteLater();
    if (!callback)
        throw WebAuthCancelled();
    co_return *callback;
}

} // namespace solmek

#include "web_auth_session.moc"
