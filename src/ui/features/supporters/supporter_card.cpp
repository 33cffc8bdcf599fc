/*
 * Paints a supporter's row by hand in a single paintEvent() instead of composing child widgets, so
 * the whole card is one button. The constructor stores the row, derives the accessible texts from
 * it and fixes the height through sizeHint(). That height and the vertical steps in paintEvent()
 * are built from the same constants and must be changed together. Chips run from left to right,
 * paintChip() handing back where the next one starts.
 */
#include "features/supporters/supporter_card.h"

#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QFontMetrics>
#include <QPainter>

namespace solmek {

namespace {

// Heights of the name and e-mail lines and the gap before each chip row, used by both sizeHint()
// and paintEvent().
constexpr int kNameLine = 20;
constexpr int kEmailLine = 18;
constexpr int kGap = 6;

// A capsule of `label` at `x` on the line `top`; gives the x after it.
qreal paintChip(QPainter &p, qreal x, qreal top, const QString &label, const QColor &fill, const QColor &ink,
                const QFont &font)
{
    const QFontMetrics metrics(font);
    // The tag loop in paintEvent() works out the same width to test the fit, so padding changes
    // belong in both places.
    const qreal w = metrics.horizontalAdvance(label) + 2 * SupportersStyle::chipPadX;
    const QRectF box(x, top, w, SupportersStyle::chipHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, label);
    // QRectF::right() is exactly x plus width, so the next chip starts one chipGap after this one.
    return box.right() + SupportersStyle::chipGap;
}

} // namespace

SupporterCard::SupporterCard(supporter::EnrichedSupporter row, QWidget *parent)
    : KitButton(parent), m_row(std::move(row))
{
    setObjectName(QStringLiteral("supporterCard"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only the accessible name gets this substitute; an empty name is painted as an empty line.
    const QString name = m_row.supporter.name.isEmpty() ? QStringLiteral("Unnamed supporter") : m_row.supporter.name;
    setAccessibleName(name + QStringLiteral(", ") + SupporterParts::levelLabel(m_row.supportLevel));
    // Reads as e-mail, status, then "tags: a, b", leaving out the parts that are empty. It lists
    // every tag, also those the painted row has no room for.
    QString description = SupporterParts::statusLabel(m_row.status);
    if (!m_row.supporter.email.isEmpty())
        description = m_row.supporter.email + QStringLiteral(", ") + description;
    if (!m_row.tags.isEmpty())
        description += QStringLiteral(", tags: ") + m_row.tags.join(QStringLiteral(", "));
    setAccessibleDescription(description);
    // sizeHint() reads m_row.tags, so this has to follow the initialisation of m_row.
    setMinimumHeight(sizeHint().height());
}

QString SupporterCard::initial() const { return SupporterParts::initialOf(m_row.supporter.name); }

// Adds up the rows as paintEvent() lays them out: 20 for the name, 18 for the e-mail, a gap of 6
// and a row of chips, between two paddings. Tags add another 6 and a second chip row; without them
// no space is kept.
QSize SupporterCard::sizeHint() const
{
    int h = 2 * SupportersStyle::cardPadding + kNameLine + kEmailLine + kGap + SupportersStyle::chipHeight;
    if (!m_row.tags.isEmpty())
        h += kGap + SupportersStyle::chipHeight;
    return {480, h};
}

QSize SupporterCard::minimumSizeHint() const { return {240, sizeHint().height()}; }

void SupporterCard::paintEvent(QPaintEvent *)
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, so that the 1 px border, which is centred on the path, falls
    // inside the widget and stays sharp.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(card, SupportersStyle::cardRadius, SupportersStyle::cardRadius);
    paintHoverOverlay(p, SupportersStyle::cardRadius);

    const int pad = SupportersStyle::cardPadding;
    const QColor statusTone = SupportersStyle::statusColor(m_row.status);
    // The avatar, ringed in the status colour.
    const qreal half = SupportersStyle::ring / 2.0;
    // The pen straddles the ellipse, so half the ring is taken off each side and the outer edge
    // fits the avatar's square exactly.
    const QRectF avatar(pad + half, pad + half, SupportersStyle::avatar - 2 * half, SupportersStyle::avatar - 2 * half);
    p.setPen(QPen(statusTone, SupportersStyle::ring));
    p.setBrush(SupportersStyle::tint(SupportersStyle::accent(), this));
    p.drawEllipse(avatar);
    p.setFont(style.initial.font());
    p.setPen(AppTheme::toneText(SupportersStyle::accent(), this));
    p.drawText(avatar, Qt::AlignCenter, initial());

    const qreal x = pad + SupportersStyle::avatar + 12;
    const qreal right = width() - pad - SupportersStyle::chevron - 8;
    // On a very narrow card the text column would get a negative width; zero keeps the rectangles
    // and the eliding valid.
    const qreal w = std::max<qreal>(0, right - x);
    qreal y = pad;
    const QFont nameFont = style.name.font();
    p.setFont(nameFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(x, y, w, kNameLine), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(nameFont).elidedText(m_row.supporter.name, Qt::ElideRight, int(w)));
    y += kNameLine;
    const QFont emailFont = style.email.font();
    p.setFont(emailFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(x, y, w, kEmailLine), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(emailFont).elidedText(m_row.supporter.email, Qt::ElideRight, int(w)));
    y += kEmailLine + kGap;

    const QColor levelTone = SupportersStyle::levelColor(m_row.supportLevel);
    const QFont chipFont = style.chip.font();
    qreal cx = paintChip(p, x, y, SupporterParts::levelLabel(m_row.supportLevel),
                         SupportersStyle::tint(levelTone, this), AppTheme::toneText(levelTone, this), chipFont);
    paintChip(p, cx, y, SupporterParts::statusLabel(m_row.status), SupportersStyle::tint(statusTone, this),
              AppTheme::toneText(statusTone, this), chipFont);
    if (!m_row.tags.isEmpty()) {
        y += SupportersStyle::chipHeight + kGap;
        const QFont tagFont = style.tag.font();
        cx = x;
        for (const QString &tag : m_row.tags) {
            const qreal need = QFontMetrics(tagFont).horizontalAdvance(tag) + 2 * SupportersStyle::chipPadX;
            // The first tag that would cross the text column's right edge ends the row, and later,
            // shorter ones are not tried. With right at 300 and cx at 250, a tag needing 60 would
            // end at 310, so the loop stops.
            if (cx + need > right)
                break;
            cx = paintChip(p, cx, y, tag, AppTheme::bgSecondary(this), AppTheme::txtSecondary(this), tagFont);
        }
    }
    // The box spans the full height, which centres the chevron vertically whether or not there is
    // a tag row.
    LucideIcon::paint(p, QRectF(width() - pad - SupportersStyle::chevron, 0, SupportersStyle::chevron, height()),
                      Glyph::chevronRight, SupportersStyle::chevron, AppTheme::txtTertiary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, card.adjusted(1, 1, -1, -1), SupportersStyle::cardRadius, this);
}

} // namespace solmek
