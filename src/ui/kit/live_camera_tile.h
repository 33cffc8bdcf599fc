#pragma once

#include "kit/kit_style.h"
#include "theme/app_theme.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;
class GlyphButton;
class PaintedGlyph;
class TextActionButton;

// A 16:9 tile playing a live camera feed from its embed address in a web view, with a title
// bar and buttons to reload, expand or collapse, open the feed in the browser and copy the
// address. The web engine loads only when the first tile is shown.
class LiveCameraTile : public QWidget {
    Q_OBJECT
public:
    // What a tile offers beside its feed, and the parts of its look a host sets.
    struct Options {
        qreal frameRatio = 16.0 / 9.0;
        // Reload in the bar and under a failure, and again when the app resumes; without it a
        // failed feed stays failed while the tile is shown.
        bool reloads = true;
        // The expand button (enabled only with a toggle).
        bool expands = true;
        // "Open in browser" opens only an address the tile would load, and the copy's toast
        // waits until the copy is through, shown only while the tile is still there.
        bool guardsOpenAndCopy = false;
        TextStyle failureText = KitStyle::cameraError();
        // The bar buttons' tap radius (none: the button's own) and the bar's spacing (-1: the
        // style's).
        std::optional<int> buttonTapRadius = 14;
        int barSpacing = 0;
    };

    LiveCameraTile(QString embedUrl, QString title, QColor accentColor, qreal frameRatio = 16.0 / 9.0,
                   bool expanded = false, std::function<void()> onToggleExpand = {}, QWidget *parent = nullptr);
    LiveCameraTile(QString embedUrl, QString title, QColor accentColor, const Options &options,
                   QWidget *parent = nullptr);
    ~LiveCameraTile() override;

    // Feeds load only from https addresses with a host, or over plain HTTP from the floor
    // demonstration host's camera port and nowhere else.
    static bool isAllowedEmbedUrl(const QUrl &url);
    // Whether a feed page loaded from `feed` may move its main frame to `target`: a plain-HTTP
    // feed stays on its own host and port; an https feed goes to https addresses only.
    static bool acceptsMainFrameNavigation(const QUrl &feed, const QUrl &target);
    // Only http and https addresses with a host are handed to the system browser.
    static bool isOpenableExternally(const QUrl &url);
    // Tests run without the web engine; the tile then shows its placeholder and takes its
    // load callbacks from the test.
    static void setWebEngineEnabled(bool enabled);
    static bool webEngineEnabled();

    void setExpanded(bool expanded);
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setAccentColor(const QColor &color);
    QColor accentColor() const { return m_accent; }
    bool isExpanded() const { return m_expanded; }
    bool isLoading() const { return m_isLoading; }
    bool hasError() const { return m_hasError; }
    int reloadCount() const { return m_reloadCount; }
    // "camera-" + embed address + "-" + reload count: a new key is a fresh web view.
    QString webViewKey() const;
    QWidget *webView() const;

    // The reload and expand buttons, and the failure's reload, are null where the options leave
    // them out.
    GlyphButton *reloadButton() const { return m_reloadBtn; }
    GlyphButton *expandButton() const { return m_expandBtn; }
    GlyphButton *openButton() const { return m_openBtn; }
    GlyphButton *copyButton() const { return m_copyBtn; }
    TextActionButton *errorReloadButton() const { return m_errorReload; }
    QWidget *spinner() const { return m_spinner; }
    QWidget *errorView() const { return m_errorView; }

    void reload();
    // False (and nothing opened) for an address that does not parse or is not http(s).
    bool openExternal();
    void copyUrl();

    // The web view's callbacks.
    void handleLoadStopped();
    void handleLoadError();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    LiveCameraTile(QString embedUrl, QString title, QColor accentColor, const Options &options, bool expanded,
                   std::function<void()> onToggleExpand, QWidget *parent);
    void buildFailureView();
    void buildBar();
    void ensureWebView();
    void syncState();
    void relayout();

    QString m_embedUrl;
    QString m_title;
    QColor m_accent;
    Options m_options;
    qreal m_ratio;
    bool m_expanded;
    std::function<void()> m_onToggleExpand;

    bool m_isLoading = true;
    bool m_hasError = false;
    int m_reloadCount = 0;
    int m_viewKeyCount = -1; // reload count of the live web view
    Qt::ApplicationState m_appState;

    QPointer<QWidget> m_webView;
    QWidget *m_spinner = nullptr;
    QWidget *m_errorView = nullptr;
    PaintedGlyph *m_errorGlyph = nullptr;
    TextActionButton *m_errorReload = nullptr;
    QWidget *m_bar = nullptr;
    ElidedText *m_titleText = nullptr;
    GlyphButton *m_reloadBtn = nullptr;
    GlyphButton *m_expandBtn = nullptr;
    GlyphButton *m_openBtn = nullptr;
    GlyphButton *m_copyBtn = nullptr;
};

} // namespace solmek
