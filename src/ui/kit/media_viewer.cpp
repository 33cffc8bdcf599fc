/*
 * Shows a list of images and videos full screen, one page each in a stacked widget, under a bar
 * with a close button and a position title. push() wraps the viewer in an overlay entry, ties
 * closeRequested to the entry's finish() and hands over the focus. Arrow keys, sideways wheel
 * movement and drags all lead to setCurrentIndex(), which clamps the index, so paging stops at
 * both ends. The pages are built in asset order in the constructor, so one index serves both the
 * list and the stack.
 */
#include "kit/media_viewer.h"

#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/media_image.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Handed by address to setColorToken(). The widget argument is ignored, so the colour does not
// depend on the button that asks.
QColor white(const QWidget *) { return MediaStyle::forWidget().onMedia; }

// The full-screen layer that holds the viewer: its content covers the whole window.
class MediaViewerEntry : public OverlayEntry {
public:
    using OverlayEntry::OverlayEntry;

protected:
    // The content gets the entry's full rectangle, without margins or centring; an entry without
    // content is left alone.
    void layoutContent() override
    {
        if (content())
            content()->setGeometry(rect());
    }
};

// A video's still image with a large play mark over it; tapping the image does nothing.
class VideoStill : public QWidget {
public:
    VideoStill(const MediaAsset &asset, const MediaStyle &style, QWidget *parent)
        : QWidget(parent),
          m_style(style),
          m_image(new MediaImage(asset.previewUrl(), MediaImage::Fit::contain, 0, this))
    {
        // setOnDark() only stores the flag and asks for no repaint, so it is set here, before the
        // first paint.
        m_image->setOnDark(true);
        setAccessibleName(QStringLiteral("Video preview"));
        // The still has no size hint of its own, so this floor keeps a short page from squeezing
        // it to nothing.
        setMinimumHeight(style.failedBoxHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_image->setGeometry(rect()); }
    void paintEvent(QPaintEvent *) override
    {
        if (m_image->state() == MediaImage::State::failed)
            return; // the image draws the dimmed glyph in its box
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal d = m_style.playCircleLarge;
        const QRectF circle(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
        p.setPen(Qt::NoPen);
        p.setBrush(m_style.playCircle);
        p.drawEllipse(circle);
        LucideIcon::paint(p, circle, Glyph::play, m_style.playGlyphLarge, m_style.onMedia);
    }

private:
    MediaStyle m_style;
    MediaImage *m_image;
};

// White on the viewer's black in both modes: the glyph and the label, painted here.
class OpenVideoButton : public KitButton {
public:
    OpenVideoButton(const MediaStyle &style, QWidget *parent) : KitButton(parent), m_style(style)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setText(QStringLiteral("Open video"));
        setAccessibleName(text());
        QFont f = font();
        f.setPixelSize(m_style.titleSize);
        setFont(f);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // Adds up what paintEvent() lays out: half a gap, the glyph, half a gap, the text, half a
        // gap. With a title size of 16, a gap of 12 and a text 80 wide that is 114: the glyph
        // spans 6 to 22, the text 28 to 108, and 6 are left at the right.
        return {m_style.titleSize + m_style.pageGap / 2 + fm.horizontalAdvance(text()) + m_style.pageGap,
                fm.height() + m_style.pageGap};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || isDown())
            paintHoverOverlay(p);
        // Must stay the same half gap that sizeHint() counts, or the text no longer fits the width
        // asked for.
        const int pad = m_style.pageGap / 2;
        const QRectF glyph(pad, (height() - m_style.titleSize) / 2.0, m_style.titleSize, m_style.titleSize);
        LucideIcon::paint(p, glyph, Glyph::externalLink, m_style.titleSize, m_style.onMedia);
        p.setPen(m_style.onMedia);
        p.drawText(QRectF(glyph.right() + pad, 0, width() - glyph.right() - pad, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
    }

private:
    MediaStyle m_style;
};

} // namespace

MediaViewer::MediaViewer(const QList<MediaAsset> &assets, int initialIndex, QWidget *parent)
    : QWidget(parent),
      m_assets(assets),
      m_style(MediaStyle::forWidget(parent)),
      m_close(new GlyphButton(Glyph::x, QStringLiteral("Close"), this)),
      m_title(new QLabel(this)),
      m_pages(new QStackedWidget(this))
{
    // Takes the arrow keys once shown (push gives it focus); Tab goes to its controls.
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QStringLiteral("Media viewer"));
    m_close->setColorToken(&white);
    m_close->setToolTip(QStringLiteral("Close"));
    connect(m_close, &QAbstractButton::clicked, this, &MediaViewer::closeRequested);

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(m_style.titleSize);
    m_title->setFont(titleFont);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, m_style.onMedia);
    m_title->setPalette(pal);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_close);
    bar->addWidget(m_title, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_style.pageGap / 2, m_style.pageGap / 2, m_style.pageGap / 2, m_style.pageGap / 2);
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);

    // Every page is built now, and a MediaImage starts its load in its constructor, so opening the
    // viewer begins loading the whole list and not just the page in view.
    for (int i = 0; i < m_assets.size(); ++i)
        m_pages->addWidget(buildPage(i));
    if (m_assets.isEmpty()) {
        // Nothing to page through: close as soon as the caller has connected.
        QTimer::singleShot(0, this, &MediaViewer::closeRequested);
        return;
    }
    // Set directly and not through setCurrentIndex(), which would see no change for index 0 and
    // return before the title is filled in. An initial index of 9 among 4 assets becomes 3. The
    // list must not be empty here, as the upper bound would be -1.
    m_currentIndex = qBound(0, initialIndex, int(m_assets.size()) - 1);
    m_pages->setCurrentIndex(m_currentIndex);
    m_title->setText(title());
    m_title->setAccessibleName(title());
}

