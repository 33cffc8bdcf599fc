// The web engine behind WebEngineBackend, built as a module of its own and loaded on demand.
// It links nothing of solmek: what it needs arrives through WebViewOptions.
#include "platform/web_engine_backend.h"

#include <QApplication>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace solmek {

namespace {

// Answers with nothing whatever still asks for a denied scheme (a sub-resource, a frame): with a
// handler installed the engine never passes the address on to the operating system.
class DenyingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// Feeds play in one shared off-the-record profile: nothing is written to disk, local files are
// out of reach and insecure content stays blocked.
QWebEngineProfile *feedProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(qApp);
        QWebEngineSettings *s = profile->settings();
        s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    }
    return profile;
}

class ModulePage : public QWebEnginePage {
public:
    ModulePage(QWebEngineProfile *profile, const WebViewOptions &options, QObject *parent)
        : QWebEnginePage(profile, parent), m_accept(options.acceptNavigation)
    {
        if (options.popupsInView) {
            connect(this, &QWebEnginePage::newWindowRequested, this,
                    [this](QWebEngineNewWindowRequest &request) { request.openIn(this); });
        }
        if (options.onLoadEnded) {
            connect(this, &QWebEnginePage::loadingChanged, this,
                    [ended = options.onLoadEnded](const QWebEngineLoadingInfo &info) {
                        switch (info.status()) {
                        case QWebEngineLoadingInfo::LoadFailedStatus: ended(WebLoadOutcome::failed); break;
                        case QWebEngineLoadingInfo::LoadSucceededStatus:
                            // The engine reports the status of every answer in the HTTP domain, 200
                            // included: only an error status fails the load.
                            ended(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain &&
                                          info.errorCode() >= 400
                                      ? WebLoadOutcome::failed
                                      : WebLoadOutcome::succeeded);
                            break;
                        case QWebEngineLoadingInfo::LoadStoppedStatus: ended(WebLoadOutcome::stopped); break;
                        case QWebEngineLoadingInfo::LoadStartedStatus: break;
                        }
                    });
        }
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_accept && !m_accept(url, isMainFrame))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    std::function<bool(const QUrl &, bool)> m_accept;
};

class ModuleView : public QWebEngineView {
public:
    ModuleView(const WebViewOptions &options, QWidget *parent) : QWebEngineView(parent)
    {
        QWebEngineProfile *profile = nullptr;
        if (options.profile == WebViewOptions::Profile::privateSession) {
            // A private profile per view: nothing of it is kept on disk.
            m_ownProfile = new QWebEngineProfile();
            // Sign-in pages reach no local file and leave nothing on disk.
            QWebEngineSettings *s = m_ownProfile->settings();
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
            if (options.noDownloads) {
                connect(m_ownProfile, &QWebEngineProfile::downloadRequested, m_ownProfile,
                        [](QWebEngineDownloadRequest *download) { download->cancel(); });
            }
            if (!options.deniedScheme.isEmpty())
                m_ownProfile->installUrlSchemeHandler(options.deniedScheme, new DenyingSchemeHandler(m_ownProfile));
            profile = m_ownProfile;
        } else {
            profile = feedProfile();
        }
        m_page = new ModulePage(profile, options, this);
        setPage(m_page);
    }

    ~ModuleView() override
    {
        // The page must go before its profile.
        delete m_page.data();
        if (m_ownProfile) {
            m_ownProfile->removeAllUrlSchemeHandlers();
            delete m_ownProfile.data();
        }
    }

private:
    QPointer<ModulePage> m_page;
    QPointer<QWebEngineProfile> m_ownProfile;
};

} // namespace

class WebEngineModule : public QObject, public WebEngineBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SolmekWebEngineBackend_iid)
    Q_INTERFACES(solmek::WebEngineBackend)
public:
    void registerScheme(const QByteArray &name) override
    {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }

    QWidget *createView(const QUrl &url, const WebViewOptions &options, QWidget *parent) override
    {
        auto *view = new ModuleView(options, parent);
        view->load(url);
        return view;
    }
};

} // namespace solmek

#include "web_engine_module.moc"
