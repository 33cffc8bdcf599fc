/*
 * Shows a post's pictures or its video full screen as layers on an overlay host. The static show
 * functions find the host of a widget, build a dialog and push it, and the close buttons end it
 * through finish with no result. In the picture dialog, keys, wheel, drags and pinches lead to
 * setCurrentIndex, zoomBy or panBy, and placePages turns the index, zoom and pan they change into
 * geometry. In the video dialog the player's signals lead to follow, which picks the ring, the
 * failure note or the controls from two flags. Both layouts use their child widgets without null
 * checks, so those are built first.
 */
#include "features/social/post_media_dialogs.h"

#include "features/social/post_picture.h"
#include "features/social/social_post_style.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "platform/media_player_factory.h"
#include "platform/qt_media_players.h"
#include "platform/video_player_controller.h"
#include "theme/glyphs.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace solmek {

namespace {

using S = SocialPostStyle;

// A drag shorter than this is a tap.
constexpr int kTapSlop = 8;
// A notch multiplies or divides the zoom by this, so between the limits a notch in and a notch out
// cancel. From 1 the steps run 1.25, 1.5625, 1.95 and on; the seventh would give 4.77 and is cut
// to kMaxZoom.
constexpr qreal kZoomStep = 1.25;
constexpr qreal kMaxZoom = 4;

// The kit takes colours as pointers to functions of a widget, while the style's colour takes no
// argument. This wraps the one as the other, so the parameter goes unused.
QColor onMedia(const QWidget *) { return S::onMedia(); }

// Makes the close button for both viewers. The caller still has to connect its click and place it,
// since it sits in no layout.
GlyphButton *whiteClose(const QString &name, QWidget *parent)
{
    auto *close = new GlyphButton(Glyph::x, name, parent);
    close->setObjectName(QStringLiteral("viewerClose"));
    close->setGlyphSize(S::viewerClose);
    close->setColorToken(&onMedia);
    return close;
}

// The counter's pill: white on translucent black.
class Pill : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(S::pillFill());
        // Half the height as the radius makes the ends half circles, whatever height the counter's
        // font gives the pill.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

// The player's page: black.
class BlackStage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), S::playerBackdrop()); }
};

} // namespace

// ---- ImageCarouselDialog -----------------------------------------------------------------------

ImageCarouselDialog::ImageCarouselDialog(QStringList images, int index, QWidget *parent)
    : OverlayEntry(parent), m_images(std::move(images))
{
    setObjectName(QStringLiteral("imageCarousel"));
    setAccessibleName(QStringLiteral("Pictures"));
    setBarrierColor(S::viewerBarrier());
    m_stage = new QWidget(this);
    // One filter on the stage serves all pages, so gestures keep working while pages come and go.
    m_stage->installEventFilter(this);
    m_close = whiteClose(QStringLiteral("Close"), m_stage);
    connect(m_close, &GlyphButton::clicked, this, [this] { finish(std::nullopt); });
    m_pill = new Pill(m_stage);
    auto *pillRow = new QHBoxLayout(m_pill);
    pillRow->setContentsMargins(S::pillPadAcross, S::pillPadDown, S::pillPadAcross, S::pillPadDown);
    m_counter = new ElidedText(QString(), S::forWidget(this).counter, &onMedia, 1, m_pill);
    m_counter->setObjectName(QStringLiteral("carouselCounter"));
    pillRow->addWidget(m_counter);
    // Decided once, since the list does not change after construction.
    m_pill->setVisible(m_images.size() > 1);
    setContent(m_stage);
    // Comes last because it uses the stage, counter, pill and close button. With three pictures an
    // index of 9 becomes 2 and -1 becomes 0. With none, the inner max keeps the upper bound at 0,
    // as clamp needs its bounds in order, and setCurrentIndex then returns at once.
    setCurrentIndex(std::clamp(index, 0, std::max(0, int(m_images.size()) - 1)));
}

// Null means that nothing was opened, for want of a host or of pictures.
ImageCarouselDialog *ImageCarouselDialog::show(QWidget *context, const QStringList &images, int index)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host || images.isEmpty())
        return nullptr;
    auto *dialog = new ImageCarouselDialog(images, index);
    host->push(dialog);
    return dialog;
}

QString ImageCarouselDialog::counterText() const
{
    if (m_images.size() <= 1)
        return {};
    // The index counts from 0 and the text from 1, so index 1 of 5 reads "2 / 5".
    return QString::number(m_current + 1) + QStringLiteral(" / ") + QString::number(m_images.size());
}

