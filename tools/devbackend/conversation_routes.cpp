/*
 * Loads conversations from a JSON file and serves them as if they were recent. load moves the
 * known time fields by the gap between the file's anchor and now and sorts the conversations
 * newest first; installRoutes registers the handlers that list, read, create, delete and commit
 * them. The fixture and the handlers share one state, so a conversation opened or a listener set
 * after the routes are installed still takes effect. Reading a conversation also moves its running
 * broadcasts one step on.
 */
#include "conversation_routes.h"

#include <QFile>
#include <QJsonDocument>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Strings under these keys are shifted at any depth of nesting. A time under another key keeps the
// file's value, so a new time field has to be added here.
const QStringList kTimeKeys = {u"createdAt"_s, u"updatedAt"_s, u"boundAt"_s, u"resolvedAt"_s, u"capturedAt"_s};

// Declared ahead because shiftedObject and shifted call each other to walk nested objects and
// arrays.
QJsonValue shifted(const QJsonValue &value, qint64 byMs);

QJsonObject shiftedObject(const QJsonObject &object, qint64 byMs)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QJsonValue value = it.value();
        if (kTimeKeys.contains(it.key()) && value.isString()) {
            // With an anchor of 10:00 and a now of 12:00, 09:55 becomes 11:55. Text that is not a
            // valid time stays as it is. Writing the result in UTC gives the strings one shape,
            // which the sort in load relies on.
            const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
            if (time.isValid())
                value = time.addMSecs(byMs).toUTC().toString(Qt::ISODateWithMs);
        } else {
            value = shifted(value, byMs);
        }
        out.insert(it.key(), value);
    }
    return out;
}

QJsonValue shifted(const QJsonValue &value, qint64 byMs)
{
    if (value.isObject())
        return shiftedObject(value.toObject(), byMs);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(shifted(element, byMs));
        return out;
    }
    return value;
}

FakeResponse notFound()
{
    return FakeResponse::json(404,
                              QJsonObject{{u"error"_s, u"not_found"_s}, {u"message"_s, u"Conversation not found"_s}});
}

FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// A positive whole number from the query, else the fallback.
int queryNumber(const FakeRequest &request, const QString &key, int fallback)
{
    bool ok = false;
    const int value = request.queryValue(key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

// On failure this returns nullopt and writes through error, which must therefore point to a
// string; on success error is left untouched.
std::optional<ConversationFixture> ConversationFixture::load(const QString &filePath, QString *error,
                                                             const QDateTime &now)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &parseError).object();
    // After a parse error the root is an empty object, so the anchor is simply invalid and the
    // check below reports both cases with one message.
    const QDateTime anchor = QDateTime::fromString(root.value(u"anchor"_s).toString(), Qt::ISODateWithMs);
    if (parseError.error != QJsonParseError::NoError || !anchor.isValid() ||
        !root.value(u"conversations"_s).isArray()) {
        *error = QStringLiteral("%1: needs an \"anchor\" time and a \"conversations\" list").arg(filePath);
        return std::nullopt;
    }
    // Negative when the anchor lies after now. Conversations and artifacts all move by this one
    // amount, which keeps the gaps between them.
    const qint64 byMs = anchor.msecsTo(now);
    ConversationFixture fixture;
    for (const QJsonValue &conversation : root.value(u"conversations"_s).toArray())
        fixture.m_state->conversations.append(shiftedObject(conversation.toObject(), byMs));
    // Has to follow the shift, which writes the times in the one UTC format where text order is
    // time order. Equal times keep the file's order. The list handler pages in this order without
    // sorting again.
    std::stable_sort(fixture.m_state->conversations.begin(), fixture.m_state->conversations.end(),
                     [](const QJsonObject &a, const QJsonObject &b) {
                         return a.value(u"updatedAt"_s).toString() > b.value(u"updatedAt"_s).toString();
                     });
    const QJsonObject artifacts = root.value(u"artifacts"_s).toObject();
    for (auto it = artifacts.begin(); it != artifacts.end(); ++it)
        fixture.m_state->artifacts.insert(it.key(), shifted(it.value(), byMs).toArray());
    return fixture;
}

