#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace solmek::test {

// The conversations of the devbackend (fixtures/conversations.json): the paged list with its
// search and source filter, one conversation with a page of its messages (page 1 the newest),
// delete, and the documents bound to each. The fixture's times are moved by the distance from
// its "anchor" to now, so the newest conversation is minutes old.
class ConversationFixture {
public:
    static std::optional<ConversationFixture> load(const QString &filePath, QString *error,
                                                   const QDateTime &now = QDateTime::currentDateTimeUtc());

    // On the API host. Deletes last as long as the backend runs.
    void installRoutes(FakeBackend &backend) const;
    // On the ai host: POST "/conversation/respond" streams a believable answer (chat_stream_routes.cpp)
    // and keeps the turn in the conversation, a new one for a first turn.
    void installChatStream(FakeBackend &backend) const;

    int conversationCount() const { return int(m_state->conversations.size()); }

private:
    struct State {
        QList<QJsonObject> conversations; // newest first
        QHash<QString, QJsonArray> artifacts;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace solmek::test
