/*
 * Loads conversations from a JSON fixture into one State, tops the inboxes up with generated
 * threads, and serves accounts, thread lists, messages, replies and drafts from it. Routes and the
 * callbacks of pendingDrafts hold the same State, so a reply or an approved draft shows in the
 * next read. Messages and drafts are keyed by thread id, while a WhatsApp list row carries the
 * contact's phone, so handlers translate through threadByPhone first. Messages are kept newest
 * first, and code that adds one has to put it at the front.
 */
#include "messaging_routes.h"

#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// "minutesAgo" becomes the ISO time under `key`.
QJsonObject dated(QJsonObject entry, const QString &key, const QDateTime &now)
{
    // take() also removes the field, so the relative age is not served. 90 minutes become now
    // minus 5400 seconds, and a missing value counts as 0, which is now.
    const int minutes = entry.take(u"minutesAgo"_s).toInt();
    entry.insert(key, now.addSecs(-60LL * minutes).toString(Qt::ISODateWithMs));
    return entry;
}

FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Pads to at least two digits: 3 gives "03", 12 gives "12" and 100 stays "100".
QString threadNumber(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

FakeResponse threadNotFound()
{
    return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Conversation not found"_s}});
}

} // namespace

// Puts the business's message at the front of the thread and brings the matching list row up to
// date. An id without messages would start a new thread under that key, so the reply route checks
// that the thread exists before calling this. The stored message is returned for the caller's
// answer.
QJsonObject MessagingFixture::appendOutgoing(State &state, const QString &id, const QString &text)
{
    QJsonArray thread = state.messages.value(id);
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // The number comes from the length before the insert, so a thread of 4 messages gets "out-5".
    // It is particular to its thread: another thread of the same length produces the same id.
    const QJsonObject sent{
        {u"id"_s, u"out-"_s + QString::number(thread.size() + 1)},
        {u"message"_s, text},
        {u"created_time"_s, now},
        {u"from"_s, QJsonObject{{u"id"_s, state.pageOfThread.value(id)}, {u"name"_s, u"Riverside Kitchen"_s}}}};
    thread.prepend(sent);
    state.messages.insert(id, thread);
    // Iterates by reference because the rows are changed in place.
    for (State::Conversation &c : state.conversations) {
        // A row may carry the thread id itself or the contact's phone, so both are compared with
        // the thread id.
        const QString rowId = c.json.value(u"id"_s).toString();
        if (rowId != id && state.threadByPhone.value(rowId) != id)
            continue;
        c.json.insert(u"snippet"_s, text);
        c.json.insert(u"updated_time"_s, now);
        // Replying clears the unread count, while the message count is taken from the thread after
        // the insert.
        c.json.insert(u"unread_count"_s, 0);
        c.json.insert(u"message_count"_s, thread.size());
    }
    return sent;
}

