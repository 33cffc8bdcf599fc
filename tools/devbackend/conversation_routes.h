#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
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

    // A broadcast's progress finishes after this many reads of its conversation.
    static constexpr int kBroadcastReads = 3;
    static QString broadcastProgressText(int reads);

    int conversationCount() const { return int(m_state->conversations.size()); }

    // An empty conversation of that id, newest first (nothing when the id is taken).
    void openEmptyConversation(const QString &id, const QString &title) const;
    // Told the conversation id of every strategy commit that went through.
    void setCommitListener(std::function<void(const QString &conversationId)> listener) const;

private:
    struct State {
        QList<QJsonObject> conversations; // newest first
        QHash<QString, QJsonArray> artifacts;
        // Running broadcasts: progress message id -> reads of its conversation so far.
        QHash<QString, int> broadcastReads;
        std::function<void(const QString &)> commitListener;
    };
    // An interrupt answer: the interrupt takes the outcome, a short answer streams.
    static FakeResponse resumeStream(State &state, qsizetype at, const QJsonObject &body);
    // A turn that starts a broadcast: its progress message advances with every read.
    static FakeResponse broadcastStream(State &state, qsizetype at, const QString &command, bool firstTurn);
    // A turn that answers and stops on an interrupt: the user's message, the answer and the
    // interrupt message (`interrupt` gains its type, id and PENDING), streamed as the server does.
    static FakeResponse interruptTurnStream(State &state, qsizetype at, const QString &command, bool firstTurn,
                                            const QString &answer, const QString &content, QJsonObject interrupt);
    // A turn that names streams or topics: their proposal, one, three, or three unreadable.
    static std::optional<FakeResponse> watchProposalStream(State &state, qsizetype at, const QString &command,
                                                           bool firstTurn);
    // A turn that names a rule, playbook note, tile, source or subject: that kind's interrupt.
    static std::optional<FakeResponse> cardProposalStream(State &state, qsizetype at, const QString &command,
                                                          bool firstTurn);
    // A turn naming a question, a strategy or a legacy approval: its interrupt (question-card,
    // strategy-draft v1 or v2, or one without a payload kind).
    static std::optional<FakeResponse> draftTurnStream(State &state, qsizetype at, const QString &command,
                                                       bool firstTurn);
    // A turn that names posts: a multi-item approval of post batches with a review file.
    static std::optional<FakeResponse> postsReviewStream(State &state, qsizetype at, const QString &command,
                                                         bool firstTurn);
    // Moves every running broadcast of the conversation one read on.
    static void advanceBroadcasts(State &state, qsizetype at);

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace solmek::test
