/*
 * Shows a camera feed in a web view under a hand-placed spinner, failure view and title bar, and
 * swaps between them as loading goes on. Two flags, loading and failed, and a reload count hold
 * the state. Whatever changes the flags or the count then calls syncState, which first builds or
 * drops the web view to match and then shows the right overlay. The view is made only once the
 * tile is visible, and load results come back through a callback tied to the reload count it was
 * made for. Addresses are checked before loading, on navigation and before opening outside.
 */
#include "kit/live_camera_tile.h"
#include "kit/kit_style.h"
#include "kit/painted_glyph.h"

#include "config/env_config.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "platform/app_lifecycle.h"
#include "platform/web_engine.h"
#include "platform/web_engine_backend.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr char32_t kGlyphReload = Glyph::refreshCw;
constexpr char32_t kGlyphExpand = Glyph::expand;
constexpr char32_t kGlyphCollapse = Glyph::shrink;
constexpr char32_t kGlyphOpen = Glyph::externalLink;
constexpr char32_t kGlyphCopy = Glyph::link;
constexpr char32_t kGlyphUnreachable = Glyph::videoOff;
constexpr qreal kRadius = 6;

// Shared by the whole process and read only when a view is about to be built, so a change leaves
// views already made as they are.
bool g_webEngineEnabled = true;

// Ignores its widget; the parameter is there so the function can be passed to setColorToken.
QColor white(const QWidget *) { return AppTheme::onAccent(); }

// A loading ring that animates only between its show and hide events, so a hidden spinner causes
// no repaints.
class TileSpinner : public QWidget {
public:
    TileSpinner(QColor color, QWidget *parent = nullptr) : QWidget(parent), m_color(color)
    {
        // relayout centres the spinner by half this size, 14 pixels; the two must change together.
        setFixedSize(28, 28);
        // Clicks on the ring go to what lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_anim = new QVariantAnimation(this);
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(1.0);
        m_anim->setDuration(CircularLoader::kCycleMs);
        m_anim->setLoopCount(-1);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_value = v.toReal();
            update();
        });
    }

    void setColor(QColor color)
    {
        m_color = color;
        update();
    }

protected:
    void showEvent(QShowEvent *) override { m_anim->start(); }
    void hideEvent(QHideEvent *) override { m_anim->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCircularProgress(p, QRectF(rect()), m_value, m_color, 2.4);
    }

private:
    QColor m_color;
    QVariantAnimation *m_anim = nullptr;
    qreal m_value = 0;
};

class TileBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, KitStyle::cameraShadeTop());
        g.setColorAt(1, KitStyle::cameraShadeBottom());
        p.fillRect(rect(), g);
    }
};

} // namespace

namespace {

// Turns a bare ratio into options, leaving the other options at their defaults, so both public
// constructors end in the same private one.
LiveCameraTile::Options withRatio(qreal frameRatio)
{
    LiveCameraTile::Options options;
    options.frameRatio = frameRatio;
    return options;
}

} // namespace

LiveCameraTile::LiveCameraTile(QString embedUrl, QString title, QColor accentColor, qreal frameRatio, bool expanded,
                               std::function<void()> onToggleExpand, QWidget *parent)
    : LiveCameraTile(std::move(embedUrl), std::move(title), accentColor, withRatio(frameRatio), expanded,
                     std::move(onToggleExpand), parent)
{
}

LiveCameraTile::LiveCameraTile(QString embedUrl, QString title, QColor accentColor, const Options &options,
                               QWidget *parent)
    : LiveCameraTile(std::move(embedUrl), std::move(title), accentColor, options, false, {}, parent)
{
}

