/*
 * Draws one menu row and offers it to assistive technology as a checkable menu item. The item held
 * by the row drives the label, the icon and the colours, and setItem swaps it when the selection
 * changes. Hover is a value between 0 and 1 that stateChanged animates and paintEvent uses as the
 * strength of the overlay. An accessible factory, installed with the first row, supplies the
 * interface that reads the same item.
 */
#include "kit/elegant_popup_menu_row.h"

#include "kit/box_painter.h"
#include "kit/kit_accessible.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QSvgRenderer>
#include <QVariantAnimation>

namespace solmek {
namespace {

constexpr int kOuter = 4;
constexpr int kInner = 12;
constexpr int kIconBox = 16;
constexpr int kGlyph = 14;
constexpr int kGap = 10;
constexpr qreal kHoverRadius = 6;
constexpr qreal kDotRadius = 4; // an 8 px status dot

class RowAccessible : public KitAccessibleWidget {
public:
    explicit RowAccessible(ElegantPopupMenuRow *row) : KitAccessibleWidget(row, QAccessible::MenuItem) {}
    ElegantPopupMenuRow *row() const { return static_cast<ElegantPopupMenuRow *>(widget()); }
    // A name set on the widget wins; the item's label stands in when there is none.
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return row()->item().label;
        return own;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Each row reports itself as checkable, in single-select menus too, so that the current
        // choice can be read out.
        s.checkable = true;
        s.checked = row()->isSelected();
        return s;
    }
    QStringList actionNames() const override { return row()->isEnabled() ? QStringList{pressAction()} : QStringList{}; }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && row()->isEnabled())
            row()->click();
    }
};

QAccessibleInterface *rowFactory(const QString &className, QObject *object)
{
    // Qt passes the meta-object's class name, so this string must change with the class or its
    // namespace. Returning null lets Qt try other factories.
    if (className == QLatin1String("solmek::ElegantPopupMenuRow")) {
        if (auto *row = qobject_cast<ElegantPopupMenuRow *>(object))
            return new RowAccessible(row);
    }
    return nullptr;
}

} // namespace

