/*
 * Shows a list of choices at a given point and hands back the chosen value.
 * CustomPopupMenu::show() pushes an overlay onto the host found for the context and awaits its
 * result; a click on a row passes that row's value to finish(). The overlay positions its box
 * itself in layoutContent(), using place() to shift it away from the window edges. Row height and
 * inset are used both for the arithmetic and for the real layout, so they must stay in step.
 */
#include "kit/custom_popup_menu.h"

#include "kit/box_painter.h"
#include "kit/kit_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr qreal kMenuRadius = 10;

class CustomPopupBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = AppTheme::bgCard(this),
                         .borderColor = withAlpha(AppTheme::bdrNeutral(this), 0.12),
                         .borderWidth = 0.5,
                         .radius = kMenuRadius});
    }
};

} // namespace

CustomPopupMenuRow::CustomPopupMenuRow(const CustomPopupItem &item, QWidget *parent) : KitButton(parent), m_item(item)
{
    setText(item.label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(CustomPopupOverlay::kRowHeight);
}

// The sum follows paintEvent(): outer inset 4, padding 12, icon 16, gap 10, text, padding 12,
// inset 4. A 100 px label asks for 158, and the icon's 26 px are counted even for a row without
// one.
QSize CustomPopupMenuRow::sizeHint() const
{
    const QFontMetrics fm(KitStyle::menuRowMeasure().font());
    return {4 + 12 + 16 + 10 + fm.horizontalAdvance(text()) + 12 + 4, CustomPopupOverlay::kRowHeight};
}

void CustomPopupMenuRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(4, 0, -4, 0);
    if (isHovered() || hasFocus())
        paintRoundedBox(p, inner, {.fill = AppTheme::subtleOverlay(0.06, this), .radius = 6});
    // Text starts at 42 with an icon (4 + 12 + 16 + 10) and at 16 without; a zero glyph means no
    // icon.
    qreal x = inner.left() + 12;
    if (m_item.icon) {
        LucideIcon::paint(p, QRectF(x, 0, 16, height()), m_item.icon, 16, m_item.iconColor);
        x += 16 + 10;
    }
    const QFont font = KitStyle::menuRow().font();
    p.setFont(font);
    p.setPen(m_item.textColor.isValid() ? m_item.textColor : AppTheme::txtPrimary(this));
    p.drawText(QRectF(x, 0, inner.right() - 12 - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, inner, 6, this);
}

CustomPopupOverlay::CustomPopupOverlay(const QList<CustomPopupItem> &items, QPoint position, QWidget *parent)
    : OverlayEntry(parent), m_position(position)
{
    setBarrierColor(ScrimStyle::clear().color);
    setBarrierDismissible(true);
    auto *box = new CustomPopupBox();
    box->setAccessibleName(QStringLiteral("Menu"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, kInset, 0, kInset);
    layout->setSpacing(0);
    QPointer<CustomPopupOverlay> guard(this);
    for (const CustomPopupItem &item : items) {
        auto *row = new CustomPopupMenuRow(item, box);
        // Copied into the handler, because the item list belongs to the caller and may be gone
        // when the row is clicked.
        const QVariant value = item.value;
        connect(row, &QAbstractButton::clicked, this, [guard, value] {
            if (guard)
                guard->finish(value);
        });
        layout->addWidget(row);
        m_rows.append(row);
    }
    setContent(box);
}

// The far edge is tested first and the near edge last, so when the menu does not fit between both
// margins its top-left corner stays at kEdge.
QPoint CustomPopupOverlay::place(QPoint position, QSize window, int itemCount)
{
    int left = position.x();
    if (left + kMinWidth > window.width() - kEdge)
        left = window.width() - kMinWidth - kEdge;
    if (left < kEdge)
        left = kEdge;
    const int height = kRowHeight * itemCount + 2 * kInset;
    int top = position.y();
    if (top + height > window.height() - kEdge)
        top = window.height() - height - kEdge;
    if (top < kEdge)
        top = kEdge;
    return {left, top};
}

void CustomPopupOverlay::layoutContent()
{
    QWidget *box = content();
    if (!box)
        return;
    const QPoint topLeft = place(m_position, size(), int(m_rows.size()));
    const int w = std::max(kMinWidth, box->sizeHint().width());
    const int h = kRowHeight * int(m_rows.size()) + 2 * kInset;
    box->setGeometry(topLeft.x(), topLeft.y(), w, h);
    // Focus moves to the first row only while no row has been given it, so a later layout pass
    // keeps the user's place in the menu.
    if (!m_rows.isEmpty() && !box->focusWidget())
        m_rows.first()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<QVariant>> CustomPopupMenu::show(QWidget *context, QList<CustomPopupItem> items,
                                                           QPoint position)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *overlay = new CustomPopupOverlay(items, position);
    // The result is taken before the push, and neither the overlay nor the context is used after
    // it, so nothing here relies on them across the wait.
    auto result = overlay->result();
    host->push(overlay);
    auto awaited = co_await std::move(result);
    co_return awaited;
}

} // namespace solmek
