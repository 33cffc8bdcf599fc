/*
 * Builds the foldable head of a conversation from a SetupSessionContext, which is read in the
 * constructor and not kept as a member. The static functions turn the context into text:
 * headerText gives the one-line title, detailRows the label and value pairs that the constructor
 * lays out as a grid. The fold state lives in m_expanded as well as in the inner ElegantAccordion,
 * and setExpanded keeps the two in step whether a click or a caller starts the change.
 */
#include "features/chat/setup_session_context_accordion.h"

#include "features/chat/conversation_row_style.h"
#include "kit/elegant_accordion.h"
#include "kit/elided_text.h"
#include "theme/glyphs.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kLabelColumn = 110;

// An existing strategy's name wins whenever it is set, even if it trims to nothing; the goal name
// is used only when the optional holds no value.
QString nameOf(const SetupSessionContext &c)
{
    if (c.existingStrategyName)
        return c.existingStrategyName->trimmed();
    return c.goalName.value_or(QString()).trimmed();
}
} // namespace

QString SetupSessionContextAccordion::originLabel(const std::optional<QString> &hint)
{
    const QString h = hint.value_or(QString());
    if (h == u"new")
        return QStringLiteral("New");
    if (h == u"restrategize")
        return QStringLiteral("Restrategize");
    if (h == u"edit")
        return QStringLiteral("Edit");
    if (h == u"dashboard-typed")
        return QStringLiteral("From dashboard");
    // No hint and an unknown hint both end here, so the header has an origin part in every case.
    return QStringLiteral("Setup");
}

QString SetupSessionContextAccordion::headerText(const SetupSessionContext &c)
{
    // With the hint "edit", a kind label "Plan" and the name " Alpha " this gives "Edit · Plan ·
    // Alpha"; with an empty name the second dot is left out too.
    QString text = originLabel(c.originHint) + QStringLiteral(" · ") + c.kindLabel();
    const QString name = nameOf(c);
    if (!name.isEmpty())
        text += QStringLiteral(" · ") + name;
    return text;
}

QList<std::pair<QString, QString>> SetupSessionContextAccordion::detailRows(const SetupSessionContext &c)
{
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Kind"), c.kindLabel()},
                                            {QStringLiteral("Origin"), originLabel(c.originHint)}};
    // Unlike the header, the rows show goal and strategy side by side, untrimmed, and leave out a
    // value that is unset or empty.
    if (c.goalName && !c.goalName->isEmpty())
        rows.append({QStringLiteral("Goal"), *c.goalName});
    if (c.existingStrategyName && !c.existingStrategyName->isEmpty())
        rows.append({QStringLiteral("Existing strategy"), *c.existingStrategyName});
    return rows;
}

SetupSessionContextAccordion::SetupSessionContextAccordion(SetupSessionContext context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("setupSessionContextAccordion"));
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *header = new ElidedText(headerText(context), s.accordionHeader, &AppTheme::txtPrimary, 1);
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(AppTheme::space6);
    grid->setColumnMinimumWidth(0, kLabelColumn);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const auto &[label, value] : detailRows(context)) {
        auto *l = new ElidedText(label, s.kvLabel, &AppTheme::txtSecondary, 1, body);
        l->setFixedWidth(kLabelColumn);
        auto *v = new ElidedText(value, s.kvValue, &AppTheme::txtPrimary, 0, body);
        v->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtPrimary(w), 0.9); });
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(v, row, 1);
        ++row;
    }
    ElegantAccordionOptions options;
    options.expanded = false;
    options.leading = Glyph::sparkles;
    // A click on the inner accordion comes back through setExpanded, so m_expanded follows and
    // stateChanged is emitted for clicks as well.
    options.onExpansionChanged = [this](bool expanded) { setExpanded(expanded); };
    m_accordion = new ElegantAccordion(header, body, options, this);
    m_accordion->headerButton()->setAccessibleName(headerText(context));
    outer->addWidget(m_accordion);
}

void SetupSessionContextAccordion::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    // The field must change before the accordion is told: if the accordion reports the change
    // back, that nested call finds equal values and returns, so there is no loop and just one
    // signal.
    m_expanded = expanded;
    m_accordion->setExpanded(expanded);
    Q_EMIT stateChanged();
}

} // namespace solmek