// Builds a fixture, or returns nullopt and describes the failure in error, which is written
// without a check and so must point to a string. All relative ages are resolved against the one
// `now`, which keeps the times of different threads consistent with each other.
std::optional<MessagingFixture> MessagingFixture::load(const QString &filePath, QString *error, const QDateTime &now)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &parseError).object();
    // Text that does not parse gives an empty root, so both conditions lead to the same message.
    // An empty "threads" array is accepted.
    if (parseError.error != QJsonParseError::NoError || !root.value(u"threads"_s).isArray()) {
        *error = QStringLiteral("%1: not a messaging fixture").arg(filePath);
        return std::nullopt;
    }
    MessagingFixture fixture;
    for (const QJsonValue &threadValue : root.value(u"threads"_s).toArray()) {
        const QJsonObject thread = threadValue.toObject();
        const QString id = thread.value(u"conversationId"_s).toString();
        // Prepending each message reverses the fixture's order, so the first element is the latest
        // one.
        QJsonArray newestFirst;
        // The fixture lists the messages oldest first, as they read.
        for (const QJsonValue &m : thread.value(u"messages"_s).toArray())
            newestFirst.prepend(dated(m.toObject(), u"created_time"_s, now));
        QJsonArray drafts;
        for (const QJsonValue &pa : thread.value(u"pendingActions"_s).toArray())
            drafts.append(dated(pa.toObject(), u"createdAt"_s, now));
        // Only threads with a contactPhone get an entry. For the others a lookup falls back to the
        // key it was given.
        if (thread.value(u"contactPhone"_s).isString())
            fixture.m_state->threadByPhone.insert(thread.value(u"contactPhone"_s).toString(), id);
        // The account that speaks for the business in this thread: the Instagram account where
        // there is one, else the page. appendOutgoing uses it as the sender id.
        fixture.m_state->pageOfThread.insert(
            id, thread.value(u"igAccountId"_s).toString(thread.value(u"pageId"_s).toString()));
        fixture.m_state->messages.insert(id, newestFirst);
        QJsonObject conversation = thread.value(u"conversation"_s).toObject();
        // WhatsApp names its threads by the contact's phone.
        conversation.insert(u"id"_s, thread.value(u"contactPhone"_s).toString(id));
        // The row's preview and time follow the latest message. A thread without messages keeps
        // what its own "conversation" object says.
        if (!newestFirst.isEmpty()) {
            const QJsonObject last = newestFirst.first().toObject();
            conversation.insert(u"snippet"_s, last.value(u"message"_s).toString(u"[Attachment]"_s));
            conversation.insert(u"updated_time"_s, last.value(u"created_time"_s));
        }
        conversation.insert(u"message_count"_s, newestFirst.size());
        fixture.m_state->conversations.append({thread.value(u"platform"_s).toString(),
                                               thread.value(u"pageId"_s).toString(),
                                               thread.value(u"igAccountId"_s).toString(), conversation});
        fixture.m_state->pendingActions.insert(id, drafts);
    }
    // Has to run before fillInbox, which adds generated threads to the same map and would raise
    // the number.
    fixture.m_state->fixtureThreads = int(fixture.m_state->messages.size());
    fixture.fillInbox(root.value(u"inbox"_s).toObject(), now);
    return fixture;
}

