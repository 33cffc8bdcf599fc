// The devbackend's chat: a streamed answer per turn, kept in the conversation afterwards.
#include "conversation_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Pause between two answer tokens: quick, but slow enough to watch the text grow.
constexpr int kTokenDelayMs = 35;
// Goes with the events that announce a step or an interrupt. It is longer than the token pause so
// that each step can be seen before the next one.
constexpr int kStepDelayMs = 250;

// One UTC format for all stored times, with milliseconds.
QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// Makes a message in the shape kept in a conversation. The sender is written twice, as metadata
// role and as direction, where OUTBOUND means from the user; both come from fromUser and cannot
// disagree. The role is inserted after the extra metadata is copied, so a role passed in there is
// overwritten.
QJsonObject storedMessage(const QString &conversationId, const QString &content, bool fromUser,
                          const QJsonObject &extraMetadata = {}, const QString &type = u"TEXT"_s)
{
    QJsonObject metadata = extraMetadata;
    metadata.insert(u"role"_s, fromUser ? u"user"_s : u"assistant"_s);
    const QString now = nowText();
    return QJsonObject{{u"id"_s, u"m-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)},
                       {u"conversationId"_s, conversationId},
                       {u"content"_s, content},
                       {u"type"_s, type},
                       {u"direction"_s, fromUser ? u"OUTBOUND"_s : u"INBOUND"_s},
                       {u"metadata"_s, metadata},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"createdAt"_s, now},
                       {u"updatedAt"_s, now}};
}

// Wraps a progress step as a stream event. Everything sits under metadata, and data is left out
// when empty, so a reader must accept steps without it.
QJsonObject step(const QString &kind, const QString &message, const QJsonObject &data = {})
{
    QJsonObject metadata{{u"type"_s, kind}, {u"message"_s, message}};
    if (!data.isEmpty())
        metadata.insert(u"data"_s, data);
    return QJsonObject{{u"metadata"_s, metadata}};
}

// One piece of streamed text. The synthesis flag separates the answer itself, from "writer", from
// the thinking that precedes it, from "planner"; the caller picks which by the flag alone.
QJsonObject token(const QString &text, bool synthesis)
{
    return QJsonObject{{u"text"_s, text},
                       {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s},
                                                   {u"isSynthesis"_s, synthesis},
                                                   {u"sourceNode"_s, synthesis ? u"writer"_s : u"planner"_s}}}};
}

// Small deltas, as a model writes: a word with the space before it, lines kept whole.
QStringList deltas(const QString &text)
{
    QStringList pieces;
    // "Done. For" becomes "Done." and " For": the space travels with the word after it, so joining
    // the pieces gives back the exact text, line breaks included. The pattern is static because
    // compiling it for each answer would be wasted work.
    static const QRegularExpression word(u"\\s*\\S+"_s);
    auto it = word.globalMatch(text);
    qsizetype end = 0;
    while (it.hasNext()) {
        const auto match = it.next();
        pieces.append(match.captured());
        end = match.capturedEnd();
    }
    // Whitespace after the last word matches nothing above and is sent as a final piece. Text made
    // of whitespace alone leaves end at 0 and goes out whole; an empty text gives no pieces.
    if (end < text.size())
        pieces.append(text.mid(end));
    return pieces;
}

QString firstAnswer(const QString &command)
{
    // Adjacent literals are joined by the compiler: the u prefix of the first part makes all of
    // them UTF-16, and the closing _s turns the whole into one QString.
    return u"Here is how I would go about \u201c"_s + command +
           u"\u201d.\n\n"
           "1. This week: pick the two offers that sold best last spring and tell your regulars first, on the "
           "WhatsApp list.\n"
           "2. Next week: post three short videos from the kitchen, one a day from Thursday.\n"
           "3. After that: ask every table for a review and answer each one within a day.\n\n"
           "I wrote the plan into a document, and I suggest a goal so I can keep track of the reviews."_s;
}

// The answer for any turn after the first. It speaks of an updated document, which matches the
// second file name and the UPDATED role chosen in the handler.
QString laterAnswer(const QString &command)
{
    return u"Done. For \u201c"_s + command +
           u"\u201d I kept the plan as it was and changed only what you asked. The updated document is in the "
           "files of this conversation."_s;
}

// What the server keeps of an answered interrupt: the outcome the client showed at once.
QJsonObject resolutionOf(const QJsonObject &body, const QString &payloadKind)
{
    // The result starts from the command: the exact approve text means approved, and anything else
    // declined until a more specific rule below changes it.
    const QString command = body.value(u"command"_s).toString();
    bool approved = command == u"HITL_ACTION::APPROVE"_s;
    const QString event = body.value(u"resumeEvent"_s).toObject().value(u"kind"_s).toString();
    QString kind = approved ? u"approved"_s : u"declined"_s;
    // The kind of the resume event outranks the command, so an answered question is "answered"
    // even though its command is the answer text. The last branch needs the stored payload kind:
    // approving a strategy draft finalizes it rather than merely approving it.
    if (event == u"answer-question-v1"_s)
        kind = u"answered"_s;
    else if (event == u"refine-proposal-v1"_s)
        kind = u"refined"_s;
    else if (approved && payloadKind.startsWith(u"strategy-draft-"_s))
        kind = u"finalized"_s;
    // A multi-item answer: approved when any item is, declined when all are, answered otherwise.
    const QJsonObject multi = QJsonDocument::fromJson(command.toUtf8()).object();
    // An ordinary command is not JSON; parsing it gives an empty object, the type does not match,
    // and the outcome decided above stands.
    if (multi.value(u"type"_s).toString() == u"multi_item_decisions"_s) {
        QStringList decisions;
        for (const QJsonValue &d : multi.value(u"decisions"_s).toObject())
            decisions << d.toObject().value(u"decision"_s).toString();
        approved = decisions.contains(u"approve"_s);
        // Approve plus reject gives approved, reject plus reject gives declined, and reject plus
        // some other decision gives answered. The emptiness check is needed because 0 rejections
        // out of 0 decisions would otherwise count as all declined.
        kind = approved                                                                   ? u"approved"_s
               : !decisions.isEmpty() && decisions.count(u"reject"_s) == decisions.size() ? u"declined"_s
                                                                                          : u"answered"_s;
    }
    // The resolution has two values while resolutionKind keeps the finer outcome: an answer given
    // as plain text is stored as "rejected" with the kind "answered". Code that words a reply has
    // to go by the kind, as resumeAnswer does.
    return {{u"interruptStatus"_s, u"RESOLVED"_s},
            {u"resolution"_s, approved ? u"approved"_s : u"rejected"_s},
            {u"resolutionKind"_s, kind},
            {u"resolvedAt"_s, nowText()}};
}

// Chooses the closing sentence by the kind from resolutionOf. A kind not listed, "declined" among
// them, falls through to the last line.
QString resumeAnswer(const QString &resolutionKind)
{
    if (resolutionKind == u"approved"_s || resolutionKind == u"finalized"_s)
        return u"Done \u2014 it is set up. I will report here how it goes."_s;
    if (resolutionKind == u"answered"_s)
        return u"Thank you, that settles it. I will plan with that."_s;
    if (resolutionKind == u"refined"_s)
        return u"Understood. I will rework the draft along those lines."_s;
    return u"All right, I left it as it was."_s;
}

// Matches anywhere in the text and in any case, so "Broadcasting tips" starts a broadcast too.
bool asksForBroadcast(const QString &command) { return command.contains(u"broadcast"_s, Qt::CaseInsensitive); }

// Also a plain substring test: "disconnect" contains the word and counts.
bool asksForConnect(const QString &command) { return command.contains(u"connect"_s, Qt::CaseInsensitive); }

// One goal to create, in the envelope the approval card reads: the spec under "spec".
QJsonArray goalProposalPayload()
{
    // The target of 24 only makes sense with its unit, hours, and with lower_is_better: it is the
    // "within a day" of the name. The horizon runs from today to 90 days on, so the goal is
    // current whenever the backend is started.
    const QJsonObject spec{{u"name"_s, u"Reply to every review within a day"_s},
                           {u"anchorSubjectId"_s, u"subj-main-street"_s},
                           {u"touches"_s, QJsonArray{u"reviews"_s, u"google_business"_s}},
                           {u"metricName"_s, u"Median reply time"_s},
                           {u"metricUnit"_s, u"hours"_s},
                           {u"metricDirection"_s, u"lower_is_better"_s},
                           {u"targetKind"_s, u"numeric"_s},
                           {u"targetValue"_s, 24.0},
                           {u"horizonKind"_s, u"window"_s},
                           {u"horizonStart"_s, QDate::currentDate().toString(Qt::ISODate)},
                           {u"horizonEnd"_s, QDate::currentDate().addDays(90).toString(Qt::ISODate)},
                           {u"derivation"_s, QJsonObject{{u"source"_s, u"conversation"_s}}}};
    return QJsonArray{QJsonObject{{u"spec"_s, spec}}};
}

