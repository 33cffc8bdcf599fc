/*
 * Puts a decision's raw tags, priority, score and first action into the three short texts of its
 * facts line. decisionLabels calls the scope, importance and action functions, and
 * DecisionLabelCache keeps its result per decision id until one of the inputs differs. A tag
 * ending in ".layer2" affects two of the texts: it removes the importance and fixes the action.
 * The scope text depends on the order of the tags, since at most two labels are spelled out.
 */
#include "utils/decision_display_utils.h"

#include "utils/string_extension.h"

#include <QRegularExpression>

namespace solmek {

namespace {

// A tag bound to one layer of an ingestion pipeline, "content.layer2"; the name is the pipeline.
const QRegularExpression &pipelineLayerPattern()
{
    // Only letters and underscores may stand before the dot, so a prefixed tag such as
    // "tag:a.layer2" does not match and falls to the prefix tests.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z_]+)\\.layer(\\d+)$"));
    return pattern;
}

bool anyEndsWith(const QStringList &tags, QLatin1StringView suffix)
{
    for (const QString &tag : tags) {
        if (tag.endsWith(suffix))
            return true;
    }
    return false;
}

QString toTitleCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString spaced = text;
    spaced.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words;
    // Empty parts are dropped, so doubled or leading separators leave no extra blanks:
    // "_meta__ads" gives "Meta Ads".
    for (const QString &word : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word.left(1).toUpper() + word.mid(1).toLower());
    return words.join(QLatin1Char(' '));
}

QString tagLabel(const QString &tag)
{
    if (tag == u"messaging")
        return QStringLiteral("Your inbox");
    if (tag == u"vip")
        return QStringLiteral("important people");
    if (tag == u"mentions")
        return QStringLiteral("Mentions of you");
    if (tag == u"engagement")
        return QStringLiteral("Activity on your posts");
    if (tag == u"competitor")
        return QStringLiteral("Competitor coverage");
    // Any other topic keeps its case and only loses its hyphens: "daily-digest" gives "daily
    // digest".
    QString out = tag;
    return out.replace(QLatin1Char('-'), QLatin1Char(' '));
}

QString pipelineDisplayName(const QString &name)
{
    // Names are compared case-sensitively, so the caller lower-cases them first.
    if (name == u"twitter")
        return QStringLiteral("Twitter");
    if (name == u"news")
        return QStringLiteral("News");
    if (name == u"youtube")
        return QStringLiteral("YouTube");
    if (name == u"facebook")
        return QStringLiteral("Facebook");
    if (name == u"instagram")
        return QStringLiteral("Instagram");
    if (name == u"linkedin")
        return QStringLiteral("LinkedIn");
    if (name == u"reddit")
        return QStringLiteral("Reddit");
    if (name == u"meta_ads" || name == u"metaads" || name == u"meta-ads")
        return QStringLiteral("Meta ads");
    if (name == u"trends")
        return QStringLiteral("Trends");
    // A name without a fixed spelling is title-cased: "my_feed" gives "My Feed".
    return toTitleCase(name);
}

bool isAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }

QString humanizeSchemaName(const QString &name)
{
    QString out;
    out.reserve(name.size() + 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        out.append(c == u'-' || c == u'_' ? QChar(u' ') : c);
        // A blank goes in only where lower case meets upper case: "NewMention" gives "New
        // Mention", but "URLField" has no such border and ends as "Urlfield".
        if (isAsciiLower(c) && i + 1 < name.size() && isAsciiUpper(name.at(i + 1)))
            out.append(QLatin1Char(' '));
    }
    return toTitleCase(out);
}

bool isTopicLabelled(const QString &topic)
{
    // Has to list the same topics that tagLabel names; a topic missing here would be title-cased
    // by the pipeline branch instead.
    static const QStringList known{QStringLiteral("messaging"), QStringLiteral("vip"), QStringLiteral("mentions"),
                                   QStringLiteral("engagement"), QStringLiteral("competitor")};
    return known.contains(topic);
}

