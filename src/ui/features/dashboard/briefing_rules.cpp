/*
 * Turns home cards into the wording, ranking and colours of a briefing, in free functions that
 * keep no state beyond constant tables. moduleIdOf gives the key on which the band labels, the
 * goals search and the colour assignment depend, so a change in how it shapes ids moves all three.
 * tryBuildEntry and entryFor both fill their rows through entryOf and differ in what they do with
 * a card that has nothing to list. Absent data comes back as a fallback text, an empty optional or
 * -1, so a caller has to test an index before using it.
 */
#include "features/dashboard/briefing_rules.h"

#include "theme/strip_palette.h"

#include <QJsonValue>
#include <QSet>

namespace solmek::BriefingRules {

quint32 paletteHash(const QString &text)
{
    // Works on code points, so a character outside the basic plane counts once and not as two
    // surrogates. Unsigned overflow wraps, and the mask drops the top bit at each step, so the
    // result fits a non-negative int. For "ab": 97, then 97 * 31 + 98 = 3105, which modulo 12 is
    // slot 9.
    quint32 h = 0;
    for (const char32_t c : text.toUcs4())
        h = (h * 31u + quint32(c)) & 0x7FFFFFFFu;
    return h;
}

const QList<QColor> &modulePalette() { return stripPalette(); }

QString moduleIdOf(const HomeWidget &card)
{
    // The shape id wins over the card id, so cards of one shape share a module whatever their own
    // ids are. A missing, non-text or empty shape id falls through to the card id, which is
    // returned as it stands, without the dot and dash handling.
    if (card.metadata) {
        const QJsonValue shape = card.metadata->value(QStringLiteral("shapeId"));
        if (shape.isString() && !shape.toString().isEmpty()) {
            QString id = shape.toString();
            // "home.inbox-queue" has its last dot at 4, is cut to "inbox-queue" and becomes
            // "inbox_queue", the spelling the tables below use. An id without a dot only has its
            // dashes replaced.
            const qsizetype dot = id.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0)
                id = id.mid(dot + 1);
            return id.replace(QLatin1Char('-'), QLatin1Char('_'));
        }
    }
    return card.id;
}

bool isWaitingModule(const QString &moduleId)
{
    // Built once, on the first call. The match is exact and case-sensitive, so the caller has to
    // pass an id in the underscore form that moduleIdOf makes from a shape id.
    static const QSet<QString> waiting = {
        QStringLiteral("tasks"),
        QStringLiteral("calendar_queue"),
        QStringLiteral("messaging_queue"),
        QStringLiteral("engagement_queue"),
        QStringLiteral("inbox_queue"),
        QStringLiteral("reviews_queue"),
        QStringLiteral("party_voter_concerns_inbox"),
        QStringLiteral("party_issue_pulse"),
        QStringLiteral("mandate_executions"),
        QStringLiteral("content_proposals"),
    };
    return waiting.contains(moduleId);
}

QString labelFor(const QString &moduleId, const HomeWidget &card)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("messaging_queue"), QStringLiteral("Direct messages waiting")},
        {QStringLiteral("engagement_queue"), QStringLiteral("Public comments waiting")},
        {QStringLiteral("inbox_queue"), QStringLiteral("Emails ready for your decision")},
        {QStringLiteral("reviews_queue"), QStringLiteral("Reviews to respond to")},
        {QStringLiteral("calendar_queue"), QStringLiteral("Calendar decisions")},
        {QStringLiteral("tasks"), QStringLiteral("Overdue tasks")},
        {QStringLiteral("party_voter_concerns_inbox"), QStringLiteral("Voter concerns inbox")},
        {QStringLiteral("party_issue_pulse"), QStringLiteral("Constituency issues")},
        {QStringLiteral("mandate_executions"), QStringLiteral("Engine activity")},
        {QStringLiteral("content_proposals"), QStringLiteral("Post ideas waiting")},
        {QStringLiteral("party_press_coverage"), QStringLiteral("Important developments")},
        {QStringLiteral("news_watch"), QStringLiteral("Stories to watch")},
        {QStringLiteral("marketing_signal"), QStringLiteral("Marketing signal")},
        {QStringLiteral("competitors"), QStringLiteral("Competitors active in 24h")},
        {QStringLiteral("mentions_dossier"), QStringLiteral("Mentions of you")},
        {QStringLiteral("special_days"), QStringLiteral("Special days this week")},
        {QStringLiteral("party_leader_spotlight"), QStringLiteral("Leader spotlight")},
    };
    return labels.value(moduleId, card.title);
}

