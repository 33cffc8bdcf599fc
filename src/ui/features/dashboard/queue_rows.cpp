/*
 * Builds a card of drafted actions and plays a send sequence on them that only changes local
 * state. The card keeps its state by item id (open rows, phases, hashes of sent content) and
 * treats its widgets as disposable: each change ends in a rebuild that deletes the rows and
 * creates them again from that state. Rows and bulk links hold no logic of their own beyond input
 * and painting; they call back into the card, which updates its state and queues the rebuild. New
 * queue data rebuilds at once, while changes started from a row wait for the event loop, because
 * the pressed row would otherwise be deleted during its own handler. Timed steps run on the tile
 * clock and are owned by the card.
 */
#include "features/dashboard/queue_rows.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/tile_audio_strips.h"
#include "features/dashboard/tile_rules.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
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

constexpr int kGlyph = 14;
constexpr int kMark = 16;
constexpr int kActionGlyph = 12;
// Distance from the row's left edge to the open draft. The row's own left margin is subtracted
// from it where the expansion is laid out.
constexpr int kExpansionIndent = 34;

QLabel *textLabel(const QString &text, const TextStyle &style, QColor color, QWidget *parent)
{
    auto *label = dashboardLabel(text, parent);
    label->setFont(style.font());
    setTextColor(label, color);
    return label;
}

QLabel *glyph(char32_t code, QColor color, int size, QWidget *parent)
{
    auto *label = new QLabel(LucideIcon::text(code), parent);
    label->setFont(LucideIcon::font(size));
    DecorativeGlyph::mark(label);
    setTextColor(label, color);
    return label;
}

} // namespace

// The text is forced to plain, so markup characters in a badge are shown literally. The contents
// margins give the wash room around the text, and the fixed policy keeps the badge at its size
// hint when the row is wide.
MiniBadge::MiniBadge(const QString &text, QColor color, QWidget *parent) : QLabel(parent), m_color(color)
{
    setText(text);
    setTextFormat(Qt::PlainText);
    setObjectName(QStringLiteral("queueBadge"));
    setFont(DashboardStyle::queueBadge().font());
    setContentsMargins(AppTheme::space6, 1, AppTheme::space6, 1);
    setTextColor(this, color);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Paints the wash first and lets QLabel draw the text over it. The inner scope ends the first
// painter before QLabel opens its own, since Qt allows only one active painter per widget.
void MiniBadge::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, DashboardStyle::queueBadgeAlpha));
        p.drawRoundedRect(QRectF(rect()), DashboardStyle::queueCorner, DashboardStyle::queueCorner);
    }
    QLabel::paintEvent(event);
}

GhostAction::GhostAction(const QString &label, char32_t glyph, QWidget *parent) : KitButton(parent), m_glyph(glyph)
{
    setText(label);
    setObjectName(QStringLiteral("queueGhostAction"));
    setFont(DashboardStyle::queueGhost().font());
    setFocusPolicy(Qt::StrongFocus);
}

// Adds up the same paddings, glyph and gap that paintEvent uses, so a change to one needs the same
// change in the other. The height follows the taller of glyph and text: a font 17 high beats the
// glyph's 14, a font 12 high does not.
QSize GhostAction::sizeHint() const
{
    const QFontMetrics fm(font());
    return {AppTheme::space8 + kGlyph + AppTheme::space6 + fm.horizontalAdvance(text()) + AppTheme::space8,
            AppTheme::space6 + std::max(kGlyph, fm.height()) + AppTheme::space6};
}

void GhostAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintHoverOverlay(p, DashboardStyle::queueCorner);
    const QColor ink = AppTheme::txtSecondary(this);
    const QRectF icon(AppTheme::space8, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
    LucideIcon::paint(p, icon, m_glyph, kGlyph, ink);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(QRectF(icon.right() + AppTheme::space6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, DashboardStyle::queueCorner, this);
}

AccentAction::AccentAction(const QString &label, QColor color, QWidget *parent) : KitButton(parent), m_color(color)
{
    setText(label);
    setObjectName(QStringLiteral("queueAccentAction"));
    setFont(DashboardStyle::queueAction().font());
    setFocusPolicy(Qt::StrongFocus);
}

// Mirrors the horizontal run painted below: padding, text, gap, arrow, padding. The arrow is
// placed from the measured text width, so the hint and the painting must use the same font and
// spacings.
QSize AccentAction::sizeHint() const
{
    const QFontMetrics fm(font());
    return {AppTheme::space12 + fm.horizontalAdvance(text()) + AppTheme::space4 + kActionGlyph + AppTheme::space12,
            AppTheme::space6 + std::max(kActionGlyph, fm.height()) + AppTheme::space6};
}

void AccentAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(r, DashboardStyle::queueCorner, DashboardStyle::queueCorner);
    // A darker layer over the fill shows the state; pressed wins over hovered, at 0.16 against
    // 0.08.
    if (isDown() || isHovered()) {
        p.setBrush(AppTheme::blackAt(isDown() ? 0.16 : 0.08));
        p.drawRoundedRect(r, DashboardStyle::queueCorner, DashboardStyle::queueCorner);
    }
    const QFontMetrics fm(font());
    const QColor ink = AppTheme::onAccent();
    p.setFont(font());
    p.setPen(ink);
    const qreal textWidth = fm.horizontalAdvance(text());
    // drawText clips to its rectangle, so the rectangle is one pixel wider than the measured
    // advance.
    p.drawText(QRectF(AppTheme::space12, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    LucideIcon::paint(p,
                      QRectF(AppTheme::space12 + textWidth + AppTheme::space4, (height() - kActionGlyph) / 2.0,
                             kActionGlyph, kActionGlyph),
                      Glyph::arrowRight, kActionGlyph, ink);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, DashboardStyle::queueCorner, this);
}

// The idle row's chevron: down while closed, turned half a turn while open.
class TurningChevron : public QWidget {
public:
    // Starts in its resting position, so a row that isn't animated shows the right direction
    // straight away. The class stands in the solmek namespace rather than the unnamed one above
    // because the QueueRow header declares its pointer to it there.
    TurningChevron(QColor color, bool turned, QWidget *parent) : QWidget(parent), m_color(color), m_turn(turned)
    {
        setFixedSize(kMark, kMark);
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
        // Rotation works around the origin, so the origin is moved to the centre and back. A turn
        // of 0.5 gives 90 degrees, and 1 gives 180, which points the chevron up.
        p.translate(centre);
        p.rotate(180.0 * m_turn);
        p.translate(-centre);
        LucideIcon::paint(p, QRectF(rect()), Glyph::chevronDown, kMark, m_color);
    }

private:
    QColor m_color;
    qreal m_turn;
};

// Builds the whole row for one fixed phase; nothing here changes phase later, the card creates a
// new row instead. An open state is accepted only while idle, so a sending or sent row is built
// closed even if the caller passes true. The expansion widgets exist only in an open row.
QueueRow::QueueRow(ActionItem item, QColor accent, QueueItemPhase phase, bool expanded, std::function<void()> onToggle,
                   std::function<void()> onSend, QWidget *parent)
    : PressableWidget(parent),
      m_item(std::move(item)),
      m_accent(accent),
      m_phase(phase),
      m_expanded(expanded && phase == QueueItemPhase::idle),
      m_onToggle(std::move(onToggle))
{
    markDashboardAccessible(this, QAccessible::Button);
    setObjectName(QStringLiteral("queueRow"));
    setAccessibleName(m_item.source);
    // Only an idle row reacts to a press, so only an idle row takes keyboard focus and reports an
    // expanded state.
    setFocusPolicy(m_phase == QueueItemPhase::idle ? Qt::StrongFocus : Qt::NoFocus);
    if (m_phase == QueueItemPhase::idle)
        setDashboardExpanded(this, m_expanded);
    const QColor secondary = AppTheme::txtSecondary(this);
    auto *outer = new QVBoxLayout(this);
    // The dot stands in the left margin (painted).
    outer->setContentsMargins(DashboardStyle::queueDot + AppTheme::space12, AppTheme::space8, 0, AppTheme::space8);
    outer->setSpacing(AppTheme::space2);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space6);
    auto *source = new ElidedText(m_item.source, DashboardStyle::queueSource(), &AppTheme::txtPrimary, 1, this);
    top->addWidget(source, 1);
    // Badges take the accent, except "Template", which is drawn in the secondary text colour.
    for (const QString &text : TileRules::queueBadgesOf(m_item))
        top->addWidget(new MiniBadge(text, text == QStringLiteral("Template") ? secondary : accent, this));
    top->addSpacing(AppTheme::space2);
    // The time comes from the tile clock, the same one that runs the send steps. The age text is
    // worked out once, when the row is built.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(tileClock().nowMs());
    auto *age =
        textLabel(TileRules::queueAge(m_item.sourceTimestamp, now), DashboardStyle::queueLine(), secondary, this);
    age->setObjectName(QStringLiteral("queueAge"));
    top->addWidget(age);
    // One mark closes the top line in each phase. m_chevron is set only for idle and stays null
    // otherwise, which animateFrom relies on.
    switch (m_phase) {
    case QueueItemPhase::sending: {
        top->addSpacing(AppTheme::space2);
        auto *spinner = new CircularLoader(this);
        spinner->setObjectName(QStringLiteral("queueSending"));
        spinner->setFixedSize(kGlyph, kGlyph);
        spinner->setColor(accent);
        top->addWidget(spinner);
        break;
    }
    case QueueItemPhase::sent:
        top->addSpacing(AppTheme::space2);
        top->addWidget(glyph(Glyph::check, DashboardStyle::queueSent(), kMark, this));
        break;
    case QueueItemPhase::idle:
        m_chevron = new TurningChevron(secondary, m_expanded, this);
        top->addWidget(m_chevron);
        break;
    }
    outer->addLayout(top);
    if (m_item.context && !m_item.context->isEmpty())
        outer->addWidget(
            new ElidedText(*m_item.context, DashboardStyle::queueLine(), &AppTheme::txtSecondary, 1, this));
    // A closed row ends here, so everything below may assume an idle, open row.
    if (!m_expanded)
        return;
    // The open draft, set in under the texts.
    auto *expansion = new QWidget(this);
    expansion->setObjectName(QStringLiteral("queueExpansion"));
    auto *e = new QVBoxLayout(expansion);
    e->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    e->setSpacing(AppTheme::space8);
    // Adds one secondary, italic line to the expansion and returns it, so that the caller can name
    // it.
    const auto italic = [this, e, expansion](const QString &text) {
        auto *line = new ElidedText(text, DashboardStyle::queueLine(), &AppTheme::txtSecondary, 0, expansion);
        line->setItalic(true);
        e->addWidget(line);
        return line;
    };
    if (m_item.context && !m_item.context->isEmpty())
        italic(*m_item.context);
    if (const std::optional<QString> note = TileRules::queueNoteOf(m_item))
        italic(*note)->setObjectName(QStringLiteral("queueHint"));
    if (m_item.draft && !m_item.draft->isEmpty()) {
        auto *draft = new ElidedText(*m_item.draft, DashboardStyle::queueDraft(), &AppTheme::txtPrimary, 0, expansion);
        draft->setObjectName(QStringLiteral("queueDraft"));
        e->addWidget(draft);
        e->addSpacing(AppTheme::space4);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space8);
    // Editing a draft has no screen yet: the control stands where it will act, and does nothing.
    buttons->addWidget(new GhostAction(QStringLiteral("Edit"), Glyph::pencil, expansion));
    buttons->addStretch(1);
    auto *send = new AccentAction(m_item.primaryAction.label, accent, expansion);
    // Must come before the connect below, which moves onSend away. Without a callback the button
    // is shown disabled.
    send->setEnabled(bool(onSend));
    if (onSend)
        connect(send, &QAbstractButton::clicked, this, std::move(onSend));
    buttons->addWidget(send);
    e->addLayout(buttons);
    auto *indent = new QHBoxLayout;
    // The outer layout already insets its content by its left margin, so only the rest of the 34
    // is added here. The top likewise leaves out the space2 that the outer spacing puts between
    // entries, which makes the gap space8 in total.
    indent->setContentsMargins(kExpansionIndent - outer->contentsMargins().left(), AppTheme::space8 - AppTheme::space2,
                               AppTheme::space16, 0);
    indent->addWidget(expansion);
    outer->addLayout(indent);
}

