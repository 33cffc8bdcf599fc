/*
 * Draws a settings row entirely in paintEvent: card, hover overlay, tinted icon tile, trailing
 * glyph, two elided text lines and the focus ring, in that order. The setters only store state and
 * ask for a repaint, so what shows comes from the fields at paint time. Layout and painting share
 * tileSide() and textHeight(), which keeps the reserved height and the drawn text in step. What
 * assistive tools hear is kept apart from the painting and has to be updated by the setters
 * themselves.
 */
#include "features/settings/settings_menu_row.h"

#include "features/settings/settings_pages_style.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace solmek {

SettingsMenuRow::SettingsMenuRow(char32_t glyph, const QString &title, const QString &subtitle, Kind kind,
                                 QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_title(title), m_subtitle(subtitle), m_kind(kind)
{
    // Only option rows take the radio button role; a link row keeps the one of a plain button. The
    // role is set before the first setSelected() call below.
    if (kind == Kind::option)
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    // Named, not labelled: a button's text would turn the "&" of "Privacy & Settings" into a
    // shortcut and drop it from the name.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives a new option row an explicit unchecked state, matching m_selected, before a page picks
    // the chosen one.
    if (kind == Kind::option)
        SelectableButtonAccessible::setSelected(this, false);
}

void SettingsMenuRow::setDetail(char32_t glyph, const QString &subtitle)
{
    m_glyph = glyph;
    m_subtitle = subtitle;
    // The subtitle is painted, not held by a label, so the accessible description must be renewed
    // along with it.
    setAccessibleDescription(subtitle);
    update();
}

void SettingsMenuRow::setSelected(bool selected)
{
    m_selected = selected;
    if (m_kind == Kind::option)
        SelectableButtonAccessible::setSelected(this, selected);
    update();
}

void SettingsMenuRow::setCompact(bool compact)
{
    // Pages call this on each resize; an unchanged value returns here and costs neither a new
    // layout nor a repaint.
    if (m_compact == compact)
        return;
    m_compact = compact;
    // The tile side feeds sizeHint(), and the vertical policy is Fixed, so the layout has to ask
    // again for the height.
    updateGeometry();
    update();
}

int SettingsMenuRow::tileSide() const
{
    return m_compact ? SettingsPagesStyle::tileWide : SettingsPagesStyle::tileNarrow;
}

int SettingsMenuRow::textHeight() const
{
    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    // Must stay the same sum that paintEvent walks through: title line, gap, subtitle line.
    return QFontMetrics(style.rowTitle.font()).height() + AppTheme::space2 +
           QFontMetrics(style.rowSubtitle.font()).height();
}

QSize SettingsMenuRow::sizeHint() const
{
    const int pad = SettingsPagesStyle::rowPadding;
    // The taller of tile and text sets the height, with padding above and below. The preferred
    // width is six tiles: 264 with the 44 px tile, 216 with the 36 px one; the minimum is half of
    // that.
    return {tileSide() * 6, std::max(tileSide(), textHeight()) + 2 * pad};
}

QSize SettingsMenuRow::minimumSizeHint() const { return {tileSide() * 3, sizeHint().height()}; }

void SettingsMenuRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts a one pixel border on whole pixels and keeps it from being cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    BoxDecoration deco =
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, SettingsPagesStyle::rowRadius);
    // The box fills the widget, which leaves no room around it for a shadow.
    deco.shadows.clear();
    AppTheme::paintDecoration(p, box, deco);
    paintHoverOverlay(p, SettingsPagesStyle::rowRadius);

    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    const int pad = SettingsPagesStyle::rowPadding;
    const int side = tileSide();
    const QRectF tile(pad, (height() - side) / 2.0, side, side);
    const QColor accent = AppTheme::schemePrimary();
    QColor tint = accent;
    tint.setAlphaF(SettingsPagesStyle::tileTintAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(tile, SettingsPagesStyle::tileRadius, SettingsPagesStyle::tileRadius);
    LucideIcon::paint(p, tile, m_glyph, m_compact ? SettingsPagesStyle::glyphWide : SettingsPagesStyle::glyphNarrow,
                      AppTheme::toneText(accent, this));

    const int trailing = SettingsPagesStyle::trailingGlyph;
    // This space is set aside even for an unselected option that draws nothing in it, so the text
    // keeps its width when the check comes and goes.
    const QRectF trail(width() - pad - trailing, (height() - trailing) / 2.0, trailing, trailing);
    if (m_kind == Kind::link)
        LucideIcon::paint(p, trail, Glyph::chevronRight, trailing, AppTheme::txtSecondary(this));
    else if (m_selected)
        LucideIcon::paint(p, trail, Glyph::check, trailing, AppTheme::toneText(AppTheme::accent(), this));

    const qreal left = tile.right() + AppTheme::space12;
    const qreal textWidth = trail.left() - AppTheme::space12 - left;
    const QFont titleFont = style.rowTitle.font();
    const QFont subFont = style.rowSubtitle.font();
    const QFontMetrics tm(titleFont);
    const QFontMetrics sm(subFont);
    qreal y = (height() - textHeight()) / 2.0;
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(left, y, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_title, Qt::ElideRight, int(textWidth)));
    y += tm.height() + AppTheme::space2;
    p.setFont(subFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(left, y, textWidth, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               sm.elidedText(m_subtitle, Qt::ElideRight, int(textWidth)));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, SettingsPagesStyle::rowRadius, this);
}

void SettingsMenuRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    KitButton::changeEvent(event);
}

} // namespace solmek
