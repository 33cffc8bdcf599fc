/*
 * Paints a live stream's poster and turns a press on it into a callback with the stream's address.
 * The constructor settles that address once, makes a chip for each metric and starts the picture
 * load. The picture arrives later through a signal, so painting goes by whether an image is held
 * yet and starts with the placeholder. The chips are child widgets without a layout: they draw
 * themselves above the painted poster, and each resize places them by hand.
 */
#include "features/dashboard/stream_poster.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/text_color.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace solmek {

// ---- StreamPoster

namespace {

// A metric over the poster: white text on dark glass, edged in its tone.
class StreamChip : public QLabel {
public:
    StreamChip(const QString &text, QColor tone, QWidget *parent) : QLabel(parent), m_tone(tone)
    {
        setText(text);
        // Metric text comes from data, so it is shown literally: with automatic detection a value
        // holding tags would be laid out as rich text.
        setTextFormat(Qt::PlainText);
        setObjectName(QStringLiteral("streamChip"));
        setFont(DashboardStyle::streamChip().font());
        setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
        setTextColor(this, AppTheme::onAccent());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel paints its text, since a widget can
            // have just one active painter at a time.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(withAlpha(m_tone, DashboardStyle::streamChipBorderAlpha), 0.5));
            p.setBrush(AppTheme::blackAt(0.55));
            // The 0.5 pen is centred on the outline, so an inset of half its width, 0.25, keeps
            // the whole stroke inside the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_tone;
};

} // namespace

std::optional<QUrl> StreamPoster::embedTarget(const std::optional<QString> &embedUrl)
{
    if (!embedUrl || embedUrl->trimmed().isEmpty())
        return std::nullopt;
    const QUrl url(embedUrl->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

StreamPoster::StreamPoster(const HomeWidgetPreviewVisual &visual, QColor accent,
                           std::function<void(const QString &)> open, QWidget *parent)
    : PressableWidget(parent), m_accent(accent), m_target(embedTarget(visual.embedUrl)), m_open(std::move(open))
{
    setObjectName(QStringLiteral("streamPoster"));
    markDashboardAccessible(this, QAccessible::Button);
    QStringList metrics;
    // The same "label: value" text goes to the chip and to the accessible description, so a screen
    // reader hears what the chips show, as in "Viewers: 12, Bitrate: 4".
    for (const HomeWidgetStreamOverlayMetric &metric : visual.overlayMetrics) {
        const QString text = metric.label + QStringLiteral(": ") + metric.value;
        metrics.append(text);
        auto *chip = new StreamChip(text, DashboardStyle::streamChipBorder(metric.tone), this);
        m_chips.append(chip);
    }
    setAccessibleName(QStringLiteral("Play stream"));
    setAccessibleDescription(metrics.join(QStringLiteral(", ")));
    setEnabled(true);
    // Without a target a press does nothing, so the hand cursor and the keyboard focus are given
    // only to a poster that can open something.
    if (m_target) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (visual.posterUrl && !visual.posterUrl->isEmpty()) {
        // Through the shared loader: http(s) only, no token of ours, a byte cap and a time limit.
        PictureLoad *load = PictureLoader::shared()->load(QUrl(*visual.posterUrl), this);
        // With the poster as context object the connection ends when the poster does, so a late
        // reply can't touch a deleted widget. The load is still emitting here, hence deleteLater
        // and not delete.
        connect(load, &PictureLoad::loaded, this, [this, load](const QImage &image) {
            m_image = image;
            load->deleteLater();
            update();
        });
        // On failure the image stays null, which keeps the placeholder on screen without further
        // work.
        connect(load, &PictureLoad::failed, this, [load] { load->deleteLater(); });
    }
}

// Whole-number division rounds down: 320 gives 180, and 100 gives 56.
int StreamPoster::heightForWidth(int width) const { return width * 9 / 16; }

QSize StreamPoster::sizeHint() const { return {AppTheme::space24 * 12, heightForWidth(AppTheme::space24 * 12)}; }

void StreamPoster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chips wrap upwards from 12 px over the bottom edge.
    const int inset = AppTheme::space12;
    // First pass: chips are dealt into lines from left to right. With 200 px usable and chips of
    // 90, 90 and 60, the second ends at 192 and fits, while the third would start at 204 and opens
    // a new line. A chip at x = 0 is never moved on, so no line stays empty when there are chips.
    QList<QList<QLabel *>> lines(1);
    int x = 0;
    for (QLabel *chip : std::as_const(m_chips)) {
        const int w = chip->sizeHint().width();
        if (x > 0 && x + w > width() - 2 * inset) {
            lines.append(QList<QLabel *>());
            x = 0;
        }
        lines.last().append(chip);
        x += w + AppTheme::space12;
    }
    int bottom = height() - inset;
    // Second pass, from the last line up: the last line rests on the bottom inset, and each
    // earlier one stands above it by that line's tallest chip plus the gap.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        int lx = inset;
        int lineHeight = 0;
        for (QLabel *chip : *line)
            lineHeight = std::max(lineHeight, chip->sizeHint().height());
        for (QLabel *chip : *line) {
            const QSize size = chip->sizeHint();
            // A chip wider than the room left is cut at the right inset instead of running over
            // the edge.
            chip->setGeometry(lx, bottom - lineHeight, std::min(size.width(), width() - inset - lx), size.height());
            lx += size.width() + AppTheme::space12;
        }
        bottom -= lineHeight + AppTheme::space4;
    }
}

void StreamPoster::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r, 6, 6);
    // The clip stays set for all that follows, so picture, wash and shade share the rounded
    // corners.
    p.setClipPath(clip);
    if (!m_image.isNull()) {
        // Scaled to cover: a 400 x 400 picture on a 320 x 180 poster becomes 320 x 320 and, being
        // centred, loses 70 px at the top and at the bottom.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(r.center().x() - scaled.width() / 2, r.center().y() - scaled.height() / 2, scaled.width(),
                           scaled.height()),
                    m_image);
    } else {
        QLinearGradient wash(r.topLeft(), r.bottomRight());
        wash.setColorAt(0, withAlpha(m_accent, 0.25));
        wash.setColorAt(1, withAlpha(m_accent, 0.10));
        p.fillRect(r, wash);
        LucideIcon::paint(p, r, Glyph::video, DashboardStyle::streamPlaceholderGlyph,
                          withAlpha(AppTheme::onAccent(), 0.6));
    }
    // The shade lies over picture and placeholder alike, darkest where the chips stand, and under
    // the badge, which must stay bright.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, AppTheme::blackAt(0));
    shade.setColorAt(1, AppTheme::blackAt(0.55));
    p.fillRect(r, shade);
    const qreal badge = DashboardStyle::streamBadge;
    const QRectF disc(r.center().x() - badge / 2, r.center().y() - badge / 2, badge, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(AppTheme::onAccent(), 0.85));
    p.drawEllipse(disc);
    LucideIcon::paint(p, disc, Glyph::play, DashboardStyle::streamBadgeGlyph, m_accent);
    if (hasFocus())
        AppTheme::paintFocusRing(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 6, this);
}

void StreamPoster::press()
{
    // The callback may be empty, and calling an empty std::function throws.
    if (m_target && m_open)
        m_open(m_target->toString());
}

} // namespace solmek