void addOnce(QStringList &labels, const QString &label)
{
    // The first occurrence keeps its place, which decides what the joined text shows.
    if (!labels.contains(label))
        labels.append(label);
}

QString counted(int n, const QString &one, const QString &many) { return QString::number(n) + (n == 1 ? one : many); }

} // namespace

QString decisionScopeLabel(const QStringList &boundTo)
{
    if (boundTo.isEmpty())
        return QStringLiteral("All activity");
    // Searched before anything is collected, so one of these tags outweighs all others wherever it
    // stands in the list.
    for (const QString &tag : boundTo) {
        if (tag == u"content.layer2" || tag == u"content.layer3")
            return QStringLiteral("All content");
    }
    QStringList labels;
    QStringList topics;
    int subjects = 0;
    int connections = 0;
    const auto rest = [](const QString &tag, QLatin1StringView prefix) { return tag.mid(prefix.size()); };
    // A tag that no branch knows adds nothing, so a list of only such tags ends as "All activity".
    for (const QString &tag : boundTo) {
        if (const QRegularExpressionMatch m = pipelineLayerPattern().match(tag); m.hasMatch()) {
            addOnce(labels, pipelineDisplayName(m.captured(1).toLower()));
        } else if (tag == u"kind:CLOCK") {
            addOnce(labels, QStringLiteral("On a schedule"));
        } else if (constexpr auto p = QLatin1StringView("provider:"); tag.startsWith(p)) {
            addOnce(labels, toTitleCase(rest(tag, p)));
        } else if (constexpr auto p = QLatin1StringView("keyword:"); tag.startsWith(p)) {
            addOnce(labels, QLatin1Char('"') + rest(tag, p) + QStringLiteral("\" mentions"));
        } else if (tag.startsWith(QLatin1StringView("subject:"))) {
            // Only the number of subject tags is shown, and a repeated tag counts again.
            ++subjects;
        } else if (tag.startsWith(QLatin1StringView("goal:"))) {
            addOnce(labels, QStringLiteral("Goal-linked"));
        } else if (tag.startsWith(QLatin1StringView("vendor:"))) {
            ++connections;
        } else if (constexpr auto p = QLatin1StringView("tag:"); tag.startsWith(p)) {
            // Topics wait in their own list because two of them may merge into one label after the
            // loop.
            const QString topic = rest(tag, p).toLower();
            if (!topics.contains(topic))
                topics.append(topic);
        } else if (constexpr auto p = QLatin1StringView("schema:"); tag.startsWith(p)) {
            addOnce(labels, humanizeSchemaName(rest(tag, p)));
        } else if (constexpr auto p = QLatin1StringView("pipeline:"); tag.startsWith(p)) {
            const QString name = rest(tag, p).toLower();
            // The known topics share their wording with "tag:" tags; others are title-cased here,
            // so "pipeline:daily-digest" gives "Daily Digest" but "tag:daily-digest" gives "daily
            // digest".
            addOnce(labels, isTopicLabelled(name) ? tagLabel(name) : toTitleCase(name));
        }
    }
    // With both present, one combined label replaces the two, and removing them keeps the loop
    // below from adding them again.
    if (topics.contains(QStringLiteral("messaging")) && topics.contains(QStringLiteral("vip"))) {
        addOnce(labels, QStringLiteral("Inbox messages from important people"));
        topics.removeAll(QStringLiteral("messaging"));
        topics.removeAll(QStringLiteral("vip"));
    }
    for (const QString &topic : std::as_const(topics))
        addOnce(labels, tagLabel(topic));
    // Counts go last, behind tag and topic labels, so they are the first to fall into the "more"
    // part.
    if (subjects > 0)
        addOnce(labels, counted(subjects, QStringLiteral(" subject"), QStringLiteral(" subjects")));
    if (connections > 0)
        addOnce(labels, counted(connections, QStringLiteral(" connection"), QStringLiteral(" connections")));

    switch (labels.size()) {
    case 0: return QStringLiteral("All activity");
    case 1: return labels.first();
    case 2: return labels.at(0) + QStringLiteral(" + ") + labels.at(1);
    default:
        // For example "provider:my_mail", "tag:vip" and two subject tags give "My Mail",
        // "important people" and "2 subjects", shown as "My Mail + important people +1 more".
        return labels.at(0) + QStringLiteral(" + ") + labels.at(1) + QStringLiteral(" +") +
               QString::number(labels.size() - 2) + QStringLiteral(" more");
    }
}