// A turn naming "projects", "follow-up" or "check-in" stops on a proposal of that kind: one
// item, three with "three" (or "batch"), or three that lack their required keys with "broken".
struct ProposalTurn {
    // The payload kind tells which card is meant, the text becomes the content of the stored
    // interrupt message, and the payload goes into its metadata.
    QString payloadKind;
    QString text;
    QJsonValue payload;
};

// Looks for the keywords in a fixed order, follow-up, then check-in, then project, so a command
// that names two of them gets the earlier one. An empty result means the turn is not a record
// proposal, and the caller then decides between its goal and connection interrupts.
std::optional<ProposalTurn> recordProposalTurn(const QString &command)
{
    const QString c = command.toLower();
    const bool batch = c.contains(u"three"_s) || c.contains(u"batch"_s);
    const bool broken = c.contains(u"broken"_s);
    // Puts a spec into the envelope shared by the three kinds. The reasoning key is added just
    // when there is a text for it.
    const auto wrap = [](const QString &id, const QJsonObject &spec, const QString &reasoning = QString()) {
        QJsonObject item{{u"proposalIndexId"_s, id}, {u"spec"_s, spec}, {u"disposition"_s, u"create"_s}};
        if (!reasoning.isEmpty())
            item.insert(u"reasoning"_s, reasoning);
        return item;
    };
    ProposalTurn turn;
    QJsonArray items;
    if (c.contains(u"follow-up"_s)) {
        turn.payloadKind = u"sequence-proposal-v1"_s;
        turn.text = u"Shall I set up these follow-ups?"_s;
        // Makes steps with offsets 0, 3, 6 and so on in days, counted from an order that starts at
        // 0. The first step has its own wording and later ones share another.
        const auto steps = [](int count) {
            QJsonArray out;
            for (int i = 0; i < count; ++i)
                out.append(QJsonObject{{u"order"_s, i},
                                       {u"offsetDays"_s, i * 3},
                                       {u"channel"_s, u"email"_s},
                                       {u"brief"_s, i == 0 ? u"Thank them for the visit"_s : u"Ask how it went"_s}});
            return out;
        };
        items.append(wrap(u"seq-1"_s,
                          {{u"name"_s, u"After a tasting"_s},
                           {u"description"_s, u"Two friendly notes after a guest's tasting."_s},
                           {u"steps"_s, steps(2)},
                           {u"stopOnReply"_s, true},
                           {u"enrollContactIds"_s, QJsonArray{u"c-11"_s}}},
                          u"Follow up with everyone who came to the spring tasting."_s));
        // The second and third items carry fewer keys than the first: this one has no description,
        // the next no steps. A batch thus shows full and sparse items side by side.
        items.append(wrap(u"seq-2"_s, {{u"name"_s, u"New supplier"_s}, {u"steps"_s, steps(1)}}));
        items.append(wrap(u"seq-3"_s, {{u"name"_s, u"Lapsed regulars"_s}, {u"description"_s, u"A gentle hello."_s}}));
    } else if (c.contains(u"check-in"_s)) {
        turn.payloadKind = u"routine-proposal-v1"_s;
        turn.text = u"Shall I schedule these check-ins?"_s;
        // The label and the cron text are written separately and must be changed together: "0 8 *
        // * *" is 8:00 daily, and "0 9 * * 1" below is Mondays at 9:00. The third item has a cron
        // text without a label.
        items.append(wrap(u"rt-1"_s,
                          {{u"name"_s, u"Morning news round-up"_s},
                           {u"intent"_s, u"Know what is said about the shop before opening."_s},
                           {u"action"_s, u"Pull the overnight mentions and send me a short summary"_s},
                           {u"clockCron"_s, u"0 8 * * *"_s},
                           {u"timezone"_s, u"Europe/Oslo"_s},
                           {u"cadenceLabel"_s, u"Every day at 8:00"_s}},
                          u"Every morning, tell me what people said overnight."_s));
        items.append(wrap(u"rt-2"_s, {{u"name"_s, u"Weekly reviews"_s},
                                      {u"action"_s, u"Summarise the week's reviews"_s},
                                      {u"clockCron"_s, u"0 9 * * 1"_s},
                                      {u"cadenceLabel"_s, u"Mondays at 9:00"_s}}));
        items.append(wrap(u"rt-3"_s, {{u"name"_s, u"Licence renewal"_s},
                                      {u"action"_s, u"Remind me to renew the licence"_s},
                                      {u"clockCron"_s, u"0 0 1 1 *"_s}}));
    } else if (c.contains(u"project"_s)) {
        turn.payloadKind = u"project-proposal-v1"_s;
        turn.text = u"Shall I start these projects?"_s;
        // The full item: a target date 30 days from now and two linked members of different kinds.
        // The following two drop the date and links, and the last one the brief as well.
        items.append(
            wrap(u"pj-1"_s,
                 {{u"name"_s, u"Spring menu launch"_s},
                  {u"brief"_s, u"Bring the three spring offers to the menu and tell the regulars."_s},
                  {u"targetDate"_s, QDate::currentDate().addDays(30).toString(Qt::ISODate)},
                  {u"initialMemberLinks"_s, QJsonArray{QJsonObject{{u"memberKind"_s, u"note"_s},
                                                                   {u"memberId"_s, u"n-1"_s},
                                                                   {u"memberName"_s, u"Tasting notes"_s}},
                                                       QJsonObject{{u"memberKind"_s, u"routine"_s},
                                                                   {u"memberId"_s, u"rt-1"_s},
                                                                   {u"memberName"_s, u"Morning news round-up"_s}}}}},
                 u"Let's get the spring menu out before Easter."_s));
        items.append(wrap(u"pj-2"_s, {{u"name"_s, u"Website refresh"_s},
                                      {u"brief"_s, u"New photos, the spring menu and opening hours on every page of "
                                                   u"the site, checked on phones as well as on computers."_s}}));
        items.append(wrap(u"pj-3"_s, {{u"name"_s, u"Supplier review"_s}}));
    } else {
        return std::nullopt;
    }
    // Strips the index id from all three items, whether or not a batch was asked for; the specs
    // stay intact. This test comes first, so "broken" wins over "three".
    if (broken) {
        QJsonArray lacking;
        for (const QJsonValue &item : std::as_const(items)) {
            QJsonObject o = item.toObject();
            o.remove(u"proposalIndexId"_s);
            lacking.append(o);
        }
        turn.payload = lacking;
    } else {
        // Both branches are wrapped in QJsonValue so that the conditional has one type. A single
        // proposal is still an array, of one item, so the reader handles one shape.
        turn.payload = batch ? QJsonValue(items) : QJsonValue(QJsonArray{items.first()});
    }
    return turn;
}

// Unlike the proposals, this payload is a plain object and not an array of items.
QJsonObject connectionPrerequisitePayload()
{
    return {{u"provider"_s, u"instagram"_s},
            {u"reason"_s, u"I read new comments on your posts to draft the replies."_s},
            {u"oauthInitiateUrl"_s, u"/settings/accounts"_s}};
}

} // namespace

