/*
 * Shows a small button with a status dot while the update service holds an available update, and
 * triggers the desktop update when it is clicked. UpdatePill listens to availableChanged, hands
 * the record to PillBody and then shows or hides itself. PillBody keeps the record for its dot
 * colour, tooltip and accessible name.
 */
#include "shell/update_pill.h"

#include "kit/box_painter.h"
#include "kit/svg_asset.h"
#include "services/app/update_service.h"
#include "shell/right_tooltip.h"
#include "theme/styles/update_prompt_style.h"
#include "utils/run_detached.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
using Style = UpdatePromptStyle;
const QString kVersionIcon = QStringLiteral("assets/icons/version.svg");
} // namespace

PillBody::PillBody(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("updatePillBody"));
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &PillBody::onTap);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QSize PillBody::sizeHint() const { return {Style::pillSide, Style::pillSide}; }

QString PillBody::tooltipFor(const UpdateInfo &info) { return QStringLiteral("Update available: v") + info.version; }

void PillBody::setInfo(const UpdateInfo &info)
{
    m_info = info;
    const QString label = tooltipFor(info);
    setAccessibleName(label);
    RightTooltip::attach(this, label);
    update();
}

QColor PillBody::dotColor() const
{
    const Style style = Style::forWidget(this);
    return m_info.forced ? style.dotForced : style.dotOptional;
}

void PillBody::onTap()
{
    UpdateService &service = UpdateService::instance();
    runDetached(service.triggerDesktopUpdate(), &service, QStringLiteral("UpdatePill"));
}

void PillBody::paintEvent(QPaintEvent *)
{
    const Style style = Style::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // As a QRectF its right() is x + width, not one less as with QRect, so the sums below need no
    // pixel correction.
    const QRectF r = rect();
    paintRoundedBox(p, r, {.fill = isHovered() ? style.pillTileHovered : style.pillTile, .radius = Style::pillRadius});
    const qreal side = Style::pillIcon;
    SvgAsset::paint(p, QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side), kVersionIcon,
                    style.pillIconTint);
    const qreal dot = Style::pillDot;
    p.setPen(Qt::NoPen);
    p.setBrush(dotColor());
    // Measured back from the right edge: a tile 40 wide with an inset of 4 and a dot of 8 would
    // put the dot from x = 28 to 36.
    p.drawEllipse(QRectF(r.right() - Style::pillDotInset - dot, r.top() + Style::pillDotInset, dot, dot));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, Style::pillRadius, this);
}

UpdatePill::UpdatePill(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updatePill"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new PillBody(this);
    layout->addWidget(m_body);
    // Without an explicit hide, showing the parent would show this child too, even with no update
    // known.
    setVisible(false);
    connect(&UpdateService::instance(), &UpdateService::availableChanged, this, &UpdatePill::follow);
    follow();
}

QSize UpdatePill::sizeHint() const { return m_body->sizeHint(); }

void UpdatePill::follow()
{
    const std::optional<UpdateInfo> &available = UpdateService::instance().available();
    if (available)
        m_body->setInfo(*available);
    const bool present = available.has_value();
    // isHidden() is the pill's own state, while isVisible() is also false when an ancestor is not
    // shown. A newer record for a pill already present updates the body above and ends here,
    // without a signal.
    if (present == !isHidden())
        return;
    setVisible(present);
    Q_EMIT presenceChanged(present);
}

} // namespace solmek