// A ratio of zero or less falls back to 16:9, which keeps the division in heightForWidth valid.
// The application state is recorded here so that the first change has an earlier state to compare
// with.
LiveCameraTile::LiveCameraTile(QString embedUrl, QString title, QColor accentColor, const Options &options,
                               bool expanded, std::function<void()> onToggleExpand, QWidget *parent)
    : QWidget(parent),
      m_embedUrl(std::move(embedUrl)),
      m_title(std::move(title)),
      m_accent(accentColor),
      m_options(options),
      m_ratio(options.frameRatio > 0 ? options.frameRatio : 16.0 / 9.0),
      m_expanded(expanded),
      m_onToggleExpand(std::move(onToggleExpand)),
      m_appState(QGuiApplication::applicationState())
{
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // The three overlays must exist before setExpanded and syncState run below, since relayout
    // uses them without null checks.
    m_spinner = new TileSpinner(withAlpha(m_accent, 0.8), this);
    buildFailureView();
    buildBar();

    if (m_options.reloads) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Only the step into resumed counts: m_appState still holds the previous state here
            // and is updated afterwards. A change that stays within resumed, or leaves it, reloads
            // nothing.
            const bool resumed = AppLifecycle::fromQt(state) == AppLifecycleState::resumed &&
                                 AppLifecycle::fromQt(m_appState) != AppLifecycleState::resumed;
            m_appState = state;
            if (resumed)
                reload();
        });
    }

    // An address the tile will not load is a feed that cannot be reached.
    if (!isAllowedEmbedUrl(QUrl(m_embedUrl))) {
        m_hasError = true;
        m_isLoading = false;
    }
    // Called with the value already stored, to give the expand button its first glyph, name and
    // enabled state.
    setExpanded(m_expanded);
    syncState();
}

void LiveCameraTile::buildFailureView()
{
    m_errorView = new QWidget(this);
    auto *el = new QVBoxLayout(m_errorView);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(0);
    m_errorGlyph = new PaintedGlyph(kGlyphUnreachable, 40, withAlpha(m_accent, 0.7));
    el->addWidget(m_errorGlyph, 0, Qt::AlignHCenter);
    el->addSpacing(6);
    auto *msg = new ElidedText(QStringLiteral("Feed unreachable"), m_options.failureText, &AppTheme::txtSecondary, 1);
    msg->setAlignment(Qt::AlignHCenter);
    el->addWidget(msg, 0, Qt::AlignHCenter);
    // Without reloads the view ends at the message and m_errorReload stays null.
    if (!m_options.reloads)
        return;
    el->addSpacing(8);
    m_errorReload = new TextActionButton(QStringLiteral("Reload"), [this] { reload(); });
    m_errorReload->setGlyph(kGlyphReload);
    m_errorReload->setTextStyle(KitStyle::cameraReload());
    m_errorReload->setContentTone(AppTheme::accent());
    el->addWidget(m_errorReload, 0, Qt::AlignHCenter);
}

