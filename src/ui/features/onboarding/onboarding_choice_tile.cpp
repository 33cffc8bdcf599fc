/*
 * Draws and measures a checkable tile whose look follows two eased numbers, m_selectT and m_dimT,
 * running between 0 and 1. Setters change a flag, and those for selection and dimming hand the
 * matching number to animateTo, whose ticks store the value and repaint. paintEvent blends border,
 * fill and opacity from these numbers, while the flags pick the glyph and the trailing sign.
 * textRect gives the text column to both heightForWidth and paintEvent, so measuring and drawing
 * use the same width. An accessibility factory, installed with the first tile, presents the tile
 * as a check box.
 */
#include "features/onboarding/onboarding_choice_tile.h"

#include "features/onboarding/onboarding_entry_style.h"
#include "kit/kit_accessible.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingEntryStyle;

// Holds no state of its own: name, checked and busy are read from the tile at each query, so they
// cannot drift from what is drawn. A disabled tile offers no actions, and a press that still
// arrives does not click it.
class TileAccessible : public KitAccessibleWidget {
public:
    explicit TileAccessible(OnboardingChoiceTile *tile) : KitAccessibleWidget(tile, QAccessible::CheckBox) {}
    OnboardingChoiceTile *tile() const { return static_cast<OnboardingChoiceTile *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return tile()->text();
        if (t == QAccessible::Description)
            return tile()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = tile()->isSelected();
        s.busy = tile()->isBusy();
        return s;
    }
    QStringList actionNames() const override
    {
        return tile()->isEnabled() ? QStringList{pressAction(), setFocusAction()} : QStringList{};
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && tile()->isEnabled())
            tile()->click();
        else
            KitAccessibleWidget::runAction(name);
    }
};

// Qt asks its factories about each class name up the object's hierarchy, so the name must match
// the meta-object's, namespace included. Returning null lets other factories answer for other
// widgets.
QAccessibleInterface *tileFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::OnboardingChoiceTile")) {
        if (auto *tile = qobject_cast<OnboardingChoiceTile *>(object))
            return new TileAccessible(tile);
    }
    return nullptr;
}

// Linear blend of each channel, alpha included: a channel going from 0.2 to 0.6 is 0.4 at t = 0.5.
QColor between(const QColor &from, const QColor &to, qreal t)
{
    const auto at = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()), at(from.blueF(), to.blueF()),
                            at(from.alphaF(), to.alphaF()));
}

QFont titleFont(const QWidget *w, bool strong)
{
    return (strong ? AppTheme::labelMediumStrong() : AppTheme::labelMedium()).applyTo(w->font());
}

} // namespace

