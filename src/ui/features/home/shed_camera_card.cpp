/*
 * Shows one camera feed in a rounded card, with a spinner or a failure notice over it and a title
 * bar along the bottom. Two flags, m_isLoadingFeed and m_feedFailed, hold the load state; the load
 * handlers change them and then call sync(), which brings the child widgets in line. The web view
 * is not made in the constructor but by the first sync() that finds the card visible. A failure is
 * final, because ensureWebView() refuses to make a view once m_feedFailed is set.
 */
#include "features/home/shed_camera_card.h"

#include "features/home/floor_pages_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/live_camera_tile.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "platform/web_engine.h"
#include "platform/web_engine_backend.h"
#include "theme/glyphs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace ss = floor_style::shed;

namespace {

// The widget argument is unused; it is there so the function fits setColorToken().
QColor white(const QWidget *) { return AppTheme::onAccent(); }

// Fades from clear at the top to barShade at the bottom, which keeps the light title and buttons
// readable over a bright picture.
class CardBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, AppTheme::blackAt(0));
        g.setColorAt(1, AppTheme::blackAt(ss::barShade));
        p.fillRect(rect(), g);
    }
};

// Turns an endless animation from 0 to 1 into the progress value for paintCircularProgress(). It
// runs only between the show and hide events, so a hidden spinner causes no repaints.
class FeedSpinner : public QWidget {
public:
    FeedSpinner(QColor color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setFixedSize(ss::spinner, ss::spinner);
        // The spinner lies above the web view, so without this it would swallow clicks meant for
        // the feed.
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

protected:
    void showEvent(QShowEvent *) override { m_anim->start(); }
    void hideEvent(QHideEvent *) override { m_anim->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCircularProgress(p, QRectF(rect()), m_value, m_color, CircularLoader::kStroke);
    }

private:
    QColor m_color;
    QVariantAnimation *m_anim = nullptr;
    qreal m_value = 0;
};

} // namespace

ShedCameraCard::ShedCameraCard(QString cameraUrl, QString title, QColor statusColor, QWidget *parent)
    : QWidget(parent), m_url(std::move(cameraUrl)), m_title(std::move(title)), m_color(statusColor)
{
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_spinner = new FeedSpinner(withAlpha(m_color, ss::spinnerOpacity), this);

    m_failedView = new QWidget(this);
    auto *fl = new QVBoxLayout(m_failedView);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new PaintedGlyph(Glyph::videoOff, ss::failedIcon, withAlpha(m_color, ss::failedIconOpacity)), 0,
                  Qt::AlignHCenter);
    fl->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("Feed unreachable"), ss::cameraFailed(), &AppTheme::txtSecondary), 0,
        Qt::AlignHCenter);

    m_bar = new CardBar(this);
    auto *bl = new QHBoxLayout(m_bar);
    bl->setContentsMargins(ss::cameraBarPadding);
    auto *titleText = new ElidedText(m_title, ss::cameraTitle(), nullptr, 1);
    titleText->setColor(AppTheme::onAccent());
    bl->addWidget(titleText, 1, Qt::AlignVCenter);
    const auto button = [bl](char32_t glyph, const QString &name) {
        auto *b = new GlyphButton(glyph, name);
        b->setColorToken(&white);
        b->setGlyphSize(ss::cameraButtonGlyph);
        b->setToolTip(name);
        bl->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    m_openBtn = button(Glyph::externalLink, QStringLiteral("Open in browser"));
    m_copyBtn = button(Glyph::link, QStringLiteral("Copy embed URL"));
    connect(m_openBtn, &QAbstractButton::clicked, this, &ShedCameraCard::openInBrowser);
    connect(m_copyBtn, &QAbstractButton::clicked, this, &ShedCameraCard::copyEmbedUrl);
    // Without an address there is nothing to open or copy. A refused address that is not empty can
    // still be copied.
    m_openBtn->setEnabled(!m_url.isEmpty());
    m_copyBtn->setEnabled(!m_url.isEmpty());

    // An address the card will not load is a feed that cannot be reached.
    if (!LiveCameraTile::isAllowedEmbedUrl(QUrl(m_url)))
        handleLoadFailed();
    // The spinner, failure view and bar must all exist by now, since relayout() uses them
    // unchecked. The card is not visible yet, so this sets the starting state without making a web
    // view.
    sync();
}

// The ratio is width over height, and the fraction is dropped: at a ratio of 1.5, a width of 100
// gives 66.
int ShedCameraCard::heightForWidth(int width) const { return int(width / ss::cameraRatio); }

QSize ShedCameraCard::sizeHint() const { return {480, heightForWidth(480)}; }