// Stores the account settings, then generates threads until each inbox has threadsPerAccount of
// them. It needs the fixture's own conversations in place, because they count towards that number.
// No random values are used, so the same fixture and `now` give the same inbox.
void MessagingFixture::fillInbox(const QJsonObject &inbox, const QDateTime &now)
{
    State &state = *m_state;
    state.accounts = inbox.value(u"accounts"_s).toObject();
    state.slowPageId = inbox.value(u"slowPageId"_s).toString();
    state.slowMs = inbox.value(u"slowMs"_s).toInt();
    const int perAccount = inbox.value(u"threadsPerAccount"_s).toInt();
    const QJsonArray names = inbox.value(u"names"_s).toArray();
    const QJsonArray snippets = inbox.value(u"snippets"_s).toArray();
    // Without names or snippets no threads are generated, since the remainders below would divide
    // by zero. The accounts and the slow page are already stored by then.
    if (names.isEmpty() || snippets.isEmpty())
        return;
    // Each inbox account: its platform, the page asked for, the Instagram account, its own name.
    struct Inbox {
        QString platform, pageId, igAccountId, ownName;
    };
    QList<Inbox> inboxes;
    for (const QJsonValue &v : state.accounts.value(u"SOCIAL"_s).toArray()) {
        const QJsonObject a = v.toObject();
        const QString platform = a.value(u"platform"_s).toString().toLower();
        const QJsonObject metadata = a.value(u"metadata"_s).toObject();
        const QString id = a.value(u"platformUserId"_s).toString();
        // A Facebook account whose metadata has "pages" gets no inbox of its own. An Instagram
        // account needs a linked page, because its threads are asked for by that page's id
        // together with its own.
        if (platform == u"facebook"_s && !metadata.contains(u"pages"_s))
            inboxes.append({platform, id, QString(), a.value(u"displayName"_s).toString()});
        else if (platform == u"instagram"_s && metadata.value(u"linkedFacebookPageId"_s).isString())
            inboxes.append({platform, metadata.value(u"linkedFacebookPageId"_s).toString(), id,
                            a.value(u"username"_s).toString()});
    }
    // All WhatsApp accounts together make a single inbox, under the fixed page id "self".
    if (!state.accounts.value(u"WHATSAPP"_s).toArray().isEmpty())
        inboxes.append({u"whatsapp"_s, u"self"_s, QString(), u"Riverside Kitchen"_s});
    // salt counts generated threads across all inboxes, so it keeps customers and phones apart,
    // whereas boxIndex counts inboxes and only shifts where each starts in the name and snippet
    // lists.
    int salt = 0;
    int boxIndex = -1;
    for (const Inbox &box : std::as_const(inboxes)) {
        ++boxIndex;
        // Counts the fixture's threads that match on platform, page and Instagram account alike.
        // With 3 of them and a target of 10, rows 3 to 9 are generated.
        int have = 0;
        for (const State::Conversation &c : std::as_const(state.conversations)) {
            if (c.platform == box.platform && c.pageId == box.pageId && c.igAccountId == box.igAccountId)
                ++have;
        }
        const QString own = box.igAccountId.isEmpty() ? box.pageId : box.igAccountId;
        // Starting at `have` means an inbox that is already full gets nothing. The age in minutes
        // grows with the square of i: row 3 with salt 2 is 3 + 225 + 22 = 250 minutes old.
        for (int i = have; i < perAccount; ++i, ++salt) {
            // Steps prime to both lists: no name twice in one inbox, every snippet in turn.
            const QString name = names.at((i * 7 + boxIndex * 11) % names.size()).toString();
            // With 12 snippets, row 3 of inbox 1 takes (21 + 5) % 12 = 2. The step of 7 reaches
            // every entry only while the list's length is not a multiple of 7, which goes for the
            // names as well.
            const QString snippet = snippets.at((i * 7 + boxIndex * 5) % snippets.size()).toString();
            const bool whatsapp = box.platform == u"whatsapp"_s;
            // A WhatsApp thread's id is its phone, whose last digits come from salt and row: salt
            // 40 and row 3 give 41243. Elsewhere the platform's first two letters separate the
            // Facebook and Instagram threads of one page, as in "-fa-t03" and "-in-t03".
            const QString id = whatsapp ? u"+9198200"_s + QString::number(40000 + salt * 31 + i)
                                        : box.pageId + u"-"_s + box.platform.left(2) + u"-t"_s + threadNumber(i);
            const QString customer = box.platform.left(2) + u"-user-"_s + QString::number(salt);
            // Spread from minutes to about ten days back, each inbox a little apart.
            const QString time = now.addSecs(-60LL * (3 + i * i * 25 + salt % 4 * 11)).toString(Qt::ISODateWithMs);
            // One row in five is unread, with varying counts: rows 1, 6 and 11 get 2, 1 and 3.
            const int unread = i % 5 == 1 ? i % 3 + 1 : 0;
            const QJsonObject message{{u"id"_s, id + u"-m1"_s},
                                      {u"message"_s, snippet},
                                      {u"created_time"_s, time},
                                      {u"from"_s, QJsonObject{{u"id"_s, customer}, {u"name"_s, name}}}};
            // The customer is listed first and the business second, under the same id that
            // pageOfThread holds for the thread.
            const QJsonObject conversation{
                {u"id"_s, id},
                {u"snippet"_s, snippet},
                {u"updated_time"_s, time},
                {u"unread_count"_s, unread},
                {u"message_count"_s, 1},
                {u"participants"_s,
                 QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"id"_s, customer}, {u"name"_s, name}},
                                                    QJsonObject{{u"id"_s, own}, {u"name"_s, box.ownName}}}}}}};
            state.messages.insert(id, QJsonArray{message});
            // The empty list matters: it marks the thread as known, so pendingDrafts answers with
            // no drafts instead of nullopt.
            state.pendingActions.insert(id, QJsonArray{});
            state.pageOfThread.insert(id, own);
            // Phone and thread id are the same for generated threads, so this maps the id to
            // itself.
            if (whatsapp)
                state.threadByPhone.insert(id, id);
            // Rows are appended behind the fixture's and the list routes serve them in this order;
            // nothing sorts them by time.
            state.conversations.append({box.platform, box.pageId, box.igAccountId, conversation});
        }
    }
}

