/*
 * Serves a made-up broadcast history and a table of sales prospects through handlers registered on
 * a FakeBackend. No saga is stored: each is worked out from its index, so the list and the detail
 * page agree because they call the same functions with the same number. The list handler filters
 * and then pages the summaries. The detail handler takes the index back out of the id and adds
 * posts, whose picture addresses lead to a third handler that paints a PNG from the file name.
 * Dates are computed per request and move with the clock.
 */
#include "broadcast_routes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Sixty is ten full turns of the six-entry list in statusOf, so the status filter finds 30
// COMPLETED, 20 IN_PROGRESS and 10 FAILED sagas. The detail route uses the same bound to refuse
// ids past sg-60.
constexpr int kSagas = 60;
constexpr int kBigSagaPosts = 50;

// This list and the two below are read with an index modulo their size, so entries may be added
// freely, but a changed length shifts which saga gets which value.
const QStringList &titles()
{
    static const QStringList list{u"Rally invite for Saturday"_s,
                                  u"Spring menu launch"_s,
                                  u"Volunteer drive"_s,
                                  u"Town hall reminder"_s,
                                  u"Policy statement on transit"_s,
                                  u"Fundraiser thank-you"_s,
                                  u"Weekend opening hours"_s,
                                  u"New branch announcement"_s,
                                  u"Charity 5k sign-ups"_s,
                                  u"Festival offer"_s};
    return list;
}

const QStringList &people()
{
    static const QStringList list{u"Asha Verma"_s, u"Maya Chen"_s,   u"Oskar Lindqvist"_s, u"Ines Moreau"_s,
                                  u"Dev Patel"_s,  u"Rosa Haddad"_s, u"Liam Costa"_s,      u"Kavya Novak"_s};
    return list;
}

const QStringList &platforms()
{
    static const QStringList list{u"instagram"_s, u"facebook"_s, u"twitter"_s,
                                  u"linkedin"_s,  u"youtube"_s,  u"whatsapp"_s};
    return list;
}

QString statusOf(int i)
{
    static const QStringList statuses{u"COMPLETED"_s, u"IN_PROGRESS"_s, u"COMPLETED"_s,
                                      u"FAILED"_s,    u"COMPLETED"_s,   u"IN_PROGRESS"_s};
    return statuses.at(i % statuses.size());
}

QString agoUtc(qint64 minutes) { return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate); }

// Newest first: minutes, then hours, then days back.
qint64 createdMinutesAgo(int i) { return i < 3 ? 20 + i * 25 : i < 10 ? i * 150 : qint64(i) * 1440; }

// Index 0 is the big saga; the others get 3 to 11 posts. Index 1 gives 3 + 7 % 9 = 10 and index 2
// gives 3 + 14 % 9 = 8. The summary count and the detail page's loop both come from here, which
// keeps them equal.
int postsOf(int i) { return i == 0 ? kBigSagaPosts : 3 + (i * 7) % 9; }

// Builds the fields that the list and the detail page share. The index is zero-based while the id
// counts from one, so index 0 becomes sg-1.
QJsonObject summary(int i)
{
    const QString status = statusOf(i);
    const int total = postsOf(i);
    const int failed = status == u"FAILED"_s ? 1 + i % 3 : (i % 5 == 0 ? 1 : 0);
    const int pending = status == u"IN_PROGRESS"_s ? 1 + i % 4 : 0;
    // Completed posts include the failed ones; pending posts are taken off separately. Index 35
    // has 5 posts, 4 pending and 1 failed, which gives 1 completed and 0 successful. The lower
    // bound of 0 keeps the count from going negative if the formulas above change.
    const int successful = std::max(0, total - failed - pending);
    QJsonObject s{{u"sagaId"_s, u"sg-"_s + QString::number(i + 1)},
                  {u"status"_s, status},
                  {u"totalPosts"_s, total},
                  {u"completedPosts"_s, total - pending},
                  {u"successfulPosts"_s, successful},
                  {u"failedPosts"_s, failed},
                  {u"pendingApprovalPosts"_s, pending},
                  {u"createdAt"_s, agoUtc(createdMinutesAgo(i))},
                  {u"conversationId"_s, u"conv-festival-broadcast"_s}};
    // Indexes 7, 18, 29, 40 and 51 carry no title, and 9, 22, 35 and 48 no user, so a client meets
    // rows where these keys are absent rather than empty.
    if (i % 11 != 7)
        s.insert(u"conversationTitle"_s, titles().at(i % titles().size()));
    if (i % 13 != 9)
        s.insert(u"invokingUser"_s, QJsonObject{{u"name"_s, people().at(i % people().size())}});
    return s;
}