// Leaves m_feedFailed alone, so a late finish does not bring back a feed that has already failed.
void ShedCameraCard::handleLoadFinished()
{
    m_isLoadingFeed = false;
    sync();
}

// Can run inside the view's own callback, so the view is deleted later rather than at once. The
// pointer is cleared before sync(), so relayout() no longer touches the outgoing view.
void ShedCameraCard::handleLoadFailed()
{
    m_feedFailed = true;
    m_isLoadingFeed = false;
    if (m_webView)
        m_webView->deleteLater();
    m_webView = nullptr;
    sync();
}

// Makes the view at most once, and not before the card is visible, so a card that is never shown
// loads nothing.
void ShedCameraCard::ensureWebView()
{
    if (m_viewMade || m_feedFailed || !isVisible())
        return;
    // Set before the view is made, so that a nested sync() cannot start a second one.
    m_viewMade = true;
    if (!LiveCameraTile::webEngineEnabled()) {
        // Stands in for the view so tests see the same layers.
        m_webView = new QWidget(this);
        m_webView->show();
        return;
    }
    WebEngineBackend *engine = WebEngine::backend();
    if (!engine) {
        // This calls sync() again from within sync(). It ends there, because m_viewMade and
        // m_feedFailed are both set by then.
        handleLoadFailed();
        return;
    }
    WebViewOptions options;
    // The same shared in-memory profile as every other feed.
    options.profile = WebViewOptions::Profile::sharedFeed;
    // Frames inside the page may load freely; only moves of the main frame are checked against the
    // feed's address. The lambda holds its own copy of that address and so does not depend on the
    // card.
    options.acceptNavigation = [feed = QUrl(m_url)](const QUrl &url, bool isMainFrame) {
        return !isMainFrame || LiveCameraTile::acceptsMainFrameNavigation(feed, url);
    };
    // The load may end after the card is destroyed, so the callback holds a guarded pointer
    // instead of this.
    QPointer<ShedCameraCard> guard(this);
    options.onLoadEnded = [guard](WebLoadOutcome outcome) {
        if (!guard)
            return;
        if (outcome == WebLoadOutcome::failed)
            guard->handleLoadFailed();
        else
            guard->handleLoadFinished();
    };
    m_webView = engine->createView(QUrl(m_url), options, this);
    m_webView->show();
}

// The view comes first because ensureWebView() can itself record a failure, and the visibility
// below must reflect that.
void ShedCameraCard::sync()
{
    ensureWebView();
    m_spinner->setVisible(m_isLoadingFeed && !m_feedFailed);
    m_failedView->setVisible(m_feedFailed);
    relayout();
    update();
}

void ShedCameraCard::relayout()
{
    const QRect r = rect();
    if (m_webView)
        m_webView->setGeometry(r);
    m_spinner->move(r.center() - QPoint(ss::spinner / 2, ss::spinner / 2));
    const QSize fs = m_failedView->sizeHint();
    m_failedView->setGeometry(QRect(QPoint(r.center().x() - fs.width() / 2, r.center().y() - fs.height() / 2), fs));
    const int barH = m_bar->sizeHint().height();
    m_bar->setGeometry(0, r.height() - barH, r.width(), barH);
    // The web view is created after its siblings and would cover them. Each raise puts a widget on
    // top of the previous ones, so the bar ends up highest.
    m_spinner->raise();
    m_failedView->raise();
    m_bar->raise();
}

// An address must pass both checks; otherwise the click does nothing.
void ShedCameraCard::openInBrowser()
{
    const QUrl url(m_url, QUrl::TolerantMode);
    if (LiveCameraTile::isOpenableExternally(url) && LiveCameraTile::isAllowedEmbedUrl(url))
        QDesktopServices::openUrl(url);
}

void ShedCameraCard::copyEmbedUrl()
{
    QGuiApplication::clipboard()->setText(m_url);
    // The toast follows once the copy is through, and only while the page is still open.
    QTimer::singleShot(0, this, [this] { showSuccess(this, QStringLiteral("Camera embed URL copied")); });
}

// The mask clips the children too, so the web view gets round corners, which painting the card's
// own background could not achieve. It depends on the size and is rebuilt on each resize.
void ShedCameraCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), ss::cardRadius, ss::cardRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    relayout();
}

// isVisible() is true by now, so this is normally the call that makes the web view. Later shows
// find m_viewMade set and only refresh the state.
void ShedCameraCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
}

// This tint lies behind the child widgets, and shows while there is no web view, including after a
// failure.
void ShedCameraCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    g.setColorAt(0, withAlpha(m_color, ss::gradientFrom));
    g.setColorAt(1, withAlpha(m_color, ss::gradientTo));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), ss::cardRadius, ss::cardRadius);
    p.fillPath(path, g);
}

} // namespace solmek