// Registers the handler that turns a posted command into a stored turn and a stream of events. It
// finds or creates the conversation, offers the command to the special turns one after another,
// and otherwise writes the default plan answer. State is changed while the response is being
// built, before any of it is streamed, so a reload during the stream already finds the complete
// turn.
void ConversationFixture::installChatStream(FakeBackend &backend) const
{
    // The handler holds its own share of the state, so the state lives as long as the route does,
    // even if the fixture is destroyed first. It is also what lets a const method install code
    // that changes conversations.
    const std::shared_ptr<State> state = m_state;
    backend.on(u"POST"_s, u"/conversation/respond"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        // The command is trimmed before the check, so one made of blanks is refused too, before a
        // conversation is created for it.
        const QString command = body.value(u"command"_s).toString().trimmed();
        if (command.isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"error"_s, u"command is required"_s}});

        QString conversationId = body.value(u"conversationId"_s).toString();
        qsizetype at = -1;
        for (qsizetype i = 0; i < state->conversations.size(); ++i) {
            if (state->conversations.at(i).value(u"id"_s).toString() == conversationId)
                at = i;
        }
        // An unknown id is handled like a missing one: the conversation is created under a fresh
        // id, and the one that was sent is dropped. The client learns the new id from the meta
        // event.
        const bool firstTurn = at < 0;
        if (firstTurn) {
            // The five characters of "conv-" matter later: interrupt ids are formed by cutting
            // them off with mid(5).
            conversationId = u"conv-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
            const QString now = nowText();
            QJsonObject conversation{{u"id"_s, conversationId},      {u"userId"_s, u"demo-user-1"_s},
                                     {u"title"_s, command.left(60)}, {u"source"_s, u"USER_INITIATED"_s},
                                     {u"status"_s, u"ACTIVE"_s},     {u"createdAt"_s, now},
                                     {u"updatedAt"_s, now},          {u"openArtifacts"_s, QJsonArray()},
                                     {u"metadata"_s, QJsonObject()}, {u"messages"_s, QJsonArray()}};
            if (body.value(u"screenSnapshot"_s).isObject())
                conversation.insert(u"screenSnapshot"_s, body.value(u"screenSnapshot"_s));
            // New conversations go to the front, so the index must be 0 for the code that follows.
            state->conversations.prepend(conversation);
            at = 0;
        }

        // The order decides which turn a command gets. A reply to an interrupt comes first because
        // its text is the user's own and could contain any of the keywords tested below. After
        // that the first match wins: a command with "broadcast" and "stream" sends a broadcast.
        // The functions that return an optional leave the state alone when they do not match,
        // which is what makes it fine to try the next one.
        if (body.value(u"isInterruptResponse"_s).toBool())
            return resumeStream(*state, at, body);
        if (asksForBroadcast(command))
            return broadcastStream(*state, at, command, firstTurn);
        if (std::optional<FakeResponse> watch = watchProposalStream(*state, at, command, firstTurn))
            return *watch;
        if (std::optional<FakeResponse> card = cardProposalStream(*state, at, command, firstTurn))
            return *card;
        if (std::optional<FakeResponse> draft = draftTurnStream(*state, at, command, firstTurn))
            return *draft;
        if (std::optional<FakeResponse> posts = postsReviewStream(*state, at, command, firstTurn))
            return *posts;

        // The files of the turn, as the server keeps them on the user's message and reads them.
        const QJsonArray attached = body.value(u"attachments"_s).toArray();
        QStringList attachedNames;
        for (const QJsonValue &file : attached)
            attachedNames << file.toObject().value(u"fileName"_s).toString();
        // From here on it is the default turn, reached when no keyword above applied. Just two
        // answers exist, one for the first turn and one for all later ones.
        QString answer = firstTurn ? firstAnswer(command) : laterAnswer(command);
        // The note about the files is put in front before the answer is stored or streamed, so
        // both carry the same text.
        if (!attachedNames.isEmpty())
            answer = u"I read "_s + attachedNames.join(u", "_s) + u" before answering.\n\n"_s + answer;
        // The file name changes on later turns while the artifact id below stays the same, so the
        // second version is an update of the same document and not a new one.
        const QString fileName = firstTurn ? u"spring_plan.md"_s : u"spring_plan_v2.md"_s;
        // The plan is the document library's own, so the card opens and edits in the panel.
        const QJsonObject artifact{{u"artifactId"_s, u"doc-launch-plan"_s},
                                   {u"kind"_s, u"markdown"_s},
                                   {u"fileName"_s, fileName},
                                   {u"role"_s, firstTurn ? u"CREATED"_s : u"UPDATED"_s},
                                   {u"summary"_s, u"Three-step plan for the spring offers"_s},
                                   {u"downloadUrl"_s, u"http://127.0.0.1:9999/files/doc-launch-plan"_s},
                                   {u"boundAt"_s, nowText()}};
        // What a reload shows as reasoning. It is a short form written by hand: the web search and
        // the planner's tokens in the stream below are not in it, so a changed step must be edited
        // in both places.
        const QJsonArray steps{
            QJsonObject{{u"message"_s, u"Reading your request"_s}, {u"icon"_s, u"thinking"_s}},
            QJsonObject{{u"message"_s, u"Looking at last spring's sales"_s}, {u"icon"_s, u"search"_s}},
            QJsonObject{{u"message"_s, u"Writing the plan"_s}, {u"icon"_s, u"post"_s}}};
        // These come back as commands when used. The first one contains "posts" and so leads to
        // the post approval turn; the other two match no keyword and get the default later answer.
        const QJsonArray suggestions{u"Turn step two into posts"_s, u"Add a budget"_s, u"Who runs the tastings?"_s};

        // The turn as the server keeps it: what the next load of the conversation shows.
        QJsonObject conversation = state->conversations.at(at);
        // Qt's JSON types have value semantics: this object and its message array are copies.
        // Nothing reaches the state until the array is put back into the conversation and the
        // conversation into the list further down.
        QJsonArray messages = conversation.value(u"messages"_s).toArray();
        QJsonObject userMessage = storedMessage(conversationId, command, true);
        if (!attached.isEmpty())
            userMessage.insert(u"attachments"_s, attached);
        // The order of the appends is the order of the conversation: the user's message, the
        // answer, then an interrupt if there is one. The interrupt id built below also uses the
        // number of messages at this point.
        messages.append(userMessage);
        messages.append(storedMessage(conversationId, answer, false,
                                      QJsonObject{{u"reasoningSteps"_s, steps},
                                                  {u"thinkingDuration"_s, 2400},
                                                  {u"artifacts"_s, QJsonArray{artifact}},
                                                  {u"suggestedPrompts"_s, suggestions}}));
        // Each turn that stops for an answer has its own interrupt id.
        const QString interruptId =
            u"int-"_s + conversationId.mid(5) + (firstTurn ? QString() : u"-"_s + QString::number(messages.size()));
        const bool wantsConnect = asksForConnect(command);
        const std::optional<ProposalTurn> proposal = recordProposalTurn(command);
        // A turn stops on at most one interrupt. A proposal named in the command wins over the
        // goal of a first turn, and the goal wins over a connection request, so "connect" takes
        // effect here from the second turn on. A later turn without any of these ends with the
        // plain answer.
        if (proposal) {
            messages.append(storedMessage(conversationId, proposal->text, false,
                                          QJsonObject{{u"type"_s, u"interrupt"_s},
                                                      {u"interruptId"_s, interruptId},
                                                      {u"payloadKind"_s, proposal->payloadKind},
                                                      {u"interruptStatus"_s, u"PENDING"_s},
                                                      {u"payload"_s, proposal->payload}},
                                          u"interrupt"_s));
        } else if (firstTurn) {
            messages.append(storedMessage(conversationId,
                                          u"Approve this goal so I keep track of your review replies?"_s, false,
                                          QJsonObject{{u"type"_s, u"interrupt"_s},
                                                      {u"interruptId"_s, interruptId},
                                                      {u"payloadKind"_s, u"goal-proposal-v1"_s},
                                                      {u"interruptStatus"_s, u"PENDING"_s},
                                                      {u"payload"_s, goalProposalPayload()}},
                                          u"interrupt"_s));
        } else if (wantsConnect) {
            messages.append(storedMessage(conversationId, u"I need your Instagram account connected first."_s, false,
                                          QJsonObject{{u"type"_s, u"interrupt"_s},
                                                      {u"interruptId"_s, interruptId},
                                                      {u"payloadKind"_s, u"connection-prerequisite-v1"_s},
                                                      {u"interruptStatus"_s, u"PENDING"_s},
                                                      {u"payload"_s, connectionPrerequisitePayload()}},
                                          u"interrupt"_s));
        }
        conversation.insert(u"messages"_s, messages);
        conversation.insert(u"updatedAt"_s, nowText());
        // The plan joins the conversation's files once (the top bar's files button lists it).
        QJsonArray files = state->artifacts.value(conversationId);
        // The artifact id is the same on all default turns, so the file is added on the first of
        // them and found on the rest. The entry keeps the name and role it was added with: after a
        // second turn it still reads spring_plan.md and CREATED.
        bool listed = false;
        for (const QJsonValue &file : std::as_const(files))
            listed = listed || file.toObject().value(u"artifactId"_s) == artifact.value(u"artifactId"_s);
        if (!listed) {
            files.append(artifact);
            state->artifacts.insert(conversationId, files);
        }
        // Moves the changed copy to the front, so the conversation used last is listed first. The
        // index points at another conversation after this, so it must not be used below.
        state->conversations.removeAt(at);
        state->conversations.prepend(conversation);

        QList<FakeSseEvent> events;
        // The meta event has to come before the text, since it is where a client learns the id of
        // the conversation just created. Later turns do not need it.
        if (firstTurn)
            events.append(
                FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, conversationId}}));
        events.append(FakeSseEvent::json(step(u"thinking"_s, u"Reading your request"_s), kStepDelayMs));
        // Planner tokens, marked as not part of the answer. This sentence is streamed and not
        // stored, so it is gone after a reload.
        for (const QString &piece : deltas(u"The owner wants a plan they can start this week."_s))
            events.append(FakeSseEvent::json(token(piece, false), kTokenDelayMs));
        // The duration is a fraction here and a whole number in the stored message, so a reader
        // has to accept both kinds of number.
        events.append(FakeSseEvent::json(step(u"status"_s, u"Looking at last spring's sales"_s,
                                              QJsonObject{{u"icon"_s, u"search"_s}, {u"thinkingDuration"_s, 1200.4}}),
                                         kStepDelayMs));
        events.append(FakeSseEvent::json(step(u"tool_execution"_s, u"Searching the web"_s,
                                              QJsonObject{{u"toolName"_s, u"web_search"_s}, {u"icon"_s, u"globe"_s}}),
                                         kStepDelayMs));
        // Both progress events carry this address, which ties the "done" to the "reading" it ends;
        // the second one has no title or tool to go by.
        const QString source = u"https://www.example.org/guides/spring-menus"_s;
        events.append(FakeSseEvent::json(step(u"tool_progress"_s, QString(),
                                              QJsonObject{{u"stage"_s, u"reading"_s},
                                                          {u"url"_s, source},
                                                          {u"tool"_s, u"web_search"_s},
                                                          {u"title"_s, u"Planning a spring menu"_s}}),
                                         kStepDelayMs));
        events.append(FakeSseEvent::json(
            step(u"tool_progress"_s, QString(), QJsonObject{{u"stage"_s, u"done"_s}, {u"url"_s, source}}),
            kStepDelayMs));
        events.append(FakeSseEvent::json(step(u"tool_execution"_s, u"Writing the plan"_s,
                                              QJsonObject{{u"toolName"_s, u"create_artifact"_s},
                                                          {u"fileName"_s, fileName},
                                                          {u"kind"_s, u"markdown"_s}}),
                                         kStepDelayMs));
        // Writer tokens. Because the pieces join back without loss, the text grown from them
        // equals the stored answer and the full text in the message event below.
        for (const QString &piece : deltas(answer))
            events.append(FakeSseEvent::json(token(piece, true), kTokenDelayMs));
        events.append(FakeSseEvent::json(QJsonObject{
            {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{artifact}}}}}));
        events.append(FakeSseEvent::json(QJsonObject{
            {u"metadata"_s, QJsonObject{{u"type"_s, u"suggestedPrompts"_s}, {u"suggestions"_s, suggestions}}}}));
        // Repeats the whole answer after its tokens, along with the artifact, so a client can
        // replace what it has collected with the final text.
        events.append(FakeSseEvent::json(QJsonObject{
            {u"type"_s, u"message"_s},
            {u"text"_s, answer},
            {u"metadata"_s, QJsonObject{{u"type"_s, u"message"_s}, {u"artifacts"_s, QJsonArray{artifact}}}}}));
        // The condition must cover the same cases as the three branches that stored an interrupt
        // above. If one were missing here, the conversation would hold a pending card that the
        // stream never announced.
        if (proposal || firstTurn || wantsConnect) {
            // The interrupt is kept with the conversation; the reload brings its card.
            const QString kind = proposal    ? proposal->payloadKind
                                 : firstTurn ? u"goal-proposal-v1"_s
                                             : u"connection-prerequisite-v1"_s;
            // Just the id and the kind are sent, not the payload, so the stored message has to
            // exist before this event is seen.
            events.append(FakeSseEvent::json(QJsonObject{{u"type"_s, u"interrupt_created"_s},
                                                         {u"interruptId"_s, interruptId},
                                                         {u"payloadKind"_s, kind}},
                                             kStepDelayMs));
        }
        events.append(FakeSseEvent::json(QJsonObject{{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s}}}}));
        // Sent as raw text because [DONE] is not JSON. The blank line is part of the format: it
        // ends a server-sent event.
        events.append(FakeSseEvent::verbatim("data: [DONE]\n\n"));
        return FakeResponse::sse(events);
    });
}

} // namespace solmek::test

