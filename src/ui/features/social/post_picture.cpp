/*
 * Draws one network picture in a box and, given an action, acts as a button for mouse, keyboard
 * and screen reader. Show and resize events both try startLoad, which goes ahead once the widget
 * is visible and has a size. The outcome passes through setState, which repaints and tells
 * listeners, and paintEvent chooses image, placeholder and overlay from the stored state. A click,
 * a key and an accessible press all meet in activate.
 */
#include "features/social/post_picture.h"

#include "features/social/social_post_style.h"
#include "kit/kit_accessible.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/shadow_painter.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace solmek {

namespace {

using S = SocialPostStyle;

// A tappable picture is a button whose first action presses it; an inert one a graphic.
class PictureAccessible : public KitAccessibleWidget {
public:
    // The base gets the role of this moment, but setOnTap may change it later, so role and
    // actionNames ask the picture again at each call.
    explicit PictureAccessible(PostPicture *picture)
        : KitAccessibleWidget(picture, picture->isTappable() ? QAccessible::Button : QAccessible::Graphic)
    {
    }
    PostPicture *picture() const { return static_cast<PostPicture *>(widget()); }
    QAccessible::Role role() const override
    {
        return picture()->isTappable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (picture()->isTappable())
            names.prepend(pressAction());
        return names;
    }

protected:
    void runAction(const QString &name) override
    {
        // A press from a screen reader takes the same path as a click; other actions are left to
        // the base.
        if (name == pressAction()) {
            picture()->activate();
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

// Qt passes the name from the meta object, which includes the namespace. Null leaves the object to
// the other factories.
QAccessibleInterface *pictureFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::PostPicture"))
        return new PictureAccessible(static_cast<PostPicture *>(object));
    return nullptr;
}

} // namespace

PostPicture::PostPicture(QString url, Fit fit, QWidget *parent) : QWidget(parent), m_url(std::move(url)), m_fit(fit)
{
    // A static local runs its initialiser once, so the factory is installed with the first
    // picture; the comma expression gives the flag its value.
    static const bool installed = (QAccessible::installFactory(pictureFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("postPicture"));
    setAccessibleName(QStringLiteral("Picture"));
}

// Strict parsing refuses malformed text, such as an address with a space, instead of repairing it.
// A host is required too, so a web scheme with nothing but a path fails.
bool PostPicture::isWebAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

void PostPicture::setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft)
{
    m_corners[0] = topLeft;
    m_corners[1] = topRight;
    m_corners[2] = bottomRight;
    m_corners[3] = bottomLeft;
    update();
}

void PostPicture::setOverlay(Overlay overlay, int more)
{
    m_overlay = overlay;
    m_more = more;
    update();
}

QString PostPicture::overlayText() const
{
    return m_overlay == Overlay::more ? QStringLiteral("+") + QString::number(m_more) : QString();
}

// A picture is tappable as long as it holds an action. An empty one restores the arrow cursor and
// takes the picture out of the tab order.
void PostPicture::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    const bool tappable = isTappable();
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
}

bool PostPicture::isTappable() const { return bool(m_onTap); }

// The action runs from a local copy, because the member and what it captured would be destroyed
// with the picture while still running.
void PostPicture::activate()
{
    if (!m_onTap)
        return;
    // The action may open a layer that takes this picture's card away; nothing of it is used after.
    auto action = m_onTap;
    action();
}

void PostPicture::startLoad()
{
    // Leaving unless the state is none limits this to one load: a failure is not tried again, and
    // a later resize scales the image in paintEvent instead of fetching it anew.
    if (m_state != State::none || !isVisible() || width() <= 0 || height() <= 0)
        return;
    if (!isWebAddress(m_url)) {
        // Not an address of the web (none, a file, a share): the placeholder, never a read.
        setState(State::failed);
        return;
    }
    // The loader's sized decode is a cover crop of the box: a picture shown whole is taken whole.
    m_decodeSize = m_fit == Fit::cover ? size() * devicePixelRatioF() : QSize();
    // Set before the request, so a show or resize in between finds the state changed and starts no
    // second load. For a cover box of 100 by 80 at a pixel ratio of 2, the size asked for is 200
    // by 160.
    setState(State::loading);
    m_load = PictureLoader::shared()->load(QUrl(m_url), this, m_decodeSize);
    connect(m_load, &PictureLoad::loaded, this, [this](const QImage &image) {
        // The image is stored before setState, as a listener may react at once. The load is
        // deleted later because this runs inside its own signal.
        m_image = image;
        m_load->deleteLater();
        setState(State::loaded);
    });
    connect(m_load, &PictureLoad::failed, this, [this](const QString &) {
        m_load->deleteLater();
        setState(State::failed);
    });
}

void PostPicture::setState(State state)
{
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void PostPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    startLoad();
}

void PostPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startLoad();
}

void PostPicture::mousePressEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    // Without an action, or with another button, the base ignores the press and it passes on to
    // the parent.
    QWidget::mousePressEvent(event);
}

void PostPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // The event is accepted and the flag cleared before activate, since the picture may be gone
    // after it. A release outside the box ends the press without acting.
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            activate();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PostPicture::keyPressEvent(QKeyEvent *event)
{
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PostPicture::focusInEvent(QFocusEvent *event)
{
    // The ring marks where the keyboard is, not a click or the window's first focus.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void PostPicture::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
    update();
}

void PostPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    const QPainterPath shape = ShadowPainter::roundedPath(r, m_corners[0], m_corners[1], m_corners[2], m_corners[3]);
    // The clip holds for all that follows, so image, dimming and focus ring keep to the rounded
    // corners.
    p.setClipPath(shape);
    const bool onViewer = m_fit == Fit::contain;
    if (m_state == State::loaded && !m_image.isNull()) {
        // In a box of 100 by 100, an image of 4000 by 3000 becomes about 133 by 100 when covering,
        // and the clip cuts some 17 from each side. Shown whole it becomes 100 by 75, with free
        // strips above and below.
        const QSizeF scaled =
            QSizeF(m_image.size())
                .scaled(r.size(), m_fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        p.drawImage(QRectF(r.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_image);
    } else {
        // While loading, the plain ground shows without a mark. A picture shown whole gets no
        // ground, so what lies behind it stays visible.
        if (!onViewer)
            p.fillPath(shape, S::mediaFill());
        // A video without a picture shows its play mark alone; a picture that cannot show, the mark.
        if (m_state == State::failed && !(m_overlay == Overlay::play && m_url.isEmpty()))
            LucideIcon::paint(p, r, Glyph::imageOff, onViewer ? S::brokenGlyph : S::brokenGlyph / 2, S::muted());
    }
    // The overlay goes over image and placeholder alike, so it shows before the picture arrives.
    if (m_overlay == Overlay::play) {
        p.fillPath(shape, S::videoDim());
        LucideIcon::paint(p, r, Glyph::play, S::playGlyph, S::onMedia());
    } else if (m_overlay == Overlay::more) {
        p.fillPath(shape, S::plusDim());
        p.setFont(S::forWidget(this).overlayCount.font());
        p.setPen(S::onMedia());
        p.drawText(rect(), Qt::AlignCenter, overlayText());
    }
    // The ring is drawn one pixel inside because the clip would cut off what lies beyond the edge.
    if (hasFocus() && m_keyboardFocus)
        AppTheme::paintFocusRing(p, r.adjusted(1, 1, -1, -1), m_corners[0], this);
}

} // namespace solmek
