/*
 * Shows a proposed goal as a read-only summary or as an editor, and turns the user's edits back
 * into a GoalSpec. The shared GoalProposalCardModel holds all that changes: text fields are bound
 * to its strings, chips change its editedSpec, and composeEditedSpec() lays the strings over that
 * spec. rebuild() recreates the frame from the model, with buildSchema() choosing the fields for
 * the current mode. The read-only summaries are drawn from the composed spec, so they show the
 * edits and not the first proposal.
 */
#include "features/chat/proposals/goal_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_kind.h"

#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

// Gives the fewest digits that read back as the same double, so 0.1 stays "0.1". The result may
// carry an exponent, which targetValueText() has to allow for.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

} // namespace

// Both specs start as the proposal, and from then on the chips change editedSpec alone. Optional
// values that are missing become empty texts, which composeEditedSpec() reads as "keep what the
// spec has".
GoalProposalCardModel::GoalProposalCardModel(const GoalProposalItem &item)
    : spec(item.spec),
      existingGoalName(item.existingGoalName),
      editedSpec(item.spec),
      name(item.spec.name),
      metricName(item.spec.metricName),
      metricUnit(item.spec.metricUnit.value_or(QString())),
      targetValue(GoalProposalCard::targetValueText(item.spec.targetValue)),
      targetDescription(item.spec.targetDescription.value_or(QString()))
{
}

// Starts from editedSpec, so chip choices and members without an editor, such as the horizon
// dates, carry over. The name is replaced even by an empty text, while a blank metric, unit or
// description leaves the earlier value: clearing the unit "eggs" still yields "eggs". The number
// and the description are both written whatever the target kind is.
GoalSpec GoalProposalCardModel::composeEditedSpec() const
{
    GoalSpec out = editedSpec;
    out.name = name.trimmed();
    if (const QString metric = metricName.trimmed(); !metric.isEmpty())
        out.metricName = metric;
    if (const QString unit = metricUnit.trimmed(); !unit.isEmpty())
        out.metricUnit = unit;
    bool ok = false;
    const double value = targetValue.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        out.targetValue = value;
    if (const QString description = targetDescription.trimmed(); !description.isEmpty())
        out.targetDescription = description;
    return out;
}

