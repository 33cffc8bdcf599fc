/*
 * Reads the goals step's configuration, works out which proposals start selected and turns a
 * selection into the commit body. A selection holds only text keys made from list positions, not
 * the goals themselves. So defaultSelection and picks must be given the same lists, in the same
 * order, and those are the lists GoalsConfig::fromJson has already filtered. The array from picks
 * then goes into commitBody.
 */
#include "models/onboarding/onboarding_goals.h"

#include "models/chat_record_json.h"
#include "models/onboarding/onboarding_plan_json.h"

namespace solmek::onboarding_goals {

namespace {

using plan_json::Lists;

// Absent or null stays nullopt, which keeps "no confidence given" apart from a confidence of 0.
std::optional<double> optNumber(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        chat_json::typeError(record, key, "a number");
    return value.toDouble();
}

// An unset value leaves the key out rather than writing null; an empty text that is held is still
// written.
void putText(QJsonObject &out, const char *key, const std::optional<QString> &value)
{
    if (value)
        out.insert(QLatin1String(key), *value);
}

// Takes the list by value, so removeIf changes only this copy. isEmpty() does not trim: a title
// made of blanks would stay.
QList<GoalProposalItem> titled(QList<GoalProposalItem> items)
{
    items.removeIf([](const GoalProposalItem &item) { return item.title.isEmpty(); });
    return items;
}

} // namespace

GoalProposalItem GoalProposalItem::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "GoalProposalItem";
    GoalProposalItem out;
    out.title = plan_json::text(json, QStringLiteral("title"), record);
    out.intent = plan_json::text(json, QStringLiteral("nl_intent"), record);
    out.metric = plan_json::optText(json, QStringLiteral("metric"), record);
    out.targetKind = plan_json::optText(json, QStringLiteral("target_kind"), record);
    out.horizonKind = plan_json::optText(json, QStringLiteral("horizon_kind"), record);
    out.confidence = optNumber(json, QStringLiteral("confidence"), record);
    // Trimmed at reading, so toJson() later writes the trimmed text and not the one received.
    if (const std::optional<QString> rationale = plan_json::optText(json, QStringLiteral("rationale"), record))
        out.rationale = rationale->trimmed();
    out.anchorSubjectId = plan_json::optText(json, QStringLiteral("anchor_subject_id"), record);
    out.catalogType = plan_json::optText(json, QStringLiteral("catalogType"), record);
    return out;
}

QJsonObject GoalProposalItem::toJson() const
{
    QJsonObject out{{QStringLiteral("title"), title}, {QStringLiteral("nl_intent"), intent}};
    putText(out, "metric", metric);
    putText(out, "target_kind", targetKind);
    putText(out, "horizon_kind", horizonKind);
    // Tests whether a value is held, not whether it is non-zero, so a confidence of 0 is written.
    if (confidence)
        out.insert(QStringLiteral("confidence"), *confidence);
    putText(out, "rationale", rationale);
    putText(out, "anchor_subject_id", anchorSubjectId);
    putText(out, "catalogType", catalogType);
    return out;
}

GoalGroup GoalGroup::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "GoalGroup";
    GoalGroup out;
    out.subjectId = plan_json::text(json, QStringLiteral("subjectId"), record);
    out.subjectLabel = plan_json::text(json, QStringLiteral("subjectLabel"), record, QStringLiteral("Other"));
    out.proposals =
        titled(plan_json::records<GoalProposalItem>(json, QStringLiteral("proposals"), record, Lists::strict));
    return out;
}