namespace {

RailEntry entryOf(const HomeWidget &card, const QList<HomeWidgetPreviewItem> &rows, const QList<ActionItem> &items)
{
    // The count adds preview rows and queue items, so a card with only stats gets 0. The subtitle
    // comes from the first source that has something, and it stays unset when none does. The hero
    // flag keeps its default of false here.
    RailEntry entry;
    entry.card = card;
    entry.count = int(rows.size() + items.size());
    entry.label = labelFor(moduleIdOf(card), card);
    const std::optional<HomeWidgetAnalysis> analysis = card.analysis();
    if (analysis && analysis->headline && !analysis->headline->isEmpty())
        entry.subtitle = analysis->headline;
    else if (!rows.isEmpty())
        entry.subtitle =
            rows.first().subtitle && !rows.first().subtitle->isEmpty() ? *rows.first().subtitle : rows.first().title;
    else if (!items.isEmpty())
        entry.subtitle = items.first().context.value_or(items.first().source);
    else if (card.subtitle && !card.subtitle->isEmpty())
        entry.subtitle = card.subtitle;
    return entry;
}

QList<ActionItem> queueItemsOf(const HomeWidget &card)
{
    const std::optional<ActionQueue> queue = card.actionQueue();
    return queue ? queue->items : QList<ActionItem>();
}

} // namespace

std::optional<RailEntry> tryBuildEntry(const HomeWidget &card)
{
    const QList<HomeWidgetPreviewItem> rows = card.previewItems();
    const QList<ActionItem> items = queueItemsOf(card);
    const std::optional<HomeWidgetPreviewVisual> visual = card.previewVisual();
    // Stats alone are enough to keep a card in the band, although they add nothing to its count.
    const bool stats = visual && !visual->stats.isEmpty();
    if (rows.isEmpty() && items.isEmpty() && !stats)
        return std::nullopt;
    return entryOf(card, rows, items);
}

RailEntry entryFor(const HomeWidget &card)
{
    if (std::optional<RailEntry> entry = tryBuildEntry(card))
        return *entry;
    // A refused card has neither rows nor queue items, so empty lists lose nothing: the entry has
    // count 0 and takes its subtitle from the analysis headline or the card.
    return entryOf(card, {}, {});
}

int pickHero(const QList<HomeWidget> &cards)
{
    // One pass remembers the first index of each weaker kind, while a critical card ends the
    // search at once. With a queued card at 0, a warning at 1 and a critical one at 2 the answer
    // is 2; without the critical one it is 1.
    int warning = -1, analysed = -1, queued = -1;
    for (int i = 0; i < cards.size(); ++i) {
        const HomeWidget &card = cards.at(i);
        const QList<SuggestedAction> suggestions = card.suggestedActions();
        if (!suggestions.isEmpty()) {
            // Only the first suggestion counts: a critical one in second place does not make the
            // card the hero.
            if (suggestions.first().tone == PreviewTone::critical)
                return i;
            if (suggestions.first().tone == PreviewTone::warning && warning < 0)
                warning = i;
        }
        if (analysed < 0 && card.metadata && card.metadata->value(QStringLiteral("analysis")).isObject() &&
            !card.previewItems().isEmpty())
            analysed = i;
        if (queued < 0 && card.metadata && card.metadata->value(QStringLiteral("actionQueue")).isObject()) {
            // The metadata may hold a queue object with no items in it, so the parsed queue is
            // checked before the card counts as queued.
            const std::optional<ActionQueue> queue = card.actionQueue();
            if (queue && !queue->items.isEmpty())
                queued = i;
        }
    }
    if (warning >= 0)
        return warning;
    if (analysed >= 0)
        return analysed;
    return queued;
}

QHash<QString, QColor> assignModuleColors(const QList<HomeWidget> &cards)
{
    // The result depends on the order of the cards, since an earlier module takes its hashed slot
    // first. If two modules hash to 9, the first gets 9 and the second 10; from 11 the search
    // wraps to 0. The palette needs at least twelve colours, because the slots index it directly.
    QHash<QString, QColor> colors;
    QSet<int> used;
    const QList<QColor> &palette = modulePalette();
    for (const HomeWidget &card : cards) {
        const QString id = moduleIdOf(card);
        // Further cards of a module already seen share its colour and take no slot.
        if (colors.contains(id))
            continue;
        int index = int(paletteHash(id) % 12u);
        while (used.contains(index))
            index = (index + 1) % 12;
        used.insert(index);
        colors.insert(id, palette.at(index));
        // With all twelve slots taken the search above would never end, so the set starts afresh.
        // Keeping the slot just given stops the thirteenth module from getting the same colour as
        // the twelfth.
        if (used.size() == 12)
            used = {index};
    }
    return colors;
}

QColor colorForModule(const QString &moduleId, const QHash<QString, QColor> &colors)
{
    // A module missing from the map gets its plain hashed slot, without the search for a free one,
    // so its colour can match that of another module.
    return colors.value(moduleId, modulePalette().at(int(paletteHash(moduleId) % 12u)));
}