// Groups whole numbers by thousands, so 12500 gives "12,500"; a fraction such as 1234.5 comes back
// ungrouped as "1234.5".
QString GoalProposalCard::formatNumberWithCommas(double value)
{
    // Infinity equals its own floor and so needs the isfinite() test. The 1e18 bound keeps the
    // cast to qint64, whose limit is about 9.2e18, and the negation below from overflowing.
    if (value != std::floor(value) || !std::isfinite(value) || std::fabs(value) >= 1e18)
        return shortest(value);
    const qint64 whole = qint64(value);
    // The sign is kept apart while grouping; with it in the string, -168 would become "-,168".
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Works from the right so that earlier insertions do not shift later positions. "1234567" gets
    // commas at 4 and then at 1, giving "1,234,567"; for "168" the first position is 0, so no
    // leading comma appears.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString GoalProposalCard::targetValueText(const std::optional<double> &value)
{
    if (!value)
        return QString();
    QString text = shortest(*value);
    // 168 becomes "168.0", while "0.5" and texts with an exponent stay as they are. The isfinite()
    // test prevents "inf.0".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && std::isfinite(*value))
        text += QStringLiteral(".0");
    return text;
}

// The unit stands in for a missing metric name. With neither, the whole summary is empty, since a
// direction alone would say nothing about what is measured.
QString GoalProposalCard::metricSummary(const GoalSpec &spec)
{
    QString head = spec.metricName.trimmed();
    if (head.isEmpty())
        head = spec.metricUnit.value_or(QString()).trimmed();
    if (head.isEmpty())
        return QString();
    return head + QLatin1Char('\n') +
           (spec.metricDirection == GoalMetricDirection::lowerIsBetter ? QStringLiteral("Lower is better")
                                                                       : QStringLiteral("Higher is better"));
}

// A qualitative target shows its description and ignores any number left in the spec. A numeric
// one shows the number with its unit, so 12500 and "eggs" give "12,500 eggs"; without a number it
// is empty, even if a unit is set.
QString GoalProposalCard::targetSummary(const GoalSpec &spec)
{
    if (spec.targetKind == GoalTargetKind::qualitative)
        return spec.targetDescription.value_or(QString()).trimmed();
    if (!spec.targetValue)
        return QString();
    const QString unit = spec.metricUnit.value_or(QString()).trimmed();
    const QString number = formatNumberWithCommas(*spec.targetValue);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// Counts 24-hour blocks from the local midnight that began today. 15:00 today is 0 and passes; the
// next midnight is normally 1 and fails. Because the division truncates, a start 7 days and 23
// hours before midnight still counts as -7 and passes, while 8 full days give -8 and fail.
bool GoalProposalCard::isRecentOrToday(const QDateTime &start, const QDateTime &now)
{
    const QDateTime midnight(now.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
    const qint64 days = midnight.msecsTo(start) / (24LL * 3600 * 1000); // truncates toward zero
    return days >= -7 && days <= 0;
}

// The dates matter for a window alone; the other two kinds return a fixed phrase even if the spec
// still holds dates.
QString GoalProposalCard::horizonSummary(const GoalSpec &spec, const QDateTime &now)
{
    switch (spec.horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("For this anchor's lifespan");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    if (!spec.horizonStart && !spec.horizonEnd)
        return QString();
    // A window with one date shows "?" for the other side. "Today" can replace the start but not
    // the end, which keeps its date.
    const QString start = !spec.horizonStart                         ? QStringLiteral("?")
                          : isRecentOrToday(*spec.horizonStart, now) ? QStringLiteral("Today")
                                                                     : dayMonthYearText(*spec.horizonStart);
    const QString end = spec.horizonEnd ? dayMonthYearText(*spec.horizonEnd) : QStringLiteral("?");
    return start + QStringLiteral("  →  ") + end;
}

GoalProposalCard::GoalProposalCard(std::shared_ptr<GoalProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("goalProposalCard"), std::move(model), parent)
{
    // The override can be called here because this class's own constructor is running; from the
    // base constructor the virtual call would not reach it.
    rebuild();
}

void GoalProposalCard::rebuild()
{
    GoalProposalCardModel &m = *m_model;
    // An id that is present but empty counts as a new goal, so the card gets neither the update
    // heading nor the badge.
    const bool updates = m.editedSpec.updatesGoalId && !m.editedSpec.updatesGoalId->isEmpty();
    InteractiveProposalCard::Inputs inputs;
    inputs.heading =
        updates ? QStringLiteral("Here's the update I drafted") : QStringLiteral("Here's what I drafted for you");
    if (updates) {
        std::optional<QString> existing;
        if (m.existingGoalName)
            existing = clippedServerText(*m.existingGoalName);
        inputs.badge = new UpdateBadge(existing, QStringLiteral("goal"));
    }
    inputs.fields = buildSchema();
    showEditableFrame(std::move(inputs), m_model);
}

// Field order here is the order in the list: name, metric, target, horizon. The name has one
// builder for both modes; the other three are summaries in one mode and editors in the other.
// Builders hold the model by shared pointer, so they read its values when they run, not when the
// list is made.
QList<ProposalFieldSchema> GoalProposalCard::buildSchema()
{
    const std::shared_ptr<GoalProposalCardModel> model = m_model;
    // Builders run while this card builds its frame.
    const auto chip = [this, model](const QString &label, bool selected, std::function<void(GoalSpec &)> apply) {
        // Whether a chip is selected is worked out as it is built. The tap's change to editedSpec
        // goes through later() instead of being applied on the spot.
        return new ProposalChoiceChip(label, selected, later([model, apply] { apply(model->editedSpec); }));
    };
    const bool editing = model->editing;
    // Turns one of the static summary functions into a field builder. The spec is composed inside
    // the builder, so typed text shows up in the summary.
    const auto summary = [model](QString (*of)(const GoalSpec &)) {
        return [model, of](QWidget *parent) -> QWidget * {
            return new ReadOnlyValue(clippedServerText(of(model->composeEditedSpec())), parent);
        };
    };
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Goal name"),
                   proposalEditHint(editing, QStringLiteral("A short, memorable label.")),
                   [model](QWidget *parent) -> QWidget * {
                       return boundTextField(model, &GoalProposalCardModel::name,
                                             QStringLiteral("e.g. \"168 eggs per bird this FY\""),
                                             QStringLiteral("Goal name"), 1, parent);
                   }});
    if (!editing) {
        fields.append({QStringLiteral("metric"), QStringLiteral("What I will measure"), std::nullopt,
                       summary(&GoalProposalCard::metricSummary)});
        fields.append({QStringLiteral("target"), QStringLiteral("Where we want to land"), std::nullopt,
                       summary(&GoalProposalCard::targetSummary)});
        // Does not go through summary(): horizonSummary() has a second parameter, and a default
        // argument does not make it fit the one-parameter function pointer.
        fields.append({QStringLiteral("horizon"), QStringLiteral("Over what time"), std::nullopt,
                       [model](QWidget *parent) -> QWidget * {
                           return new ReadOnlyValue(GoalProposalCard::horizonSummary(model->composeEditedSpec()),
                                                    parent);
                       }});
        return fields;
    }
    fields.append(
        {QStringLiteral("metric"), QStringLiteral("What I will measure"), std::nullopt,
         [model, chip](QWidget *parent) -> QWidget * {
             auto *block = new QWidget(parent);
             auto *col = new QVBoxLayout(block);
             col->setContentsMargins(0, 0, 0, 0);
             col->setSpacing(AppTheme::space8);
             auto *row = new QHBoxLayout;
             row->setSpacing(AppTheme::space8);
             row->addWidget(boundTextField(model, &GoalProposalCardModel::metricName, QStringLiteral("Metric name"),
                                           QStringLiteral("Metric name"), 1, block),
                            1);
             auto *unit = boundTextField(model, &GoalProposalCardModel::metricUnit, QStringLiteral("Unit"),
                                         QStringLiteral("Unit"), 1, block);
             unit->setFixedWidth(110);
             row->addWidget(unit);
             col->addLayout(row);
             // One flag drives both chips, so exactly one of the two is selected.
             const bool lower = model->editedSpec.metricDirection == GoalMetricDirection::lowerIsBetter;
             col->addWidget(
                 proposalChipRow({chip(QStringLiteral("higher is better"), !lower,
                                       [](GoalSpec &s) { s.metricDirection = GoalMetricDirection::higherIsBetter; }),
                                  chip(QStringLiteral("lower is better"), lower,
                                       [](GoalSpec &s) { s.metricDirection = GoalMetricDirection::lowerIsBetter; })},
                                 block));
             return block;
         }});
    fields.append(
        {QStringLiteral("target"), QStringLiteral("Where we want to land"), std::nullopt,
         [model, chip](QWidget *parent) -> QWidget * {
             auto *block = new QWidget(parent);
             auto *col = new QVBoxLayout(block);
             col->setContentsMargins(0, 0, 0, 0);
             col->setSpacing(AppTheme::space8);
             const bool qualitative = model->editedSpec.targetKind == GoalTargetKind::qualitative;
             col->addWidget(proposalChipRow({chip(QStringLiteral("Numeric"), !qualitative,
                                                  [](GoalSpec &s) { s.targetKind = GoalTargetKind::numeric; }),
                                             chip(QStringLiteral("Qualitative"), qualitative,
                                                  [](GoalSpec &s) { s.targetKind = GoalTargetKind::qualitative; })},
                                            block));
             // Builds the input for the chosen kind alone. The other kind's text stays in the
             // model, so switching to Qualitative and back to Numeric brings the typed number
             // back.
             if (qualitative) {
                 col->addWidget(boundTextField(model, &GoalProposalCardModel::targetDescription,
                                               QStringLiteral("Describe the outcome"),
                                               QStringLiteral("Target description"), 3, block));
             } else {
                 auto *value = boundTextField(model, &GoalProposalCardModel::targetValue, QStringLiteral("e.g. 168"),
                                              QStringLiteral("Target value"), 1, block);
                 value->setDecimalInput();
                 col->addWidget(value);
             }
             return block;
         }});
    // The chips change the kind and leave the dates alone, so going from Window to Ongoing and
    // back shows the same window again.
    fields.append({QStringLiteral("horizon"), QStringLiteral("Over what time"), std::nullopt,
                   [model, chip](QWidget *parent) -> QWidget * {
                       const GoalHorizonKind kind = model->editedSpec.horizonKind;
                       return proposalChipRow(
                           {chip(QStringLiteral("Window"), kind == GoalHorizonKind::window,
                                 [](GoalSpec &s) { s.horizonKind = GoalHorizonKind::window; }),
                            chip(QStringLiteral("Ongoing"), kind == GoalHorizonKind::ongoing,
                                 [](GoalSpec &s) { s.horizonKind = GoalHorizonKind::ongoing; }),
                            chip(QStringLiteral("Lifespan of anchor"), kind == GoalHorizonKind::lifespanOfAnchor,
                                 [](GoalSpec &s) { s.horizonKind = GoalHorizonKind::lifespanOfAnchor; })},
                           parent);
                   }});
    return fields;
}

// Joins the payload reader, the item type and the card under one payload kind, so that a lookup of
// goalProposalV1 in this registry finds them together.
void registerGoalProposalKind(PayloadKindRegistry &registry)
{
    ProposalKind<GoalProposalItem, GoalProposalCard>(
        {
            .kind = ChatPayloadKind::goalProposalV1,
            .read = goalProposalItems,
            .fallbackText = QStringLiteral("I drafted a goal but couldn't load its details here. Please try again."),
        })
        .registerInto(registry);
}

} // namespace solmek
