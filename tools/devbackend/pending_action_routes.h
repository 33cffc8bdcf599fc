#pragma once

#include "fake_backend.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace solmek::test {

// The reply drafts of the direct-message threads, kept by whoever holds the threads (the
// messaging fixture), so that one route answers every read of "/pending-actions".
struct PendingThreadDrafts {
    // The drafts of one thread in the server's order; none for a thread nobody knows.
    std::function<std::optional<QJsonArray>(const QString &threadId)> thread;
    // One draft by its id.
    std::function<std::optional<QJsonObject>(const QString &id)> find;
    // Approves or rejects a draft by id ("APPROVED" or "REJECTED"); none when the id is no draft.
    std::function<std::optional<FakeResponse>(const QString &id, const QString &status, const QJsonObject &body)>
        decide;
};

// Knobs of the list "/pending-actions" (the thread read aside).
struct PendingActionsListOptions {
    // This page of the list answers 500 the first `failTimes` times it is asked (0: none).
    int failingPage = 0;
    int failTimes = 1;
    // Written as the pagination's "totalPages" in place of the count (a text, say).
    std::optional<QJsonValue> pageCount;
};

// The pending actions of the devbackend's café and bakery: 47 of them, of every action type and two sends to many,
// most waiting, a few settled, made from minutes to weeks ago. Answers change them in memory
// for as long as the backend runs. Pictures, clips and documents of posts come from the api
// host itself ("/media/pa/<name>"), so their addresses follow the host the client asked.
class PendingActionsFixture {
public:
    using ListOptions = PendingActionsListOptions;

    // The seed, each time counted back from now.
    static QJsonArray actions();
    // The api host's routes: the list (and with "threadId" the thread read, from `threads`),
    // the detail, every decision, the broadcast requests and the media; and the ai host's
    // rewrite too, for a test that puts every host on one backend.
    static void installRoutes(FakeBackend &backend, PendingThreadDrafts threads = {}, ListOptions list = {});
    // POST "/dummy/regenerate-pending-action" only.
    static void installAiRoutes(FakeBackend &backend);
    // The one action whose approval the backend cannot carry out yet (501).
    static QString notReadyId() { return QStringLiteral("generic-flour-order"); }
    // A PNG picture drawn for `name`; the same name always gives the same picture.
    static QByteArray picture(const QString &name, int width = 640, int height = 480);
};

} // namespace solmek::test