namespace solmek::test {

// Handles the reply to a pending interrupt: it marks the stored card as resolved, appends a
// closing sentence and streams that sentence. The reply itself is not added as a user message. If
// no message has the given interrupt id, no card changes, but the closing sentence is still stored
// and sent.
FakeResponse ConversationFixture::resumeStream(State &state, qsizetype at, const QJsonObject &body)
{
    QJsonObject conversation = state.conversations.at(at);
    const QString conversationId = conversation.value(u"id"_s).toString();
    const QString interruptId = body.value(u"interruptId"_s).toString();
    QJsonArray messages = conversation.value(u"messages"_s).toArray();
    QString payloadKind;
    // A first pass just to find the payload kind, because resolutionOf needs it before the
    // messages can be changed: approving a strategy draft has another outcome than approving a
    // proposal.
    for (const QJsonValue &m : std::as_const(messages)) {
        const QJsonObject metadata = m.toObject().value(u"metadata"_s).toObject();
        if (metadata.value(u"interruptId"_s).toString() == interruptId)
            payloadKind = metadata.value(u"payloadKind"_s).toString();
    }
    const QJsonObject resolution = resolutionOf(body, payloadKind);
    // Works by index because the elements are values: message and metadata are copies that have to
    // be written back into the array one inside the other.
    for (qsizetype i = 0; i < messages.size(); ++i) {
        QJsonObject message = messages.at(i).toObject();
        QJsonObject metadata = message.value(u"metadata"_s).toObject();
        if (metadata.value(u"interruptId"_s).toString() != interruptId)
            continue;
        // Inserting replaces a key that exists, so interruptStatus goes from PENDING to RESOLVED.
        // The payload and the other keys stay, which leaves the card's contents in the
        // conversation after it is answered.
        for (auto it = resolution.begin(); it != resolution.end(); ++it)
            metadata.insert(it.key(), it.value());
        message.insert(u"metadata"_s, metadata);
        messages[i] = message;
    }
    const QString answer = resumeAnswer(resolution.value(u"resolutionKind"_s).toString());
    messages.append(storedMessage(conversationId, answer, false));
    conversation.insert(u"messages"_s, messages);
    conversation.insert(u"updatedAt"_s, nowText());
    // Written back in place: answering a card does not move the conversation to the front as the
    // default turn does.
    state.conversations[at] = conversation;

    QList<FakeSseEvent> events;
    for (const QString &piece : deltas(answer))
        events.append(FakeSseEvent::json(token(piece, true), kTokenDelayMs));
    events.append(FakeSseEvent::json(QJsonObject{{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s}}}}));
    events.append(FakeSseEvent::verbatim("data: [DONE]\n\n"));
    return FakeResponse::sse(events);
}

// Answers with a sentence and leaves a progress message behind it. Three messages are stored: the
// command, the answer and the progress text at its starting value. The stream carries the answer
// but not the progress text, and its closing event names the conversation to poll for it.
FakeResponse ConversationFixture::broadcastStream(State &state, qsizetype at, const QString &command, bool firstTurn)
{
    QJsonObject conversation = state.conversations.at(at);
    const QString conversationId = conversation.value(u"id"_s).toString();
    const QString answer = u"I am sending the spring offer to the 120 people on the VIP list now. I will keep the "
                           "count here as the messages go out."_s;
    QJsonArray messages = conversation.value(u"messages"_s).toArray();
    messages.append(storedMessage(conversationId, command, true));
    messages.append(storedMessage(conversationId, answer, false));
    QJsonObject progress =
        storedMessage(conversationId, broadcastProgressText(0), false,
                      QJsonObject{{u"broadcastProgress"_s, true}, {u"source"_s, u"broadcast_service"_s}});
    // Set on the message itself, next to the type TEXT it got from storedMessage, so the two keys
    // must not be confused.
    progress.insert(u"messageType"_s, u"progress"_s);
    // Starts the read count of this message at 0, keyed by the message id, so several broadcasts
    // are counted apart from one another.
    state.broadcastReads.insert(progress.value(u"id"_s).toString(), 0);
    messages.append(progress);
    conversation.insert(u"messages"_s, messages);
    conversation.insert(u"updatedAt"_s, nowText());
    // The conversation keeps its place in the list, so the index stays valid here.
    state.conversations[at] = conversation;

    QList<FakeSseEvent> events;
    if (firstTurn)
        events.append(FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, conversationId}}));
    events.append(FakeSseEvent::json(step(u"tool_execution"_s, u"Sending the broadcast"_s,
                                          QJsonObject{{u"toolName"_s, u"send_broadcast"_s}, {u"icon"_s, u"send"_s}}),
                                     kStepDelayMs));
    for (const QString &piece : deltas(answer))
        events.append(FakeSseEvent::json(token(piece, true), kTokenDelayMs));
    // Besides ending the turn, this event carries the poll object with the conversation id and the
    // reason, which the other turns' closing events do not have.
    events.append(FakeSseEvent::json(
        QJsonObject{{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s},
                                                {u"poll"_s, QJsonObject{{u"conversationId"_s, conversationId},
                                                                        {u"reason"_s, u"broadcast_pending"_s}}}}}}));
    events.append(FakeSseEvent::verbatim("data: [DONE]\n\n"));
    return FakeResponse::sse(events);
}

} // namespace solmek::test