OnboardingChoiceTile::OnboardingChoiceTile(const QString &title, const QString &description, QWidget *parent)
    : KitButton(parent), m_description(description)
{
    // The function-local static runs its initialiser once per process, so making many tiles does
    // not install the factory many times.
    static const bool registered = [] {
        QAccessible::installFactory(tileFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setText(title);
    setAccessibleDescription(description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Eases `value` to `target` with an animation created on first use. Pass the members themselves:
// the tick handler keeps the address of `value`, and the duration is chosen by comparing the
// address of `anim` with that of m_dimAnim, which a local copy would defeat.
void OnboardingChoiceTile::animateTo(QVariantAnimation *&anim, qreal &value, qreal target)
{
    if (!anim) {
        anim = new QVariantAnimation(this);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        qreal *slot = &value;
        connect(anim, &QVariantAnimation::valueChanged, this, [this, slot](const QVariant &v) {
            *slot = v.toReal();
            update();
        });
    }
    anim->stop();
    // Before the tile is first shown there is nothing to ease from.
    if (!isVisible()) {
        value = target;
        update();
        return;
    }
    anim->setDuration(&anim == &m_dimAnim ? Style::dimMs : Style::lookMs);
    // Starts from the present value, not from the far end, so a reversal midway does not jump. A
    // tile deselected at 0.4 eases from 0.4 down to 0, over the full duration.
    anim->setStartValue(value);
    anim->setEndValue(target);
    anim->start();
}

void OnboardingChoiceTile::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    animateTo(m_selectAnim, m_selectT, selected ? 1.0 : 0.0);
    // Names the state that changed, not its new value; assistive technology then reads the value
    // through TileAccessible::state, which is why m_selected is set beforehand.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void OnboardingChoiceTile::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    update();
}

void OnboardingChoiceTile::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    animateTo(m_dimAnim, m_dimT, dimmed ? 1.0 : 0.0);
}

// Also rebuilds the spoken description from the line under the title and the connected state.
// "Work mail" on a connected tile becomes "Work mail. Connected"; empty parts are dropped, so no
// stray separator is read out.
void OnboardingChoiceTile::setMark(const QString &mark)
{
    m_mark = mark;
    const QString state = m_connected ? QStringLiteral("Connected") : QString();
    QStringList parts;
    for (const QString &part : {m_description, state}) {
        if (!part.isEmpty())
            parts << part;
    }
    setAccessibleDescription(parts.join(QStringLiteral(". ")));
    update();
}

void OnboardingChoiceTile::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    // The mark is unchanged; the call is made for its rebuilt description and repaint.
    setMark(m_mark);
}

// Left, top and width of the text column; the height is left at 0 for callers to work out. Without
// a text mark, room for a trailing icon is kept even when none shows, so the text does not rewrap
// when a check appears.
QRectF OnboardingChoiceTile::textRect(int width) const
{
    const bool hasIcon = m_glyph != 0 || !m_asset.isEmpty();
    if (m_centered)
        return QRectF(Style::tilePadding, Style::tilePadding + (hasIcon ? Style::roleIcon + AppTheme::space8 : 0),
                      width - 2 * Style::tilePadding, 0);
    const qreal left = Style::tilePadding + (hasIcon ? Style::tileIcon + AppTheme::space12 : 0);
    qreal right = Style::tilePadding;
    if (!m_mark.isEmpty())
        right +=
            QFontMetrics(AppTheme::labelSmallStrong().applyTo(font())).horizontalAdvance(m_mark) + AppTheme::space12;
    else
        right += Style::tileIcon + AppTheme::space8;
    return QRectF(left, Style::tilePadding, width - left - right, 0);
}

// The title is measured in the strong font whether or not the tile is selected, so selecting it
// does not change its height. The 1000 is just a tall box to wrap in, and qMax keeps the width
// positive when the padding uses up a very narrow tile.
int OnboardingChoiceTile::heightForWidth(int width) const
{
    const QRectF box = textRect(width);
    const int textWidth = qMax(1, int(box.width()));
    const int align = m_centered ? Qt::AlignHCenter : Qt::AlignLeft;
    int h = QFontMetrics(titleFont(this, true))
                .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | align, text())
                .height();
    if (!m_description.isEmpty())
        h += AppTheme::space4 + QFontMetrics(AppTheme::bodySmall().applyTo(font()))
                                    .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | align, m_description)
                                    .height();
    const int total = int(box.top()) + h + Style::tilePadding;
    return qMax(m_centered ? Style::roleTileHeight : Style::tileMinHeight, total);
}

QSize OnboardingChoiceTile::sizeHint() const
{
    const int w = m_centered ? Style::roleHintWidth : Style::tileHintWidth;
    return {w, heightForWidth(w)};
}

QSize OnboardingChoiceTile::minimumSizeHint() const { return {Style::tileMinHeight * 2, Style::tileMinHeight}; }

void OnboardingChoiceTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The look eases between chosen and not over 200 ms; a tile another choice dims fades over 220 ms.
    const qreal sel = m_selectT;
    // Selection cancels dimming. With Style::dimmed at 0.42, a fully dimmed tile is drawn at 0.42
    // when sel is 0 and at 1.0 when sel is 1; halfway through the fade, unselected, it is at 0.71.
    p.setOpacity(1.0 - (1.0 - Style::dimmed) * m_dimT * (1.0 - sel));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor border = between(AppTheme::bdrNeutral(this), AppTheme::accent(), sel);
    p.setPen(QPen(border, 1 + sel));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, AppTheme::radiusPicker, AppTheme::radiusPicker);
    // A chosen role tile is filled with the warm accent, its glyph and label in white.
    const bool solid = m_centered && m_selected && sel > 0.5;
    // Laid over the card colour and growing with sel. A centred tile ends fully opaque, while
    // others end as a tint of strength Style::selectedFill, which lets the card show through.
    if (sel > 0) {
        QColor fill = AppTheme::accent();
        fill.setAlphaF((m_centered ? 1.0 : Style::selectedFill) * sel);
        p.setBrush(fill);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, AppTheme::radiusPicker, AppTheme::radiusPicker);
    }
    paintHoverOverlay(p, AppTheme::radiusPicker);
    // A one-line tile keeps its row centred in the tile.
    if (!m_centered && m_description.isEmpty())
        p.translate(0, qMax(0.0, (height() - 2.0 * Style::tilePadding - Style::tileIcon) / 2.0));
    const QColor iconColor = solid        ? AppTheme::onAccent()
                             : m_selected ? AppTheme::toneText(AppTheme::accent(), this)
                                          : AppTheme::txtSecondary(this);
    // This local hides the inherited text(), hence the explicit this->text() below.
    const QRectF text = textRect(width());
    if (m_centered) {
        const QRectF icon((width() - Style::roleIcon) / 2.0, Style::tilePadding, Style::roleIcon, Style::roleIcon);
        if (m_glyph)
            LucideIcon::paint(p, icon, m_glyph, Style::roleIcon, iconColor);
    } else {
        const QRectF icon(Style::tilePadding, Style::tilePadding, Style::tileIcon, Style::tileIcon);
        if (!m_asset.isEmpty())
            SvgAsset::paint(p, icon, m_asset, std::optional<QColor>(iconColor));
        else if (m_glyph)
            LucideIcon::paint(p, icon, m_glyph, Style::tileIcon, iconColor);
    }
    const int align = (m_centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextWordWrap;
    QFont tf = titleFont(this, m_selected);
    p.setFont(tf);
    p.setPen(solid ? AppTheme::onAccent() : AppTheme::txtPrimary(this));
    const QRect titleBox = QFontMetrics(tf).boundingRect(
        QRect(int(text.left()), int(text.top()), int(text.width()), 1000), align, this->text());
    // A role tile keeps its label at the bottom, under the room the glyph stands in.
    const qreal titleTop = m_centered && m_description.isEmpty()
                               ? qMax(text.top(), qreal(height() - Style::tilePadding - titleBox.height()))
                               : text.top();
    p.drawText(QRectF(text.left(), titleTop, text.width(), titleBox.height()), align, this->text());
    if (!m_description.isEmpty()) {
        const QFont df = AppTheme::bodySmall().applyTo(font());
        p.setFont(df);
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(text.left(), text.top() + titleBox.height() + AppTheme::space4, text.width(),
                          height() - text.top() - titleBox.height()),
                   align, m_description);
    }
    if (!m_centered) {
        const qreal right = width() - Style::tilePadding;
        // A text mark takes the trailing place outright. Otherwise one sign is drawn, in the order
        // busy, connected, selected, chevron: a tile both connected and selected shows the round
        // check, not the plain one.
        if (!m_mark.isEmpty()) {
            const QFont mf = AppTheme::labelSmallStrong().applyTo(font());
            p.setFont(mf);
            p.setPen(AppTheme::txtSecondary(this));
            const int w = QFontMetrics(mf).horizontalAdvance(m_mark);
            p.drawText(QRectF(right - w, Style::tilePadding, w + 1, Style::tileIcon), Qt::AlignVCenter | Qt::AlignRight,
                       m_mark);
        } else {
            const QRectF markBox(right - Style::tileIcon, Style::tilePadding, Style::tileIcon, Style::tileIcon);
            if (m_busy)
                LucideIcon::paint(p, markBox, Glyph::loaderCircle, Style::tileIcon, AppTheme::accent());
            else if (m_connected)
                LucideIcon::paint(p, markBox, Glyph::circleCheckBig, Style::tileIcon,
                                  m_selected ? AppTheme::accentDeep() : AppTheme::txtTertiary(this));
            else if (m_selected)
                LucideIcon::paint(p, markBox.adjusted(2, 2, -2, -2), Glyph::check, Style::checkIcon,
                                  AppTheme::accentDeep());
            else if (m_chevron)
                LucideIcon::paint(p, markBox, Glyph::arrowRight, Style::chevronIcon, AppTheme::txtTertiary(this));
        }
    }
    // Undoes the shift given to one-line tiles, since the focus ring follows the tile's outline,
    // not its centred row.
    p.resetTransform();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusPicker, this);
}

} // namespace solmek