QList<int> ImageCarouselDialog::heldPages() const
{
    // A hash gives its keys in no set order, hence the sort.
    QList<int> out = m_pages.keys();
    std::sort(out.begin(), out.end());
    return out;
}

// The one way the shown page changes. An index outside the list is dropped without wrapping, so
// the key, wheel and drag handlers can pass m_current plus or minus 1 unchecked, and the first and
// last pages act as stops. A valid index, even the present one, resets zoom and pan.
void ImageCarouselDialog::setCurrentIndex(int index)
{
    if (m_images.isEmpty() || index < 0 || index >= m_images.size())
        return;
    m_current = index;
    // A new page starts whole.
    m_zoom = 1;
    m_pan = QPointF();
    // The page shown and its neighbours hold pictures; the rest let theirs go.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // Erase returns the next entry, so the iterator is advanced by hand just when the page
        // stays. Going from 2 to 3 among six pictures deletes page 1; the loop below then finds 2
        // and 3 and makes 4.
        if (std::abs(it.key() - index) > 1) {
            delete it.value();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    // The bounds cut the window at the ends: index 0 of five holds pages 0 and 1. A page still
    // held is skipped, so it keeps the picture it has loaded.
    for (int i = std::max(0, index - 1); i <= std::min(int(m_images.size()) - 1, index + 1); ++i) {
        if (m_pages.contains(i))
            continue;
        auto *page = new PostPicture(m_images.at(i), PostPicture::Fit::contain, m_stage);
        page->setAccessibleName(QStringLiteral("Picture ") + QString::number(i + 1) + QStringLiteral(" of ") +
                                QString::number(m_images.size()));
        // The stage, not the page, is the mouse's target, so a drag is measured in the stage's
        // coordinates although the page moves under it.
        page->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pages.insert(i, page);
    }
    m_counter->setText(counterText());
    m_counter->setAccessibleName(counterText());
    // This also makes the new pages visible; a child added to a stage already on screen stays
    // hidden until it is shown.
    placePages();
}

void ImageCarouselDialog::layoutContent()
{
    if (m_stage)
        m_stage->setGeometry(rect());
    placePages();
}

// Places each held page by its distance from the current one: with page 2 current in a stage 800
// wide, page 3 sits at x 800, just outside, and page 1 at -800. The button and the pill are placed
// here too, so a change of page, zoom or pan needs no other layout call.
void ImageCarouselDialog::placePages()
{
    if (!m_stage)
        return;
    const QRect area = m_stage->rect();
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        // Neighbours wait beside the page at its size, so their pictures decode for it.
        QRect place = area.translated((it.key() - m_current) * area.width(), 0);
        if (it.key() == m_current && m_zoom > 1) {
            // Zoomed: the page grows about the middle, moved by the pan.
            const QSizeF grown = QSizeF(area.size()) * m_zoom;
            // At zoom 2 in a stage of 800 by 600 the page is 1600 by 1200 and its corner starts
            // near -400, -300. A pan of 400, 300 brings that corner to about 0, 0, which is as far
            // as panBy lets it go.
            const QPointF corner = QPointF(area.center()) - QPointF(grown.width(), grown.height()) / 2 + m_pan;
            place = QRectF(corner, grown).toRect();
        }
        // Geometry comes before visibility because a picture starts to load once it is visible
        // with a size above zero. Lowering the pages, and raising the button and pill below, keeps
        // a page made later from covering them.
        it.value()->setGeometry(place);
        it.value()->setVisible(true);
        it.value()->lower();
    }
    const QSize closeSize = m_close->sizeHint();
    m_close->setGeometry(area.right() - S::viewerInset - closeSize.width(), S::viewerInset, closeSize.width(),
                         closeSize.height());
    m_close->raise();
    const QSize pill = m_pill->sizeHint();
    m_pill->setGeometry((area.width() - pill.width()) / 2, area.bottom() - S::viewerInset * 2 - pill.height(),
                        pill.width(), pill.height());
    m_pill->raise();
}

// Both arrows are consumed even at the ends, where setCurrentIndex ignores them; other keys go to
// the base class.
void ImageCarouselDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right) {
        setCurrentIndex(m_current + 1);
        return;
    }
    if (event->key() == Qt::Key_Left) {
        setCurrentIndex(m_current - 1);
        return;
    }
    OverlayEntry::keyPressEvent(event);
}

