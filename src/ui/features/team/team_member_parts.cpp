/*
 * Paints the small pieces that team screens share: a tinted tag, a round avatar and a count card.
 * Each widget keeps the colour it was given and derives its tint, ring or border from it when
 * painting, while the text colour goes through AppTheme::toneText with the widget as context. The
 * tag leaves its text to QLabel and the card to two child labels, but the avatar draws its letter
 * itself. An avatar starts with that letter and changes to the picture once its load reports an
 * image.
 */
#include "features/team/team_member_parts.h"

#include "features/team/team_pages_style.h"
#include "kit/elegant_surface_label.h"
#include "services/http/picture_loader.h"
#include "utils/link_classifier.h"
#include "utils/string_extension.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace TeamMemberParts {

std::optional<QString> memberLocation(const QString &userId)
{
    // The id is encoded before it is joined, so a slash in it cannot add a path level. Callers
    // have to handle the empty result.
    const std::optional<QString> segment = entityIdPathSegment(userId);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/team/member/") + *segment;
}

QString initialOf(const QString &name) { return StringExtension::initialOf(name); }

} // namespace TeamMemberParts

// ---- TeamTag ----

TeamTag::TeamTag(const QString &text, QColor color, Kind kind, QWidget *parent)
    : QLabel(text, parent), m_color(color), m_kind(kind)
{
    // QLabel guesses the format by default and would render text that looks like markup as rich
    // text.
    setTextFormat(Qt::PlainText);
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    setFont(kind == Kind::tag ? style.tag.font() : style.badge.font());
    setContentsMargins(TeamPagesStyle::tagPadX, TeamPagesStyle::tagPadY, TeamPagesStyle::tagPadX,
                       TeamPagesStyle::tagPadY);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyColor();
}

// setPalette sends a PaletteChange back to this widget, so changeEvent runs again from inside this
// call.
void TeamTag::applyColor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, AppTheme::toneText(m_color, this));
    setPalette(p);
}

// Follows a theme change by working the text colour out again. The comparison ends the recursion:
// after applyColor the palette already holds the toneText result, so the nested event does
// nothing.
void TeamTag::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange &&
        palette().color(QPalette::WindowText) != AppTheme::toneText(m_color, this))
        applyColor();
}

void TeamTag::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own, as a widget can have only
        // one active painter. The tint goes first so the text lies on top.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, TeamPagesStyle::tintAlpha));
        const qreal radius = m_kind == Kind::tag ? TeamPagesStyle::tagRadius : TeamPagesStyle::badgeRadius;
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

// ---- TeamAvatar ----

TeamAvatar::TeamAvatar(const QString &name, const std::optional<QString> &avatarUrl, QColor roleColor, int size,
                       Look look, QWidget *parent)
    : QWidget(parent), m_initial(TeamMemberParts::initialOf(name)), m_color(roleColor), m_size(size), m_look(look)
{
    setFixedSize(size, size);
    setAccessibleName(name.isEmpty() ? m_initial : name);
    // A missing or blank address starts no load, so m_load stays null and the initial remains.
    if (avatarUrl && !avatarUrl->trimmed().isEmpty()) {
        m_load = PictureLoader::shared()->load(QUrl(avatarUrl->trimmed()), this);
        // A failed picture leaves the initial in place.
        connect(m_load, &PictureLoad::loaded, this, [this](const QImage &image) {
            // From here showsInitial() is false, and update() is needed to repaint with the
            // picture.
            m_image = image;
            update();
        });
    }
}

void TeamAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ring = TeamPagesStyle::avatarRing;
    // A pen is centred on its path, so the circle is inset by half the ring to keep the stroke
    // inside the widget. With a ring of 2 in a 40 px widget, outer spans 1 to 39 and inner 3 to
    // 37.
    const QRectF outer = QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    if (m_look == Look::gradient) {
        QLinearGradient g(outer.topLeft(), outer.bottomRight());
        g.setColorAt(0, withAlpha(m_color, TeamPagesStyle::avatarGradientStart));
        g.setColorAt(1, withAlpha(m_color, TeamPagesStyle::avatarGradientEnd));
        p.setBrush(g);
    } else {
        p.setBrush(withAlpha(m_color, TeamPagesStyle::avatarFill));
    }
    p.setPen(QPen(withAlpha(m_color, TeamPagesStyle::avatarRingAlpha), ring));
    p.drawEllipse(outer);
    const QRectF inner = outer.adjusted(ring, ring, -ring, -ring);
    if (!m_image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(inner);
        p.setClipPath(clip);
        // The picture covers the circle without distortion and the clip cuts the excess: 200x100
        // in a 40x40 circle becomes 80x40, losing 20 px on each side.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        p.drawImage(target, m_image);
        return;
    }
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    // Only a size above avatarSize takes the larger letter; an equal size keeps the small one.
    const TextStyle letter = m_size > TeamPagesStyle::avatarSize ? style.detailInitial : style.initial;
    p.setFont(letter.font());
    p.setPen(AppTheme::toneText(withAlpha(m_color, TeamPagesStyle::initialAlpha), this));
    p.drawText(inner, Qt::AlignCenter, m_initial);
}

// ---- TeamStatCard ----

TeamStatCard::TeamStatCard(const QString &label, const QString &value, QColor color, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value), m_color(color)
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    const int pad = TeamPagesStyle::statPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space2);
    // The colour is passed as a function of the widget, not as a fixed value. The number itself is
    // set once, so a new count needs a new card.
    auto *number = new ElegantSurfaceLabel(
        value, style.statValue, [color](const QWidget *w) { return AppTheme::toneText(color, w); }, this);
    number->setObjectName(QStringLiteral("teamStatValue"));
    number->setAlignment(Qt::AlignCenter);
    number->setAccessibleName(label + QStringLiteral(": ") + value);
    auto *caption = new ElegantSurfaceLabel(label, style.statLabel, &AppTheme::txtSecondary, this);
    caption->setObjectName(QStringLiteral("teamStatLabel"));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(caption);
    setAccessibleName(label + QStringLiteral(": ") + value);
}

void TeamStatCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    BoxDecoration box = AppTheme::cleanCardDecorationThemed(
        this, AppTheme::bgCard(this), withAlpha(m_color, TeamPagesStyle::statBorderAlpha), TeamPagesStyle::statRadius);
    // A shadow would be cut at the widget's edge.
    box.shadows.clear();
    AppTheme::paintDecoration(p, QRectF(rect()), box);
}

} // namespace solmek