// Derives one post from the saga's index and its own position n. Its status follows n alone: post
// 5 is FAILED in whichever saga is long enough to have it. The origin is put before the picture
// paths, so it must hold scheme and host without a trailing slash.
QJsonObject post(int saga, int n, const QString &origin)
{
    const QString platform = platforms().at((saga + n) % platforms().size());
    static const QStringList statuses{u"SUCCESS"_s, u"SUCCESS"_s,          u"EXECUTING"_s,
                                      u"SUCCESS"_s, u"PENDING_APPROVAL"_s, u"FAILED"_s};
    const QString status = statuses.at(n % statuses.size());
    const QString base = origin + u"/media/broadcast/s"_s + QString::number(saga) + u"-p"_s + QString::number(n);
    // The second picture has no type on purpose of variety in the data: a reader of this list has
    // to cope with an entry that gives just an address.
    QJsonArray media{QJsonObject{{u"url"_s, base + u"-a.png"_s}, {u"type"_s, u"image"_s}},
                     QJsonObject{{u"url"_s, base + u"-b.png"_s}}};
    if (saga == 0) {
        // One picture that is gone and one the client must never fetch.
        media.append(QJsonObject{{u"url"_s, base + u"-missing.png"_s}});
        media.append(QJsonObject{{u"url"_s, u"file:///C:/Users/Public/flyer.png"_s}});
    } else if (n % 3 == 1) {
        // The media handler serves .png names and nothing else, so this video address answers 404
        // when it is fetched.
        media.append(QJsonObject{{u"url"_s, base + u"-teaser.mp4"_s}, {u"type"_s, u"video"_s}});
    }
    QJsonObject p{{u"platform"_s, platform},
                  {u"status"_s, status},
                  {u"user"_s, QJsonObject{{u"name"_s, people().at((saga + n * 3) % people().size())}}},
                  {u"content"_s, QJsonObject{{u"text"_s, titles().at(saga % titles().size()) +
                                                             u" — join us at the river square, doors at six."_s},
                                             {u"media"_s, media}}}};
    // Posts 2, 6, 10 and so on have no action; of the rest, odd positions share and even ones
    // publish.
    if (n % 4 != 2)
        p.insert(u"action"_s, n % 2 ? u"share"_s : u"publish"_s);
    // A post address exists for SUCCESS alone and an error text for FAILED alone. Multiplying the
    // saga by 100 keeps the addresses distinct, since no saga has more than 50 posts.
    if (status == u"SUCCESS"_s)
        p.insert(u"postUrl"_s,
                 u"https://social.example/"_s + platform + u"/posts/"_s + QString::number(saga * 100 + n));
    if (status == u"FAILED"_s)
        p.insert(u"error"_s, u"The account's access expired; reconnect it and try again."_s);
    return p;
}

// A gradient picture whose colours follow its name.
QByteArray picture(const QString &name, int width, int height)
{
    // The hash serves just to spread names over colours: the same name gives the same picture on
    // each request, with no file kept.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    // The cast matters because char may be signed, and a negative byte would give an invalid hue.
    // Scaling by 359 / 255 maps the byte range 0 to 255 onto the hue range 0 to 359.
    gradient.setColorAt(0, QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 110, 235));
    gradient.setColorAt(1, QColor::fromHsv(quint8(digest.at(1)) * 359 / 255, 170, 165));
    painter.fillRect(image.rect(), gradient);
    // The painter must let go of the image before it is saved. The fill above covers the whole
    // rectangle, which is needed because a new QImage starts with undefined pixels.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension from which it could be inferred.
    image.save(&buffer, "PNG");
    return bytes;
}

FakeResponse notFound()
{
    return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Not found"_s}});
}

QString dayText(int days, const char *time)
{
    // The day is counted from the local date and the time text is appended as it stands, so the
    // caller supplies the separator and the zone, as in "T10:00:00Z".
    return QDate::currentDate().addDays(days).toString(Qt::ISODate) + QLatin1String(time);
}

} // namespace

