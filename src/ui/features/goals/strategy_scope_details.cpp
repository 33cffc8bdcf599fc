/*
 * Builds the card that lists what a strategy covers and when it checks in. The card feeds three
 * sections from parallel arrays and then adds the check-in lines it has values for. A section
 * shows only a header with a count, unless the strategy came with references; then it also builds
 * their rows up front, hidden, and a tap on the header flips their visibility and the chevron. A
 * tap on a row joins the section's link prefix and the encoded id, and hands the location to the
 * callback the sections share.
 */
#include "features/goals/strategy_scope_details.h"

#include "features/goals/strategies_style.h"
#include "features/goals/strategy_parts.h"
#include "features/goals/strategy_proposal_card.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "theme/glyphs.h"
#include "utils/cron_label.h"
#include "utils/link_classifier.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

QVBoxLayout *columnOf(QWidget *widget, int spacing)
{
    // The layout is installed on the widget, which must not have one yet. Callers that want
    // margins set them afterwards, as the list of rows does.
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// Matches StrategyGlyph::ColorToken, so the arrow's accent is worked out at each paint and follows
// the theme.
QColor accentText(const QWidget *context) { return AppTheme::toneText(AppTheme::accent(), context); }

} // namespace

// ---- one section ----

StrategyScopeSection::StrategyScopeSection(Texts texts, QStringList ids,
                                           std::optional<QList<StrategyReference>> references,
                                           std::function<void(const QString &)> open, QWidget *parent)
    : QWidget(parent),
      m_texts(std::move(texts)),
      m_ids(std::move(ids)),
      m_references(std::move(references)),
      m_open(std::move(open))
{
    const StrategiesStyle style = StrategiesStyle::get();
    setObjectName(QStringLiteral("strategyScopeSection"));
    auto *column = columnOf(this, 0);

    auto *headContent = new QWidget;
    auto *line = new QHBoxLayout(headContent);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    // The texts, ids and references are read through the members from here on, as the parameters
    // were moved from. countText() and isExpandable() rely on those members being set already.
    auto *title = new ElidedText(m_texts.title, style.scopeTitle, AppTheme::txtPrimary, 1, headContent);
    title->setObjectName(QStringLiteral("strategyScopeTitle"));
    line->addWidget(title, 1);
    auto *countLabel = new ElidedText(countText(), style.scopeCount,
                                      count() > 0 ? AppTheme::txtSecondary : AppTheme::txtTertiary, 1, headContent);
    countLabel->setObjectName(QStringLiteral("strategyScopeCount"));
    countLabel->setAlignment(Qt::AlignRight);
    line->addWidget(countLabel, 1);
    // The chevron here and the list below are made under the same test. That lets toggle() use the
    // chevron after checking only the list.
    if (isExpandable()) {
        m_chevron = new StrategyGlyph(Glyph::chevronDown, style.smallIcon, AppTheme::txtSecondary, headContent);
        line->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    const int pad = AppTheme::space12;
    m_header = new ElegantCard(headContent, QMargins(pad, pad, pad, pad), ElegantElevation::flat, this);
    m_header->setObjectName(QStringLiteral("strategyScopeHeader"));
    // The spoken name joins title and count, for example "Goals, 2 goals", or the title and the
    // empty text.
    m_header->setAccessibleName(m_texts.title + QStringLiteral(", ") + countText());
    if (isExpandable())
        m_header->setOnTap([this] { toggle(); });
    column->addWidget(m_header);

    if (isExpandable()) {
        m_list = new QWidget(this);
        m_list->setObjectName(QStringLiteral("strategyScopeRows"));
        auto *rows = columnOf(m_list, AppTheme::space4);
        rows->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
        rows->addWidget(new ElegantDivider(QMargins(0, 0, 0, 0), m_list));
        // isExpandable() has established that the optional holds a list; as_const keeps the loop
        // from detaching it.
        for (const StrategyReference &reference : std::as_const(*m_references)) {
            auto *content = new QWidget;
            auto *rowLine = new QHBoxLayout(content);
            rowLine->setContentsMargins(0, 0, 0, 0);
            rowLine->setSpacing(AppTheme::space8);
            const QString name = reference.name.isEmpty() ? QStringLiteral("(unnamed)") : reference.name;
            rowLine->addWidget(new ElidedText(name, style.body, AppTheme::txtPrimary, 1, content), 1);
            rowLine->addWidget(new StrategyGlyph(Glyph::arrowRight, style.smallIcon, accentText, content), 0,
                               Qt::AlignVCenter);
            auto *row = new ElegantCard(content, QMargins(pad, AppTheme::space8, pad, AppTheme::space8),
                                        ElegantElevation::flat, m_list);
            row->setObjectName(QStringLiteral("strategyScopeRow"));
            row->setAccessibleName(name);
            // Copied for the tap handler, which runs long after the loop's reference has gone.
            const QString id = reference.id;
            row->setOnTap([this, id] {
                // The id stands as one encoded segment or value; one that cannot leads nowhere.
                const std::optional<QString> segment = entityIdPathSegment(id);
                // A missing callback makes the tap do nothing as well. For goals, the location is
                // "/goals?id=" followed by the encoded id.
                if (segment && m_open)
                    m_open(m_texts.linkPrefix + *segment);
            });
            rows->addWidget(row);
            m_rows.append(row);
        }
        // Starts hidden to agree with m_expanded being false and the chevron pointing down.
        m_list->setVisible(false);
        column->addWidget(m_list);
    }
}

// References win over ids even when their list is empty: three ids with two references count 2,
// and three ids with an empty list count 0.
int StrategyScopeSection::count() const { return m_references ? int(m_references->size()) : int(m_ids.size()); }

QString StrategyScopeSection::countText() const
{
    const int n = count();
    return n == 0 ? m_texts.emptyText : strategyCount(n, m_texts.one, m_texts.several);
}

// Ids alone are not enough, because the rows need names: three goal ids without references show "3
// goals" and no chevron.
bool StrategyScopeSection::isExpandable() const { return m_references && !m_references->isEmpty(); }

void StrategyScopeSection::toggle()
{
    // There is no list when the section cannot expand, and then there is no chevron to change
    // either.
    if (!m_list)
        return;
    m_expanded = !m_expanded;
    m_list->setVisible(m_expanded);
    m_chevron->setGlyph(m_expanded ? Glyph::chevronUp : Glyph::chevronDown);
}

// ---- the card ----

StrategyScopeDetails::StrategyScopeDetails(const Strategy &strategy, std::function<void(const QString &)> open,
                                           QWidget *parent)
    : ElegantCard(parent)
{
    const StrategiesStyle style = StrategiesStyle::get();
    setObjectName(QStringLiteral("strategyScopeDetails"));
    auto *content = new QWidget(this);
    auto *column = columnOf(content, AppTheme::space8);
    column->addWidget(new ElegantSectionLabel(QStringLiteral("What I am tracking for you"), content));
    // The order here must match ids[] and refs[] below, and also goals(), subjects() and
    // playbooks(), which pick the sections by index 0, 1 and 2.
    const StrategyScopeSection::Texts allTexts[] = {
        {QStringLiteral("Goals"), QStringLiteral("No goals linked yet"), QStringLiteral("goal"),
         QStringLiteral("goals"), QStringLiteral("/goals?id=")},
        {QStringLiteral("Subjects"), QStringLiteral("No subjects in scope"), QStringLiteral("subject"),
         QStringLiteral("subjects"), QStringLiteral("/subjects?id=")},
        {QStringLiteral("Playbooks"), QStringLiteral("No playbooks yet — proposal is anchored on your profile alone"),
         QStringLiteral("playbook"), QStringLiteral("playbooks"), QStringLiteral("/notes/")},
    };
    const QStringList ids[] = {strategy.goalIds, strategy.subjectIds, strategy.playbookIds};
    const std::optional<QList<StrategyReference>> refs[] = {strategy.goals, strategy.subjects, strategy.playbooks};
    for (int i = 0; i < 3; ++i) {
        // The callback is copied, not moved, since each of the three sections needs its own.
        auto *section = new StrategyScopeSection(allTexts[i], ids[i], refs[i], open, content);
        column->addWidget(section);
        m_sections.append(section);
    }

    // An empty schedule is treated like a missing one.
    const bool hasSchedule = strategy.reviewCronSchedule && !strategy.reviewCronSchedule->isEmpty();
    // Timings are tested for presence, so 0 minutes still gives a line, "0m". With none of the
    // three values the divider and heading are left out too.
    if (strategy.expectedTimeToFirstSignalMin || strategy.expectedTimeToOutcomeMin || hasSchedule) {
        column->addSpacing(AppTheme::space4);
        column->addWidget(new ElegantDivider(QMargins(0, 0, 0, 0), content));
        column->addSpacing(AppTheme::space4);
        column->addWidget(new ElegantSectionLabel(QStringLiteral("When I'll check in"), content));
        if (strategy.expectedTimeToFirstSignalMin)
            m_lines.append(new ElegantBulletRow(QStringLiteral("First signal expected in ") +
                                                    minutesToHuman(*strategy.expectedTimeToFirstSignalMin),
                                                content));
        if (strategy.expectedTimeToOutcomeMin)
            m_lines.append(new ElegantBulletRow(
                QStringLiteral("Outcome expected in ") + minutesToHuman(*strategy.expectedTimeToOutcomeMin), content));
        if (hasSchedule) {
            const QString cron = *strategy.reviewCronSchedule;
            m_reviewLine = new ElegantBulletRow(QStringLiteral("Review schedule: ") + cronToLabel(cron), content);
            // The tooltip is empty unless the label fell back to the general wording.
            m_reviewLine->setToolTip(reviewTooltip(cron));
            m_lines.append(m_reviewLine);
        }
        // The lines are laid out from m_lines, so checkInLines() reports them in the order shown.
        for (ElegantBulletRow *row : std::as_const(m_lines))
            column->addWidget(row);
    }
    const int pad = style.cardPadding;
    setPadding(QMargins(pad, pad, pad, pad));
    setChild(content);
}

QStringList StrategyScopeDetails::checkInLines() const
{
    QStringList out;
    // Reads the text back from the labels, so the result is what the card displays and not a
    // second formatting of the strategy.
    for (ElegantBulletRow *row : m_lines)
        out.append(row->textLabel()->text());
    return out;
}

// Uses the proposal card's rounding, so a duration reads the same on a draft and here.
QString StrategyScopeDetails::minutesToHuman(int minutes) { return StrategyProposalCard::humanise(minutes); }

QString StrategyScopeDetails::reviewTooltip(const QString &cron)
{
    // Depends on the exact words cronToLabel() returns for a schedule it cannot describe; a change
    // of that wording has to be made here too, or the raw schedule no longer shows.
    return cronToLabel(cron) == u"Custom schedule" ? cron.trimmed() : QString();
}

} // namespace solmek
