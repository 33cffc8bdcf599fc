/*
 * Serves canned answers for a brief and its audio, the linked social accounts, an audit and the
 * log upload. No handler stores anything, so a request never changes what a later one gets; only
 * the times move, as they are worked out per request. The brief and its audio route are tied
 * together by one id, and the audio route also asks the backend for its own origin.
 */
#include "hub_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {
// Past the client's 30 s wait for the upload.
constexpr int slowLogUploadMs = 35000;
} // namespace

void installHubRoutes(FakeBackend &backend, bool slowLogUpload)
{
    const QString briefId = u"hub-brief-1"_s;
    backend.on(u"GET"_s, u"/digest/latest"_s, [briefId](const FakeRequest &) {
        // Counted back 7200 seconds from the request, not from the start of the backend, so the
        // brief is two hours old however long the backend has been running.
        const QDateTime made = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
        return FakeResponse::json(QJsonObject{
            {u"success"_s, true},
            {u"data"_s,
             QJsonObject{{u"id"_s, briefId},
                         {u"userId"_s, u"demo-user-1"_s},
                         {u"digestType"_s, u"LATE_MORNING"_s},
                         {u"content"_s, u"## Your morning\nTwo new reviews, one booking enquiry and a quiet inbox."_s},
                         {u"audioUrl"_s, QString()},
                         {u"summary"_s, u"Two reviews and a booking enquiry"_s},
                         {u"createdAt"_s, made.toString(Qt::ISODateWithMs)}}}});
    });
    // The path is built for this one id, /digest/hub-brief-1/audio, so another brief's audio is
    // not answered here. The origin is read when the request arrives, through a reference, so
    // `backend` has to outlive the handler. The address is only returned, not saved:
    // /digest/latest answers as before afterwards.
    backend.on(u"POST"_s, u"/digest/"_s + briefId + u"/audio"_s, [&backend, briefId](const FakeRequest &) {
        FakeResponse answer = FakeResponse::json(QJsonObject{
            {u"success"_s, true},
            {u"data"_s, QJsonObject{{u"audioUrl"_s, backend.origin() + u"/digest-audio/"_s + briefId + u".wav"_s}}}});
        // Making the audio takes a moment.
        answer.delayMs = 1200;
        return answer;
    });
    // Two active accounts (their names name the analytics page's cards) and one expired.
    backend.on(u"GET"_s, u"/user/social-media-accounts"_s, [](const FakeRequest &) {
        // The three accounts share one username, so a client has to tell them apart by `id` or
        // `platform`.
        const QJsonArray accounts{QJsonObject{{u"id"_s, u"sm-yt-1"_s},
                                              {u"platform"_s, u"YOUTUBE"_s},
                                              {u"accountStatus"_s, u"ACTIVE"_s},
                                              {u"platformUserId"_s, u"UC-oldtown"_s},
                                              {u"displayName"_s, u"Old Town Kitchen TV"_s},
                                              {u"username"_s, u"oldtownkitchen"_s}},
                                  QJsonObject{{u"id"_s, u"sm-ig-1"_s},
                                              {u"platform"_s, u"INSTAGRAM"_s},
                                              {u"accountStatus"_s, u"ACTIVE"_s},
                                              {u"platformUserId"_s, u"ig-17841400000001"_s},
                                              {u"displayName"_s, u"Old Town Kitchen"_s},
                                              {u"username"_s, u"oldtownkitchen"_s}},
                                  QJsonObject{{u"id"_s, u"sm-fb-1"_s},
                                              {u"platform"_s, u"FACEBOOK"_s},
                                              {u"accountStatus"_s, u"EXPIRED"_s},
                                              {u"platformUserId"_s, u"fb-1029384756"_s},
                                              {u"displayName"_s, u"Old Town Kitchen Café"_s},
                                              {u"username"_s, u"oldtownkitchen"_s}}};
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"accounts"_s, accounts}}}});
    });
    backend.on(u"GET"_s, u"/sm-audit/latest"_s, [](const FakeRequest &) {
        // Local date, and the midnights made from it are local too, so these texts carry no zone
        // suffix, unlike the brief's UTC time. On 31 March the audit runs from 1 March to 31
        // March.
        const QDate today = QDate::currentDate();
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s,
             QJsonObject{{u"id"_s, u"audit-1"_s},
                         {u"status"_s, u"COMPLETED"_s},
                         {u"startDate"_s, QDateTime(today.addDays(-30), QTime(0, 0)).toString(Qt::ISODate)},
                         {u"endDate"_s, QDateTime(today, QTime(0, 0)).toString(Qt::ISODate)},
                         {u"platforms"_s, QJsonArray{u"YouTube"_s, u"Instagram"_s, u"Twitter"_s}},
                         {u"includeCompetitors"_s, true},
                         {u"userCount"_s, 2},
                         {u"dashboardTeaser"_s,
                          u"Weekend brunch videos drove most of your reach; a nearby rival is gaining on reviews."_s},
                         {u"createdAt"_s, QDateTime(today, QTime(6, 0)).toString(Qt::ISODate)}}}});
    });
    backend.on(u"POST"_s, u"/upload/system-logs"_s, [slowLogUpload](const FakeRequest &) {
        FakeResponse response =
            FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"Logs received"_s}});
        // The body stays a success either way. The delay outlasts the client's wait by 5 seconds,
        // so what the client meets is its own timeout and not an error answer.
        if (slowLogUpload)
            response.withDelay(slowLogUploadMs);
        return response;
    });
}

} // namespace solmek::test