namespace solmek::test {

namespace {

// The answer is streamed and stored as an ordinary message; the question becomes the content of
// the interrupt message that follows it.
struct WatchTurn {
    QString answer;
    QString question;
    QString payloadKind;
    QJsonValue payload;
};

// Builds one proposed source. The extra keys go into the spec and not beside it, which suits
// settings that differ by kind, such as a polling cadence or a webhook's time window.
QJsonObject streamItem(const QString &name, const QString &provider, const QString &source, const QString &kind,
                       const QJsonObject &extra = {})
{
    QJsonObject spec{{u"name"_s, name},
                     {u"provider"_s, provider},
                     {u"source"_s, source},
                     {u"kind"_s, kind},
                     {u"tags"_s, QJsonArray{u"spring"_s}}};
    // Extra keys are inserted last, so one with the name of a default, such as tags, would replace
    // it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        spec.insert(it.key(), it.value());
    return {{u"spec"_s, spec}, {u"disposition"_s, u"create"_s}};
}

// Builds one proposed subject. The platforms are turned into objects under watchOn, which sits
// beside the spec and not in it.
QJsonObject subjectItem(const QString &name, const QString &category, const QJsonArray &aliases,
                        const QJsonArray &platforms, const QJsonValue &canonicalId = QJsonValue())
{
    QJsonObject spec{{u"name"_s, name},
                     {u"aliases"_s, aliases},
                     {u"category"_s, category},
                     {u"metadata"_s, QJsonObject{{u"origin"_s, u"conversation"_s}}}};
    // The default argument is a JSON null, so a subject without a canonical id lacks the key
    // altogether.
    if (canonicalId.isString())
        spec.insert(u"canonicalId"_s, canonicalId);
    QJsonArray watchOn;
    for (const QJsonValue &platform : platforms)
        watchOn.append(QJsonObject{{u"platform"_s, platform}});
    return {{u"spec"_s, spec}, {u"disposition"_s, u"create"_s}, {u"watchOn"_s, watchOn}};
}

// "streams" and "topics" ask for three (as do "three" and "batch" beside the singular), "stream"
// and "topic" for one; "broken" sends items that lack their spec, so the card falls back to its
// sentence.
std::optional<WatchTurn> watchTurnFor(const QString &command)
{
    // Lower-cased once, so the keywords below must be written in lower case to match at all.
    const QString text = command.toLower();
    const bool broken = text.contains(u"broken"_s);
    const bool three = text.contains(u"three"_s) || text.contains(u"batch"_s);
    // Tested before "topic", so a command naming both gets sources. The plural contains the
    // singular, which is why one test opens the branch and the plural is looked for again inside.
    if (text.contains(u"stream"_s)) {
        WatchTurn turn{u"I can keep an eye on these for you and tell you when something moves."_s,
                       u"Shall I watch these sources?"_s, u"input-stream-proposal-v1"_s, QJsonValue()};
        if (broken) {
            // Three different ways to be unreadable: no spec at all, a spec that is a number, and
            // a spec under another key. "broken" is tested before the count, so it wins over
            // "three".
            turn.payload = QJsonArray{QJsonObject{{u"name"_s, u"Bakery mentions"_s}}, QJsonObject{{u"spec"_s, 42}},
                                      QJsonObject{{u"stream"_s, QJsonObject{{u"name"_s, u"Orders"_s}}}}};
        } else if (three || text.contains(u"streams"_s)) {
            // The two polled sources have a cadence in minutes, 60 for hourly and 1440 for daily.
            // The webhook has none, since it is not polled, and gives a window of 15 minutes
            // instead.
            turn.payload =
                QJsonArray{streamItem(u"Bakery mentions on Twitter"_s, u"twitter"_s, u"@mainstreetbakes"_s, u"POLL"_s,
                                      {{u"cadenceMinutes"_s, 60}}),
                           streamItem(u"Sourdough price news"_s, u"news"_s, u"sourdough prices"_s, u"POLL"_s,
                                      {{u"cadenceMinutes"_s, 1440}}),
                           streamItem(u"Online orders"_s, u"webhook_generic"_s, u"https://shop.example/hooks/orders"_s,
                                      u"WEBHOOK"_s, {{u"aggregationWindowMinutes"_s, 15}})};
        } else {
            turn.payload = QJsonArray{streamItem(u"Kitchen videos on YouTube"_s, u"youtube"_s, u"@mainstreetbakes"_s,
                                                 u"POLL"_s, {{u"cadenceMinutes"_s, 120}})};
        }
        return turn;
    }
    if (text.contains(u"topic"_s)) {
        WatchTurn turn{u"These are the people and things I would follow for you."_s, u"Shall I watch these for you?"_s,
                       u"subject-proposal-v1"_s, QJsonValue()};
        if (broken) {
            // The same three faults as for sources: no spec, a spec of the wrong type, and a spec
            // under another key.
            turn.payload = QJsonArray{QJsonObject{{u"name"_s, u"Dana Ruiz"_s}}, QJsonObject{{u"spec"_s, u"x"_s}},
                                      QJsonObject{{u"subject"_s, QJsonObject{{u"name"_s, u"Crumb & Co"_s}}}}};
        } else if (three || text.contains(u"topics"_s)) {
            // The first subject is the full case, with two aliases, two platforms and a canonical
            // id. The last has no aliases, so its list is present but empty.
            turn.payload =
                QJsonArray{subjectItem(u"Dana Ruiz"_s, u"PERSON"_s, {u"@danabakes"_s, u"D. Ruiz"_s},
                                       {u"twitter"_s, u"instagram"_s}, u"wd:Q-dana-ruiz"_s),
                           subjectItem(u"Crumb & Co"_s, u"ORGANIZATION"_s, {u"Crumb and Company"_s}, {u"facebook"_s}),
                           subjectItem(u"Sourdough prices"_s, u"TOPIC"_s, {}, {u"news"_s})};
        } else {
            turn.payload = QJsonArray{
                subjectItem(u"Main Street farmers market"_s, u"EVENT"_s, {u"Saturday market"_s}, {u"facebook"_s})};
        }
        return turn;
    }
    return std::nullopt;
}

} // namespace

// The shared end of the turns that stop on a card. It stores the command, the answer and the
// interrupt, moves the conversation to the front and then streams the answer and announces the
// interrupt. The caller passes the keys that differ, such as payload and payloadKind; the object
// is taken by value because it is completed here. The caller's index no longer points at this
// conversation afterwards.
FakeResponse ConversationFixture::interruptTurnStream(State &state, qsizetype at, const QString &command,
                                                      bool firstTurn, const QString &answer, const QString &content,
                                                      QJsonObject interrupt)
{
    QJsonObject conversation = state.conversations.at(at);
    const QString conversationId = conversation.value(u"id"_s).toString();
    QJsonArray messages = conversation.value(u"messages"_s).toArray();
    messages.append(storedMessage(conversationId, command, true));
    messages.append(storedMessage(conversationId, answer, false));
    // In a new conversation conv-1a2b3c4d two messages are stored by now, so the id is
    // int-1a2b3c4d-2. The next such turn starts from three messages and gets the number 5. As
    // turns add messages, the number grows and the ids within a conversation stay apart.
    const QString interruptId = u"int-"_s + conversationId.mid(5) + u"-"_s + QString::number(messages.size());
    // These three keys are set after the caller's, so a card starts as PENDING under the id made
    // here whatever was passed in. The id must be the one sent in the event below, since a reply
    // is matched to its message by it.
    interrupt.insert(u"type"_s, u"interrupt"_s);
    interrupt.insert(u"interruptId"_s, interruptId);
    interrupt.insert(u"interruptStatus"_s, u"PENDING"_s);
    // The last argument sets the type of the message, while the key of the same name set above
    // sits in its metadata; both read "interrupt".
    messages.append(storedMessage(conversationId, content, false, interrupt, u"interrupt"_s));
    conversation.insert(u"messages"_s, messages);
    conversation.insert(u"updatedAt"_s, nowText());
    state.conversations.removeAt(at);
    state.conversations.prepend(conversation);

    QList<FakeSseEvent> events;
    if (firstTurn)
        events.append(FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, conversationId}}));
    events.append(FakeSseEvent::json(step(u"thinking"_s, u"Reading your request"_s), kStepDelayMs));
    for (const QString &piece : deltas(answer))
        events.append(FakeSseEvent::json(token(piece, true), kTokenDelayMs));
    QJsonObject created{{u"type"_s, u"interrupt_created"_s}, {u"interruptId"_s, interruptId}};
    // Some cards have no payload kind, such as the legacy approval and the post batches. The key
    // is then left out rather than sent empty.
    if (interrupt.value(u"payloadKind"_s).isString())
        created.insert(u"payloadKind"_s, interrupt.value(u"payloadKind"_s));
    events.append(FakeSseEvent::json(created, kStepDelayMs));
    events.append(FakeSseEvent::json(QJsonObject{{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s}}}}));
    events.append(FakeSseEvent::verbatim("data: [DONE]\n\n"));
    return FakeResponse::sse(events);
}

