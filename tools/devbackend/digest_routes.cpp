/*
 * Serves a made-up archive of briefs, newest first, along with lookup by id and the making of
 * audio. The list is not stored: each GET rebuilds it from the current time and then lays over it
 * the audio URLs that earlier POST requests recorded. That record and the flag for the one-time
 * archive failure are the only state, shared by the handlers of one installation. A reserved id
 * marks the brief whose audio request is refused.
 */
#include "digest_routes.h"

#include <QHash>
#include <QJsonArray>
#include <QTimeZone>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

struct Kind {
    QString type;
    int hour;
};

// Latest first within a day.
const QList<Kind> &kinds()
{
    // digestFixtures goes through this list by index, so its order decides both the sorting of the
    // briefs and which kinds a day keeps.
    static const QList<Kind> list{
        {u"EVENING"_s, 20}, {u"AFTERNOON"_s, 14}, {u"LATE_MORNING"_s, 10}, {u"EARLY_MORNING"_s, 6}};
    return list;
}

constexpr int kBriefs = 45;
constexpr int kDays = 20;

QString content(const QString &type, int n)
{
    static const QStringList openings{
        u"Two new reviews came in overnight, both five stars, and the Saturday booking list is full."_s,
        u"The paneer supplier moved his price up 6 % this week; the Friday order is the first at the new rate."_s,
        u"Lunch covers ran 14 % above the same day last week, mostly walk-ins after the street market."_s,
        u"A food blogger with 40k followers tagged the new brunch menu; the post is still climbing."_s,
        u"Three catering enquiries arrived, one for 60 people on the 12th."_s,
    };
    static const QStringList watch{
        u"**Staffing**: two shifts on Sunday still have no second server."_s,
        u"**Stock**: basmati is down to four sacks, below the reorder line."_s,
        u"**Reviews**: one three-star mention of slow service at dinner."_s,
        u"**Cash**: the card terminal payout is a day late."_s,
    };
    QString heading;
    if (type == u"EARLY_MORNING"_s)
        heading = u"## Overnight"_s;
    else if (type == u"LATE_MORNING"_s)
        heading = u"## This morning"_s;
    else if (type == u"AFTERNOON"_s)
        heading = u"## Midday"_s;
    else
        heading = u"## Today's wrap-up"_s;
    // The running number picks the text, so neighbouring briefs differ: n = 7 takes opening 2 and
    // watch items 3 and 0. The second item is the next one in the list, so the two never match.
    return heading + u"\n\n"_s + openings.at(n % openings.size()) + u"\n\n### Worth a look\n\n- "_s +
           watch.at(n % watch.size()) + u"\n- "_s + watch.at((n + 1) % watch.size()) +
           u"\n\n### Next\n\nReply to the catering enquiry before noon; see [the bookings](/tasks) for the list."_s;
}

} // namespace

QString failingAudioDigestId() { return u"dg-audio-fails"_s; }

QList<QJsonObject> digestFixtures(const QDateTime &now, const QString &origin)
{
    const QDateTime local = now.toLocalTime();
    QList<QJsonObject> out;
    // Counts only briefs that are added. It selects the text and, before today, gives every third
    // brief a ready audio URL. When another brief of today falls due, the numbers of all older
    // ones move up by one.
    int n = 0;
    // The two extra days fill the list when today has few briefs. Before 06:00 today has none, and
    // days 1 to 20 give only 44, so day 21 supplies the 45th.
    for (int day = 0; day < kDays + 2 && out.size() < kBriefs; ++day) {
        const QDate date = local.date().addDays(-day);
        // Two or three briefs a day, all four kinds over the weeks.
        for (int k = 0; k < kinds().size() && out.size() < kBriefs; ++k) {
            const Kind &kind = kinds().at(k);
            // Today considers all four kinds. Other days keep two kinds that lie two places apart,
            // plus a third when the day is divisible by 5: day 5 keeps indexes 1, 3 and 2.
            const bool kept =
                day == 0 || k == (day % 4) || k == ((day + 2) % 4) || (day % 5 == 0 && k == (day + 1) % 4);
            if (!kept)
                continue;
            const QDateTime made(date, QTime(kind.hour, 0));
            // Leaves out briefs whose hour is still to come; at 15:00 today's list starts with the
            // 14:00 one.
            if (made > local)
                continue;
            // Built from date and kind, not from n, so a brief keeps its id between rebuilds and
            // recorded audio still finds it.
            const QString id = u"dg-%1-%2"_s.arg(date.toString(u"yyyyMMdd"_s), kind.type.toLower());
            QJsonObject brief{{u"id"_s, id},
                              {u"userId"_s, u"demo-user-1"_s},
                              {u"digestType"_s, kind.type},
                              {u"content"_s, content(kind.type, n)},
                              {u"summary"_s, u"Reviews, bookings and one stock warning"_s},
                              // The zone of the device: the brief shows the time it was written.
                              {u"createdAt"_s, made.toOffsetFromUtc(made.offsetFromUtc()).toString(Qt::ISODate)}};
            // Briefs of earlier days have been listened to; today's have no audio yet.
            brief.insert(u"audioUrl"_s, day > 0 && n % 3 == 0
                                            ? QJsonValue(origin + u"/digest-audio/"_s + id + u".wav"_s)
                                            : QJsonValue());
            out.append(brief);
            ++n;
        }
    }
    // One brief of yesterday cannot be voiced.
    for (QJsonObject &brief : out) {
        // The text starts with the local date because createdAt was written with the local offset.
        // The first match is yesterday's 14:00 brief; stopping there keeps the reserved id unique.
        if (brief.value(u"createdAt"_s).toString().startsWith(local.date().addDays(-1).toString(Qt::ISODate))) {
            brief.insert(u"id"_s, failingAudioDigestId());
            brief.insert(u"audioUrl"_s, QJsonValue());
            break;
        }
    }
    return out;
}