GoalsConfig GoalsConfig::fromJson(const QJsonObject &config)
{
    constexpr const char *record = "GoalsConfig";
    GoalsConfig out;
    const QString title = plan_json::text(config, QStringLiteral("title"), record);
    // Trimming serves the test only; a title that is not blank keeps its surrounding spaces.
    out.title = title.trimmed().isEmpty() ? defaultTitle : title;
    out.groups = plan_json::records<GoalGroup>(config, QStringLiteral("goalGroups"), record, Lists::strict);
    // Must run after the groups are read, when titled() has already removed their untitled
    // proposals: a group whose only proposal had no title is empty by now and goes too. Later
    // groups move up, so if the first of two groups is dropped, the second one's keys start with
    // "__group0:".
    out.groups.removeIf([](const GoalGroup &group) { return group.proposals.isEmpty(); });
    out.ungrouped =
        titled(plan_json::records<GoalProposalItem>(config, QStringLiteral("ungrouped"), record, Lists::strict));
    out.allowCustom = plan_json::boolean(config, QStringLiteral("allowCustom"), record, true);
    out.personalizing = plan_json::isTrue(config, QStringLiteral("personalizing"));
    const QJsonValue started = config.value(QStringLiteral("generationStartedAt"));
    // Lenient, unlike the fields above: another kind, or a text that does not parse as a date,
    // leaves the time unset and does not fail the read.
    if (started.isString()) {
        if (const std::optional<QDateTime> at = chat_json::parseIsoDateTime(started.toString()))
            out.generationStartedAtMs = at->toMSecsSinceEpoch();
    }
    const QJsonValue answerType = config.value(QStringLiteral("answerType"));
    if (answerType.isString())
        out.answerType = answerType.toString();
    return out;
}

QString groupKey(int groupIndex, int index)
{
    // groupKey(1, 2) gives "__group1:2". The colon keeps the two numbers apart: (1, 12) and (11,
    // 2) become "__group1:12" and "__group11:2".
    return QStringLiteral("__group") + QString::number(groupIndex) + QLatin1Char(':') + QString::number(index);
}

// Cannot collide with a group's key, because the prefixes already differ after the underscores.
QString ungroupedKey(int index) { return QStringLiteral("__ungrouped:") + QString::number(index); }

QSet<QString> defaultSelection(const QList<GoalGroup> &groups, const QList<GoalProposalItem> &ungrouped)
{
    QSet<QString> out;
    for (int g = 0; g < groups.size(); ++g) {
        const QList<GoalProposalItem> &proposals = groups.at(g).proposals;
        for (int i = 0; i < proposals.size(); ++i) {
            // The bound is inclusive: confidences of 0.9, none and 0.7 in the first group select
            // "__group0:0" and "__group0:2".
            if (proposals.at(i).confidence.value_or(0) >= pickedFrom)
                out.insert(groupKey(g, i));
        }
    }
    for (int i = 0; i < ungrouped.size(); ++i) {
        if (ungrouped.at(i).confidence.value_or(0) >= pickedFrom)
            out.insert(ungroupedKey(i));
    }
    return out;
}

QJsonArray picks(const QList<GoalGroup> &groups, const QList<GoalProposalItem> &ungrouped,
                 const QSet<QString> &selected)
{
    // Walks the lists and not the set, since a QSet has no defined order. A key that matches no
    // position is ignored without notice.
    QJsonArray out;
    for (int g = 0; g < groups.size(); ++g) {
        const QList<GoalProposalItem> &proposals = groups.at(g).proposals;
        for (int i = 0; i < proposals.size(); ++i) {
            if (selected.contains(groupKey(g, i)))
                out.append(proposals.at(i).toJson());
        }
    }
    for (int i = 0; i < ungrouped.size(); ++i) {
        if (selected.contains(ungroupedKey(i)))
            out.append(ungrouped.at(i).toJson());
    }
    return out;
}

QJsonObject commitBody(const QJsonArray &picks, const QStringList &custom)
{
    // "picks" is written even when empty, so no selection and no custom goal gives {"picks": []}.
    QJsonObject out{{QStringLiteral("picks"), picks}};
    if (!custom.isEmpty())
        out.insert(QStringLiteral("custom"), QJsonArray::fromStringList(custom));
    return out;
}

} // namespace solmek::onboarding_goals