// Returns nothing, with the state unchanged, when the command asks for neither sources nor topics,
// so the handler can try the next kind of turn.
std::optional<FakeResponse> ConversationFixture::watchProposalStream(State &state, qsizetype at, const QString &command,
                                                                     bool firstTurn)
{
    const std::optional<WatchTurn> turn = watchTurnFor(command);
    if (!turn)
        return std::nullopt;
    return interruptTurnStream(state, at, command, firstTurn, turn->answer, turn->question,
                               {{u"payloadKind"_s, turn->payloadKind}, {u"payload"_s, turn->payload}});
}

} // namespace solmek::test

namespace solmek::test {

namespace {

// Has the same four parts as WatchTurn: text to stream, text of the card, kind and payload.
struct CardTurn {
    QString answer;
    QString question;
    QString payloadKind;
    QJsonValue payload;
};

// Builds a rule proposal in one of three forms. The base spec is the same in all; extending or
// updating adds the id of the existing rule to the spec and its name to the item beside it.
QJsonObject mandateItem(const QString &disposition)
{
    QJsonObject spec{{u"name"_s, u"Competitor price moves"_s},
                     {u"condition"_s, u"A competitor changes the price of a loaf or a pastry"_s},
                     {u"action"_s, u"and then ping the owner, then log it in the price sheet"_s},
                     {u"boundTo"_s, QJsonArray{u"twitter.layer3"_s, u"news"_s}},
                     {u"actionType"_s, u"alert"_s},
                     {u"priority"_s, u"high"_s},
                     {u"requiresApproval"_s, true},
                     {u"anchorSubjectIds"_s, QJsonArray{u"subj-crumb-co"_s}}};
    // The item holds a copy of the spec as it is now. Keys added to spec afterwards do not reach
    // it, which is why both branches below insert the spec a second time.
    QJsonObject item{{u"spec"_s, spec}, {u"disposition"_s, disposition}};
    if (disposition == u"extend"_s) {
        const QJsonArray addenda{u"twitter.layer2"_s, u"youtube"_s, u"news.layer3"_s};
        spec.insert(u"extendsMandateId"_s, u"md-price-watch"_s);
        spec.insert(u"boundToAddenda"_s, addenda);
        item.insert(u"spec"_s, spec);
        item.insert(u"extendsMandateName"_s, u"Competitor price moves"_s);
        // The addenda are given twice, in the spec and beside it, from one array, so the two
        // cannot drift apart.
        item.insert(u"boundToAddenda"_s, addenda);
    } else if (disposition == u"update"_s) {
        spec.insert(u"updatesMandateId"_s, u"md-price-watch"_s);
        item.insert(u"spec"_s, spec);
        item.insert(u"existingMandateName"_s, u"Price watch"_s);
    }
    return item;
}

// The disposition decides what comes with the note: a merge brings the existing text it would
// replace, and a conflict brings a list of the notes it clashes with and why. Any other value
// gives a plain new note without either.
QJsonObject playbookItem(const QString &disposition)
{
    QJsonObject item{{u"disposition"_s, disposition}};
    if (disposition == u"merge-into-existing"_s) {
        item.insert(u"spec"_s, QJsonObject{{u"content"_s, u"Reply to reviews within a day, and thank every regular by "
                                                          u"name"_s},
                                           {u"scope"_s, u"playbook:brand-voice"_s},
                                           {u"mergesIntoNoteId"_s, u"note-reviews"_s}});
        item.insert(u"existingNoteContent"_s, u"Reply to reviews within a day"_s);
    } else if (disposition == u"conflicts-with-existing"_s) {
        // This note is limited in time by fixed dates, unlike the payloads that count from today,
        // so whether it is current depends on the day the backend runs.
        item.insert(u"spec"_s, QJsonObject{{u"content"_s, u"Offer the spring tasting at half price on weekdays"_s},
                                           {u"scope"_s, u"playbook:temporary"_s},
                                           {u"subjectId"_s, u"subj-main-street"_s},
                                           {u"validity"_s,
                                            QJsonObject{{u"from"_s, u"2026-03-01"_s}, {u"until"_s, u"2026-03-31"_s}}}});
        item.insert(u"conflictsWith"_s, QJsonArray{QJsonObject{{u"noteId"_s, u"note-no-discounts"_s},
                                                               {u"content"_s, u"Never discount the tasting menu"_s},
                                                               {u"reason"_s, u"Both set the tasting menu's price"_s}}});
    } else {
        item.insert(u"spec"_s, QJsonObject{{u"content"_s, u"Never schedule deliveries before 7 AM"_s},
                                           {u"scope"_s, u"playbook:operations"_s}});
    }
    return item;
}

// An empty headline leaves the key out. The disposition is create unless the caller says
// otherwise.
QJsonObject widgetItem(const QString &headline, const QJsonObject &spec, const QString &disposition = u"create"_s)
{
    QJsonObject item{{u"spec"_s, spec}, {u"disposition"_s, disposition}};
    if (!headline.isEmpty())
        item.insert(u"headline"_s, headline);
    return item;
}

// "mandate" (an extension; "update", "new" or "broken" for the others), "playbook" (a conflict;
// "merge" or "new"), "widget" (one tile; "three" or "widgets" for three), "source" (candidates;
// with "account" or "connect" a connection without any), "subject" (a subject to create).
std::optional<CardTurn> cardTurnFor(const QString &command)
{
    // The branches are tried in order, mandate, playbook, widget, source, subject, and the first
    // match wins. The tests are substring tests, so "resource" counts as "source". "broken" has an
    // effect on mandates and playbooks alone.
    const QString text = command.toLower();
    const bool broken = text.contains(u"broken"_s);
    if (text.contains(u"mandate"_s)) {
        CardTurn turn{u"I can keep to this rule for you from now on."_s, u"Shall I keep to this rule?"_s,
                      u"mandate-proposal-v1"_s, QJsonValue()};
        // "update" is looked for before "new", so a command with both becomes an update. With
        // neither word the result is an extension, the form with the most to show.
        const QString disposition = text.contains(u"update"_s) ? u"update"_s
                                    : text.contains(u"new"_s)  ? u"create"_s
                                                               : u"extend"_s;
        turn.payload = broken ? QJsonValue(QJsonArray{QJsonObject{{u"spec"_s, u"not a rule"_s}}})
                              : QJsonValue(QJsonArray{mandateItem(disposition)});
        return turn;
    }
    if (text.contains(u"playbook"_s)) {
        CardTurn turn{u"I will keep this in the playbook."_s, u"Shall I note this down?"_s, u"playbook-proposal-v1"_s,
                      QJsonValue()};
        // The same scheme with other defaults: merge, then new, and a conflict when neither is
        // named.
        const QString disposition = text.contains(u"merge"_s) ? u"merge-into-existing"_s
                                    : text.contains(u"new"_s) ? u"create"_s
                                                              : u"conflicts-with-existing"_s;
        turn.payload = broken ? QJsonValue(QJsonArray{QJsonObject{{u"content"_s, u"no spec"_s}}})
                              : QJsonValue(QJsonArray{playbookItem(disposition)});
        return turn;
    }
    if (text.contains(u"widget"_s)) {
        CardTurn turn{u"A tile on your dashboard would keep this in view."_s, u"Shall I add this to the dashboard?"_s,
                      u"widget-proposal-v1"_s, QJsonValue()};
        // Used for the single tile and as the first of three, so the plain case and the batch show
        // the same tile.
        const QJsonObject competitors{{u"shapeId"_s, u"common.competitors"_s},
                                      {u"subjectId"_s, u"subj-crumb-co"_s},
                                      {u"synthesisFocus"_s, u"Pay attention to Crumb & Co's prices and new loaves."_s},
                                      {u"actionPolicy"_s, u"Recommend price answers; never suggest a rebrand."_s},
                                      {u"size"_s, u"large"_s},
                                      {u"order"_s, 1}};
        // The second tile has no headline and an unusual size, and the third points at an existing
        // widget with the disposition update. Together they show a full tile, a sparse one and a
        // change in a single card.
        if (text.contains(u"three"_s) || text.contains(u"widgets"_s)) {
            turn.payload = QJsonArray{
                widgetItem(u"Crumb & Co"_s, competitors),
                widgetItem(QString(), QJsonObject{{u"shapeId"_s, u" "_s},
                                                  {u"subjectId"_s, u""_s},
                                                  {u"synthesisFocus"_s, u"How busy the Saturday market is."_s},
                                                  {u"size"_s, u"xl"_s}}),
                widgetItem(u"Reviews"_s,
                           QJsonObject{{u"shapeId"_s, u"common.mentions-dossier"_s},
                                       {u"subjectId"_s, u"subj-main-street"_s},
                                       {u"updatesWidgetId"_s, u"w-reviews"_s}},
                           u"update"_s)};
        } else {
            turn.payload = QJsonArray{widgetItem(u"Crumb & Co"_s, competitors)};
        }
        return turn;
    }
    if (text.contains(u"source"_s)) {
        CardTurn turn{u"This plan needs something to read from first."_s, u"Which source should I use?"_s,
                      u"source-adapter-prerequisite-v1"_s, QJsonValue()};
        // Two shapes share one payload kind: a connection names a channel and has no candidates,
        // while the other branch lists files to choose from. A reader has to look at what is there
        // and not at the kind alone.
        if (text.contains(u"account"_s) || text.contains(u"connect"_s)) {
            turn.payload = QJsonObject{{u"adapterKind"_s, u"Connection"_s},
                                       {u"sourceIntent"_s, u"Watch what people say about the bakery!"_s},
                                       {u"channelLabel"_s, u"LinkedIn"_s}};
        } else {
            // The candidates are not sorted by confidence: the strongest, 0.9, is second, and the
            // last has no confidence at all.
            turn.payload = QJsonObject{
                {u"adapterKind"_s, u"operator_csv"_s},
                {u"sourceIntent"_s, u"Compare this week's sales with last spring"_s},
                {u"candidates"_s,
                 QJsonArray{
                     QJsonObject{{u"id"_s, u"csv-2025"_s}, {u"label"_s, u"Sales 2025.csv"_s}, {u"confidence"_s, 0.4}},
                     QJsonObject{{u"id"_s, u"csv-spring"_s},
                                 {u"label"_s, u"Spring sales export.csv"_s},
                                 {u"confidence"_s, 0.9}},
                     QJsonObject{{u"id"_s, u"csv-old"_s}, {u"label"_s, u"Till export (old).csv"_s}}}}};
        }
        return turn;
    }
    if (text.contains(u"subject"_s)) {
        CardTurn turn{u"I need to know who this is about before I can watch it."_s, u"Shall I add this subject?"_s,
                      u"subject-create-prerequisite-v1"_s, QJsonValue()};
        // The proposed name has blanks around it, and the hints mix a string, an array, a number
        // and a null, so a card that shows them has to trim and to cope with each type.
        turn.payload = QJsonObject{{u"proposedName"_s, u"  Crumb & Co  "_s},
                                   {u"category"_s, u"organization"_s},
                                   {u"reason"_s, u"You asked me to watch their prices."_s},
                                   {u"hintFields"_s, QJsonObject{{u"website"_s, u"crumb.example"_s},
                                                                 {u"cities"_s, QJsonArray{u"Oslo"_s, u"Bergen"_s}},
                                                                 {u"founded"_s, 2019},
                                                                 {u"owner"_s, QJsonValue()}}}};
        return turn;
    }
    return std::nullopt;
}

} // namespace

// Works as watchProposalStream does: no match returns nothing and leaves the conversation alone,
// and a match hands everything to interruptTurnStream.
std::optional<FakeResponse> ConversationFixture::cardProposalStream(State &state, qsizetype at, const QString &command,
                                                                    bool firstTurn)
{
    const std::optional<CardTurn> turn = cardTurnFor(command);
    if (!turn)
        return std::nullopt;
    return interruptTurnStream(state, at, command, firstTurn, turn->answer, turn->question,
                               {{u"payloadKind"_s, turn->payloadKind}, {u"payload"_s, turn->payload}});
}

} // namespace solmek::test