void installDigestRoutes(FakeBackend &backend, int audioDelayMs, bool keepAudio, int failingPage)
{
    // Audio made while the devbackend runs, by brief id.
    auto made = std::make_shared<QHash<QString, QString>>();
    // Shared by the GET handlers through copies, which all point to the same record. The backend
    // is held by reference and must outlive them; its origin is read anew on each call.
    const auto briefs = [&backend, made] {
        QList<QJsonObject> list = digestFixtures(QDateTime::currentDateTime(), backend.origin());
        for (QJsonObject &brief : list) {
            const QString id = brief.value(u"id"_s).toString();
            if (made->contains(id))
                brief.insert(u"audioUrl"_s, made->value(id));
        }
        return list;
    };
    backend.on(u"GET"_s, u"/digest/latest"_s, [briefs](const FakeRequest &) {
        const QList<QJsonObject> list = briefs();
        if (list.isEmpty())
            return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonValue()}});
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, list.first()}});
    });
    auto failed = std::make_shared<bool>(false);
    backend.on(u"GET"_s, u"/digest/history"_s, [briefs, failingPage, failed](const FakeRequest &request) {
        const QList<QJsonObject> list = briefs();
        // A missing or unreadable number converts to 0 and is raised to 1, which also keeps the
        // division below from dividing by zero.
        const int limit = std::max(1, request.queryValue(u"limit"_s).toInt());
        const int page = std::max(1, request.queryValue(u"page"_s).toInt());
        // Fails once per installation, so a retry of the same page succeeds. Pages start at 1, so
        // a failingPage of 0 turns this off.
        if (page == failingPage && !*failed) {
            *failed = true;
            return FakeResponse::json(
                500, QJsonObject{{u"success"_s, false}, {u"message"_s, u"The briefs' archive did not answer"_s}});
        }
        // Rounds up: 45 briefs with a limit of 20 make 3 pages, the last holding 5. A page past
        // the end gives an empty list with the same totals.
        const int total = int((list.size() + limit - 1) / limit);
        QJsonArray items;
        for (int i = (page - 1) * limit; i < std::min<int>(int(list.size()), page * limit); ++i)
            items.append(list.at(i));
        return FakeResponse::json(
            QJsonObject{{u"success"_s, true},
                        {u"data"_s, QJsonObject{{u"digests"_s, items},
                                                {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                              {u"limit"_s, limit},
                                                                              {u"total"_s, int(list.size())},
                                                                              {u"totalPages"_s, total}}}}}});
    });
    backend.on(u"GET"_s, u"/digest/:id"_s, [briefs](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        // Searches the list after its edits, so the brief that cannot be voiced is found only
        // under the reserved id.
        for (const QJsonObject &brief : briefs()) {
            if (brief.value(u"id"_s).toString() == id)
                return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, brief}});
        }
        return FakeResponse::json(404, QJsonObject{{u"success"_s, false}, {u"message"_s, u"Digest not found"_s}});
    });
    backend.on(
        u"POST"_s, u"/digest/:id/audio"_s, [&backend, made, audioDelayMs, keepAudio](const FakeRequest &request) {
            const QString id = request.param(u"id"_s);
            // Starts as the refusal and is replaced for every id but the reserved one; the delay
            // below applies to both outcomes.
            FakeResponse answer = FakeResponse::json(
                QJsonObject{{u"success"_s, false}, {u"message"_s, u"The voice service could not read this brief"_s}});
            if (id != failingAudioDigestId()) {
                const QString url =
                    backend.origin() + u"/digest-audio/"_s + QString::fromUtf8(QUrl::toPercentEncoding(id)) + u".wav"_s;
                // Without this, the reply still carries the URL, but later GET requests show the
                // brief as it was before.
                if (keepAudio)
                    made->insert(id, url);
                answer = FakeResponse::json(
                    QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonObject{{u"audioUrl"_s, url}}}});
            }
            // Making the audio takes a moment.
            answer.delayMs = audioDelayMs;
            return answer;
        });
}

} // namespace solmek::test