ElegantPopupMenuRow::ElegantPopupMenuRow(const ElegantPopupItem &item, const QColor &accent,
                                         std::function<void()> onTap, QWidget *parent)
    : ElegantButtonBase(parent), m_item(item), m_accent(accent)
{
    // The static initialiser runs once per process, so later rows do not install the factory
    // again.
    static const bool registered = [] {
        QAccessible::installFactory(rowFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setText(item.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hoverAnim = new QVariantAnimation(this);
    m_hoverAnim->setDuration(80);
    connect(m_hoverAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hoverT = v.toReal();
        update();
    });
    // A disabled row has no tap operation at all.
    setOnPressed(item.enabled ? std::move(onTap) : std::function<void()>{});
}

// Changes what is drawn and read out but leaves the tap operation as it was, which suits the
// selection updates made by handleTap.
void ElegantPopupMenuRow::setItem(const ElegantPopupItem &item)
{
    m_item = item;
    setText(item.label);
    update();
}

// The order of the tests is the priority: disabled beats selected, and selected beats destructive.
// A selected destructive row without a dot colour therefore shows the accent, not the warning
// colour.
QColor ElegantPopupMenuRow::stateColor(const QColor &rest) const
{
    if (!m_item.enabled)
        return AppTheme::txtTertiary(this);
    if (m_item.selected)
        return m_item.dotColor.isValid() ? m_item.dotColor : m_accent;
    if (m_item.destructive)
        return AppTheme::warningClr(this);
    return rest;
}

QColor ElegantPopupMenuRow::labelColor() const { return stateColor(AppTheme::txtPrimary(this)); }

QColor ElegantPopupMenuRow::iconColor() const { return stateColor(AppTheme::txtSecondary(this)); }

// A 100 px label needs 2 * (4 + 12) + 16 + 10 + 100 = 158 px, and 184 when selected, for the gap
// and the check mark.
QSize ElegantPopupMenuRow::sizeHint() const
{
    const QFontMetrics fm(labelStyle().font());
    int width = 2 * (kOuter + kInner) + kIconBox + kGap + fm.horizontalAdvance(m_item.label);
    if (m_item.selected)
        width += kGap + kIconBox;
    return {width, kHeight};
}

// Leaves the label out, 48 px in all, so a narrow menu can shrink the row and the label is elided.
QSize ElegantPopupMenuRow::minimumSizeHint() const { return {2 * (kOuter + kInner) + kIconBox, kHeight}; }

TextStyle ElegantPopupMenuRow::labelStyle() const { return AppTheme::bodySmall().withWeight(labelWeight()); }

void ElegantPopupMenuRow::stateChanged()
{
    const qreal target = (isEnabled() && isHovered()) ? 1.0 : 0.0;
    // Avoids restarting a fade that already heads for the target. At rest the current value is
    // compared instead, with 1 added because qFuzzyCompare is not usable against zero.
    const bool heading = m_hoverAnim->state() == QAbstractAnimation::Running
                             ? qFuzzyCompare(m_hoverAnim->endValue().toReal(), target)
                             : qFuzzyCompare(1 + m_hoverT, 1 + target);
    if (!heading) {
        m_hoverAnim->stop();
        // Starting from the current value lets a fade that is reversed halfway turn back without a
        // jump.
        m_hoverAnim->setStartValue(m_hoverT);
        m_hoverAnim->setEndValue(target);
        m_hoverAnim->start();
    }
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void ElegantPopupMenuRow::paintIcon(QPainter &painter, const QRectF &box) const
{
    // A valid dot colour takes precedence over both the SVG and the glyph.
    if (m_item.dotColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_item.enabled ? m_item.dotColor : AppTheme::txtTertiary(this));
        painter.drawEllipse(box.center(), kDotRadius, kDotRadius);
        return;
    }
    if (!m_item.svgAsset.isEmpty()) {
        QSvgRenderer renderer(m_item.svgAsset);
        // An SVG that cannot be loaded leaves the icon box empty; the glyph is not tried.
        if (!renderer.isValid())
            return;
        const qreal dpr = painter.device()->devicePixelRatioF();
        // Rendered in device pixels to stay sharp: a 16 px box at a ratio of 2 becomes a 32 by 32
        // image.
        QImage image((box.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            renderer.render(&p);
            // SourceIn keeps the drawing's alpha and replaces its colours with the icon colour.
            // The inner painter's scope ends before the image is drawn.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), iconColor());
        }
        image.setDevicePixelRatio(dpr);
        painter.drawImage(box.topLeft(), image);
    } else if (m_item.icon) {
        LucideIcon::paint(painter, box, m_item.icon, kGlyph, iconColor());
    }
}

void ElegantPopupMenuRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(kOuter, 0, -kOuter, 0);
    if (m_hoverT > 0) {
        QColor overlay = AppTheme::subtleOverlay(0.06, this);
        overlay.setAlphaF(float(overlay.alphaF() * m_hoverT));
        paintRoundedBox(painter, row, {.fill = overlay, .radius = kHoverRadius});
    }
    const QRectF inner = row.adjusted(kInner, 0, -kInner, 0);
    const QRectF iconBox(inner.left(), inner.center().y() - kIconBox / 2.0, kIconBox, kIconBox);
    paintIcon(painter, iconBox);

    qreal right = inner.right();
    // The check mark takes its room from the label. In a 240 px row the label starts at 42 and may
    // run to 224, or to 198 when selected. The mark keeps m_accent even if the label takes the dot
    // colour.
    if (m_item.selected) {
        const QRectF mark(right - kIconBox, inner.center().y() - kIconBox / 2.0, kIconBox, kIconBox);
        LucideIcon::paint(painter, mark, Glyph::check, kGlyph, m_accent);
        right = mark.left() - kGap;
    }
    const QFont font = labelStyle().font();
    // The width is held at zero when the row is too narrow for icon and mark.
    const QRectF labelRect(iconBox.right() + kGap, inner.top(), std::max<qreal>(0, right - iconBox.right() - kGap),
                           inner.height());
    painter.setFont(font);
    painter.setPen(labelColor());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(m_item.label, Qt::ElideRight, labelRect.width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, row, kHoverRadius, this);
}

} // namespace solmek
