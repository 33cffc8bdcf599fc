/*
 * Supplies the help hub's content from two sources: prompts and how-tos parsed from a JSON
 * resource, and topic labels, icons and page routes held in constant tables. readHelpCatalogue
 * passes readCatalogue to the JSON reader, and from there the work goes down through readPrompt
 * and readHowTo to readTopics, with data errors reported on the fields object instead of returned.
 * helpPrompts and helpHowTos share a single catalogue that is built on first use. The label and
 * icon lookups index a table by enum value, so that table and HelpTopic must keep the same order.
 */
#include "models/help_content.h"

#include <QStringView>

namespace solmek {

namespace {

struct TopicInfo {
    HelpTopic topic;
    const char *label;
    const char *icon;
};

// One row per HelpTopic member, in declaration order, because infoOf uses the enum value as the
// row index. The same order is what allHelpTopics returns, so moving a row changes the menu as
// well as the lookups.
constexpr TopicInfo kTopics[] = {
    {HelpTopic::goalsStrategy, "Goals & strategy", "assets/icons/target.svg"},
    {HelpTopic::watching, "Watching & alerts", "assets/icons/eye_open.svg"},
    {HelpTopic::dashboard, "Dashboard", "assets/icons/home.svg"},
    {HelpTopic::checkIns, "Check-ins", "assets/icons/automated.svg"},
    {HelpTopic::messaging, "Messaging", "assets/icons/messaging.svg"},
    {HelpTopic::office, "Tasks & calendar", "assets/icons/office.svg"},
    {HelpTopic::publishing, "Publishing", "assets/icons/post.svg"},
    {HelpTopic::teamSupporters, "Team & supporters", "assets/icons/team.svg"},
    {HelpTopic::analytics, "Analytics", "assets/icons/analytics.svg"},
    {HelpTopic::ads, "Ads", "assets/icons/campaign.svg"},
    {HelpTopic::personalizing, "Personalizing Ivra", "assets/icons/personalized.svg"},
    {HelpTopic::research, "Research", "assets/icons/article.svg"},
    {HelpTopic::documents, "Documents", "assets/icons/documents.svg"},
    {HelpTopic::creating, "Things Ivra makes for you", "assets/icons/magic.svg"},
    {HelpTopic::accounts, "Accounts", "assets/icons/account.svg"},
};

// A prefix is written without a trailing slash, since routeToHelpTopic looks at the character that
// follows it.
struct RoutePrefix {
    const char *prefix;
    HelpTopic topic;
};

// Tested in this order; the first that matches wins.
constexpr RoutePrefix kRoutePrefixes[] = {
    {"/goals", HelpTopic::goalsStrategy},
    {"/strategies", HelpTopic::goalsStrategy},
    {"/decisions", HelpTopic::goalsStrategy},
    {"/input-streams", HelpTopic::watching},
    {"/subjects", HelpTopic::watching},
    {"/profile/competitors", HelpTopic::watching},
    {"/profile/operates-subjects", HelpTopic::watching},
    {"/mentions", HelpTopic::watching},
    {"/audit", HelpTopic::watching},
    {"/dashboard", HelpTopic::dashboard},
    {"/updates", HelpTopic::dashboard},
    {"/your-activity", HelpTopic::dashboard},
    {"/digests", HelpTopic::checkIns},
    {"/digest", HelpTopic::checkIns},
    {"/messaging", HelpTopic::messaging},
    {"/tasks", HelpTopic::office},
    {"/calendar", HelpTopic::office},
    {"/notes", HelpTopic::office},
    {"/broadcast", HelpTopic::publishing},
    {"/reviews", HelpTopic::publishing},
    {"/profile/instructions", HelpTopic::publishing},
    {"/team", HelpTopic::teamSupporters},
    {"/my-leaders", HelpTopic::teamSupporters},
    {"/my-supporters", HelpTopic::teamSupporters},
    {"/contacts", HelpTopic::teamSupporters},
    {"/associates", HelpTopic::teamSupporters},
    {"/solmek-card", HelpTopic::teamSupporters},
    {"/analytics", HelpTopic::analytics},
    {"/reports", HelpTopic::analytics},
    {"/ads", HelpTopic::ads},
    {"/profile/playbooks", HelpTopic::personalizing},
    {"/profile/memory", HelpTopic::personalizing},
    {"/profile/research-context", HelpTopic::research},
    {"/documents", HelpTopic::documents},
    {"/profile/brand-kit", HelpTopic::creating},
    {"/profile/what-i-make", HelpTopic::creating},
    {"/settings/accounts", HelpTopic::accounts},
};

// No search and no range check: HelpTopic::office has the value 5 and so picks the sixth row,
// "Tasks & calendar". A topic added to the enum without a row here would read past the end or pick
// a wrong row.
const TopicInfo &infoOf(HelpTopic topic) { return kTopics[int(topic)]; }

// Keeps the order of the names in the JSON, which matters because primaryTopic() takes the first
// one.
QList<HelpTopic> readTopics(JsonResourceFields &fields)
{
    QList<HelpTopic> out;
    for (const QString &name : fields.texts("topics")) {
        // An unknown name is reported and left out, and reading goes on, so one pass can report
        // several bad names.
        if (const std::optional<HelpTopic> topic = fromWire<HelpTopic>(name))
            out << *topic;
        else
            fields.problem(QStringLiteral("unknown topic \"") + name + QLatin1Char('"'));
    }
    // primaryTopic() calls constFirst(), which must not run on an empty list. A list made up of
    // unknown names is therefore reported twice: once per name and once here.
    if (out.isEmpty())
        fields.problem(QStringLiteral("no topic"));
    return out;
}

HelpPrompt readPrompt(JsonResourceFields &fields)
{
    HelpPrompt prompt;
    prompt.title = fields.text("title");
    prompt.topics = readTopics(fields);
    prompt.prompts = fields.texts("prompts");
    return prompt;
}

// "actionLabel" and "actionKind" come together, or not at all.
std::optional<HelpHowToAction> readAction(JsonResourceFields &fields)
{
    const std::optional<QString> label = fields.optionalText("actionLabel");
    const std::optional<QString> kind = fields.optionalText("actionKind");
    if (!label && !kind)
        return std::nullopt;
    // A missing kind and an unknown kind both end up as none, so the check below covers either
    // case together with a missing label.
    const std::optional<HelpActionKind> known = kind ? fromWire<HelpActionKind>(*kind) : std::nullopt;
    if (!label || !known) {
        fields.problem(QStringLiteral("an action needs a label and a known kind"));
        return std::nullopt;
    }
    return HelpHowToAction{*label, *known};
}

HelpHowTo readHowTo(JsonResourceFields &fields)
{
    HelpHowTo howTo;
    howTo.title = fields.text("title");
    howTo.summary = fields.text("summary");
    howTo.topics = readTopics(fields);
    for (const QString &step : fields.texts("steps"))
        howTo.steps << HelpStep{step};
    howTo.action = readAction(fields);
    return howTo;
}

HelpCatalogue readCatalogue(JsonResourceFields &fields)
{
    HelpCatalogue catalogue;
    catalogue.prompts = fields.list("prompts", readPrompt);
    catalogue.howTos = fields.list("howTos", readHowTo);
    return catalogue;
}

const HelpCatalogue &catalogue()
{
    // Initialised on the first call and kept for the rest of the run, which lets helpPrompts() and
    // helpHowTos() hand out references into it. C++ guarantees that concurrent first calls run the
    // initialiser once.
    static const HelpCatalogue catalogue = valueOrWarning(readHelpCatalogue());
    return catalogue;
}

} // namespace

JsonResource<HelpCatalogue> readHelpCatalogue(const QString &path) { return readJsonResource(path, readCatalogue); }

const QList<HelpPrompt> &helpPrompts() { return catalogue().prompts; }

const QList<HelpHowTo> &helpHowTos() { return catalogue().howTos; }

QString helpTopicLabel(HelpTopic topic) { return QString::fromUtf8(infoOf(topic).label); }

QString helpTopicIconAsset(HelpTopic topic) { return QString::fromUtf8(infoOf(topic).icon); }

QList<HelpTopic> allHelpTopics()
{
    QList<HelpTopic> out;
    for (const TopicInfo &info : kTopics)
        out << info.topic;
    return out;
}

std::optional<HelpTopic> routeToHelpTopic(const QString &path)
{
    for (const RoutePrefix &row : kRoutePrefixes) {
        const QLatin1StringView prefix(row.prefix);
        // A cheap filter that also guarantees path is at least as long as the prefix, so the at()
        // call further down stays in range once equal lengths have returned.
        if (!path.startsWith(prefix))
            continue;
        // Whole segments only: "/team" is not "/team-selector".
        if (path.size() == prefix.size())
            return row.topic;
        // For "/tasks?done=1" the prefix "/tasks" has size 6 and the character at 6 is "?", so the
        // result is office. For "/digests" the row "/digest" would find "s" and be passed over, so
        // the relative order of those two rows does not matter.
        const QChar next = path.at(prefix.size());
        if (next == QLatin1Char('/') || next == QLatin1Char('?'))
            return row.topic;
    }
    return std::nullopt;
}

} // namespace solmek