void installBroadcastRoutes(FakeBackend &backend)
{
    backend.on(u"GET"_s, u"/broadcast/activity"_s, [](const FakeRequest &r) {
        const QString status = r.queryValue(u"status"_s);
        QJsonArray matching;
        // Filtering comes before paging, so total and totalPages describe the matches and not all
        // sagas. An empty status lets everything through.
        for (int i = 0; i < kSagas; ++i) {
            if (status.isEmpty() || statusOf(i) == status)
                matching.append(summary(i));
        }
        // Text that is missing or not a number converts to 0 and is raised to 1, so a request
        // without a limit gets one item per page and the division below cannot be by zero.
        const int limit = std::max(1, r.queryValue(u"limit"_s).toInt());
        const int page = std::max(1, r.queryValue(u"page"_s).toInt());
        // Rounds up: 10 FAILED sagas at 4 per page give (10 + 3) / 4 = 3 pages. An empty result
        // still counts as one page. A page past the end yields an empty item list, not an error.
        const int pages = std::max<int>(1, int((matching.size() + limit - 1) / limit));
        QJsonArray items;
        for (qsizetype i = qsizetype(page - 1) * limit;
             i < std::min<qsizetype>(matching.size(), qsizetype(page) * limit); ++i)
            items.append(matching.at(i));
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s},
                        {u"data"_s, QJsonObject{{u"items"_s, items},
                                                {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                              {u"limit"_s, limit},
                                                                              {u"total"_s, matching.size()},
                                                                              {u"totalPages"_s, pages}}}}}});
    });
    backend.on(u"GET"_s, u"/broadcast/saga/:id"_s, [](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        bool ok = false;
        // Without the sg- prefix ok stays false, so the id is refused in the same check as a bad
        // number or one outside 1 to 60.
        const int n = id.startsWith(u"sg-"_s) ? id.mid(3).toInt(&ok) : 0;
        if (!ok || n < 1 || n > kSagas)
            return notFound();
        const int i = n - 1;
        // Picture links are built on the host the client itself used, so they work whatever port
        // the backend listens on.
        const QString origin = u"http://"_s + r.header(u"Host"_s);
        QJsonObject saga = summary(i);
        saga.insert(u"platform"_s, platforms().at(i % platforms().size()));
        saga.insert(u"actionsCount"_s, postsOf(i));
        // A running saga has no end time. The others end 12 minutes after they were created: the
        // newest, created 20 minutes ago, ended 8 minutes ago.
        if (statusOf(i) != u"IN_PROGRESS"_s)
            saga.insert(u"completedAt"_s, agoUtc(std::max<qint64>(1, createdMinutesAgo(i) - 12)));
        QJsonArray posts;
        for (int p = 0; p < postsOf(i); ++p)
            posts.append(post(i, p, origin));
        saga.insert(u"posts"_s, posts);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, saga}});
    });
    backend.on(u"GET"_s, u"/media/broadcast/:file"_s, [](const FakeRequest &r) {
        const QString file = r.param(u"file"_s);
        // The word "missing" in a name is what makes the first saga's lost picture answer 404.
        if (file.contains(u"missing"_s) || !file.endsWith(u".png"_s))
            return notFound();
        return FakeResponse::text(200, picture(file, 800, 600), "image/png");
    });
}

void installPipelineRoutes(FakeBackend &backend)
{
    backend.on(u"GET"_s, u"/dashboard/widget-observations"_s, [](const FakeRequest &r) {
        // Another template gets an empty row list with a normal answer, so the client sees "no
        // data" and not a failure.
        if (r.queryValue(u"templateName"_s) != u"prospects"_s)
            return FakeResponse::json(QJsonObject{{u"rows"_s, QJsonArray()}});
        // A null company or stage leaves the key out of the answer. The field next must be a real
        // string, empty for none, because it is dereferenced below without a null check. Note that
        // -1 means yesterday in followUp but "none" in lastTouch.
        struct Row {
            const char *name;
            const char *company;
            const char *stage;
            int followUp;  // days from today; 99: none
            int lastTouch; // days ago; -1: none
            const char *next;
        };
        static const Row rows[] = {
            {"Priya Raman", "Lakeside Dental", "Proposal", -3, 9, "Chase the signed proposal"},
            {"Tom Becker", "Becker & Sons", "Negotiation", -1, 4, "Send revised pricing"},
            {"Aiko Tanaka", "Northwind Cafés", "Discovery", 0, 2, "Call about the second branch"},
            {"Marco Bianchi", "Bianchi Logistics", "Demo booked", 1, 6, "Prepare the fleet demo"},
            {"Sara Lind", nullptr, "Qualified", 2, 12, "Share two case studies"},
            {"Grace Okafor", "Okafor Events", "Proposal", 4, 3, "Follow up on the venue quote"},
            {"Hugo Martin", "Martin Bakery", nullptr, 6, 20, ""},
            {"Nadia Haddad", "Haddad Clinics", "Contract", 8, 1, "Book the signing"},
            {"Leo Novak", "Novak Print", "Discovery", 11, -1, "Ask about their volumes"},
            {"Chloe Meyer", "Meyer Studio", "Qualified", 15, 30, "Invite to the open day"},
            {"Ravi Kumar", "Kumar Foods", "Negotiation", -8, 15, "Decide on the discount"},
            {"Elena Rossi", "Rossi Wines", "Proposal", 21, 5, ""},
            {"Jonas Weber", nullptr, nullptr, 99, 40, "Check if still interested"},
            {"Farah Ali", "Ali Architects", "Lead", 99, -1, ""},
            {"Ben Carter", "Carter Fitness", "Demo done", 30, 8, "Send the trial link"},
        };
        QJsonArray out;
        for (const Row &row : rows) {
            QJsonObject o{{u"contact_name"_s, QString::fromUtf8(row.name)}};
            if (row.company)
                o.insert(u"company"_s, QString::fromUtf8(row.company));
            if (row.stage)
                o.insert(u"stage"_s, QString::fromUtf8(row.stage));
            if (row.followUp != 99)
                o.insert(u"next_follow_up_date"_s, dayText(row.followUp, "T10:00:00Z"));
            // The extra 90 minutes keep a touch of 0 days in the past; 9 days become 9 * 1440 + 90
            // = 13050 minutes.
            if (row.lastTouch >= 0)
                o.insert(u"last_touch"_s, agoUtc(qint64(row.lastTouch) * 1440 + 90));
            if (*row.next)
                o.insert(u"next_action"_s, QString::fromUtf8(row.next));
            out.append(o);
        }
        return FakeResponse::json(QJsonObject{{u"rows"_s, out}});
    });
}

} // namespace solmek::test