// A left press arms m_pressed, moves pan a zoomed page, and the release decides between a tap, a
// turn and nothing. Returning true keeps a handled event from the stage itself; whatever is not
// handled goes to the base class.
bool ImageCarouselDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stage) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            m_pressAt = e->position().toPoint();
            m_lastDrag = m_pressAt;
            // Another button's press is swallowed but leaves this false, so the moves and the
            // release after it do nothing here.
            m_pressed = e->button() == Qt::LeftButton;
            return true;
        }
        case QEvent::MouseMove: {
            if (!m_pressed || m_zoom <= 1)
                break;
            // A zoomed page follows the drag instead of turning.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // The step is measured from the last move, not from the press, because panBy adds it
            // to the pan already there.
            panBy(at - m_lastDrag);
            m_lastDrag = at;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_pressed)
                break;
            m_pressed = false;
            // The length is |x| + |y|. A move of 3, 4 gives 7 and is a tap; 4, 4 gives 8 and is
            // none, yet turns nothing as x is under 8. At zoom 1 a move of -30, 5 shows the next
            // picture. Zoomed, the drag has already panned, so the release adds nothing.
            const QPoint moved = static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressAt;
            if (moved.manhattanLength() < kTapSlop)
                finish(std::nullopt); // a tap anywhere closes
            else if (m_zoom <= 1 && std::abs(moved.x()) >= kTapSlop)
                setCurrentIndex(m_current + (moved.x() < 0 ? 1 : -1));
            return true;
        }
        case QEvent::Wheel: {
            auto *e = static_cast<QWheelEvent *>(event);
            const QPoint delta = e->angleDelta();
            if (e->modifiers() & Qt::ControlModifier) {
                // Ctrl and the wheel zoom, as a pinch does.
                if (delta.y() != 0)
                    zoomBy(delta.y() > 0 ? kZoomStep : 1 / kZoomStep);
                return true;
            }
            // The stronger axis decides, so a sideways swipe turns pages as a wheel does. Just the
            // sign counts: below zero goes on, above zero goes back.
            const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
            if (step != 0)
                setCurrentIndex(m_current + (step < 0 ? 1 : -1));
            return true;
        }
        case QEvent::NativeGesture: {
            auto *e = static_cast<QNativeGestureEvent *>(event);
            if (e->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture reports a change of scale, so 0.1 becomes a factor of 1.1 and -0.1
                // one of 0.9.
                zoomBy(1 + e->value());
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return OverlayEntry::eventFilter(watched, event);
}

void ImageCarouselDialog::zoomBy(qreal factor)
{
    // At either limit the zoom does not change, and the early return spares a new layout.
    const qreal next = std::clamp(m_zoom * factor, 1.0, kMaxZoom);
    if (next == m_zoom)
        return;
    // The pan is in stage pixels, so it grows with the page to keep the same point in the middle:
    // 100 at zoom 2 becomes 125 at 2.5. It needs the old zoom, so m_zoom is set after it.
    m_pan *= next / m_zoom;
    m_zoom = next;
    // A move of nothing still clamps the pan to the new reach, which shrinks when zooming out, and
    // then places the pages.
    panBy(QPoint());
}

void ImageCarouselDialog::panBy(QPoint delta)
{
    // The page may move until its edge meets the window's, no further.
    const QSizeF area = m_stage ? QSizeF(m_stage->size()) : QSizeF();
    // The reach is half of what the page has beyond the stage: 800 wide at zoom 2 is 800 too wide,
    // so 400 to each side. At zoom 1 it is 0, which holds the pan at 0.
    const qreal reachX = area.width() * (m_zoom - 1) / 2;
    const qreal reachY = area.height() * (m_zoom - 1) / 2;
    m_pan =
        QPointF(std::clamp(m_pan.x() + delta.x(), -reachX, reachX), std::clamp(m_pan.y() + delta.y(), -reachY, reachY));
    placePages();
}

// ---- VideoPlayerDialog -------------------------------------------------------------------------

VideoPlayerDialog::VideoPlayerDialog(QString url, QWidget *parent) : OverlayEntry(parent), m_url(std::move(url))
{
    setObjectName(QStringLiteral("videoPlayerDialog"));
    setAccessibleName(QStringLiteral("Video"));
    setBarrierColor(S::viewerBarrier());
    const SocialPostStyle style = S::forWidget(this);
    m_stage = new BlackStage(this);
    m_ring = new CircularLoader(m_stage);
    m_ring->setColor(S::onMedia());
    m_ring->setAccessibleName(QStringLiteral("Loading video"));
    m_failure = new QWidget(m_stage);
    auto *failure = new QVBoxLayout(m_failure);
    failure->setSpacing(AppTheme::space8);
    failure->addWidget(new PaintedGlyph(Glyph::videoOff, S::brokenGlyph, S::muted(), m_failure), 0, Qt::AlignHCenter);
    m_failureText = new ElidedText(QStringLiteral("Could not play video"), style.playerNote, &onMedia, 1, m_failure);
    m_failureText->setObjectName(QStringLiteral("videoFailure"));
    m_failureText->setAlignment(Qt::AlignHCenter);
    failure->addWidget(m_failureText);

    m_controls = new QWidget(m_stage);
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 0, 0, 0);
    m_bar = new QSlider(Qt::Horizontal, m_controls);
    m_bar->setObjectName(QStringLiteral("videoPosition"));
    m_bar->setAccessibleName(QStringLiteral("Playback position"));
    // sliderMoved comes while the handle is held, so the setValue in follow causes no seek. The
    // bar's range is in milliseconds, so its value goes to seek as it is.
    connect(m_bar, &QSlider::sliderMoved, this, [this](int value) {
        if (m_controller)
            m_controller->seek(value);
    });
    column->addWidget(m_bar);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_elapsed = new ElidedText(formatDuration(0), style.playerTime, &onMedia, 1, m_controls);
    m_elapsed->setObjectName(QStringLiteral("videoElapsed"));
    row->addWidget(m_elapsed);
    m_play = new GlyphButton(Glyph::play, QStringLiteral("Play"), m_controls);
    m_play->setObjectName(QStringLiteral("videoPlay"));
    m_play->setColorToken(&onMedia);
    // The button does not change its own glyph; the player's playingChanged leads to follow, which
    // does.
    connect(m_play, &GlyphButton::clicked, this, [this] {
        if (!m_controller)
            return;
        if (m_controller->isPlaying())
            m_controller->pause();
        else
            m_controller->play();
    });
    row->addWidget(m_play);
    m_length = new ElidedText(formatDuration(0), style.playerTime, &onMedia, 1, m_controls);
    m_length->setObjectName(QStringLiteral("videoLength"));
    row->addWidget(m_length);
    row->addStretch(1);
    column->addLayout(row);

    m_close = whiteClose(QStringLiteral("Close video"), m_stage);
    connect(m_close, &GlyphButton::clicked, this, [this] { finish(std::nullopt); });
    // The player goes as soon as the dialog closes, not when its layer is deleted later.
    connect(this, &OverlayEntry::finished, this, &VideoPlayerDialog::release);
    setContent(m_stage);

    MediaPlayerFactory *factory = MediaPlayerFactory::instance();
    // A missing factory, a missing controller and an address that is not http or https all end in
    // the failed state. The check comes before initialize, so the controller of a refused address
    // is dropped without being started.
    m_controller = factory ? factory->createVideoController(QUrl(m_url)) : nullptr;
    if (!m_controller || !PostPicture::isWebAddress(m_url)) {
        m_controller.reset();
        m_failed = true;
    } else {
        // The signals are connected ahead of initialize, so one sent from within that call is not
        // missed.
        connect(m_controller.get(), &VideoPlayerController::initialized, this, [this] {
            m_initialized = true;
            // Just the Qt controller is asked for a surface here. With another kind m_picture
            // stays null and the layout leaves it out.
            if (auto *qt = qobject_cast<QtVideoPlayerController *>(m_controller.get())) {
                m_picture = qt->createVideoSurface(m_stage);
                if (m_picture) {
                    m_picture->setAccessibleName(QStringLiteral("Video picture"));
                    m_picture->show();
                }
            }
            m_controller->play();
            follow();
        });
        connect(m_controller.get(), &VideoPlayerController::initializationFailed, this, [this](const QString &error) {
            qDebug().noquote() << QStringLiteral("[VideoPlayer] could not start: ") + error;
            m_failed = true;
            follow();
        });
        connect(m_controller.get(), &MediaPlayback::positionChanged, this, &VideoPlayerDialog::follow);
        connect(m_controller.get(), &MediaPlayback::playingChanged, this, &VideoPlayerDialog::follow);
        m_controller->initialize();
    }
    follow();
}