void ConversationFixture::installRoutes(FakeBackend &backend) const
{
    const std::shared_ptr<State> state = m_state;
    // Returns the position, or -1 for an unknown id. It holds just for the current request, as
    // creating or deleting a conversation shifts the others.
    const auto find = [state](const QString &id) -> qsizetype {
        for (qsizetype i = 0; i < state->conversations.size(); ++i) {
            if (state->conversations.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    };

    backend.on(u"GET"_s, u"/conversations"_s, [state](const FakeRequest &r) {
        const int page = queryNumber(r, u"page"_s, 1);
        const int limit = queryNumber(r, u"limit"_s, 20);
        // Takes several sources separated by commas. With none given the list is empty and the
        // filter below is skipped.
        const QStringList sources = r.queryValue(u"source"_s).split(u',', Qt::SkipEmptyParts);
        const QString search = r.queryValue(u"search"_s).trimmed();
        QJsonArray matching;
        for (QJsonObject conversation : std::as_const(state->conversations)) {
            if (!sources.isEmpty() && !sources.contains(conversation.value(u"source"_s).toString()))
                continue;
            if (!search.isEmpty() && !conversation.value(u"title"_s).toString().contains(search, Qt::CaseInsensitive))
                continue;
            // The loop variable is a copy, so this shortens the reply and leaves the stored
            // messages alone.
            conversation.remove(u"messages"_s);
            matching.append(conversation);
        }
        const int total = int(matching.size());
        QJsonArray items;
        for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
            items.append(matching.at(i));
        // Rounds up: 45 matches with a limit of 20 give (45 + 19) / 20 = 3 pages, and page 3 holds
        // the last 5 with hasMore false.
        const int totalPages = (total + limit - 1) / limit;
        return success(QJsonObject{{u"items"_s, items},
                                   {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                 {u"limit"_s, limit},
                                                                 {u"total"_s, total},
                                                                 {u"totalPages"_s, totalPages},
                                                                 {u"hasMore"_s, page < totalPages}}}});
    });

    backend.on(u"GET"_s, u"/conversations/:id/artifacts"_s, [state, find](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        if (find(id) < 0)
            return notFound();
        return success(QJsonObject{{u"artifacts"_s, state->artifacts.value(id)}});
    });

    backend.on(u"GET"_s, u"/conversations/:id"_s, [state, find](const FakeRequest &r) {
        const qsizetype at = find(r.param(u"id"_s));
        if (at < 0)
            return notFound();
        // Runs before the conversation is copied so that the reply shows the new progress. Each
        // read counts as a step, whichever page it asks for.
        advanceBroadcasts(*state, at);
        QJsonObject conversation = state->conversations.at(at);
        const QJsonArray messages = conversation.value(u"messages"_s).toArray();
        const int page = queryNumber(r, u"page"_s, 1);
        const int limit = queryNumber(r, u"limit"_s, 50);
        // Page 1 holds the newest messages, each page oldest first.
        const int total = int(messages.size());
        // Counts back from the end. With 120 messages and a limit of 50, page 1 is 70 to 119, page
        // 2 is 20 to 69 and page 3 is 0 to 19; from page 4 on end is 0 and the slice is empty.
        const int end = std::max(0, total - (page - 1) * limit);
        QJsonArray slice;
        for (int i = std::max(0, end - limit); i < end; ++i)
            slice.append(messages.at(i));
        conversation.insert(u"messages"_s, slice);
        conversation.insert(u"totalMessages"_s, total);
        conversation.insert(u"page"_s, page);
        conversation.insert(u"limit"_s, limit);
        return success(conversation);
    });

    // Finalising a strategy draft commits it first. A draft the assistant marked with
    // "demoCommitFails" (a "strategy fail" turn) is refused once per press, so the failure shows.
    backend.on(u"POST"_s, u"/setup/sessions/:id/commit"_s, [state, find](const FakeRequest &r) {
        const qsizetype at = find(r.param(u"id"_s));
        // An id without a stored conversation skips this check and is answered as committed.
        if (at >= 0) {
            for (const QJsonValue &m : state->conversations.at(at).value(u"messages"_s).toArray()) {
                const QJsonObject meta = m.toObject().value(u"metadata"_s).toObject();
                if (meta.value(u"demoCommitFails"_s).toBool() && meta.value(u"interruptStatus"_s) == u"PENDING"_s)
                    return FakeResponse::json(500, QJsonObject{{u"error"_s, u"The strategy could not be saved."_s}});
            }
        }
        // A refused commit has returned by now, so the listener hears just of commits that
        // succeed, before their reply is built.
        if (state->commitListener)
            state->commitListener(r.param(u"id"_s));
        return success(QJsonObject{{u"sessionId"_s, r.param(u"id"_s)}, {u"committed"_s, true}});
    });

    // A setup session opens an empty authoring conversation; its first message comes with the query.
    backend.on(u"POST"_s, u"/setup/sessions"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString id = u"conv-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Going in at the front keeps the newest-first order that load set up.
        state->conversations.prepend(QJsonObject{{u"id"_s, id},
                                                 {u"userId"_s, u"demo-user-1"_s},
                                                 {u"title"_s, u"Restrategize"_s},
                                                 {u"source"_s, u"USER_INITIATED"_s},
                                                 {u"status"_s, u"ACTIVE"_s},
                                                 {u"createdAt"_s, now},
                                                 {u"updatedAt"_s, now},
                                                 {u"openArtifacts"_s, QJsonArray()},
                                                 {u"metadata"_s, QJsonObject{{u"setupKind"_s, body.value(u"kind"_s)}}},
                                                 {u"messages"_s, QJsonArray()}});
        // mid(5) cuts off "conv-", so conv-1a2b3c4d is paired with st-draft-1a2b3c4d.
        return success(QJsonObject{{u"conversationId"_s, id}, {u"draftEntityId"_s, u"st-draft-"_s + id.mid(5)}});
    });

    backend.on(u"DELETE"_s, u"/conversations/:id"_s, [state, find](const FakeRequest &r) {
        const qsizetype at = find(r.param(u"id"_s));
        if (at < 0)
            return notFound();
        // The artifacts route looks the conversation up first, so its artifacts are no longer
        // served either.
        state->conversations.removeAt(at);
        return success(QJsonObject{{u"id"_s, r.param(u"id"_s)}});
    });
}

