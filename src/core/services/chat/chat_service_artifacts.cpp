// ChatService: the files a turn creates, merged into its answer and announced once per turn.
#include "services/chat/chat_service.h"

#include "models/json_record_error.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

// An artifactId that is a string wins even when empty; "id" is read only when artifactId is
// missing or of another type. So {"artifactId":7,"id":"x"} gives "x", and an object with neither
// gives an empty string.
QString idOfArtifactJson(const QJsonObject &json)
{
    const QJsonValue id = json.value(QStringLiteral("artifactId"));
    if (id.isString())
        return id.toString();
    return json.value(QStringLiteral("id")).toString();
}

// Treats a missing key, a non-string value and an empty string alike as none, so a caller has one
// test to make before using the text.
std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() && !value.toString().isEmpty() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// Collects the entries that parse, then uses them twice: once to extend the placeholder message's
// metadata, once to announce ids not yet told. The two steps keep separate sets of ids, so a
// document already on the card list can still be announced, and the other way round.
void ChatService::captureArtifacts(const QJsonObject &event, const QString &placeholderId)
{
    const QJsonObject metadata = event.value(QStringLiteral("metadata")).toObject();
    const QJsonValue topLevel = event.value(QStringLiteral("artifacts"));
    const QJsonValue inMetadata = metadata.value(QStringLiteral("artifacts"));
    const QJsonValue breakdown = metadata.value(QStringLiteral("toolCallBreakdown"));
    QString breakdownText = QStringLiteral("<none>");
    // QJsonDocument is built here from an object or an array, so a plain number or string has to
    // go through QVariant instead. The text is used for the log line below and nothing else.
    if (breakdown.isObject() || breakdown.isArray())
        breakdownText =
            QString::fromUtf8(breakdown.isObject() ? QJsonDocument(breakdown.toObject()).toJson(QJsonDocument::Compact)
                                                   : QJsonDocument(breakdown.toArray()).toJson(QJsonDocument::Compact));
    else if (!breakdown.isUndefined() && !breakdown.isNull())
        breakdownText = breakdown.toVariant().toString();
    log(QStringLiteral("_captureArtifacts called: metaType=") + metadata.value(QStringLiteral("type")).toString() +
        QStringLiteral(" topLevelArtifacts=") + yesNo(topLevel.isArray()) + QStringLiteral(" metaArtifacts=") +
        yesNo(inMetadata.isArray()) + QStringLiteral(" toolCallBreakdown=") + breakdownText);

    // The top-level list wins even when it is empty.
    const QJsonArray source = topLevel.isArray() ? topLevel.toArray() : inMetadata.toArray();
    QList<BoundArtifact> reported;
    for (const QJsonValue &entry : source) {
        if (!entry.isObject())
            continue;
        try {
            reported.append(BoundArtifact::fromJson(entry.toObject()));
        } catch (const JsonRecordError &) {
            // An entry that does not read as a document is no card.
        }
    }
    // Leaving here keeps the message and the last announced batch as they were when the event
    // lists nothing readable.
    if (reported.isEmpty())
        return;

    const qsizetype at = indexOfMessage(placeholderId);
    if (at >= 0) {
        Message placeholder = m_messages.at(at);
        QJsonObject placeholderMetadata = placeholder.metadata.value_or(QJsonObject());
        QJsonArray merged;
        QSet<QString> ids;
        // Entries already held are carried over as raw JSON, so fields that BoundArtifact does not
        // read survive the merge. Their ids seed the set that keeps later reports of the same
        // document out.
        for (const QJsonValue &held : placeholderMetadata.value(QStringLiteral("artifacts")).toArray()) {
            if (!held.isObject())
                continue;
            merged.append(held);
            ids.insert(idOfArtifactJson(held.toObject()));
        }
        for (const BoundArtifact &artifact : std::as_const(reported)) {
            // The first copy of an id wins and later ones are dropped, not updated. With a1 held
            // and a1, a2, a2 reported, the list becomes a1, a2.
            if (ids.contains(artifact.artifactId))
                continue;
            ids.insert(artifact.artifactId);
            merged.append(artifact.toJson().toJsonObject());
        }
        placeholderMetadata.insert(QStringLiteral("artifacts"), merged);
        placeholder.metadata = placeholderMetadata;
        m_messages[at] = placeholder;
        touchMessage(at);
        notifyListeners();
    }

    // Told once per artifact and turn, even when the answer has left the history.
    QList<BoundArtifact> fresh;
    QStringList described;
    for (const BoundArtifact &artifact : std::as_const(reported)) {
        // This set outlives the call, unlike the ids set above. After an event with a1, a second
        // event with a1 and a2 announces a2 alone.
        if (m_arrivedArtifactIds.contains(artifact.artifactId))
            continue;
        m_arrivedArtifactIds.insert(artifact.artifactId);
        fresh.append(artifact);
        described.append(artifact.kind + QLatin1Char(':') + artifact.fileName);
    }
    if (fresh.isEmpty())
        return;
    log(QStringLiteral("artifacts arrived (") + QString::number(fresh.size()) + QStringLiteral(" new): ") +
        described.join(QStringLiteral(", ")));
    // Replaces the previous batch rather than adding to it, and is set before the signal so that a
    // slot reading it sees exactly the new documents. Once disposed, the value is still stored but
    // nothing is emitted.
    m_artifactsArrived = fresh;
    if (!m_disposed)
        Q_EMIT artifactsArrivedChanged();
}

// Signals a document while the tool call that creates it is still running, at most once per file
// name held in m_preOpenedFileNames. handleToolStep calls it for create_artifact steps only.
void ChatService::maybeEmitArtifactPreOpen(const std::optional<QJsonObject> &data,
                                           const std::optional<QJsonObject> &metadata)
{
    const QJsonObject d = data.value_or(QJsonObject());
    const QJsonObject m = metadata.value_or(QJsonObject());
    // A string status in the data beats one in the metadata. With none in either place the step
    // counts as still executing; "completed" in the metadata alone stops it.
    const QJsonValue status = d.value(QStringLiteral("status")).isString() ? d.value(QStringLiteral("status"))
                                                                           : m.value(QStringLiteral("status"));
    if (status.isString() && status.toString() != QLatin1String("executing"))
        return;
    const QJsonValue args = d.value(QStringLiteral("args"));
    if (!args.isObject())
        return;
    const std::optional<QString> fileName = nonEmptyText(args.toObject(), QStringLiteral("fileName"));
    const std::optional<QString> kind = nonEmptyText(args.toObject(), QStringLiteral("kind"));
    // The name is remembered only after both fields are found, so an early event with a file name
    // but no kind does not block a later complete one.
    if (!fileName || !kind || m_preOpenedFileNames.contains(*fileName))
        return;
    m_preOpenedFileNames.insert(*fileName);
    const QJsonValue summary = args.toObject().value(QStringLiteral("summary"));
    // Unlike the name and kind, an empty summary string is kept as a set value; only a non-string
    // one becomes none.
    ArtifactPreOpenSignal signal{*fileName, *kind,
                                 summary.isString() ? std::optional<QString>(summary.toString()) : std::nullopt};
    log(QStringLiteral("artifact pre-open: fileName=") + signal.fileName + QStringLiteral(" kind=") + signal.kind +
        QStringLiteral(" summary=") + (signal.summary ? QStringLiteral("<set>") : QStringLiteral("<none>")));
    m_artifactPreOpen = signal;
    if (!m_disposed)
        Q_EMIT artifactPreOpenChanged();
}

} // namespace solmek