// Called on a freshly built row with the height its predecessor had. The row is pinned to that
// height and grown or shrunk to its own, then released. The chevron turns alongside on its own,
// shorter duration.
void QueueRow::animateFrom(int fromHeight)
{
    // Its width is the card's, which is known before the row has been laid out.
    const int width = parentWidget() ? parentWidget()->contentsRect().width() : this->width();
    // Wrapped text makes the height depend on the width, so the width-based height is preferred.
    // The card's layout has no side margins, which is why the card's content width is the row's
    // width too.
    const int to = hasHeightForWidth() && width > 0 ? heightForWidth(width) : sizeHint().height();
    // Also covers the -1 the card passes when it found no old row to measure. The chevron needs no
    // turn then, as it was built in its final position.
    if (fromHeight <= 0 || fromHeight == to)
        return;
    auto *grow = new QVariantAnimation(this);
    grow->setDuration(heightAnimationMs);
    grow->setEasingCurve(QEasingCurve::OutCubic);
    grow->setStartValue(fromHeight);
    grow->setEndValue(to);
    // Pinned before the animation starts, so the row doesn't first appear at its full height.
    setFixedHeight(fromHeight);
    connect(grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setFixedHeight(v.toInt()); });
    connect(grow, &QVariantAnimation::finished, this, [this] {
        // Its own height again, following its content from here.
        setMinimumHeight(0);
        // setFixedHeight sets both the minimum and the maximum, so both have to be lifted.
        // Otherwise the row would keep the final height even if its content changed.
        setMaximumHeight(QWIDGETSIZE_MAX);
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
    if (m_chevron) {
        auto *turn = new QVariantAnimation(this);
        turn->setDuration(chevronTurnMs);
        turn->setStartValue(m_expanded ? 0.0 : 1.0);
        turn->setEndValue(m_expanded ? 1.0 : 0.0);
        // The constructor has already put the chevron in its end position, so it is set back to
        // the start before the turn runs.
        m_chevron->setTurn(m_expanded ? 0.0 : 1.0);
        connect(turn, &QVariantAnimation::valueChanged, m_chevron,
                [chevron = m_chevron](const QVariant &v) { chevron->setTurn(v.toReal()); });
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void QueueRow::press()
{
    if (m_phase == QueueItemPhase::idle && m_onToggle)
        m_onToggle();
}

// Paints the dot in the left margin the layout keeps free, in the sent colour once the phase is
// sent and in the accent otherwise.
void QueueRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_phase == QueueItemPhase::sent ? DashboardStyle::queueSent() : m_accent);
    const qreal r = DashboardStyle::queueDot / 2.0;
    p.drawEllipse(QPointF(r, AppTheme::space8 + 7 + r), r, r);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

// Whether the link works is settled once, by dropping the callback when the count is 0 or less.
// The enabled state, focus, cursor, colour and arrow, as well as the two input handlers, all
// follow from m_onTap being set.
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
    row->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    row->setSpacing(AppTheme::space6);
    const QColor color = m_onTap ? accent : AppTheme::txtSecondary(this);
    row->addWidget(textLabel(op.label, DashboardStyle::queueAction(), color, this));
    auto *count = new MiniBadge(QString::number(op.count), color, this);
    count->setObjectName(QStringLiteral("bulkCount"));
    count->setFont(DashboardStyle::queueCount().font());
    row->addWidget(count);
    row->addStretch(1);
    if (m_onTap)
        row->addWidget(glyph(Glyph::arrowRight, color, kGlyph, this));
}

void BulkOperatorLink::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

void BulkOperatorLink::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must still be inside the link, so dragging off before letting go cancels the
    // tap.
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

// Takes new data for the card. The serialised form is compared with the last one shown, so
// identical data causes no rebuild and leaves running animations and focus alone. Open rows,
// phases and sent hashes are kept, as they are stored by item id.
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

// Flips the open state of one row and asks for a rebuild. remove() returns false when the id was
// not in the set, meaning the row was closed, and only then is it inserted.
void ActionQueueCard::toggle(const QString &id)
{
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    m_toggledId = id;
    // The height has to be read now, because the rebuild deletes the old row. If that row is still
    // animating, this is its current height, so the next animation continues from where it stands.
    m_toggledFromHeight = -1;
    for (QueueRow *row : findChildren<QueueRow *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->item().id == id)
            m_toggledFromHeight = row->height();
    }
    render();
}