QString MediaViewer::title() const
{
    if (m_assets.isEmpty())
        return {};
    // The index counts from 0 and the title from 1, so index 0 of 5 reads "1 / 5".
    return QStringLiteral("%1 / %2").arg(m_currentIndex + 1).arg(m_assets.size());
}

void MediaViewer::setCurrentIndex(int index)
{
    if (m_assets.isEmpty())
        return;
    // Clamped before the comparison, so a step past the last page ends up equal to the current
    // index and returns without a signal.
    index = qBound(0, index, int(m_assets.size()) - 1);
    if (index == m_currentIndex)
        return;
    // Must change before title() is called, since the title is made from it.
    m_currentIndex = index;
    m_pages->setCurrentIndex(index);
    m_title->setText(title());
    m_title->setAccessibleName(title());
    Q_EMIT currentIndexChanged(index);
}

// The position keeps keys distinct when the same address appears twice in the list. The index must
// be valid, as at() does no clamping.
QString MediaViewer::pageKey(int index) const
{
    const MediaAsset &a = m_assets.at(index);
    return (a.type == MediaAssetType::video ? QStringLiteral("video:") : QStringLiteral("image:")) +
           QString::number(index) + QLatin1Char(':') + a.url;
}

// Gives null for an index outside the stack, unlike pageKey(), which needs a valid one.
QWidget *MediaViewer::page(int index) const { return m_pages->widget(index); }

QWidget *MediaViewer::buildPage(int index)
{
    const MediaAsset &asset = m_assets.at(index);
    auto *page = new QWidget(m_pages);
    page->setObjectName(pageKey(index));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // An image page loads the asset's own address, while a video page shows only its preview
    // picture and leaves the address to the button.
    if (asset.type != MediaAssetType::video) {
        auto *image = new MediaImage(asset.url, MediaImage::Fit::contain, 0, page);
        image->setOnDark(true);
        column->addWidget(image);
        page->setAccessibleName(QStringLiteral("Media preview"));
        return page;
    }
    page->setAccessibleName(QStringLiteral("Video preview, tap to play"));
    column->addStretch();
    column->addWidget(new VideoStill(asset, m_style, page));
    column->addSpacing(m_style.pageGap);
    auto *open = new OpenVideoButton(m_style, page);
    // The address is copied into the handler, which therefore does not depend on the reference
    // into m_assets.
    connect(open, &QAbstractButton::clicked, this, [url = asset.url] {
        // The host opens only web and mail addresses outside the app.
        if (UiHost *host = UiHost::instance())
            host->openExternalUrl(QUrl(url));
    });
    column->addWidget(open, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

void MediaViewer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills the whole viewer, so this colour shows in the bands beside a picture that is fitted
    // whole.
    p.fillRect(rect(), m_style.viewerBackground);
}

void MediaViewer::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // The steps need no range check because setCurrentIndex() clamps. Handled keys return without
    // calling the base class, so they stay accepted and do not travel on to the parent.
    case Qt::Key_Left: setCurrentIndex(m_currentIndex - 1); return;
    case Qt::Key_Right: setCurrentIndex(m_currentIndex + 1); return;
    case Qt::Key_Escape: Q_EMIT closeRequested(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void MediaViewer::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Only movement that is mainly sideways counts: (-120, 30) gives -120 and turns to the next
    // page, while (40, 120) gives 0 and turns none. The size of the step does not matter; one
    // event moves one page at most.
    const int step = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : 0;
    if (step != 0)
        setCurrentIndex(m_currentIndex + (step < 0 ? 1 : -1));
    // Accepted even when no page turns, so the scrolling does not reach a widget that holds the
    // viewer.
    event->accept();
}

// The base class is not called because it would ignore the press. Keeping it accepted makes the
// matching release arrive here, where the distance is measured.
void MediaViewer::mousePressEvent(QMouseEvent *event) { m_pressPos = event->position().toPoint(); }

// A sideways drag turns the page.
void MediaViewer::mouseReleaseEvent(QMouseEvent *event)
{
    const int dx = event->position().toPoint().x() - m_pressPos.x();
    // The drag must exceed a sixth of the width: in a viewer 1200 wide, 200 is not enough and 201
    // is. Dragging left gives a negative distance and turns to the next page.
    if (qAbs(dx) > width() / 6)
        setCurrentIndex(m_currentIndex + (dx < 0 ? 1 : -1));
}

// Returns null when the list is empty or no overlay host is found for the context, so callers must
// check before using the entry.
OverlayEntry *MediaViewer::push(const QList<MediaAsset> &assets, int initialIndex, QWidget *context)
{
    if (assets.isEmpty())
        return nullptr;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return nullptr;
    auto *entry = new MediaViewerEntry;
    entry->setBarrierColor(MediaStyle::forWidget(context).viewerBackground);
    // The entry is the viewer's parent, so the viewer is destroyed along with it.
    auto *viewer = new MediaViewer(assets, initialIndex, entry);
    entry->setContent(viewer);
    // With the entry as context object, the connection ends when the entry is destroyed and the
    // captured pointer is not used after that.
    connect(viewer, &MediaViewer::closeRequested, entry, [entry] { entry->finish(); });
    host->push(entry);
    // The focus policy leaves the viewer out of the Tab order, so the focus is given by hand;
    // without it the arrow keys and Escape would not arrive until a click.
    viewer->setFocus();
    return entry;
}

} // namespace solmek
