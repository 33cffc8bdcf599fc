/*
 * Builds a collapsible summary of one decision from a fixed set of inputs. The constructor makes
 * the optional fired chip, then the header and body, and hands all three to the accordion. The
 * card has no update path: its texts, rows and busy state are read from the inputs once, so new
 * data needs a new card. User actions leave as signals, with a row's removal reported as its
 * position in the shown list.
 */
#include "features/decisions/decision_card.h"

#include "features/decisions/action_row.h"
#include "features/decisions/decisions_style.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The two leading spaces are part of the text and form the gap after the condition, as in "Stock
// is low  (paused)". The header shows this as a separate label, while headerName joins it on for
// assistive technology.
const QString kPaused = QStringLiteral("  (paused)");

} // namespace

// The size is fixed from sizeHint, so a layout can't stretch the dot into an ellipse.
DecisionStatusDot::DecisionStatusDot(bool active, QWidget *parent) : QWidget(parent), m_active(active)
{
    setFixedSize(sizeHint());
}

QSize DecisionStatusDot::sizeHint() const { return {DecisionsStyle::dotSize, DecisionsStyle::dotSize}; }

// The colour is looked up at each paint and not stored, so the dot follows the style in force at
// that moment.
void DecisionStatusDot::paintEvent(QPaintEvent *)
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_active ? style.activeDot : style.pausedDot);
    p.drawEllipse(QRectF(rect()));
}

// The test is for ACTIVE alone, so a completed or archived decision carries the paused suffix as
// well.
QString DecisionCard::headerName(const Decision &decision)
{
    return decision.status == DecisionStatus::ACTIVE ? decision.condition : decision.condition + kPaused;
}

DecisionCard::DecisionCard(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("decisionCard"));
    ElegantAccordionOptions options;
    options.expanded = m_inputs.expanded;
    // With a count of 0 no chip is made and firedChip() returns null; a count of 3 gives "3
    // fired".
    if (m_inputs.decision.triggerCount >= 1) {
        m_fired = new ElegantToneChip(QString::number(m_inputs.decision.triggerCount) + QStringLiteral(" fired"),
                                      ElegantTone::neutral);
        m_fired->setObjectName(QStringLiteral("decisionFired"));
        options.trailing = m_fired;
    }
    QPointer<DecisionCard> guard(this);
    options.onExpansionChanged = [guard](bool expanded) {
        if (!guard)
            return;
        // The accordion is set to the new state before the signal goes out, so a listener that
        // looks at the card finds it already changed.
        guard->m_accordion->setExpanded(expanded);
        Q_EMIT guard->expansionRequested(expanded);
    };
    // C++ doesn't fix which of the two build calls runs first. They must stay independent of each
    // other, and neither may use m_accordion, which is still null while they run.
    m_accordion = new ElegantAccordion(buildHeader(), buildBody(), options, this);
    m_accordion->headerButton()->setAccessibleName(headerName(m_inputs.decision));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_accordion);
}

// Matches the caption exactly. IMPORTANCE has an entry only when the labels carry an importance,
// so callers must expect null for it.
ElidedText *DecisionCard::factValue(const QString &caption) const
{
    for (const auto &[name, value] : m_facts) {
        if (name == caption)
            return value;
    }
    return nullptr;
}

QWidget *DecisionCard::buildHeader()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    const Decision &d = m_inputs.decision;
    auto *header = new QWidget;
    header->setAccessibleName(headerName(d));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    top->addWidget(new DecisionStatusDot(d.status == DecisionStatus::ACTIVE, header), 0, Qt::AlignVCenter);
    m_condition = new ElidedText(d.condition, style.condition, AppTheme::txtPrimary, 2, header);
    m_condition->setObjectName(QStringLiteral("decisionCondition"));
    top->addWidget(m_condition, 0);
    if (d.status != DecisionStatus::ACTIVE) {
        auto *suffix = new ElidedText(kPaused, style.pausedSuffix, AppTheme::txtSecondary, 1, header);
        suffix->setObjectName(QStringLiteral("decisionPausedSuffix"));
        top->addWidget(suffix, 0, Qt::AlignTop);
    }
    top->addStretch(1);
    column->addLayout(top);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(DecisionsStyle::factGap);
    // Adds one caption and value to the facts line and records it for factValue. The caption on
    // screen gets two trailing spaces as a gap, but the bare caption is stored, so a lookup of
    // "SOURCE" works without them.
    const auto pair = [&](const QString &caption, const QString &value, bool critical) {
        auto *one = new QHBoxLayout;
        one->setSpacing(0);
        auto *captionText =
            new ElidedText(caption + QStringLiteral("  "), style.factCaption, AppTheme::txtSecondary, 1, header);
        one->addWidget(captionText, 0, Qt::AlignVCenter);
        auto *valueText =
            new ElidedText(value, critical ? style.factCritical : style.factValue, AppTheme::txtPrimary, 1, header);
        if (critical)
            valueText->setColorToken(&DecisionsStyle::criticalInk);
        valueText->setAccessibleName(caption + QStringLiteral(": ") + value);
        one->addWidget(valueText, 1, Qt::AlignVCenter);
        facts->addLayout(one, 1);
        m_facts.append({caption, valueText});
    };
    pair(QStringLiteral("SOURCE"), m_inputs.labels.scope, false);
    if (m_inputs.labels.importance)
        pair(QStringLiteral("IMPORTANCE"), *m_inputs.labels.importance, *m_inputs.labels.importance == u"Critical");
    pair(QStringLiteral("WHAT I'LL DO"), m_inputs.labels.action, false);
    column->addLayout(facts);
    return header;
}

QWidget *DecisionCard::buildBody()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This branch returns before the loop, so m_rows stays empty. The add button exists only here
    // and only for a managing user; otherwise addResponseButton() is null.
    if (m_inputs.shown.isEmpty()) {
        auto *none =
            new ElidedText(QStringLiteral("No responses attached yet"), style.muted, AppTheme::txtSecondary, 0, body);
        none->setObjectName(QStringLiteral("decisionNoResponses"));
        column->addWidget(none);
        if (m_inputs.canManage) {
            column->addSpacing(AppTheme::space12);
            QPointer<DecisionCard> guard(this);
            m_addResponse = new PrimaryButton(
                QStringLiteral("Add a response"),
                [guard] {
                    if (guard)
                        Q_EMIT guard->openRequested();
                },
                body);
            m_addResponse->setObjectName(QStringLiteral("decisionAddResponse"));
            column->addWidget(m_addResponse, 0, Qt::AlignLeft);
        }
        return body;
    }
    for (int i = 0; i < m_inputs.shown.size(); ++i) {
        if (i > 0)
            column->addWidget(new ElegantDivider(QMargins(), body));
        auto *row = new ActionRow(m_inputs.shown.at(i), m_inputs.canManage, body);
        // withReorder is not called on these rows, so their menus hold only Edit and Remove. The
        // busy flag covers the whole decision, so all of its rows are shut together.
        row->setMenuEnabled(!m_inputs.busy);
        // Edit is passed on as a plain request to open the decision, without saying which option
        // was meant.
        connect(row, &ActionRow::editRequested, this, &DecisionCard::openRequested);
        // The index is captured by value, so each row reports its own place: the third row sends
        // 2. It counts within the shown list, which can differ from decision().actions after a
        // removal.
        connect(row, &ActionRow::removeRequested, this, [this, i] { Q_EMIT removeRequested(i); });
        column->addWidget(row);
        m_rows.append(row);
    }
    return body;
}

} // namespace solmek