// Fingerprint of the parts that decide whether a sent draft counts as changed: draft, context and
// context status. The separator keeps the fields apart, so draft "ab" with context "c" differs
// from draft "a" with context "bc". A missing field gives the same text as an empty one.
QString ActionQueueCard::contentHash(const ActionItem &item)
{
    const QString text = item.draft.value_or(QString()) + QChar(0x0001) + item.context.value_or(QString()) +
                         QChar(0x0001) + toWire(item.contextStatus);
    return QString::number(qHash(text));
}

// Drops items whose content still matches the hash stored when they were sent. If the draft,
// context or status changes, the hash differs and the item shows up again, even though its id is
// still in m_sentHashes.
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

// Chooses the items a bulk operator acts on. Unless its scope is all, an item needs sufficient
// context and either no message mode or "freeform". Of three items, one sufficient without a mode,
// one sufficient with another mode and one freeform without sufficient context, only the first is
// picked.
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

// Runs one item through sending, sent and gone. An item already in a phase is ignored, so repeated
// clicks start no second sequence. Both timers start now rather than one after the other: a single
// send shows as sent from 450 to 1100 ms, a bulk one from 200 to 700 ms.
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
        // The hash is stored before the phase is removed and the card redrawn. Without it, phaseOf
        // would fall back to idle and the draft would return as unsent. An id that has left the
        // queue gets no hash.
        for (const ActionItem &item : std::as_const(m_queue.items))
            if (item.id == id)
                m_sentHashes.insert(id, contentHash(item));
        m_phases.remove(id);
        m_expanded.remove(id);
        render();
    });
}

