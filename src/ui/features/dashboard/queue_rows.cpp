#include "features/dashboard/queue_rows.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_tile_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kDot = 8;
constexpr int kGlyph = 14;

QLabel *badge(const QString &text, QColor color, QWidget *parent)
{
    auto *label = dashboardLabel(text, parent);
    label->setFont(AppTheme::labelSmallStrong().font());
    setTextColor(label, color);
    return label;
}

QLabel *glyph(char32_t code, QColor color, QWidget *parent)
{
    auto *label = new QLabel(LucideIcon::text(code), parent);
    label->setFont(LucideIcon::font(kGlyph));
    DecorativeGlyph::mark(label);
    setTextColor(label, color);
    return label;
}

} // namespace

QueueRow::QueueRow(ActionItem item, QColor accent, QueueItemPhase phase, bool expanded, std::function<void()> onToggle,
                   std::function<void()> onSend, QWidget *parent)
    : QWidget(parent),
      m_item(std::move(item)),
      m_phase(phase),
      m_expanded(expanded && phase == QueueItemPhase::idle),
      m_onToggle(std::move(onToggle))
{
    markDashboardAccessible(this, QAccessible::Button);
    setObjectName(QStringLiteral("queueRow"));
    setAccessibleName(m_item.source);
    setFocusPolicy(m_phase == QueueItemPhase::idle ? Qt::StrongFocus : Qt::NoFocus);
    if (m_phase == QueueItemPhase::idle)
        setDashboardExpanded(this, m_expanded);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AppTheme::space12 + kDot, AppTheme::space6, 0, AppTheme::space6);
    outer->setSpacing(AppTheme::space2);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space6);
    auto *source = new ElidedText(m_item.source, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 1, this);
    top->addWidget(source, 1);
    for (const QString &text : TileRules::queueBadgesOf(m_item))
        top->addWidget(badge(text, text == QStringLiteral("VIP") ? accent : AppTheme::txtSecondary(this), this));
    top->addWidget(badge(TileRules::queueAge(m_item.sourceTimestamp), AppTheme::txtTertiary(this), this));
    switch (m_phase) {
    case QueueItemPhase::sending: {
        auto *spinner = new CircularLoader(this);
        spinner->setFixedSize(kGlyph, kGlyph);
        top->addWidget(spinner);
        break;
    }
    case QueueItemPhase::sent:
        top->addWidget(glyph(Glyph::check, DashboardStyle::toneColor(PreviewTone::success, this), this));
        break;
    case QueueItemPhase::idle:
        top->addWidget(glyph(m_expanded ? Glyph::chevronUp : Glyph::chevronDown, AppTheme::txtTertiary(this), this));
        break;
    }
    outer->addLayout(top);
    if (m_item.context && !m_item.context->isEmpty() && !m_expanded)
        outer->addWidget(new ElidedText(*m_item.context, AppTheme::labelSmall(), &AppTheme::txtSecondary, 1, this));
    if (m_expanded) {
        if (m_item.context && !m_item.context->isEmpty())
            outer->addWidget(new ElidedText(*m_item.context, AppTheme::labelSmall(), &AppTheme::txtSecondary, 0, this));
        if (const std::optional<QString> note = TileRules::queueNoteOf(m_item))
            outer->addWidget(new ElidedText(*note, AppTheme::labelSmall(), &AppTheme::txtTertiary, 0, this));
        if (m_item.draft && !m_item.draft->isEmpty())
            outer->addWidget(new ElidedText(*m_item.draft, AppTheme::bodySmall(), &AppTheme::txtPrimary, 0, this));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        // Editing a draft comes with its own screen; the button stands where it will be.
        buttons->addWidget(new CleanButton(
            QStringLiteral("Edit"), [] {}, CleanButtonVariant::ghost, this));
        const bool canSend = bool(onSend);
        auto *send = new PrimaryButton(m_item.primaryAction.label, std::move(onSend), this);
        // Without a send action (the queue's sending comes later) the button says so by its state.
        send->setEnabled(canSend);
        buttons->addWidget(send);
        outer->addLayout(buttons);
    }
}

void QueueRow::toggle()
{
    // Only an idle row opens or closes.
    if (m_phase == QueueItemPhase::idle && m_onToggle)
        m_onToggle();
}

void QueueRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        toggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QueueRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QueueRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_phase == QueueItemPhase::sent ? DashboardStyle::toneColor(PreviewTone::success, this)
                                               : AppTheme::accent());
    const int y = AppTheme::space6 + QFontMetrics(AppTheme::labelMediumStrong().font()).height() / 2;
    p.drawEllipse(QPointF(kDot / 2.0 + 1, y), kDot / 2.0, kDot / 2.0);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

BulkOperatorLink::BulkOperatorLink(BulkOperator op, QColor accent, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(op.count > 0 ? std::move(onTap) : std::function<void()>())
{
    markDashboardAccessible(this, QAccessible::Link);
    setObjectName(QStringLiteral("bulkOperator"));
    setAccessibleName(op.label + QStringLiteral(" (") + QString::number(op.count) + QStringLiteral(")"));
    setEnabled(m_onTap != nullptr);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    row->setSpacing(AppTheme::space6);
    const QColor color = m_onTap ? accent : AppTheme::txtTertiary(this);
    row->addWidget(badge(op.label, color, this));
    row->addWidget(badge(QString::number(op.count), color, this));
    if (m_onTap)
        row->addWidget(glyph(Glyph::arrowRight, color, this));
    row->addStretch(1);
}

void BulkOperatorLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BulkOperatorLink::keyPressEvent(QKeyEvent *event)
{
    if (m_onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

ActionQueueBlock::ActionQueueBlock(QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("actionQueue"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, AppTheme::space8, 0, 0);
    m_layout->setSpacing(AppTheme::space2);
}

void ActionQueueBlock::setQueue(const ActionQueue &queue)
{
    const QByteArray json = queue.toJson().toByteArray();
    if (json == m_shown)
        return;
    m_shown = json;
    m_queue = queue;
    render();
}

void ActionQueueBlock::toggle(const QString &id)
{
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    render();
}

void ActionQueueBlock::render()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_layout->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), this));
    const QList<ActionItem> visible = TileRules::visibleQueueItems(m_queue);
    if (visible.isEmpty()) {
        auto *empty = dashboardLabel(m_queue.synthesisOnEmpty.trimmed(), this);
        empty->setWordWrap(true);
        QFont font = AppTheme::labelMedium().font();
        font.setItalic(true);
        empty->setFont(font);
        m_layout->addWidget(empty);
        return;
    }
    // Sending is shown only, and comes with the queue card's own state; the links and the
    // send buttons stand where they will act.
    for (const BulkOperator &op : m_queue.bulkOperators)
        m_layout->addWidget(new BulkOperatorLink(op, m_accent, {}, this));
    QPointer<ActionQueueBlock> self(this);
    for (const ActionItem &item : visible) {
        const QString id = item.id;
        m_layout->addWidget(new QueueRow(
            item, m_accent, QueueItemPhase::idle, m_expanded.contains(id),
            [self, id] {
                // The row goes with the rebuild: not under its own press.
                if (self)
                    QMetaObject::invokeMethod(
                        self,
                        [self, id] {
                            if (self)
                                self->toggle(id);
                        },
                        Qt::QueuedConnection);
            },
            {}, this));
    }
}

} // namespace solmek