// The turns that stop on a question, a strategy draft or a legacy approval.
namespace solmek::test {

namespace {

// Adds two things to the other turn types. The payload kind may be absent, which is what marks a
// legacy approval, and commitFails asks for a draft whose commit is to be refused.
struct DraftTurn {
    QString answer;
    QString content;
    std::optional<QString> payloadKind;
    QJsonValue payload;
    bool commitFails = false;
};

QJsonObject option(const QString &value, const QString &label) { return {{u"value"_s, value}, {u"label"_s, label}}; }

// Expects lower-cased text. The first match wins, in the order confirmation, prose, several
// choices; a command with none of these words gets the radio question. Since "open" is a substring
// test, "opening hours" asks for prose too.
QJsonObject questionOf(const QString &text)
{
    if (text.contains(u"confirm"_s))
        return {{u"question"_s, u"Shall I post the specials every morning?"_s}, {u"kind"_s, u"confirmation"_s}};
    if (text.contains(u"prose"_s) || text.contains(u"open"_s))
        return {{u"question"_s, u"What makes a good Tuesday for you?"_s}, {u"kind"_s, u"prose"_s}};
    // A minimum of 0 makes an empty selection a valid answer, and free text may be given next to
    // the listed options.
    if (text.contains(u"multi"_s) || text.contains(u"several"_s))
        return {{u"question"_s, u"Where should I look for mentions?"_s},
                {u"kind"_s, u"multi_select"_s},
                {u"minSelections"_s, 0},
                {u"allowFreeText"_s, true},
                {u"options"_s, QJsonArray{option(u"google"_s, u"Google reviews"_s), option(u"x"_s, u"X"_s),
                                          option(u"instagram"_s, u"Instagram"_s)}}};
    return {{u"question"_s, u"How often would you like a summary?"_s},
            {u"kind"_s, u"radio"_s},
            {u"options"_s, QJsonArray{option(u"daily"_s, u"Every morning"_s), option(u"weekly"_s, u"Monday mornings"_s),
                                      option(u"never"_s, u"Only when something happens"_s)}}};
}

// The first form of a strategy draft: a narrative with subjects, decisions and routines. It
// carries the id of its conversation, which the second form does not, hence the parameter.
QJsonObject draftV1(const QString &conversationId)
{
    const QJsonObject subject{
        {u"proposalId"_s, u"sp-1"_s},
        {u"proposedName"_s, u"Main Street Bakes"_s},
        {u"category"_s, u"ORGANIZATION"_s},
        {u"reasoning"_s, u"They post their daily specials, so I see what the street is serving."_s},
        {u"identifiers"_s, QJsonObject{{u"twitter"_s, u"mainstbakes"_s},
                                       {u"website"_s, u"mainstbakes.example"_s},
                                       {u"keywords"_s, QJsonArray{u"sourdough"_s, u"Tuesday special"_s}}}}};
    // The entry "subject:sp-1" refers to the proposalId of the subject above, so the two must be
    // changed together. The cadence is given both as requested and in minutes: hourly is 60.
    const QJsonObject decision{
        {u"proposalId"_s, u"dp-1"_s},
        {u"name"_s, u"A quiet evening ahead"_s},
        {u"templateKey"_s, u"slow_night_watch"_s},
        {u"boundTo"_s, QJsonArray{u"keyword:table booking"_s, u"subject:sp-1"_s}},
        {u"reasoning"_s, u"Bookings tell me early when a night will be slow."_s},
        {u"cadence"_s, QJsonObject{{u"requested"_s, u"hourly"_s}, {u"clampedMinutes"_s, 60}}},
        {u"actions"_s,
         QJsonArray{QJsonObject{{u"prose"_s, u"Draft a same-day offer for the regulars. I send it only after you "
                                             "approve it, and never after six in the evening."_s},
                                {u"relevanceScore"_s, 8}}}}};
    return {{u"narrative"_s, u"Slow nights are predictable a day ahead. Reaching the regulars before noon fills "
                             "tables that would stay empty."_s},
            {u"conversationId"_s, conversationId},
            {u"goalSummary"_s, u"Fill the quiet Tuesday tables"_s},
            {u"subjects"_s, QJsonArray{subject}},
            {u"decisions"_s, QJsonArray{decision}},
            {u"routines"_s, QJsonArray{QJsonObject{{u"routineType"_s, u"Weekly look back"_s},
                                                   {u"description"_s, u"Compare the covers with last week."_s},
                                                   {u"cadence"_s, u"Mondays"_s}}}}};
}

// The second form has other keys: a proposed name and narrative, and routines and streams with ids
// of their own. The cadences are in minutes, so 60, 360 and 1440 mean hourly, every six hours and
// daily.
QJsonObject draftV2()
{
    return {{u"proposedName"_s, u"Fill the quiet Tuesdays"_s},
            {u"proposedNarrative"_s, u"I watch bookings and mentions and draft an offer before noon."_s},
            {u"routines"_s, QJsonArray{QJsonObject{{u"id"_s, u"draft-routine-1"_s},
                                                   {u"name"_s, u"Morning summary"_s},
                                                   {u"cadenceLabel"_s, u"Every day at 8"_s}}}},
            {u"streams"_s, QJsonArray{QJsonObject{{u"id"_s, u"draft-stream-mentions"_s},
                                                  {u"label"_s, u"Mentions of the bakery on X"_s},
                                                  {u"provider"_s, u"twitter"_s},
                                                  {u"cadenceMinutes"_s, 60}},
                                      QJsonObject{{u"id"_s, u"draft-stream-news"_s},
                                                  {u"label"_s, u"Local food news"_s},
                                                  {u"provider"_s, u"news"_s},
                                                  {u"cadenceMinutes"_s, 360}},
                                      QJsonObject{{u"id"_s, u"draft-stream-market"_s},
                                                  {u"label"_s, u"Market days"_s},
                                                  {u"provider"_s, u"google_calendar"_s},
                                                  {u"cadenceMinutes"_s, 1440}}}}};
}

// "question" (with "confirm", "prose" or "multi" for the other kinds), "strategy" (a second
// version; "v1" or "first" for the first; "fail" for a commit the server refuses) and "legacy".
std::optional<DraftTurn> draftTurnFor(const QString &command, const QString &conversationId)
{
    // The words are tried in the order question, strategy, legacy, so "a question about the
    // strategy" gets the question card.
    const QString text = command.toLower();
    if (text.contains(u"question"_s))
        return DraftTurn{u"Before I plan this, one question."_s, u"One question first."_s, u"question-card-v1"_s,
                         questionOf(text)};
    if (text.contains(u"strategy"_s)) {
        // The kind and the payload are both chosen by this one flag, so they cannot end up from
        // different versions. Without "v1" or "first" the second version is used.
        const bool first = text.contains(u"v1"_s) || text.contains(u"first"_s);
        DraftTurn turn{u"Here is the plan I would run. Change what you like, then lock it in."_s,
                       u"A strategy draft is ready."_s, first ? u"strategy-draft-v1"_s : u"strategy-draft-v2"_s,
                       first ? QJsonValue(draftV1(conversationId)) : QJsonValue(draftV2())};
        turn.commitFails = text.contains(u"fail"_s);
        return turn;
    }
    // The older kind of approval: no payload kind and no payload, so the sentence with its bold
    // text is all the card has to show.
    if (text.contains(u"legacy"_s))
        return DraftTurn{u"I can do that for you."_s,
                         u"I'd like to **post the spring menu** on your page now and pin it for a week."_s,
                         std::nullopt, QJsonValue()};
    return std::nullopt;
}

} // namespace

std::optional<FakeResponse> ConversationFixture::draftTurnStream(State &state, qsizetype at, const QString &command,
                                                                 bool firstTurn)
{
    // The id is looked up before it is known whether the command matches, because the first draft
    // form has to contain it. Reading it changes nothing.
    const QString conversationId = state.conversations.at(at).value(u"id"_s).toString();
    const std::optional<DraftTurn> turn = draftTurnFor(command, conversationId);
    if (!turn)
        return std::nullopt;
    QJsonObject interrupt;
    // Keys are added just when there is a value, so a legacy approval is stored without
    // payloadKind and payload instead of with nulls. The payload test catches it because a default
    // QJsonValue is null.
    if (turn->payloadKind)
        interrupt.insert(u"payloadKind"_s, *turn->payloadKind);
    if (!turn->payload.isUndefined() && !turn->payload.isNull())
        interrupt.insert(u"payload"_s, turn->payload);
    // Kept in the metadata of the stored interrupt message, so the wish for a failing commit
    // outlasts this request.
    if (turn->commitFails)
        interrupt.insert(u"demoCommitFails"_s, true);
    return interruptTurnStream(state, at, command, firstTurn, turn->answer, turn->content, interrupt);
}

} // namespace solmek::test