// Makes a one-shot timer out of the clock's repeating one by discarding its handle on the first
// tick. Each handle sits in m_timers under a fresh key, so several steps can be pending at once.
void ActionQueueCard::after(int ms, std::function<void()> step)
{
    PollClock &clock = tileClock();
    const int key = m_nextTimer++;
    // The handle is the card's: a card that is gone takes its timers with it, so no step runs late.
    m_timers[key] = clock.every(ms, this, [this, key, step = std::move(step)] {
        auto it = m_timers.find(key);
        if (it == m_timers.end())
            return;
        // This runs inside the handle's own tick, so the handle is released and deleted later
        // rather than destroyed on the spot. It leaves the map before the step runs, so the step
        // no longer counts as pending and may add timers itself.
        it->second.release()->deleteLater();
        m_timers.erase(it);
        step();
    });
}

// Asks before sending the operator's items, then sends exactly the list that was counted in the
// dialog. The operator is taken by value because the coroutine outlives the call that started it,
// across the wait for an answer.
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
    // The card may have been destroyed while the dialog was open, so self is tested before any
    // member is used. Comparing with true treats both a refusal and a missing answer as no.
    if (!self || answer != true)
        co_return;
    for (const ActionItem &item : picked)
        simulateSend(item.id, true);
}

// Queues one rebuild for the next pass of the event loop. Further calls before it runs are
// absorbed by the flag, so a bulk send of five items changes five phases but queues a single
// rebuild. With the card as context, the call is dropped if the card is destroyed first.
void ActionQueueCard::render()
{
    // A row's own press asks for this: the rows are replaced from the event loop, never under it.
    if (m_renderQueued)
        return;
    m_renderQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { renderNow(); }, Qt::QueuedConnection);
}

// Deletes everything in the layout and builds it again from the card's state: heading, bulk links,
// then rows, or the heading and the empty text alone. Widgets are deleted immediately, so code
// running inside a row or link must go through render() instead.
void ActionQueueCard::renderNow()
{
    m_renderQueued = false;
    QWidget *focused = focusWidget();
    // Focus is remembered by object name, since the focused widget itself is about to be deleted.
    const QString focusKey = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    // takeAt hands the item over to the caller, so both the item and its widget are deleted here.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_layout->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), this));
    const QList<ActionItem> visible = visibleItems();
    if (visible.isEmpty()) {
        auto *empty = dashboardLabel(m_queue.synthesisOnEmpty.trimmed(), this);
        empty->setObjectName(QStringLiteral("queueEmpty"));
        empty->setWordWrap(true);
        QFont font = DashboardStyle::queueLine().font();
        font.setItalic(true);
        empty->setFont(font);
        setTextColor(empty, &AppTheme::txtSecondary);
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
        // Replaces the constructor's general name with one that carries the operator's id. This
        // gives each link a name of its own, by which focus finds it again after a rebuild; the
        // rows below do the same.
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
        // Only the row just toggled animates. The marker is cleared after the loop, so a later
        // rebuild for another reason shows the row at its full height at once.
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
