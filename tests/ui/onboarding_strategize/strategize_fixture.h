/*
 * Turns a few arguments into the JSON objects and canned FakeResponse answers that the strategize
 * tests serve from the fake backend. Single goals are gathered into the body of a state answer,
 * and chat messages are built by the shared record helpers.
 */
#pragma once

// What the strategize tests share: goal entries as the state endpoint sends them, stored chat
// messages and the strategist's stream.

#include "fake_backend.h"
#include "test_records.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace solmek::test::strategize {

using namespace Qt::StringLiterals;

inline QJsonObject goal(const QString &id, const QString &status, const QString &conversation = {},
                        const QString &category = u"GROWTH"_s)
{
    QJsonObject o{
        {u"goalId"_s, id}, {u"goalName"_s, u"Goal "_s + id}, {u"category"_s, category}, {u"sessionStatus"_s, status}};
    // An empty conversation leaves the key out instead of sending an empty string, so the goal
    // names no conversation at all.
    if (!conversation.isEmpty())
        o.insert(u"conversationId"_s, conversation);
    return o;
}

inline FakeResponse state(const QJsonArray &goals) { return FakeResponse::json(QJsonObject{{u"goals"_s, goals}}); }

inline QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Fixed and in UTC, so a message built from it does not depend on the clock or time zone of the
// machine.
inline const QDateTime kStart = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// A strategy draft the server resolved as finalized.
inline QJsonObject finalizedDraft(const QString &conversation)
{
    // The message id is derived from the conversation: "cv-1" gives "cv-1-draft".
    return chatMessageJson(conversation, conversation + u"-draft"_s, 2, u"A strategy draft is ready."_s, kStart,
                           {{u"type"_s, u"interrupt"_s},
                            {u"payloadKind"_s, u"strategy-draft-v2"_s},
                            {u"interruptStatus"_s, u"RESOLVED"_s},
                            {u"resolution"_s, u"approved"_s},
                            {u"resolutionKind"_s, u"finalized"_s}});
}

inline FakeResponse conversation(const QString &id, const QJsonArray &messages = {})
{
    return conversationAnswer(id, messages, int(messages.size()), u"Strategy"_s);
}

inline FakeResponse answerStream()
{
    // One JSON token event, then the end marker as raw bytes, because [DONE] is not JSON. The
    // blank line closes the event.
    return FakeResponse::sse({FakeSseEvent::json(QJsonObject{
                                  {u"text"_s, u"Let's start with who buys today."_s},
                                  {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}}),
                              FakeSseEvent::verbatim("data: [DONE]\n\n")});
}

} // namespace solmek::test::strategize