// Does nothing when the id is already there, so a repeated call keeps the existing title and
// messages.
void ConversationFixture::openEmptyConversation(const QString &id, const QString &title) const
{
    for (const QJsonObject &conversation : std::as_const(m_state->conversations)) {
        if (conversation.value(u"id"_s).toString() == id)
            return;
    }
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    m_state->conversations.prepend(QJsonObject{{u"id"_s, id},
                                               {u"userId"_s, u"demo-user-1"_s},
                                               {u"title"_s, title},
                                               {u"source"_s, u"USER_INITIATED"_s},
                                               {u"status"_s, u"ACTIVE"_s},
                                               {u"createdAt"_s, now},
                                               {u"updatedAt"_s, now},
                                               {u"openArtifacts"_s, QJsonArray()},
                                               {u"metadata"_s, QJsonObject{{u"setupKind"_s, u"strategy"_s}}},
                                               {u"messages"_s, QJsonArray()}});
}

// The listener lives in the shared state, so it also reaches routes installed earlier. It replaces
// the previous one, and an empty function turns the calls off.
void ConversationFixture::setCommitListener(std::function<void(const QString &conversationId)> listener) const
{
    m_state->commitListener = std::move(listener);
}

QString ConversationFixture::broadcastProgressText(int reads)
{
    if (reads >= kBroadcastReads)
        return u"Broadcast Completed: 120 of 120 sent, 4 replies so far"_s;
    // Multiplies before dividing, since reads / kBroadcastReads in whole numbers would be 0 until
    // the end. If kBroadcastReads were 4, one read would show 30 of 120.
    return u"Sending to the VIP list: "_s + QString::number(reads * 120 / kBroadcastReads) + u" of 120 sent"_s;
}

// Moves each running broadcast in this conversation one read further. broadcastReads maps message
// ids to reads so far, and messages without an entry are left alone. at must be a valid index,
// which the caller has checked.
void ConversationFixture::advanceBroadcasts(State &state, qsizetype at)
{
    if (state.broadcastReads.isEmpty())
        return;
    QJsonObject conversation = state.conversations.at(at);
    QJsonArray messages = conversation.value(u"messages"_s).toArray();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        QJsonObject message = messages.at(i).toObject();
        const QString id = message.value(u"id"_s).toString();
        const auto running = state.broadcastReads.find(id);
        if (running == state.broadcastReads.end())
            continue;
        const int reads = ++running.value();
        message.insert(u"content"_s, broadcastProgressText(reads));
        message.insert(u"updatedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        messages[i] = message;
        // Dropping the entry leaves the completed text in place, as later reads no longer find the
        // message running.
        if (reads >= kBroadcastReads)
            state.broadcastReads.erase(running);
    }
    // The JSON objects and arrays above are copies, so the changes reach the store just through
    // these two writes.
    conversation.insert(u"messages"_s, messages);
    state.conversations[at] = conversation;
}

} // namespace solmek::test
