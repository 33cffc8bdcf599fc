#include "features/dashboard/queue_rows.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_tile_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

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

// The idle row's chevron: down while closed, turned half a turn while open.
class TurningChevron : public QWidget {
public:
    TurningChevron(QColor color, bool turned, QWidget *parent) : QWidget(parent), m_color(color), m_turn(turned)
    {
        setFixedSize(kGlyph + 2, kGlyph + 2);
        DecorativeGlyph::mark(this);
    }
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }
    qreal turn() const { return m_turn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        p.translate(centre);
        p.rotate(180.0 * m_turn);
        p.translate(-centre);
        LucideIcon::paint(p, QRectF(rect()), Glyph::chevronDown, kGlyph, m_color);
    }

private:
    QColor m_color;
    qreal m_turn;
};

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
        top->addWidget(badge(text, text == QStringLiteral("Template") ? AppTheme::txtSecondary(this) : accent, this));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(tileClock().nowMs());
    auto *age = badge(TileRules::queueAge(m_item.sourceTimestamp, now), AppTheme::txtSecondary(this), this);
    age->setObjectName(QStringLiteral("queueAge"));
    top->addWidget(age);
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
        m_chevron = new TurningChevron(AppTheme::txtTertiary(this), m_expanded, this);
        top->addWidget(m_chevron);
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
        // Editing a draft comes with its own screen; the button stands where it will be.
        buttons->addWidget(new CleanButton(
            QStringLiteral("Edit"), [] {}, CleanButtonVariant::ghost, this));
        buttons->addStretch(1);
        const bool canSend = bool(onSend);
        auto *send = new PrimaryButton(m_item.primaryAction.label, std::move(onSend), this);
        // Without a send action (the queue's sending comes later) the button says so by its state.
        send->setEnabled(canSend);
        buttons->addWidget(send);
        outer->addLayout(buttons);
    }
}

void QueueRow::animateFrom(int fromHeight)
{
    // Its width is the card's, which is known before the row has been laid out.
    const int width = parentWidget() ? parentWidget()->contentsRect().width() : this->width();
    const int to = hasHeightForWidth() && width > 0 ? heightForWidth(width) : sizeHint().height();
    if (fromHeight <= 0 || fromHeight == to)
        return;
    auto *grow = new QVariantAnimation(this);
    grow->setDuration(heightAnimationMs);
    grow->setEasingCurve(QEasingCurve::OutCubic);
    grow->setStartValue(fromHeight);
    grow->setEndValue(to);
    setFixedHeight(fromHeight);
    connect(grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setFixedHeight(v.toInt()); });
    connect(grow, &QVariantAnimation::finished, this, [this] {
        // Its own height again, following its content from here.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
    if (m_chevron) {
        auto *turn = new QVariantAnimation(this);
        turn->setDuration(chevronTurnMs);
        turn->setStartValue(m_expanded ? 0.0 : 1.0);
        turn->setEndValue(m_expanded ? 1.0 : 0.0);
        m_chevron->setTurn(m_expanded ? 0.0 : 1.0);
        connect(turn, &QVariantAnimation::valueChanged, m_chevron,
                [chevron = m_chevron](const QVariant &v) { chevron->setTurn(v.toReal()); });
        turn->start(QAbstractAnimation::DeleteWhenStopped);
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

ActionQueueCard::ActionQueueCard(QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("actionQueue"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, AppTheme::space8, 0, 0);
    m_layout->setSpacing(AppTheme::space2);
}

void ActionQueueCard::setQueue(const ActionQueue &queue)
{
    const QByteArray json = queue.toJson().toByteArray();
    if (json == m_shown)
        return;
    m_shown = json;
    m_queue = queue;
    // New data comes from the tile's rebuild, not from a row: shown at once.
    renderNow();
}

void ActionQueueCard::toggle(const QString &id)
{
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    m_toggledId = id;
    m_toggledFromHeight = -1;
    for (QueueRow *row : findChildren<QueueRow *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->item().id == id)
            m_toggledFromHeight = row->height();
    }
    render();
}

QString ActionQueueCard::contentHash(const ActionItem &item)
{
    const QString text = item.draft.value_or(QString()) + QChar(0x0001) + item.context.value_or(QString()) +
                         QChar(0x0001) + toWire(item.contextStatus);
    return QString::number(qHash(text));
}

QList<ActionItem> ActionQueueCard::visibleItems() const
{
    QList<ActionItem> out;
    for (const ActionItem &item : TileRules::visibleQueueItems(m_queue)) {
        const auto sent = m_sentHashes.constFind(item.id);
        if (sent != m_sentHashes.cend() && *sent == contentHash(item))
            continue;
        out.append(item);
    }
    return out;
}

QList<ActionItem> ActionQueueCard::pickForOperator(const BulkOperator &op, const QList<ActionItem> &visible)
{
    if (op.appliesTo == BulkOperatorScope::all)
        return visible;
    QList<ActionItem> out;
    for (const ActionItem &item : visible) {
        const std::optional<QString> mode = item.messageMode();
        if (item.contextStatus == ActionItemContextStatus::sufficient && (!mode || *mode == QStringLiteral("freeform")))
            out.append(item);
    }
    return out;
}

QString ActionQueueCard::bulkText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" draft") : QStringLiteral(" drafts")) +
           QStringLiteral(" ready to send. Visual only — no network.");
}

