/*
 * Shows one picture fetched through the shared loader and paints according to its load state. The
 * constructor starts the load; the loader's signals then store the progress or the image, and each
 * state change asks for a repaint before it emits stateChanged. Until there is a picture, painting
 * falls back to the placeholder or to the marks of the on-dark mode.
 */
#include "kit/media_image.h"

#include "kit/box_painter.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace solmek {

MediaImage::MediaImage(const QString &url, Fit fit, int radius, QWidget *parent)
    : QWidget(parent), m_url(url), m_fit(fit), m_radius(radius), m_style(MediaStyle::forWidget(parent))
{
    setAccessibleName(QStringLiteral("Media preview"));
    // Without an address no load starts and the state stays empty; paintEvent() then draws the
    // placeholder, or nothing in on-dark mode.
    if (url.isEmpty())
        return;
    m_state = State::loading;
    m_load = PictureLoader::shared()->load(QUrl(url), this);
    connect(m_load, &PictureLoad::progress, this, [this](qint64 received, qint64 total) {
        // A total of zero or less gives no usable ratio, so the progress is 0 and nothing is
        // divided by it.
        m_progress = total > 0 ? qreal(received) / qreal(total) : 0;
        update();
    });
    connect(m_load, &PictureLoad::loaded, this, [this](const QImage &image) {
        // Stored before setState(), because directly connected listeners run inside its signal and
        // may repaint or read the state at once.
        m_image = image;
        // The load is still emitting this signal, so it is deleted later from the event loop and
        // not on the spot.
        m_load->deleteLater();
        setState(State::loaded);
    });
    connect(m_load, &PictureLoad::failed, this, [this](const QString &reason) {
        qDebug().noquote() << QStringLiteral("[MediaImage] could not load a picture: ") + reason;
        m_load->deleteLater();
        setState(State::failed);
    });
}

void MediaImage::setState(State state)
{
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void MediaImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    if (m_state == State::loaded && !m_image.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(r, m_radius, m_radius);
        p.setClipPath(clip);
        // A 400 × 200 picture in a 100 × 100 box becomes 200 × 100 for cover, placed at x = -50
        // with the clip cutting 50 off each side. For contain it becomes 100 × 50, with 25 free
        // above and below.
        const QSizeF scaled =
            QSizeF(m_image.size())
                .scaled(r.size(), m_fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        const QRectF target(r.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        p.drawImage(target, m_image);
        return;
    }
    if (m_onDark) {
        // Viewer pages: nothing while loading but a white ring; the dimmed glyph on failure.
        if (m_state == State::failed)
            LucideIcon::paint(p, r, Glyph::image, m_style.failedGlyphSize, m_style.failedGlyph);
        else if (m_state == State::loading) {
            p.setPen(QPen(m_style.onMedia, 2));
            const qreal half = m_style.ringLarge / 2.0;
            const QRectF ring(r.center() - QPointF(half, half), QSizeF(m_style.ringLarge, m_style.ringLarge));
            // Starts at twelve o'clock and runs clockwise. The floor of 0.15 keeps an arc of 54
            // degrees visible while the progress is still 0 or unknown.
            p.drawArc(ring, 90 * 16, -int(360 * 16 * qMax<qreal>(0.15, m_progress)));
        }
        return;
    }
    MediaPlaceholder::paintPlaceholder(p, r, m_radius, m_style);
    // Unlike the on-dark ring, this one has no minimum length and stays away until some progress
    // is known.
    if (m_state == State::loading && m_progress > 0) {
        p.setPen(QPen(m_style.progressRing, 1.5));
        const qreal half = m_style.ringSmall / 2.0;
        const QRectF ring(r.center() - QPointF(half, half), QSizeF(m_style.ringSmall, m_style.ringSmall));
        p.drawArc(ring, 90 * 16, -int(360 * 16 * m_progress));
    }
}

MediaPlaceholder::MediaPlaceholder(int borderRadius, QWidget *parent) : QWidget(parent), m_radius(borderRadius)
{
    setAccessibleName(QStringLiteral("No media"));
}

// Static, so that MediaImage can draw the same box without holding a MediaPlaceholder child.
void MediaPlaceholder::paintPlaceholder(QPainter &p, const QRectF &rect, int radius, const MediaStyle &style)
{
    paintRoundedBox(p, rect, {.fill = style.placeholderFill, .radius = qreal(radius)});
    LucideIcon::paint(p, rect, Glyph::image, style.placeholderGlyphSize, style.placeholderGlyph);
}

void MediaPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintPlaceholder(p, QRectF(rect()), m_radius, MediaStyle::forWidget(this));
}

} // namespace solmek