void LiveCameraTile::buildBar()
{
    m_bar = new TileBar(this);
    auto *bl = new QHBoxLayout(m_bar);
    bl->setContentsMargins(12, 8, 12, 8);
    bl->setSpacing(m_options.barSpacing);
    m_titleText = new ElidedText(m_title, KitStyle::cameraTitle(), nullptr, 1);
    m_titleText->setColor(AppTheme::onAccent());
    bl->addWidget(m_titleText, 1, Qt::AlignVCenter);
    // Buttons line up in the order of the calls below, after the title, which takes the spare
    // width.
    auto makeButton = [this, bl](char32_t glyph, const QString &name) {
        auto *b = new GlyphButton(glyph, name);
        b->setColorToken(&white);
        b->setGlyphSize(16);
        if (m_options.buttonTapRadius)
            b->setTapRadius(*m_options.buttonTapRadius);
        b->setToolTip(name);
        bl->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    if (m_options.reloads) {
        m_reloadBtn = makeButton(kGlyphReload, QStringLiteral("Reload feed"));
        connect(m_reloadBtn, &QAbstractButton::clicked, this, &LiveCameraTile::reload);
    }
    if (m_options.expands) {
        m_expandBtn = makeButton(kGlyphExpand, QStringLiteral("Expand"));
        // The click only tells the host; m_expanded and the button's look change when setExpanded
        // is called.
        connect(m_expandBtn, &QAbstractButton::clicked, this, [this] {
            if (m_onToggleExpand)
                m_onToggleExpand();
        });
    }
    m_openBtn = makeButton(kGlyphOpen, QStringLiteral("Open in browser"));
    m_copyBtn = makeButton(kGlyphCopy, QStringLiteral("Copy embed URL"));
    connect(m_openBtn, &QAbstractButton::clicked, this, [this] { openExternal(); });
    connect(m_copyBtn, &QAbstractButton::clicked, this, &LiveCameraTile::copyUrl);
    // Without an address there is nothing to open or copy.
    m_openBtn->setEnabled(!m_embedUrl.isEmpty());
    m_copyBtn->setEnabled(!m_embedUrl.isEmpty());
}

LiveCameraTile::~LiveCameraTile() = default;

namespace {

// Matches only when a demonstration host is configured and scheme, host and port all agree, with
// no user name or password in the address. QUrl::port() gives -1 for an address that names no
// port, so a default port is not filled in.
bool isDemoFloorFeed(const QUrl &url)
{
    const std::optional<DemoFloorHost> demo = EnvConfig::demoFloorHost();
    return demo && url.isValid() && url.scheme() == QLatin1String("http") && url.host() == demo->address &&
           url.port() == demo->cameraPort && url.userInfo().isEmpty();
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

} // namespace

bool LiveCameraTile::isAllowedEmbedUrl(const QUrl &url)
{
    if (isDemoFloorFeed(url))
        return true;
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool LiveCameraTile::acceptsMainFrameNavigation(const QUrl &feed, const QUrl &target)
{
    if (feed.scheme() == QLatin1String("http"))
        return isDemoFloorFeed(feed) && isDemoFloorFeed(target) && sameOrigin(feed, target);
    // The scheme is tested again because isAllowedEmbedUrl also accepts the plain-HTTP
    // demonstration feed, which an https page must not move to.
    return isAllowedEmbedUrl(target) && target.scheme() == QLatin1String("https");
}

// Wider than isAllowedEmbedUrl: plain HTTP to any host passes, since the address goes to the
// browser and not into the tile.
bool LiveCameraTile::isOpenableExternally(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

void LiveCameraTile::setWebEngineEnabled(bool enabled) { g_webEngineEnabled = enabled; }

bool LiveCameraTile::webEngineEnabled() { return g_webEngineEnabled; }

void LiveCameraTile::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_titleText->setText(title);
    setAccessibleName(title);
}

void LiveCameraTile::setAccentColor(const QColor &color)
{
    if (color == m_accent)
        return;
    m_accent = color;
    // The member is a plain QWidget pointer because TileSpinner is local to this file; the cast
    // holds as the constructor puts nothing else there.
    static_cast<TileSpinner *>(m_spinner)->setColor(withAlpha(m_accent, 0.8));
    m_errorGlyph->setColor(withAlpha(m_accent, 0.7));
    update();
}

// Does not return early on an unchanged value, as the constructor relies on it. Without a toggle
// the button stays visible but disabled.
void LiveCameraTile::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (!m_expandBtn)
        return;
    const QString name = expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
    m_expandBtn->setGlyph(expanded ? kGlyphCollapse : kGlyphExpand);
    m_expandBtn->setAccessibleName(name);
    m_expandBtn->setToolTip(name);
    m_expandBtn->setEnabled(bool(m_onToggleExpand));
}

QString LiveCameraTile::webViewKey() const { return QStringLiteral("camera-%1-%2").arg(m_embedUrl).arg(m_reloadCount); }

QWidget *LiveCameraTile::webView() const { return m_webView; }

// Brings the web view in line with the state, and may be called at any time: it builds at most one
// view for each reload count. It can itself set the failed flag, so callers read the flags
// afterwards.
void LiveCameraTile::ensureWebView()
{
    // A hidden tile keeps the view it has and builds none; a failed one drops its view.
    if (m_hasError || !isVisible()) {
        if (m_hasError && m_webView) {
            // Deletion is deferred because a failure can arrive from this view's own load
            // callback, which must return before the view goes.
            m_webView->deleteLater();
            m_webView = nullptr;
        }
        return;
    }
    // The stored count starts at -1, so the first visible call builds for count 0. After a reload
    // the count is 1 against a stored 0, and the view is replaced.
    if (m_webView && m_viewKeyCount == m_reloadCount)
        return;
    if (m_webView)
        m_webView->deleteLater();
    m_viewKeyCount = m_reloadCount;
    if (!g_webEngineEnabled) {
        // Stands in for the view so keys and layout behave the same.
        m_webView = new QWidget(this);
        m_webView->setObjectName(webViewKey());
        m_webView->show();
        relayout();
        return;
    }
    WebEngineBackend *engine = WebEngine::backend();
    if (!engine) {
        // Without the web engine no feed can play.
        m_webView = nullptr;
        // syncState reads these flags right after this call, so the failure view appears in the
        // same pass.
        m_hasError = true;
        m_isLoading = false;
        return;
    }
    WebViewOptions options;
    // Feeds play in one shared in-memory profile.
    options.profile = WebViewOptions::Profile::sharedFeed;
    // The feed's page may only move its main frame where its own address allows.
    options.acceptNavigation = [feed = QUrl(m_embedUrl)](const QUrl &url, bool isMainFrame) {
        // Only main-frame moves are judged against the feed's address; frames inside the page
        // pass.
        return !isMainFrame || LiveCameraTile::acceptsMainFrameNavigation(feed, url);
    };
    // The callback may run after the tile is gone, hence the guarded pointer. The key drops late
    // results: if a reload moves the count from 0 to 1, a failure from view 0 no longer marks the
    // new load as failed.
    QPointer<LiveCameraTile> guard(this);
    const int key = m_reloadCount;
    options.onLoadEnded = [guard, key](WebLoadOutcome outcome) {
        if (!guard || key != guard->m_reloadCount)
            return;
        if (outcome == WebLoadOutcome::failed)
            guard->handleLoadError();
        else
            guard->handleLoadStopped();
    };
    QWidget *view = engine->createView(QUrl(m_embedUrl), options, this);
    view->setObjectName(webViewKey());
    m_webView = view;
    view->show();
    relayout();
}

// The only way out of a failure. The address is checked again, so a refused one goes straight back
// to the failure view. The count must rise before syncState, or ensureWebView would keep the old
// view; on a hidden tile the new view waits for the next show.
void LiveCameraTile::reload()
{
    m_isLoading = true;
    m_hasError = !isAllowedEmbedUrl(QUrl(m_embedUrl));
    if (m_hasError)
        m_isLoading = false;
    ++m_reloadCount;
    syncState();
}

// Ends the loading state but leaves an earlier failure standing.
void LiveCameraTile::handleLoadStopped()
{
    m_isLoading = false;
    syncState();
}

void LiveCameraTile::handleLoadError()
{
    m_hasError = true;
    m_isLoading = false;
    syncState();
}

bool LiveCameraTile::openExternal()
{
    // The guarded form parses tolerantly, as the load itself does, so the check sees the same
    // address the tile would play. The other form parses strictly and refuses a malformed address.
    const QUrl url(m_embedUrl, m_options.guardsOpenAndCopy ? QUrl::TolerantMode : QUrl::StrictMode);
    if (!isOpenableExternally(url) || (m_options.guardsOpenAndCopy && !isAllowedEmbedUrl(url)))
        return false;
    return QDesktopServices::openUrl(url);
}

void LiveCameraTile::copyUrl()
{
    QGuiApplication::clipboard()->setText(m_embedUrl);
    // A zero timer runs on a later turn of the event loop, and with the tile as its context it is
    // dropped if the tile is destroyed first.
    if (m_options.guardsOpenAndCopy)
        QTimer::singleShot(0, this, [this] { showSuccess(this, QStringLiteral("Camera embed URL copied")); });
    else
        showSuccess(this, QStringLiteral("Camera embed URL copied"));
}

void LiveCameraTile::syncState()
{
    // Must come first, since it may turn loading into failure; the spinner and the failure view
    // are never both shown.
    ensureWebView();
    m_spinner->setVisible(m_isLoading && !m_hasError);
    m_errorView->setVisible(m_hasError);
    relayout();
    update();
}

// Rounds down to whole pixels: at 16:9 a width of 480 gives 270.
int LiveCameraTile::heightForWidth(int width) const { return int(width / m_ratio); }

QSize LiveCameraTile::sizeHint() const { return {480, heightForWidth(480)}; }

// Places the children by hand, as the tile has no layout. The web view fills the tile and the bar
// lies over its bottom edge. The raises restore the stacking after a new web view, which as the
// newest child would otherwise cover the overlays.
void LiveCameraTile::relayout()
{
    const QRect r = rect();
    if (m_webView)
        m_webView->setGeometry(r);
    m_spinner->move(r.center() - QPoint(14, 14));
    const QSize es = m_errorView->sizeHint();
    m_errorView->setGeometry(QRect(QPoint(r.center().x() - es.width() / 2, r.center().y() - es.height() / 2), es));
    const int barH = m_bar->sizeHint().height();
    m_bar->setGeometry(0, r.height() - barH, r.width(), barH);
    m_spinner->raise();
    m_errorView->raise();
    m_bar->raise();
}

void LiveCameraTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The mask clips the children too; the rounded path in paintEvent shapes only the tile's own
    // background and would leave the web view with square corners.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    relayout();
}

// The constructor's syncState finds the tile not yet visible, so the first view is built here.
// Showing the tile again with the same reload count keeps the view.
void LiveCameraTile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncState();
}

// An accent tint, stronger at the top left, seen where no web view covers the tile, as after a
// failure.
void LiveCameraTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    g.setColorAt(0, withAlpha(m_accent, 0.18));
    g.setColorAt(1, withAlpha(m_accent, 0.06));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(path, g);
}

} // namespace solmek
