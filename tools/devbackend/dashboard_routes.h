#pragma once

#include "fake_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek::test {

// The devbackend's dashboard feed: believable module updates a short pause apart, then
// "complete"; the one-module refresh; the user's layout, kept in memory from a seed; and the
// widget catalogue. The vertical floors' modules come only when `floors` is set.
class DashboardFixture {
public:
    // Module id -> its data map, as the feed sends them.
    static QList<QPair<QString, QJsonObject>> modules(const QString &subjectId = {}, bool floors = false);
    // The "module-update" data of one module.
    static QJsonObject updateOf(const QString &moduleId, const QJsonObject &data);
    // The whole feed; `pauseMs` before each event.
    static QList<FakeSseEvent> feed(const QString &subjectId = {}, int pauseMs = 0, bool floors = false);
    // The layout the server starts every user with: the workspace's shapes in feed order (and
    // the floors' shapes after them when `floors` is set).
    static QJsonArray seedLayout(bool floors = false);
    // One catalogue entry per module the feed can send.
    static QJsonArray catalog(bool floors = false);

    // The tasks card also carries memory captures, tracker warnings and a widget instance; the
    // routes that answer them live here (a paused tracker fails once, with a 500).
    static void installRoutes(FakeBackend &backend, int pauseMs = 120, bool floors = false);
    // The capture ids' approve and reject: install before a route that takes any pending action.
    static void installReviewRoutes(FakeBackend &backend);
    // Every capture and tracker back, the widget instance as it started, the failing pause again.
    static void resetReviews();
    // A feed of one tasks card that has nothing to list (one overdue task, told in its
    // description), as a new workspace has.
    static void setOneCard(bool oneCard);
    // The seed layout with the vendors' health hidden, for the catalogue drawer to offer.
    static void setVendorsHidden(bool hidden);
};

} // namespace solmek::test