// The body runs before members and child widgets are destroyed, so surface and player go in
// release's order even if finished was not emitted. After a normal close it finds both null.
VideoPlayerDialog::~VideoPlayerDialog() { release(); }

// An address that cannot play still opens the dialog, which then shows the failure; null comes
// back just when there is no host.
VideoPlayerDialog *VideoPlayerDialog::show(QWidget *context, const QString &url)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return nullptr;
    auto *dialog = new VideoPlayerDialog(url);
    host->push(dialog);
    return dialog;
}

// Rounds down to whole seconds and takes a negative time as 0: 65999 gives "01:05" and 3725000
// gives "1:02:05".
QString VideoPlayerDialog::formatDuration(qint64 ms)
{
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const QString mmss = QStringLiteral("%1:%2")
                             .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

VideoPlayerDialog::Shown VideoPlayerDialog::shown() const
{
    // Failure is asked first, so it wins even if the player had been initialized.
    if (m_failed)
        return Shown::failed;
    return m_initialized ? Shown::playing : Shown::starting;
}

QString VideoPlayerDialog::stateText() const { return m_failed ? m_failureText->text() : QString(); }
QString VideoPlayerDialog::elapsedText() const { return m_elapsed->text(); }
QString VideoPlayerDialog::lengthText() const { return m_length->text(); }

// The surface came from the controller, so it goes first, while its player still exists. Both
// pointers end up null, which makes a second call harmless and stops the handlers that test
// m_controller.
void VideoPlayerDialog::release()
{
    if (m_picture) {
        delete m_picture;
        m_picture = nullptr;
    }
    m_controller.reset();
}

// Rebuilds what is seen from the present state, so it may run at any time and as often as the
// position changes. After release there is no controller, and the texts and the bar keep their
// last values.
void VideoPlayerDialog::follow()
{
    const Shown now = shown();
    m_ring->setVisible(now == Shown::starting);
    m_failure->setVisible(now == Shown::failed);
    m_controls->setVisible(now == Shown::playing);
    if (now == Shown::playing && m_controller) {
        const bool playing = m_controller->isPlaying();
        m_play->setGlyph(playing ? Glyph::pause : Glyph::play);
        m_play->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        // A duration of 0 gives the range 0 to 1 instead of an empty one. The cap of a thousand
        // million milliseconds, about 11.5 days, keeps the cast to int in range.
        m_bar->setRange(0, int(std::clamp<qint64>(m_controller->durationMs(), 1, 1'000'000'000)));
        // Playback must not pull the handle from under the user, and setValue on a held slider
        // would emit sliderMoved and so seek.
        if (!m_bar->isSliderDown())
            m_bar->setValue(int(std::clamp<qint64>(m_controller->positionMs(), 0, 1'000'000'000)));
        m_elapsed->setText(formatDuration(m_controller->positionMs()));
        m_length->setText(formatDuration(m_controller->durationMs()));
    }
    // A surface made since the last layout gets its place here.
    layoutContent();
}

void VideoPlayerDialog::layoutContent()
{
    if (!m_stage)
        return;
    m_stage->setGeometry(rect());
    const QRect area = m_stage->rect();
    // The surface is a centred square on the shorter side: a stage of 1280 by 720 gives 720 by 720
    // at x 280, y 0.
    const int side = std::min(area.width(), area.height());
    if (m_picture)
        m_picture->setGeometry((area.width() - side) / 2, (area.height() - side) / 2, side, side);
    m_ring->move(area.center() - QPoint(m_ring->width() / 2, m_ring->height() / 2));
    const QSize failure = m_failure->sizeHint();
    m_failure->setGeometry((area.width() - failure.width()) / 2, (area.height() - failure.height()) / 2,
                           failure.width(), failure.height());
    const int controlsHeight = m_controls->sizeHint().height();
    m_controls->setGeometry(S::viewerInset, area.bottom() - S::viewerInset - controlsHeight,
                            area.width() - 2 * S::viewerInset, controlsHeight);
    // The surface joins the stage after the controls and the close button and would cover them, so
    // both are raised again, the close button last and on top.
    m_controls->raise();
    const QSize closeSize = m_close->sizeHint();
    m_close->setGeometry(area.right() - S::viewerInset - closeSize.width(), S::viewerInset, closeSize.width(),
                         closeSize.height());
    m_close->raise();
}

} // namespace solmek
