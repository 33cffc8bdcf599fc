/*
 * Measures and paints a copy sheet row by hand instead of leaving it to the platform style.
 * sizeHint and paintEvent build their fonts from the same CopySheetStyle text styles, so the
 * height asked for fits the lines drawn; a change to one has to be made in the other. The title is
 * kept as the button's own text, and an empty subtitle drops its line from both the height and the
 * painting.
 */
#include "shell/copy_sheet_row.h"

#include "shell/copy_sheet_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

using St = CopySheetStyle;

CopySheetRow::CopySheetRow(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_subtitle(subtitle)
{
    // Strong focus takes Tab as well as clicks, so the row can be reached by keyboard and show its
    // focus ring.
    setFocusPolicy(Qt::StrongFocus);
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CopySheetRow::sizeHint() const
{
    const QFontMetrics title(St::title().applyTo(font()));
    const QFontMetrics sub(St::subtitle().applyTo(font()));
    return {St::minWidth, 2 * St::padY + title.height() + (m_subtitle.isEmpty() ? 0 : sub.height())};
}

void CopySheetRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEnabled())
        paintHoverOverlay(p, St::radius);
    // Multiplied into the colour's own alpha rather than replacing it: a colour at 0.6 is drawn at
    // 0.3 in a disabled row.
    const qreal dim = isEnabled() ? 1.0 : St::dimAlpha;
    const QColor secondary = AppTheme::txtSecondary(this);
    LucideIcon::paint(p, QRectF(St::padX, (height() - St::glyph) / 2.0, St::glyph, St::glyph), m_glyph, St::glyph,
                      withAlpha(secondary, secondary.alphaF() * dim));
    const qreal x = St::padX + St::glyph + St::gap;
    const qreal w = width() - x - St::padX;
    const QFont titleFont = St::title().applyTo(font());
    const QFont subFont = St::subtitle().applyTo(font());
    const QFontMetricsF titleFm(titleFont);
    const QFontMetricsF subFm(subFont);
    const qreal textH = titleFm.height() + (m_subtitle.isEmpty() ? 0 : subFm.height());
    // Title and subtitle are centred as one block, so a row without a subtitle has its title in
    // the middle.
    const qreal top = (height() - textH) / 2;
    const QColor primary = AppTheme::txtPrimary(this);
    p.setFont(titleFont);
    p.setPen(withAlpha(primary, primary.alphaF() * dim));
    p.drawText(QRectF(x, top, w, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!m_subtitle.isEmpty()) {
        const QColor tertiary = AppTheme::txtTertiary(this);
        p.setFont(subFont);
        p.setPen(withAlpha(tertiary, tertiary.alphaF() * dim));
        p.drawText(QRectF(x, top + titleFm.height(), w, subFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subFm.elidedText(m_subtitle, Qt::ElideRight, w));
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), St::radius, this);
}

} // namespace solmek