void MessagingFixture::installRoutes(FakeBackend &backend) const
{
    // The handlers hold the State itself, not the fixture, so they keep working after the fixture
    // object is gone. That is also how a const method can install routes that change data.
    const std::shared_ptr<State> state = m_state;
    const auto messages = [state](const FakeRequest &request) {
        const QString key = request.param(u"id"_s);
        // A phone becomes its thread id, and any other key is used unchanged.
        const QString id = state->threadByPhone.value(key, key);
        // value() would return an empty array for an unknown id, which would look like a thread
        // without messages.
        if (!state->messages.contains(id))
            return threadNotFound();
        // The networks' page inside the API's envelope.
        return success(QJsonObject{{u"data"_s, state->messages.value(id)},
                                   {u"paging"_s, QJsonObject{{u"cursors"_s, QJsonObject{}}}}});
    };
    backend.on(u"GET"_s, u"/whatsapp/messaging/conversations/:id/messages"_s, messages);
    // The thread lists: a Page's Messenger or Instagram threads by "platform", "pageId" and
    // "igAccountId", the WhatsApp number's threads, each in the networks' page shape.
    const auto page = [](const QJsonArray &items) {
        return success(QJsonObject{{u"data"_s, items}, {u"paging"_s, QJsonObject{{u"cursors"_s, QJsonObject{}}}}});
    };
    // The user's connected accounts by category, whoever the user is; some users have more.
    backend.on(u"GET"_s, u"/sm-accounts*"_s, [state](const FakeRequest &request) {
        const QString category = request.queryValue(u"category"_s);
        // This is a copy, so adding a user's extra accounts below leaves the shared list as it
        // was.
        QJsonArray accounts = state->accounts.value(category).toArray();
        QString user = request.param(u"*"_s);
        // The wildcard's match can begin with a slash, which has to go before the text can equal a
        // key of accountsOfUser.
        while (user.startsWith(u'/'))
            user.remove(0, 1);
        for (const QJsonValue &extra : state->accountsOfUser.value(user).value(category).toArray())
            accounts.append(extra);
        return success(QJsonObject{{u"accounts"_s, accounts}});
    });
    backend.on(u"GET"_s, u"/social-messaging/conversations"_s, [state, page](const FakeRequest &request) {
        const QString platform = request.queryValue(u"platform"_s);
        const QString pageId = request.queryValue(u"pageId"_s);
        const QString igAccountId = request.queryValue(u"igAccountId"_s);
        QJsonArray items;
        // The Instagram account is compared for Instagram only, so a request for Messenger threads
        // need not send one. The platform check keeps the two apart where they share a page.
        for (const State::Conversation &c : state->conversations) {
            if (c.platform == platform && c.pageId == pageId &&
                (platform != u"instagram"_s || c.igAccountId == igAccountId))
                items.append(c.json);
        }
        // One Page's network is slow to answer.
        FakeResponse answer = page(items);
        // With no slow page configured, a request without a pageId would otherwise equal the empty
        // setting and be delayed.
        if (!state->slowPageId.isEmpty() && pageId == state->slowPageId)
            answer.withDelay(state->slowMs);
        return answer;
    });
    backend.on(u"GET"_s, u"/whatsapp/messaging/conversations"_s, [state, page](const FakeRequest &) {
        QJsonArray items;
        for (const State::Conversation &c : state->conversations) {
            if (c.platform == u"whatsapp"_s)
                items.append(c.json);
        }
        return page(items);
    });
    backend.on(u"GET"_s, u"/social-messaging/conversations/:id/messages"_s, messages);
    // A reply joins its thread as the business's newest message.
    const auto reply = [state](bool byPhone) {
        // Returns a handler for one kind of path: the WhatsApp route translates a phone to its
        // thread, the social route takes the key as the thread id.
        return [state, byPhone](const FakeRequest &request) {
            const QString key = request.param(u"id"_s);
            const QString id = byPhone ? state->threadByPhone.value(key, key) : key;
            const QString text = request.jsonObject().value(u"message"_s).toString();
            // An unknown thread is reported before an empty text. Trimming serves the check only;
            // the message is stored as it was sent.
            if (!state->messages.contains(id))
                return threadNotFound();
            if (text.trimmed().isEmpty())
                return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A reply needs a message"_s}});
            return success(appendOutgoing(*state, id, text));
        };
    };
    backend.on(u"POST"_s, u"/whatsapp/messaging/conversations/:id/reply"_s, reply(true));
    backend.on(u"POST"_s, u"/social-messaging/conversations/:id/reply"_s, reply(false));
    // A new pending draft for the thread; the older pending ones are superseded.
    const auto addDraft = [state](const QString &threadId, const QString &guidance) {
        QJsonArray drafts = state->pendingActions.value(threadId);
        // Drafts that were already decided keep their status. Since every older pending one is
        // superseded, the new draft is the only one left pending in its thread.
        for (qsizetype i = 0; i < drafts.size(); ++i) {
            QJsonObject old = drafts.at(i).toObject();
            if (old.value(u"status"_s).toString() == u"PENDING"_s) {
                old.insert(u"status"_s, u"SUPERSEDED"_s);
                drafts[i] = old;
            }
        }
        const QString text = guidance.isEmpty()
                                 ? u"Thanks for your message — let me check and get back to you shortly."_s
                                 : u"Thanks for your message! "_s + guidance;
        // The counter is shared by all threads, so numbers are not reused and a draft can be found
        // by its id alone.
        const QJsonObject draft{{u"id"_s, u"pa-drafted-"_s + QString::number(++state->drafted)},
                                {u"status"_s, u"PENDING"_s},
                                {u"createdAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                                {u"payload"_s, QJsonObject{{u"draftText"_s, text}}}};
        drafts.prepend(draft);
        // The older drafts were changed in a copy, so this one insert stores their new status and
        // the new draft together.
        state->pendingActions.insert(threadId, drafts);
        return success(draft);
    };
    backend.on(u"POST"_s, u"/pending-actions/threads/:ref/draft"_s, [state, addDraft](const FakeRequest &request) {
        const QString ref = request.param(u"ref"_s);
        const QString id = state->threadByPhone.value(ref, ref);
        // An unknown thread reads as an empty list too, so it gets the same 422 as a thread
        // without messages.
        if (state->messages.value(id).isEmpty())
            return FakeResponse::json(422,
                                      QJsonObject{{u"code"_s, u"cold_start_no_seed"_s},
                                                  {u"message"_s, u"This thread has no messages to draft from."_s}});
        return addDraft(id, request.jsonObject().value(u"guidance"_s).toString());
    });
    backend.on(u"POST"_s, u"/pending-actions/:id/regenerate-draft"_s, [state, addDraft](const FakeRequest &request) {
        const QString paId = request.param(u"id"_s);
        // The path names a draft and not its thread, so every thread's drafts are searched. The
        // draft may have any status; the new one joins the same thread.
        for (auto it = state->pendingActions.cbegin(); it != state->pendingActions.cend(); ++it) {
            for (const QJsonValue &draft : it.value()) {
                // Returns straight from addDraft, which changes the map being walked, so the
                // iterators are not used again.
                if (draft.toObject().value(u"id"_s).toString() == paId)
                    return addDraft(it.key(), request.jsonObject().value(u"guidance"_s).toString());
            }
        }
        return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Pending action not found"_s}});
    });
}

// Adds accounts for the given users on top of those everyone gets. The accounts route reads the
// State on each request, so this also works after installRoutes. Calling it twice with the same
// account lists that account twice.
void MessagingFixture::addAccounts(const QStringList &users, const QString &category, const QJsonArray &accounts)
{
    for (const QString &user : users) {
        // Nested JSON values are copies, so the list and the category object each have to be
        // written back.
        QJsonObject byCategory = m_state->accountsOfUser.value(user);
        QJsonArray list = byCategory.value(category).toArray();
        for (const QJsonValue &account : accounts)
            list.append(account);
        byCategory.insert(category, list);
        m_state->accountsOfUser.insert(user, byCategory);
    }
}

// Offers the drafts to other code as three callbacks on the shared State, so a decision made
// through them is visible to this fixture's own routes.
PendingThreadDrafts MessagingFixture::pendingDrafts() const
{
    const std::shared_ptr<State> state = m_state;
    PendingThreadDrafts drafts;
    // nullopt means the thread is unknown, while an empty array means a known thread without
    // drafts.
    drafts.thread = [state](const QString &key) -> std::optional<QJsonArray> {
        const QString threadId = state->threadByPhone.value(key, key);
        if (!state->pendingActions.contains(threadId))
            return std::nullopt;
        return state->pendingActions.value(threadId);
    };
    drafts.find = [state](const QString &id) -> std::optional<QJsonObject> {
        for (auto it = state->pendingActions.cbegin(); it != state->pendingActions.cend(); ++it) {
            for (const QJsonValue &draft : it.value()) {
                if (draft.toObject().value(u"id"_s).toString() == id)
                    return draft.toObject();
            }
        }
        return std::nullopt;
    };
    // Sets a draft's status by id, wherever it is. nullopt means no thread has that id, and the
    // caller chooses the answer; a draft that was found always yields a response.
    drafts.decide = [state](const QString &id, const QString &status,
                            const QJsonObject &body) -> std::optional<FakeResponse> {
        for (auto it = state->pendingActions.begin(); it != state->pendingActions.end(); ++it) {
            QJsonArray drafts = it.value();
            for (qsizetype i = 0; i < drafts.size(); ++i) {
                QJsonObject draft = drafts.at(i).toObject();
                if (draft.value(u"id"_s).toString() != id)
                    continue;
                // Only a pending draft can be decided. A repeated approval gets the 409 and does
                // not send the message a second time, and a superseded draft is refused in the
                // same way.
                if (draft.value(u"status"_s).toString() != u"PENDING"_s)
                    return FakeResponse::json(409, QJsonObject{{u"message"_s, u"This draft was already handled"_s},
                                                               {u"outcome"_s, u"pa_not_pending"_s}});
                draft.insert(u"status"_s, status);
                const QJsonValue reason = body.value(u"reason"_s);
                // The reason is optional and stored only if it is a string, under whatever status
                // was given.
                if (reason.isString())
                    draft.insert(u"rejectionReason"_s, reason);
                drafts[i] = draft;
                // Writes the changed copy back into the map through the iterator. The call below
                // touches messages and conversations but not this map.
                it.value() = drafts;
                // An approved draft is sent: the thread shows it as the business's message.
                const QString text = draft.value(u"payload"_s).toObject().value(u"draftText"_s).toString();
                // A draft with blank text still becomes approved, but adds no message to the
                // thread.
                if (status == u"APPROVED"_s && !text.trimmed().isEmpty())
                    appendOutgoing(*state, it.key(), text);
                return success(draft);
            }
        }
        return std::nullopt;
    };
    return drafts;
}

} // namespace solmek::test
