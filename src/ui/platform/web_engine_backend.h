#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace solmek {

// How a main-frame load of a web view ended. An answer with an HTTP error status counts as failed.
enum class WebLoadOutcome { succeeded, failed, stopped };

// What a web view is made with. The engine never reaches these callbacks after the view is gone.
struct WebViewOptions {
    enum class Profile {
        // A profile of its own, kept in memory and dropped with the view (the sign-in window).
        privateSession,
        // One in-memory profile shared by every feed view, with media autoplay and no local files.
        sharedFeed,
    };
    Profile profile = Profile::privateSession;
    // Requests for this scheme are answered with nothing, so the engine never hands such an
    // address to the operating system (private profiles only).
    QByteArray deniedScheme;
    // Asked before every navigation; false refuses it. Unset: every navigation goes ahead.
    std::function<bool(const QUrl &url, bool isMainFrame)> acceptNavigation;
    // Told when a main-frame load has ended.
    std::function<void(WebLoadOutcome outcome)> onLoadEnded;
    // Pop-ups open in this view instead of a window of their own.
    bool popupsInView = false;
    // Every download is cancelled before it starts (private profiles only).
    bool noDownloads = false;
};

// The web engine as the module loaded on demand serves it; see WebEngine for the loading.
// Nothing of the engine's own types crosses this line, so the application does not link it.
class WebEngineBackend {
public:
    virtual ~WebEngineBackend() = default;

    // A custom scheme the engine must know; only takes effect before the first view.
    virtual void registerScheme(const QByteArray &scheme) = 0;
    // A web view that starts loading `url` at once; it belongs to `parent`.
    virtual QWidget *createView(const QUrl &url, const WebViewOptions &options, QWidget *parent) = 0;
};

} // namespace solmek

#define SolmekWebEngineBackend_iid "app.solmek.WebEngineBackend/1.0"
Q_DECLARE_INTERFACE(solmek::WebEngineBackend, SolmekWebEngineBackend_iid)
