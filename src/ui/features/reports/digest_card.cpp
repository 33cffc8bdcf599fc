/*
 * Paints one brief as a pressable card and caches its text layout by width. The constructor takes
 * the texts it needs out of the digest, so later painting does not go back to it. paintEvent
 * places the tile on the left and the chevron on the right, hands the width between them to
 * laidOut and draws time, title and preview from the result. A new width or a font change makes
 * the next paint lay the texts out again. The height depends on the style alone, with room for the
 * full number of preview lines.
 */
#include "features/reports/digest_card.h"

#include "features/reports/digest_style.h"
#include "services/dashboard/digest_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace solmek {

namespace {

using S = DigestStyle;

// The preview in at most `lines` lines at `width`, the last one cut with an ellipsis.
QStringList previewLines(const QString &text, const QFont &font, qreal width, int lines)
{
    QStringList out;
    if (text.isEmpty() || width <= 0)
        return out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int start = 0;
    while (out.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before textLength is read, since setting it is what breaks the
        // line.
        line.setLineWidth(width);
        if (out.size() == lines - 1) {
            const QFontMetricsF metrics(font);
            // The last permitted line takes all the remaining text, not just its own share, so
            // there is something to cut; a remainder that fits comes back whole. simplified turns
            // line breaks in it into spaces.
            out.append(metrics.elidedText(text.mid(start).simplified(), Qt::ElideRight, width));
            break;
        }
        out.append(text.mid(start, line.textLength()).trimmed());
        // Advances by the untrimmed length. The space trimmed off at a wrap still counts in the
        // layout, and leaving it out would shift the following lines.
        start += line.textLength();
    }
    layout.endLayout();
    return out;
}

} // namespace

DigestCard::DigestCard(const Digest &digest, const QString &day, QWidget *parent)
    : KitButton(parent),
      m_id(digest.id),
      m_title(DigestService::digestName(digest.digestType)),
      m_time(digest.timeOfDay()),
      m_preview(digest.contentPreview()),
      m_hasAudio(digest.hasAudio())
{
    setObjectName(QStringLiteral("digestCard"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Named for assistive technology only: a button's text would also be parsed for a mnemonic
    // and register a shortcut, for every card the list builds.
    setAccessibleName(m_title + QStringLiteral(", ") + day + QStringLiteral(", ") + m_time);
    setAccessibleDescription(m_preview);
}

const DigestCard::Laid &DigestCard::laidOut(qreal width) const
{
    // The width starts at -1, so the first call always lays out. The reference returned points at
    // the one cached entry and shows new values after a call with another width.
    if (m_laid.width == width)
        return m_laid;
    const DigestStyle style = DigestStyle::forWidget(this);
    m_laid.width = width;
    m_laid.timeWidth = QFontMetricsF(style.cardTime.applyTo(font())).horizontalAdvance(m_time);
    // The title gets what the time and one gap leave: 300 px with a time of 40 and a gap of 10
    // leaves 250. In a very narrow card it stops at zero instead of going negative.
    const qreal titleW = std::max(0.0, width - m_laid.timeWidth - S::cardTextGap);
    m_laid.title = QFontMetricsF(style.cardTitle.applyTo(font())).elidedText(m_title, Qt::ElideRight, titleW);
    m_laid.lines = previewLines(m_preview, style.cardPreview.applyTo(font()), width, S::cardPreviewLines);
    return m_laid;
}

void DigestCard::changeEvent(QEvent *event)
{
    // Widths and cut texts were measured in the old font. Resetting the entry puts its width back
    // to -1, so the next paint measures again.
    if (event->type() == QEvent::FontChange)
        m_laid = Laid();
    KitButton::changeEvent(event);
}

int DigestCard::heightForWidth(int) const
{
    const DigestStyle style = DigestStyle::forWidget(this);
    // Assumes all preview lines, even for a short or empty preview, so cards are equally high at a
    // given style. Each line height is rounded up so that fractions cannot add up to a cut last
    // line.
    const int text =
        qCeil(style.cardTitle.lineHeightPx()) + S::cardPreviewLines * qCeil(style.cardPreview.lineHeightPx());
    return 2 * S::cardPad + std::max(S::cardTile, text);
}

QSize DigestCard::sizeHint() const { return {S::maxContentWidth, heightForWidth(S::maxContentWidth)}; }

void DigestCard::paintEvent(QPaintEvent *)
{
    const DigestStyle style = DigestStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(card, AppTheme::radiusPicker, AppTheme::radiusPicker);
    paintHoverOverlay(p, AppTheme::radiusPicker);

    const QRectF tile(S::cardPad, (height() - S::cardTile) / 2.0, S::cardTile, S::cardTile);
    p.setPen(Qt::NoPen);
    p.setBrush(DigestStyle::playerGradient(tile));
    p.drawRoundedRect(tile, S::cardTileRadius, S::cardTileRadius);
    LucideIcon::paint(p, tile, m_hasAudio ? Glyph::headphones : Glyph::newspaper, S::cardTileGlyph, style.onPlayer);

    const qreal chevronX = width() - S::cardPad - S::cardChevron;
    LucideIcon::paint(p, QRectF(chevronX, (height() - S::cardChevron) / 2.0, S::cardChevron, S::cardChevron),
                      Glyph::chevronRight, S::cardChevron, style.secondaryInk);

    const qreal x = tile.right() + S::cardTextGap;
    const qreal w = chevronX - S::cardTextGap - x;
    const Laid &laid = laidOut(w);
    const qreal titleH = style.cardTitle.lineHeightPx();
    const qreal previewH = style.cardPreview.lineHeightPx();
    // Centres the block by the lines there really are: with one preview line it is title plus one
    // line that sits in the middle, not the reserved space.
    qreal y = (height() - titleH - previewH * laid.lines.size()) / 2.0;

    p.setFont(style.cardTime.applyTo(font()));
    p.setPen(style.secondaryInk);
    p.drawText(QRectF(x + w - laid.timeWidth, y, laid.timeWidth, titleH), Qt::AlignRight | Qt::AlignVCenter, m_time);
    p.setFont(style.cardTitle.applyTo(font()));
    p.setPen(AppTheme::txtPrimary(this));
    // Has to be the same sum as in laidOut, since the title was cut to that width; a smaller box
    // here would clip its ellipsis.
    const qreal titleW = std::max(0.0, w - laid.timeWidth - S::cardTextGap);
    p.drawText(QRectF(x, y, titleW, titleH), Qt::AlignLeft | Qt::AlignVCenter, laid.title);
    y += titleH;
    p.setFont(style.cardPreview.applyTo(font()));
    p.setPen(style.secondaryInk);
    for (const QString &line : laid.lines) {
        p.drawText(QRectF(x, y, w, previewH), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += previewH;
    }
    // Last, so that the ring lies on top of the tile and the texts.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, card, AppTheme::radiusPicker, this);
}

} // namespace solmek
