/*
 * Turns a stream's row into the words, menu entries and JSON that the input stream views show or
 * hand on. Apart from the fixed list of cadence choices everything is computed afresh from the
 * arguments, with no state between calls. usableCadence() is the common gate for poll intervals,
 * and focalHeading() supplies the name used by the cards, the search and the JSON alike, so a
 * change to either reaches all of them.
 */
#include "features/input_streams/input_stream_texts.h"

#include <QJsonObject>
#include <QStringList>

namespace solmek::stream_texts {

namespace {
const QString kDash = QStringLiteral(" — ");
// Minutes assumed when a webhook row names no window; the card's cadence line and its details both
// use it, so the two agree.
constexpr int kDefaultWindow = 10;

// The declaration name of a member: its text without the enum's name.
template <typename E>
QString declarationName(E value)
{
    // For "A.poll" the dot is at index 1 and mid(2) leaves "poll". With no dot indexOf() gives -1,
    // so mid(0) keeps the whole text.
    const QString member = memberText(value);
    return member.mid(member.indexOf(u'.') + 1);
}
} // namespace

QString pageTitle(const std::optional<QString> &provider)
{
    // An empty provider counts as none, which gives the general title.
    if (!provider || provider->isEmpty())
        return QStringLiteral("Sources I'm watching");
    return inputStreamProviderLabel(inputStreamProviderFromWire(QJsonValue(*provider))) +
           QStringLiteral(" — what I'm watching");
}

// The prefix is added only where it is missing: a Reddit source "qt" becomes "r/qt", while "r/qt"
// stays as it is. An empty Twitter source would come out as a bare "@", so focalHeading() checks
// for a blank source before calling this.
QString formatSource(const InputStreamRow &row)
{
    const QString source = row.source.trimmed();
    switch (row.provider) {
    case InputStreamProvider::twitter:
    case InputStreamProvider::instagram: return source.startsWith(u'@') ? source : QStringLiteral("@") + source;
    case InputStreamProvider::reddit:
        return source.startsWith(QLatin1String("r/")) ? source : QStringLiteral("r/") + source;
    default: return source;
    }
}

// Falls from the most specific text to the least: display name, source, name, label. The first two
// follow the provider's label; the row's name stands alone.
QString focalHeading(const InputStreamRow &row)
{
    const QString label = inputStreamProviderLabel(row.provider);
    const QString display = row.displayName.value_or(QString()).trimmed();
    if (!display.isEmpty())
        return label + kDash + display;
    if (!row.source.trimmed().isEmpty())
        return label + kDash + formatSource(row);
    if (!row.name.isEmpty())
        return row.name;
    return label;
}

// Keeping zero out matters to cadenceLine(): 0 divides evenly by 1440 and would read as "every 0
// days".
std::optional<int> usableCadence(const InputStreamRow &row)
{
    if (row.cadenceMinutes && *row.cadenceMinutes > 0)
        return row.cadenceMinutes;
    return std::nullopt;
}

QString cadenceLine(const InputStreamRow &row)
{
    switch (row.kind) {
    case InputStreamKind::manual: return QStringLiteral("When you upload");
    case InputStreamKind::push: return QStringLiteral("Stay connected");
    case InputStreamKind::clock: return QStringLiteral("On a schedule");
    case InputStreamKind::webhook: {
        // Real-time is settled first, so a window left on such a row is ignored.
        if (row.webhookMode == InputStreamWebhookMode::realtime)
            return QStringLiteral("Push, real-time");
        // A missing window and an explicit 10 read alike; a window of 30 gives "Push, batched
        // every 30 min".
        const int window = row.aggregationWindowMinutes.value_or(kDefaultWindow);
        if (window == kDefaultWindow)
            return QStringLiteral("Push, batched every 10 min (Ivra default)");
        return QStringLiteral("Push, batched every %1 min").arg(window);
    }
    // Polling is the one kind that goes on below, where its interval is put into words.
    case InputStreamKind::poll: break;
    }
    const std::optional<int> cadence = usableCadence(row);
    if (!cadence)
        return QStringLiteral("Checking on a cadence");
    const int m = *cadence;
    // Days are tested before hours because whole days are whole hours too. 2880 gives 2 days; 1500
    // leaves 60 over a day but divides by 60, so it gives 25 hours; 90 divides by neither and
    // stays "90 min".
    if (m % 1440 == 0)
        return m == 1440 ? QStringLiteral("Checking every day")
                         : QStringLiteral("Checking every %1 days").arg(m / 1440);
    if (m % 60 != 0)
        return QStringLiteral("Checking every %1 min").arg(m);
    return m == 60 ? QStringLiteral("Checking every hour") : QStringLiteral("Checking every %1 hours").arg(m / 60);
}

Chip statusChip(InputStreamRowStatus status)
{
    switch (status) {
    case InputStreamRowStatus::active: return {QStringLiteral("Watching"), ElegantTone::success};
    case InputStreamRowStatus::paused: return {QStringLiteral("Paused"), ElegantTone::warning};
    case InputStreamRowStatus::failed: return {QStringLiteral("Failing"), ElegantTone::critical};
    case InputStreamRowStatus::archived: return {QStringLiteral("Stopped"), ElegantTone::success};
    }
    // Reached only by a value outside the named states; it then reads like an active stream.
    return {QStringLiteral("Watching"), ElegantTone::success};
}

// Pause and resume exclude each other, and only polled streams can change cadence. An active poll
// stream gets pause, change cadence and stop; a paused webhook gets resume and stop. A failing
// stream can still be paused.
QList<Action> menuActions(const InputStreamRow &row)
{
    QList<Action> out;
    const bool archived = row.status == InputStreamRowStatus::archived;
    if (row.status != InputStreamRowStatus::paused && !archived)
        out.append(Action::pause);
    if (row.status == InputStreamRowStatus::paused)
        out.append(Action::resume);
    if (row.kind == InputStreamKind::poll && !archived)
        out.append(Action::changeCadence);
    if (!archived)
        out.append(Action::stop);
    return out;
}

QString actionLabel(Action action)
{
    switch (action) {
    case Action::pause: return QStringLiteral("Pause");
    case Action::resume: return QStringLiteral("Resume");
    case Action::changeCadence: return QStringLiteral("Change cadence");
    case Action::stop: return QStringLiteral("Stop watching");
    }
    return {};
}

QList<QPair<QString, QString>> detailRows(const InputStreamRow &row)
{
    QList<QPair<QString, QString>> out;
    out.append({QStringLiteral("Provider"), inputStreamProviderLabel(row.provider)});
    // Shows the source as stored, without the "@" or "r/" that the heading adds.
    out.append({QStringLiteral("Source"), row.source.isEmpty() ? QStringLiteral("—") : row.source});
    const auto how = [&] {
        switch (row.kind) {
        case InputStreamKind::webhook: return QStringLiteral("Push (webhook)");
        case InputStreamKind::poll: return QStringLiteral("Poll");
        case InputStreamKind::clock: return QStringLiteral("Scheduled");
        case InputStreamKind::push: return QStringLiteral("Live connection");
        case InputStreamKind::manual: return QStringLiteral("Manual upload");
        }
        return QString();
    };
    out.append({QStringLiteral("How"), how()});
    if (row.kind == InputStreamKind::poll) {
        // Without a usable interval the row is left out instead of showing 0 min.
        if (const std::optional<int> cadence = usableCadence(row))
            out.append({QStringLiteral("Cadence"), QString::number(*cadence) + QStringLiteral(" min")});
    }
    if (row.kind == InputStreamKind::webhook) {
        const bool realtime = row.webhookMode == InputStreamWebhookMode::realtime;
        out.append({QStringLiteral("Mode"), realtime ? QStringLiteral("Real-time") : QStringLiteral("Batched")});
        // The window is listed only for batched delivery, as real-time delivery does not use it.
        if (!realtime)
            out.append(
                {QStringLiteral("Window"),
                 QString::number(row.aggregationWindowMinutes.value_or(kDefaultWindow)) + QStringLiteral(" min")});
    }
    if (!row.tags.isEmpty())
        out.append({QStringLiteral("Tags"), row.tags.join(QStringLiteral(", "))});
    if (row.subjectId) {
        const QString name = row.subjectName.value_or(QString()).trimmed();
        out.append({QStringLiteral("Anchored to"), name.isEmpty() ? QStringLiteral("a subject") : name});
    }
    return out;
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The order here is the order of the rows in the dialog.
const QList<CadenceChoice> &cadenceChoices()
{
    static const QList<CadenceChoice> choices{
        {15, QStringLiteral("Every 15 min")},     {30, QStringLiteral("Every 30 min")},
        {60, QStringLiteral("Every hour")},       {360, QStringLiteral("Every 6 hours")},
        {1440, QStringLiteral("Every 24 hours")},
    };
    return choices;
}

// 360 finds its entry and reads "Every 6 hours"; 45 has none and reads "Every 45 min".
QString cadenceChoiceLabel(int minutes)
{
    for (const CadenceChoice &choice : cadenceChoices()) {
        if (choice.minutes == minutes)
            return choice.label;
    }
    return QStringLiteral("Every %1 min").arg(minutes);
}

// Each comparison adds 0 or 1 to its counter. Archived rows are not counted, so a list of nothing
// else gives no summary, just like an empty list.
std::optional<QString> summary(const QList<InputStreamRow> &rows)
{
    int active = 0;
    int paused = 0;
    int failing = 0;
    for (const InputStreamRow &row : rows) {
        active += row.status == InputStreamRowStatus::active;
        paused += row.status == InputStreamRowStatus::paused;
        failing += row.status == InputStreamRowStatus::failed;
    }
    QStringList parts;
    if (active > 0)
        parts << QString::number(active) + QStringLiteral(" active");
    if (paused > 0)
        parts << QString::number(paused) + QStringLiteral(" paused");
    if (failing > 0)
        parts << QString::number(failing) + QStringLiteral(" failing");
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

QJsonObject describe(const InputStreamRow &row)
{
    QJsonObject item{{QStringLiteral("id"), row.id},
                     {QStringLiteral("name"), focalHeading(row)},
                     {QStringLiteral("provider"), inputStreamProviderLabel(row.provider)},
                     {QStringLiteral("status"), declarationName(row.status)},
                     {QStringLiteral("kind"), declarationName(row.kind)}};
    if (row.cadenceMinutes)
        item.insert(QStringLiteral("cadenceMinutes"), *row.cadenceMinutes);
    // Depends on the name alone: a subject without a usable name is not mentioned here, although
    // the card still shows an anchor line for it.
    const QString anchored = row.subjectName.value_or(QString()).trimmed();
    if (!anchored.isEmpty())
        item.insert(QStringLiteral("anchoredTo"), anchored);
    return item;
}

} // namespace solmek::stream_texts