std::optional<QString> decisionImportanceLabel(const QStringList &boundTo, DecisionPriority priority,
                                               int relevanceScore)
{
    // Tested before ".layer3", so a rule with both suffixes has no importance.
    if (anyEndsWith(boundTo, QLatin1StringView(".layer2")))
        return std::nullopt;
    // The priority is ignored here: a score of 7 or 8 is "Important", from 9 on "Critical".
    if (anyEndsWith(boundTo, QLatin1StringView(".layer3"))) {
        if (relevanceScore >= 9)
            return QStringLiteral("Critical");
        if (relevanceScore >= 7)
            return QStringLiteral("Important");
        return QStringLiteral("Routine");
    }
    switch (priority) {
    case DecisionPriority::LOW:
    case DecisionPriority::MEDIUM: return QStringLiteral("Routine");
    case DecisionPriority::HIGH: return QStringLiteral("Important");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    // Reached only by a priority that matches no case above.
    return QStringLiteral("Routine");
}

QString decisionActionLabel(const QList<DecisionAction> &actions, const QStringList &boundTo)
{
    // The actions are not looked at for such a rule, even when there are some.
    if (anyEndsWith(boundTo, QLatin1StringView(".layer2")))
        return QStringLiteral("Filter these out quietly");
    if (actions.isEmpty())
        return QStringLiteral("Watch quietly");
    const QString prose = actions.first().prose.trimmed();
    if (prose.isEmpty())
        return QStringLiteral("Watch quietly");
    // Lower case serves the comparison only; other prose is passed on in its own case.
    const QString lower = prose.toLower();
    if (lower == u"surface immediately")
        return QStringLiteral("Alert you right away");
    if (lower == u"surface for intel review")
        return QStringLiteral("Flag it for your review");
    return StringExtension::capitalize(prose);
}

DecisionLabels decisionLabels(const Decision &decision, const QList<DecisionAction> &shownActions)
{
    // The action text follows the shownActions argument, so the caller settles which action counts
    // as the first.
    return {decisionScopeLabel(decision.boundTo),
            decisionImportanceLabel(decision.boundTo, decision.priority, decision.relevanceScore),
            decisionActionLabel(shownActions, decision.boundTo)};
}

const DecisionLabels &DecisionLabelCache::labelsFor(const Decision &decision, const QList<DecisionAction> &shownActions)
{
    // Keeps "no action" (nullopt) apart from an action with empty prose; the first is enough
    // because decisionActionLabel reads no other.
    const std::optional<QString> firstProse =
        shownActions.isEmpty() ? std::nullopt : std::optional<QString>(shownActions.first().prose);
    auto it = m_entries.find(decision.id);
    // Compares every input that decisionLabels reads; a new input there needs a field in Entry and
    // a test here, or stale labels would be returned.
    if (it != m_entries.end() && it->boundTo == decision.boundTo && it->priority == decision.priority &&
        it->relevanceScore == decision.relevanceScore && it->firstProse == firstProse)
        return it->labels;
    Entry entry{decision.boundTo, decision.priority, decision.relevanceScore, firstProse,
                decisionLabels(decision, shownActions)};
    // insert replaces an outdated entry of the same id. The returned reference points into the
    // hash, so it is good only until the next insertion or clear().
    it = m_entries.insert(decision.id, std::move(entry));
    return it->labels;
}

} // namespace solmek
