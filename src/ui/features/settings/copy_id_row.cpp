/*
 * Paints a whole card row by hand: tile, two lines of text, copy glyph and focus ring, with the
 * spinner as the one child widget. Value and busy state are kept in members; the setters change
 * them, rewrite the accessible description and ask for a repaint. The layout is worked out again
 * on each paint from the current size and fonts, and textHeight feeds both the size hint and the
 * painting, so the two agree.
 */
#include "features/settings/copy_id_row.h"

#include "features/settings/settings_pages_style.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace solmek {

using St = SettingsPagesStyle;

CopyIdRow::CopyIdRow(char32_t glyph, const QString &label, const QString &value, QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_label(label), m_value(value)
{
    setAccessibleName(label);
    setAccessibleDescription(value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner = new CircularLoader(this);
    m_spinner->setFixedSize(St::spinner, St::spinner);
    m_spinner->setAccessibleName(QStringLiteral("Copying"));
    m_spinner->hide();
}

void CopyIdRow::setValue(const QString &value)
{
    m_value = value;
    // The busy suffix is added again here, so a value that changes during a wait keeps reading as
    // busy.
    setAccessibleDescription(m_busy ? m_value + QStringLiteral(" (copying)") : m_value);
    update();
}

void CopyIdRow::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    // Only the look and the description change here; CopyIdsPage does its own busy check before it
    // acts on a click.
    m_busy = busy;
    m_spinner->setVisible(busy);
    setAccessibleDescription(busy ? m_value + QStringLiteral(" (copying)") : m_value);
    update();
}

int CopyIdRow::textHeight() const
{
    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    return QFontMetrics(style.rowTitle.font()).height() + AppTheme::space2 +
           QFontMetrics(style.rowSubtitle.font()).height();
}

QSize CopyIdRow::sizeHint() const
{
    // The taller of tile and text sets the height: with a tile of 40, text of 36 and padding of 12
    // it is 40 + 24 = 64.
    return {St::tileNarrow * 6, std::max(St::tileNarrow, textHeight()) + 2 * St::rowPadding};
}

QSize CopyIdRow::minimumSizeHint() const { return {St::tileNarrow * 3, sizeHint().height()}; }

void CopyIdRow::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    m_spinner->move(width() - St::rowPadding - St::spinner, (height() - St::spinner) / 2);
}

void CopyIdRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts a one-pixel outline on whole pixels: a row 100 wide is
    // outlined from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    BoxDecoration deco = AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, St::rowRadius);
    deco.shadows.clear();
    AppTheme::paintDecoration(p, box, deco);
    if (isEnabled() && !m_busy)
        paintHoverOverlay(p, St::rowRadius);

    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    const int pad = St::rowPadding;
    const int side = St::tileNarrow;
    const QRectF tile(pad, (height() - side) / 2.0, side, side);
    const QColor accent = AppTheme::schemePrimary();
    QColor tint = accent;
    tint.setAlphaF(St::tileTintAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(tile, St::tileRadius, St::tileRadius);
    LucideIcon::paint(p, tile, m_glyph, St::glyphNarrow, AppTheme::toneText(accent, this));

    // The trailing square is measured even when no glyph is drawn, because the text ends before
    // it. The label and value therefore keep their width when the row turns busy or disabled.
    const int trailing = St::trailingGlyph;
    const QRectF trail(width() - pad - trailing, (height() - trailing) / 2.0, trailing, trailing);
    if (!m_busy && isEnabled())
        LucideIcon::paint(p, trail, Glyph::copy, trailing, AppTheme::txtSecondary(this));

    const qreal left = tile.right() + AppTheme::space12;
    const qreal textWidth = trail.left() - AppTheme::space12 - left;
    const QFont titleFont = style.rowTitle.font();
    const QFont valueFont = style.rowSubtitle.font();
    const QFontMetrics tm(titleFont);
    const QFontMetrics vm(valueFont);
    qreal y = (height() - textHeight()) / 2.0;
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(left, y, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_label, Qt::ElideRight, int(textWidth)));
    y += tm.height() + AppTheme::space2;
    p.setFont(valueFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(left, y, textWidth, vm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               vm.elidedText(m_value, Qt::ElideRight, int(textWidth)));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, St::rowRadius, this);
}

void CopyIdRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::EnabledChange)
        update();
    KitButton::changeEvent(event);
}

} // namespace solmek