int goalsIndex(const QList<HomeWidget> &cards)
{
    for (int i = 0; i < cards.size(); ++i)
        if (moduleIdOf(cards.at(i)) == QLatin1String("goals") && !cards.at(i).previewItems().isEmpty())
            return i;
    return -1;
}

QString heroTitle(const HomeWidget &hero)
{
    const QList<SuggestedAction> suggestions = hero.suggestedActions();
    const QList<HomeWidgetPreviewItem> rows = hero.previewItems();
    const std::optional<HomeWidgetAnalysis> analysis = hero.analysis();
    // Tone alone is not enough: an urgent suggestion with an empty title is passed over, and the
    // rows are tried next.
    if (!suggestions.isEmpty() &&
        (suggestions.first().tone == PreviewTone::critical || suggestions.first().tone == PreviewTone::warning) &&
        !suggestions.first().title.isEmpty())
        return suggestions.first().title;
    if (!rows.isEmpty() && !rows.first().title.isEmpty())
        return rows.first().title;
    if (!suggestions.isEmpty() && !suggestions.first().title.isEmpty())
        return suggestions.first().title;
    if (analysis && analysis->headline && !analysis->headline->isEmpty())
        return *analysis->headline;
    return hero.title;
}

QStringList seeingLines(const HomeWidget &hero)
{
    QStringList lines;
    if (const std::optional<HomeWidgetAnalysis> analysis = hero.analysis()) {
        if (analysis->headline && !analysis->headline->isEmpty())
            lines.append(*analysis->headline);
        // A headline and two bullets make the three lines; without a headline the bullets stand
        // alone, so there are at most two.
        lines.append(analysis->bullets.mid(0, 2));
    }
    // Also reached when there is an analysis but it gave neither a headline nor bullets.
    if (lines.isEmpty()) {
        if (hero.subtitle && !hero.subtitle->isEmpty())
            lines.append(*hero.subtitle);
        const QList<HomeWidgetPreviewItem> rows = hero.previewItems();
        if (!rows.isEmpty() && rows.first().subtitle && !rows.first().subtitle->isEmpty())
            lines.append(*rows.first().subtitle);
    }
    return lines.mid(0, 3);
}

std::optional<QString> doingNextLine(const HomeWidget &hero)
{
    const QList<SuggestedAction> suggestions = hero.suggestedActions();
    if (suggestions.isEmpty() || !suggestions.first().description || suggestions.first().description->isEmpty())
        return std::nullopt;
    return suggestions.first().description;
}

namespace {

QJsonValue metaValue(const HomeWidgetPreviewItem &row, const char *key)
{
    // A row without meta gives a null value and a missing key an undefined one. Neither passes the
    // callers' isString test, so both count as absent.
    return row.meta ? row.meta->value(QLatin1String(key)) : QJsonValue();
}

} // namespace

GoalStatus goalStatus(const HomeWidgetPreviewItem &row)
{
    const QJsonValue value = metaValue(row, "status");
    const QString status = value.isString() ? value.toString() : QStringLiteral("active");
    struct Row {
        const char *wire;
        const char *label;
        GoalTone tone;
    };
    static constexpr Row table[] = {
        {"pending", "Pending", GoalTone::quiet},     {"active", "Active", GoalTone::active},
        {"on_pace", "On track", GoalTone::onTrack},  {"off_pace", "Behind pace", GoalTone::behind},
        {"achieved", "Achieved", GoalTone::onTrack}, {"abandoned", "Abandoned", GoalTone::quiet},
    };
    for (const Row &r : table) {
        if (status == QLatin1String(r.wire))
            return {QString::fromLatin1(r.label), r.tone};
    }
    // A status text outside the table yields no label and the quiet tone, unlike a missing status,
    // which was already replaced by "active".
    return {};
}

std::optional<QString> daysToHorizonLabel(const HomeWidgetPreviewItem &row, const QDateTime &now)
{
    const QJsonValue value = metaValue(row, "horizonEnd");
    if (!value.isString())
        return std::nullopt;
    // A text without a zone offset is read as local time. An unreadable one gives an invalid date,
    // and the row then has no label.
    const QDateTime end = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!end.isValid())
        return std::nullopt;
    // Truncated toward zero: 30 h ahead is 1 day, 20 h either way is 0.
    const qint64 days = now.secsTo(end) / 86400;
    // Because of the truncation a horizon that passed 20 h ago still reads "today", while one 50 h
    // past gives -2 and "overdue 2d".
    if (days > 0)
        return QString::number(days) + QStringLiteral("d to go");
    if (days == 0)
        return QStringLiteral("today");
    return QStringLiteral("overdue ") + QString::number(-days) + QLatin1Char('d');
}

std::optional<QString> goalAnchorSubject(const HomeWidgetPreviewItem &row)
{
    const QJsonValue value = metaValue(row, "anchorSubjectId");
    // An empty id counts as none, so a caller that gets a value has a non-empty one.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace solmek::BriefingRules