void ActionQueueCard::simulateSend(const QString &id, bool bulk)
{
    if (phaseOf(id) != QueueItemPhase::idle)
        return;
    m_phases.insert(id, QueueItemPhase::sending);
    m_expanded.remove(id);
    render();
    after(bulk ? bulkSentAfterMs : sentAfterMs, [this, id] {
        if (m_phases.value(id) != QueueItemPhase::sending)
            return;
        m_phases.insert(id, QueueItemPhase::sent);
        render();
    });
    after(bulk ? bulkGoneAfterMs : goneAfterMs, [this, id] {
        for (const ActionItem &item : std::as_const(m_queue.items))
            if (item.id == id)
                m_sentHashes.insert(id, contentHash(item));
        m_phases.remove(id);
        m_expanded.remove(id);
        render();
    });
}

void ActionQueueCard::after(int ms, std::function<void()> step)
{
    PollClock &clock = tileClock();
    const int key = m_nextTimer++;
    // The handle is the card's: a card that is gone takes its timers with it, so no step runs late.
    m_timers[key] = clock.every(ms, this, [this, key, step = std::move(step)] {
        auto it = m_timers.find(key);
        if (it == m_timers.end())
            return;
        it->second.release()->deleteLater();
        m_timers.erase(it);
        step();
    });
}

QCoro::Task<void> ActionQueueCard::confirmBulk(BulkOperator op)
{
    const QList<ActionItem> picked = pickForOperator(op, visibleItems());
    if (picked.isEmpty())
        co_return;
    QPointer<ActionQueueCard> self(this);
    const int n = int(picked.size());
    ElegantConfirmOptions options;
    options.body = bulkText(n);
    auto ask = showElegantConfirm(this, op.label, QStringLiteral("Send ") + QString::number(n), options);
    const std::optional<bool> answer = co_await std::move(ask);
    if (!self || answer != true)
        co_return;
    for (const ActionItem &item : picked)
        simulateSend(item.id, true);
}

void ActionQueueCard::render()
{
    // A row's own press asks for this: the rows are replaced from the event loop, never under it.
    if (m_renderQueued)
        return;
    m_renderQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { renderNow(); }, Qt::QueuedConnection);
}

void ActionQueueCard::renderNow()
{
    m_renderQueued = false;
    QWidget *focused = focusWidget();
    const QString focusKey = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_layout->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), this));
    const QList<ActionItem> visible = visibleItems();
    if (visible.isEmpty()) {
        auto *empty = dashboardLabel(m_queue.synthesisOnEmpty.trimmed(), this);
        empty->setWordWrap(true);
        QFont font = AppTheme::labelMedium().font();
        font.setItalic(true);
        empty->setFont(font);
        m_layout->addWidget(empty);
        return;
    }
    QPointer<ActionQueueCard> self(this);
    for (const BulkOperator &op : std::as_const(m_queue.bulkOperators)) {
        auto *link = new BulkOperatorLink(
            op, m_accent,
            [self, op] {
                if (self)
                    runDetached(self->confirmBulk(op), self, QStringLiteral("V2Dashboard"));
            },
            this);
        link->setObjectName(QStringLiteral("bulk-") + op.id);
        m_layout->addWidget(link);
    }
    for (const ActionItem &item : visible) {
        const QString id = item.id;
        auto *row = new QueueRow(
            item, m_accent, phaseOf(id), m_expanded.contains(id),
            [self, id] {
                if (self)
                    self->toggle(id);
            },
            [self, id] {
                if (self)
                    self->simulateSend(id);
            },
            this);
        row->setObjectName(QStringLiteral("queue-row-") + id);
        m_layout->addWidget(row);
        if (id == m_toggledId)
            row->animateFrom(m_toggledFromHeight);
    }
    m_toggledId.clear();
    m_toggledFromHeight = -1;
    if (!focusKey.isEmpty())
        if (auto *again = findChild<QWidget *>(focusKey))
            again->setFocus(Qt::OtherFocusReason);
}

} // namespace solmek