// ---- a turn that names posts: the multi-item approval of post batches ----

namespace solmek::test {

namespace {

// Has the same name as a function in the broadcast routes; both are in unnamed namespaces of
// separate source files, so they do not clash.
QJsonObject post(const QString &name, const QString &handle, const QString &text)
{
    return {{u"name"_s, name}, {u"handle"_s, handle}, {u"text"_s, text}};
}

// Builds the three batches of the approval card, each with a different payload: five Instagram
// posts with a file to look at, two Facebook posts with a default action of approve, and a
// newsletter that has a count, an audience and a subject but no posts.
QJsonArray postItems()
{
    // The review file is one of the document library's, served by its signed-link route.
    const QString review = u"http://127.0.0.1:9999/files/doc-posts-review"_s;
    const QJsonArray instagram{
        post(u"Riverside Kitchen"_s, u"riversidekitchen"_s,
             u"Summer tasting evening, Friday 7 pm: six small plates, "
             u"six local wines. Book through the link in our bio."_s),
        post(u"Riverside Kitchen"_s, u"riversidekitchen"_s,
             u"Meet the growers behind our tomatoes \u2014 on the "
             u"terrace this Saturday from 10."_s),
        post(u"Riverside Kitchen"_s, u"riversidekitchen"_s, u"New on the menu: chilled pea soup with mint oil."_s),
        post(u"Riverside Kitchen"_s, u"riversidekitchen"_s, u"Our terrace is open until 11 pm all August."_s),
        post(u"Riverside Kitchen"_s, u"riversidekitchen"_s,
             u"Thank you for 5,000 followers! Coffee is on us on "
             u"Monday morning."_s)};
    const QJsonArray facebook{
        post(u"Riverside Kitchen"_s, u"RiversideKitchenCafe"_s,
             u"Summer tasting evening on Friday \u2014 a few "
             u"tables left."_s),
        post(u"Riverside Kitchen"_s, u"RiversideKitchenCafe"_s, u"We are hiring a weekend barista."_s)};
    return {QJsonObject{{u"id"_s, u"batch-instagram"_s},
                        {u"summary"_s, u"Publish the summer posts on Instagram"_s},
                        {u"tool"_s, u"social_publisher"_s},
                        {u"operation"_s, u"publish_batch"_s},
                        {u"payload"_s, QJsonObject{{u"posts"_s, instagram}, {u"csvUrl"_s, review}}}},
            QJsonObject{{u"id"_s, u"batch-facebook"_s},
                        {u"summary"_s, u"Share two posts on the Facebook page"_s},
                        {u"tool"_s, u"social_publisher"_s},
                        {u"operation"_s, u"publish_batch"_s},
                        {u"defaultAction"_s, u"approve"_s},
                        {u"payload"_s, QJsonObject{{u"posts"_s, facebook}}}},
            QJsonObject{{u"id"_s, u"newsletter-august"_s},
                        {u"summary"_s, u"Send the August newsletter"_s},
                        {u"tool"_s, u"newsletter"_s},
                        {u"operation"_s, u"send"_s},
                        {u"payload"_s, QJsonObject{{u"count"_s, 1},
                                                   {u"audience"_s, u"Loyalty members"_s},
                                                   {u"subject"_s, u"Summer at Riverside"_s}}}}};
}

} // namespace

// The last of the special turns, so a command that also names, say, a strategy has already been
// taken. It needs the plural: "write a post" goes on to the default answer, while "three posts"
// stops here.
std::optional<FakeResponse> ConversationFixture::postsReviewStream(State &state, qsizetype at, const QString &command,
                                                                   bool firstTurn)
{
    if (!command.contains(u"posts"_s, Qt::CaseInsensitive))
        return std::nullopt;
    // Here the items sit directly in the interrupt's metadata, with a header and a context, and
    // there is no payload or payloadKind. The event that announces the interrupt therefore goes
    // out without a kind. When such a card is answered with several decisions at once,
    // resolutionOf sums them up into one outcome.
    return interruptTurnStream(
        state, at, command, firstTurn, u"I drafted the summer posts and the newsletter. Decide each batch below."_s,
        u"Three batches wait for your approval."_s,
        {{u"header"_s, u"**Summer posts** for Instagram and Facebook, and the August newsletter."_s},
         {u"mandateContext"_s, QJsonObject{{u"name"_s, u"Keep the socials busy in summer"_s}}},
         {u"items"_s, postItems()}});
}

} // namespace solmek::test
