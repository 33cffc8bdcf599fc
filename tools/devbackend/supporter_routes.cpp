/*
 * Serves an in-memory supporters API to the development backend. Installing the routes seeds one
 * store with cards, 120 supporter rows and four followed leaders, and the handlers that need this
 * data share it, so a change made through one route shows in later reads of another until the
 * process ends. Most answers wrap their data in a success envelope, while a few fixed ids answer
 * with failures so that a client's error paths can be exercised. Supporters are addressed by
 * relationship id or supporter id depending on the route, and followed leaders by leader id.
 */
#include "supporter_routes.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace solmek::test {

namespace {

// Twelve first names and ten last names are combined by row number in the store's constructor, so
// changing the length or order of either list renames the seeded supporters and their email
// addresses.
const QStringList kFirstNames{QStringLiteral("Asha"),  QStringLiteral("Ben"),   QStringLiteral("Chiara"),
                              QStringLiteral("Dev"),   QStringLiteral("Elena"), QStringLiteral("Farid"),
                              QStringLiteral("Grace"), QStringLiteral("Hiro"),  QStringLiteral("Imani"),
                              QStringLiteral("Jon"),   QStringLiteral("Kavya"), QStringLiteral("Luis")};
const QStringList kLastNames{QStringLiteral("Patel"), QStringLiteral("Okoro"), QStringLiteral("Rossi"),
                             QStringLiteral("Nair"),  QStringLiteral("Walsh"), QStringLiteral("Haddad"),
                             QStringLiteral("Kim"),   QStringLiteral("Silva"), QStringLiteral("Berg"),
                             QStringLiteral("Mensah")};
// The constructor picks tags by position, so reordering this list changes which supporters hold
// which tag. The tags route returns this list as it stands, and a tag added to a supporter does
// not join it.
const QStringList kTags{QStringLiteral("vip"),      QStringLiteral("press"),    QStringLiteral("volunteer"),
                        QStringLiteral("donor"),    QStringLiteral("local"),    QStringLiteral("youth"),
                        QStringLiteral("business"), QStringLiteral("canvasser")};

// A QR-like picture of the link: finder squares in three corners and a pattern from its bytes.
QString qrPictureBase64(const QString &link)
{
    // 25 cells of 8 pixels give a picture 200 pixels square.
    const int cells = 25;
    const int cell = 8;
    QImage image(cells * cell, cells * cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    const QByteArray bytes = link.toUtf8();
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            // The byte index is taken modulo the link's length, so the link must not be empty. For
            // the 31-byte demo link, cell (13, 0) reads byte 91 % 31 = 29, an 'x' with value 120;
            // x * y adds 0, and 120 divides by 3, so the cell is black. The x * y term keeps the
            // pattern from being a plain repeat of the bytes.
            const int v = bytes.at((x * 7 + y * 13) % bytes.size()) + x * y;
            if (v % 3 == 0)
                p.fillRect(x * cell, y * cell, cell, cell, Qt::black);
        }
    }
    // The finder squares are drawn after the pattern so that they cover it: a 7-cell black square,
    // a 5-cell white one inset by one cell, and a 3-cell black one inset by two. The fourth
    // corner, bottom right, keeps the pattern.
    for (const QPoint corner : {QPoint(0, 0), QPoint(cells - 7, 0), QPoint(0, cells - 7)}) {
        p.fillRect(corner.x() * cell, corner.y() * cell, 7 * cell, 7 * cell, Qt::black);
        p.fillRect((corner.x() + 1) * cell, (corner.y() + 1) * cell, 5 * cell, 5 * cell, Qt::white);
        p.fillRect((corner.x() + 2) * cell, (corner.y() + 2) * cell, 3 * cell, 3 * cell, Qt::black);
    }
    // Painting is finished before the image is encoded. The same order is kept in the avatar
    // route.
    p.end();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    // The format has to be named because a buffer has no file name to infer it from.
    image.save(&out, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Wraps data in the shape of a successful answer. The refusals below instead carry an "error"
// status and no "data" key, so a client has to check the envelope as well as the HTTP code.
QJsonObject envelope(const QJsonValue &data)
{
    return {{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), data}};
}

FakeResponse ok(const QJsonValue &data) { return FakeResponse::json(envelope(data)); }

FakeResponse notFound(const QString &what)
{
    return FakeResponse::json(
        404, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("message"), what}});
}

// The state behind the routes. The constructor fills it once and the handlers then change it in
// place, with no lock here, so it relies on requests being handled one at a time. Supporters and
// leaders only shrink or change, while issuedCards only grows, which is what keeps the numbers in
// issueCard unique.
struct SupporterStore {
    // The leader's own card until the first generate. It stays unchanged afterwards, as the
    // template for issued cards and as a card that can still be looked up.
    QJsonObject demoCard;
    QJsonObject otherCard;
    // A card without a leader, whose pledge the server answers with a failed envelope.
    QJsonObject openCard;
    // People who support the demo user, one relationship per row. The "id" (rel-001) names the
    // relationship and "supporterId" (user-001) names the person; the status route uses the first
    // and the tags route the second.
    QList<QJsonObject> supporters;
    // Leaders whom the demo user supports. Each entry holds a nested "leader" object, a
    // relationship id and a category, and relationshipFor turns it into the flat relationship that
    // the change routes return.
    QList<QJsonObject> leaders;
    // The cards a generate issued, newest last; the newest is the leader's card from then on.
    QList<QJsonObject> issuedCards;

    SupporterStore()
    {
        const QString created = QStringLiteral("2026-09-14T10:00:00.000Z");
        const QString link = QStringLiteral("https://solmek.app/support/k3x9");
        // This card carries its QR picture as bare base64 in "qrCode" with a null "qrCodeDataUrl",
        // whereas issued cards put a full data address in both, so a client meets both forms.
        demoCard = {{QStringLiteral("id"), QStringLiteral("card-demo")},
                    {QStringLiteral("cardId"), QStringLiteral("k3x9")},
                    {QStringLiteral("leaderId"), QStringLiteral("demo-user-1")},
                    {QStringLiteral("supportLink"), link},
                    {QStringLiteral("qrCode"), qrPictureBase64(link)},
                    {QStringLiteral("qrCodeDataUrl"), QJsonValue()},
                    {QStringLiteral("isActive"), true},
                    {QStringLiteral("createdAt"), created},
                    {QStringLiteral("updatedAt"), created},
                    {QStringLiteral("leader"),
                     QJsonObject{{QStringLiteral("id"), QStringLiteral("demo-user-1")},
                                 {QStringLiteral("name"), QStringLiteral("Demo User")},
                                 {QStringLiteral("avatar"), QJsonValue()},
                                 {QStringLiteral("introduction"),
                                  QStringLiteral("Running for the harbour ward council: cleaner streets, later "
                                                 "library hours and a market that pays its stallholders on time.")}}}};
        // The shape differs from demoCard on purpose of the data: "qrCodeDataUrl" is absent
        // instead of null, and the leader's picture sits under "avatarUrl" instead of "avatar".
        otherCard = {{QStringLiteral("id"), QStringLiteral("card-marta")},
                     {QStringLiteral("cardId"), QStringLiteral("m7q2")},
                     {QStringLiteral("leaderId"), QStringLiteral("leader-marta")},
                     {QStringLiteral("supportLink"), QStringLiteral("https://solmek.app/support/m7q2")},
                     {QStringLiteral("qrCode"), QString()},
                     {QStringLiteral("isActive"), true},
                     {QStringLiteral("createdAt"), created},
                     {QStringLiteral("updatedAt"), created},
                     {QStringLiteral("leader"),
                      QJsonObject{{QStringLiteral("id"), QStringLiteral("leader-marta")},
                                  {QStringLiteral("name"), QStringLiteral("Marta Lindqvist")},
                                  {QStringLiteral("avatarUrl"), QJsonValue()},
                                  {QStringLiteral("introduction"),
                                   QStringLiteral("Community organiser for the river path clean-up.")}}}};
        // With no "leaderId" and no "leader" key, reading either from this card gives an undefined
        // value, not a null one.
        openCard = {{QStringLiteral("id"), QStringLiteral("card-open")},
                    {QStringLiteral("cardId"), QStringLiteral("z5p1")},
                    {QStringLiteral("supportLink"), QStringLiteral("https://solmek.app/support/z5p1")},
                    {QStringLiteral("qrCode"), QString()},
                    {QStringLiteral("qrCodeDataUrl"), QJsonValue()},
                    {QStringLiteral("isActive"), true},
                    {QStringLiteral("createdAt"), created},
                    {QStringLiteral("updatedAt"), created}};
        const QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC);
        // Everything in a row follows from i, apart from nothing random or clock-based, so the
        // same ids, names and levels come back on each run. Tests and the fixed refusals can
        // therefore name a row by its id.
        for (int i = 0; i < 120; ++i) {
            // Ids count from 1 and are padded to three digits, so i = 2 becomes rel-003 and
            // user-003.
            const QString n = QString::number(i + 1).rightJustified(3, u'0');
            // The first name changes with each row and the last name every third row: i = 2 gives
            // Chiara Patel and i = 3 gives Dev Okoro. The pairing repeats after 60 rows, so
            // rel-001 and rel-061 share a name and an email address; only the ids are unique.
            const QString name =
                kFirstNames.at(i % kFirstNames.size()) + u' ' + kLastNames.at((i / 3) % kLastNames.size());
            // Even rows are REGULAR, odd multiples of 3 are SENSITIVE and the other odd rows are
            // FULL. Over 120 rows that makes 60, 20 and 40, the counts the list route reports at
            // first under "byLevel".
            const QString level = i % 2 == 0   ? QStringLiteral("REGULAR")
                                  : i % 3 == 0 ? QStringLiteral("SENSITIVE")
                                               : QStringLiteral("FULL");
            // The conditions are independent, so a row may hold several tags or none. Row i = 36
            // is a multiple of 4 and leaves 1 when divided by 5 and 3 when divided by 11, so it
            // holds vip, press and youth.
            QJsonArray tags;
            if (i % 4 == 0)
                tags.append(kTags.at(0));
            if (i % 5 == 1)
                tags.append(kTags.at(1));
            if (i % 3 == 2)
                tags.append(kTags.at(2 + i % 3));
            if (i % 11 == 3)
                tags.append(kTags.at(5 + i % 3));
            // Rows are one day apart, so the list runs from the oldest supporter to the newest.
            // Every ninth row, starting at i = 4, is PENDING and has a null "confirmedAt" to
            // match.
            const QString joined = start.addDays(i).toString(Qt::ISODateWithMs);
            supporters << QJsonObject{
                {QStringLiteral("id"), QStringLiteral("rel-") + n},
                {QStringLiteral("leaderId"), QStringLiteral("demo-user-1")},
                {QStringLiteral("supporterId"), QStringLiteral("user-") + n},
                {QStringLiteral("status"), i % 9 == 4 ? QStringLiteral("PENDING") : QStringLiteral("CONFIRMED")},
                {QStringLiteral("supportLevel"), level},
                {QStringLiteral("subcategory"),
                 level == QLatin1String("FULL") ? QStringLiteral("II") : QStringLiteral("I")},
                {QStringLiteral("message"),
                 i % 6 == 0 ? QJsonValue(QStringLiteral("Count me in for the market day.")) : QJsonValue()},
                {QStringLiteral("skills"),
                 i % 7 == 0 ? QJsonValue(QJsonArray{QStringLiteral("canvassing"), QStringLiteral("photography")})
                            : QJsonValue()},
                {QStringLiteral("availability"), i % 5 == 0 ? QJsonValue(QStringLiteral("weekends")) : QJsonValue()},
                {QStringLiteral("confirmedAt"), i % 9 == 4 ? QJsonValue() : QJsonValue(joined)},
                {QStringLiteral("createdAt"), joined},
                {QStringLiteral("updatedAt"), joined},
                {QStringLiteral("supporter"),
                 QJsonObject{
                     {QStringLiteral("id"), QStringLiteral("user-") + n},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("email"), name.toLower().replace(u' ', u'.') + QStringLiteral("@example.org")},
                     {QStringLiteral("phone"),
                      i % 4 == 1 ? QJsonValue(QStringLiteral("+44 20 7946 0") + n) : QJsonValue()},
                     {QStringLiteral("twitterId"), QJsonValue()}}},
                {QStringLiteral("tags"), tags}};
        }
        // Only the introduction may be null, and it then becomes a JSON null. The category column
        // mixes two vocabularies, "I" and "II" beside level names such as "FULL"; relationshipFor
        // accepts both.
        const struct {
            const char *id;
            const char *name;
            const char *email;
            const char *category;
            const char *introduction;
        } leaderRows[] = {
            {"leader-marta", "Marta Lindqvist", "marta@riverpath.example", "II",
             "Community organiser for the river path clean-up."},
            {"leader-okafor", "Chidi Okafor", "chidi@okafor-campaign.example", "FULL", nullptr},
            {"leader-sato", "Yuki Sato", "yuki@sato-studio.example", "I", "Ceramics studio and weekend workshops."},
            {"leader-reyes", "Camila Reyes", "camila@reyes-bakery.example", "SENSITIVE",
             "Neighbourhood bakery fighting for a later market licence."},
        };
        int i = 0;
        for (const auto &row : leaderRows) {
            const QString id = QString::fromUtf8(row.id);
            // Raised before it is used, so the rows count from 1: the first row has relationship
            // id mine-1 and a start 11 days after the base date.
            ++i;
            // Marta has no picture; Camila began supporting today.
            const QDateTime since = i == 4 ? QDateTime::currentDateTimeUtc().addSecs(-2 * 3600) : start.addDays(i * 11);
            // The avatar is stored as a path without a host, because the host is known only when a
            // request arrives; the my-leaders route completes it.
            leaders << QJsonObject{
                {QStringLiteral("leader"),
                 QJsonObject{{QStringLiteral("id"), id},
                             {QStringLiteral("name"), QString::fromUtf8(row.name)},
                             {QStringLiteral("email"), QString::fromUtf8(row.email)},
                             {QStringLiteral("avatar"),
                              i == 1 ? QJsonValue() : QJsonValue(QStringLiteral("/supporters/avatar/") + id)},
                             {QStringLiteral("introduction"),
                              row.introduction ? QJsonValue(QString::fromUtf8(row.introduction)) : QJsonValue()}}},
                {QStringLiteral("relationshipId"), QStringLiteral("mine-") + QString::number(i)},
                {QStringLiteral("category"), QString::fromUtf8(row.category)},
                {QStringLiteral("createdAt"), since.toString(Qt::ISODateWithMs)}};
        }
    }

    // A new card for the demo leader: a new id and link, its QR picture as a data address.
    QJsonObject issueCard()
    {
        // The first card issued gets id card-demo-1 and cardId g1k8, the second card-demo-2 and
        // g2k8. The number comes from the list's length, so removing issued cards would hand out
        // an id twice.
        const QString n = QString::number(issuedCards.size() + 1);
        const QString cardId = QStringLiteral("g") + n + QStringLiteral("k8");
        const QString link = QStringLiteral("https://solmek.app/support/") + cardId;
        const QString qr = QStringLiteral("data:image/png;base64,") + qrPictureBase64(link);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Starting from a copy of demoCard keeps the leader, "leaderId" and "isActive", so only
        // the identity, link, picture and times need replacing.
        QJsonObject card = demoCard;
        card.insert(QStringLiteral("id"), QStringLiteral("card-demo-") + n);
        card.insert(QStringLiteral("cardId"), cardId);
        card.insert(QStringLiteral("supportLink"), link);
        card.insert(QStringLiteral("qrCode"), qr);
        card.insert(QStringLiteral("qrCodeDataUrl"), qr);
        card.insert(QStringLiteral("createdAt"), now);
        card.insert(QStringLiteral("updatedAt"), now);
        issuedCards << card;
        return card;
    }

    // Never empty-handed: before the first generate it falls back to demoCard.
    QJsonObject currentCard() const { return issuedCards.isEmpty() ? demoCard : issuedCards.last(); }

    // Includes demoCard even after newer cards were issued, so older links still resolve in the
    // lookup routes.
    QList<QJsonObject> allCards() const { return QList<QJsonObject>{demoCard, otherCard, openCard} + issuedCards; }

    // Chiara Patel's relationship cannot be ended: its status change always fails with a 500.
    static bool refusesStatusChange(const QString &relationshipId)
    {
        return relationshipId == QLatin1String("rel-003");
    }

    // Yuki Sato's relationship refuses every change with a failed envelope (a 200 without data).
    static bool refusesChanges(const QString &leaderId) { return leaderId == QLatin1String("leader-sato"); }

    // Builds the relationship that the change routes answer with from a leaders entry. Category
    // "I" maps to REGULAR and "II" to FULL, and any other value passes through, which is why the
    // PUT route can store a level name straight into "category". The status is CONFIRMED here; the
    // DELETE route overwrites it afterwards.
    QJsonObject relationshipFor(const QJsonObject &entry) const
    {
        const QJsonObject leader = entry.value(QStringLiteral("leader")).toObject();
        const QString category = entry.value(QStringLiteral("category")).toString();
        const QString level = category == QLatin1String("I")    ? QStringLiteral("REGULAR")
                              : category == QLatin1String("II") ? QStringLiteral("FULL")
                                                                : category;
        return {{QStringLiteral("id"), entry.value(QStringLiteral("relationshipId"))},
                {QStringLiteral("leaderId"), leader.value(QStringLiteral("id"))},
                {QStringLiteral("supporterId"), QStringLiteral("demo-user-1")},
                {QStringLiteral("status"), QStringLiteral("CONFIRMED")},
                {QStringLiteral("supportLevel"), level},
                {QStringLiteral("createdAt"), entry.value(QStringLiteral("createdAt"))},
                {QStringLiteral("updatedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    }

    // Searches by the nested leader's id, not by relationship id, and gives -1 when the leader was
    // never there or has been removed. The index holds only until the list next changes.
    int leaderIndex(const QString &id) const
    {
        for (int i = 0; i < leaders.size(); ++i) {
            if (leaders[i].value(QStringLiteral("leader")).toObject().value(QStringLiteral("id")).toString() == id)
                return i;
        }
        return -1;
    }
};

// A body that is not a JSON object gives an empty object, so handlers then read missing values
// instead of failing.
QJsonObject bodyOf(const FakeRequest &request) { return QJsonDocument::fromJson(request.body).object(); }

} // namespace

void installSupporterRoutes(FakeBackend &backend)
{
    // Each handler that needs the store holds its own shared pointer, which keeps it alive after
    // this function returns. Each call to install starts from a freshly seeded store.
    auto store = std::make_shared<SupporterStore>();
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/card"),
               [store](const FakeRequest &) { return ok(store->currentCard()); });
    backend.on(QStringLiteral("POST"), QStringLiteral("/supporters/generate-card"),
               [store](const FakeRequest &) { return ok(store->issueCard()); });
    // Accepts either the short cardId or the record id, so m7q2 and card-marta find the same card.
    // The by-slug route below accepts only the short one.
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/card/:cardId"), [store](const FakeRequest &r) {
        const QString id = r.param(QStringLiteral("cardId"));
        for (const QJsonObject &card : store->allCards()) {
            if (card.value(QStringLiteral("cardId")).toString() == id ||
                card.value(QStringLiteral("id")).toString() == id)
                return ok(card);
        }
        return notFound(QStringLiteral("Card not found"));
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/by-slug/:slug"), [store](const FakeRequest &r) {
        const QString slug = r.param(QStringLiteral("slug"));
        for (const QJsonObject &card : store->allCards()) {
            if (card.value(QStringLiteral("cardId")).toString() == slug)
                return ok(card);
        }
        return notFound(QStringLiteral("Card not found"));
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/tags"), [](const FakeRequest &) {
        return ok(QJsonObject{{QStringLiteral("tags"), QJsonArray::fromStringList(kTags)}});
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/my-leaders"), [store](const FakeRequest &r) {
        QJsonArray list;
        // The pictures are served here too, at this host's address.
        const QString origin = QStringLiteral("http://") + r.header(QStringLiteral("Host"));
        // Entry and leader are copies, so the stored path stays relative and each answer carries
        // the host its own request used. The changed leader has to be put back into the entry to
        // appear in the list. A null avatar reads as an empty string, does not start with a slash
        // and stays null.
        for (QJsonObject entry : store->leaders) {
            QJsonObject leader = entry.value(QStringLiteral("leader")).toObject();
            const QString avatar = leader.value(QStringLiteral("avatar")).toString();
            if (avatar.startsWith(u'/'))
                leader.insert(QStringLiteral("avatar"), origin + avatar);
            entry.insert(QStringLiteral("leader"), leader);
            list.append(entry);
        }
        return ok(QJsonObject{{QStringLiteral("leaders"), list}});
    });
    // Answers a pledge without recording it: the leaders list stays as it was and the id is
    // mine-new each time. The order of checks matters, since the open card has to be turned away
    // before the fallback to demoCard further down.
    backend.on(QStringLiteral("POST"), QStringLiteral("/supporters/confirm"), [store](const FakeRequest &r) {
        const QJsonObject body = bodyOf(r);
        const QString cardId = body.value(QStringLiteral("cardId")).toString();
        if (cardId == store->openCard.value(QStringLiteral("id")).toString() ||
            cardId == store->openCard.value(QStringLiteral("cardId")).toString())
            return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}});
        // The demo user already supports the demo card's leader: its pledge is refused, the
        // Office registration goes through.
        const bool office = body.value(QStringLiteral("supportLevel")).toString() == QLatin1String("SENSITIVE");
        if (!office && (cardId == store->demoCard.value(QStringLiteral("id")).toString() ||
                        cardId == store->demoCard.value(QStringLiteral("cardId")).toString()))
            return FakeResponse::json(409,
                                      QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                  {QStringLiteral("message"), QStringLiteral("already supporting")}});
        // An id that matches neither card's falls back to demoCard. That covers issued cards such
        // as g1k8, which share its "leaderId".
        const QJsonObject card = cardId == store->otherCard.value(QStringLiteral("cardId")).toString() ||
                                         cardId == store->otherCard.value(QStringLiteral("id")).toString()
                                     ? store->otherCard
                                     : store->demoCard;
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // A value the body left out is undefined, and inserting an undefined value leaves its key
        // out of the answer.
        return ok(QJsonObject{{QStringLiteral("id"), QStringLiteral("mine-new")},
                              {QStringLiteral("leaderId"), card.value(QStringLiteral("leaderId"))},
                              {QStringLiteral("supporterId"), QStringLiteral("demo-user-1")},
                              {QStringLiteral("status"), QStringLiteral("CONFIRMED")},
                              {QStringLiteral("supportLevel"), body.value(QStringLiteral("supportLevel"))},
                              {QStringLiteral("subcategory"), body.value(QStringLiteral("subcategory"))},
                              {QStringLiteral("confirmedAt"), now},
                              {QStringLiteral("createdAt"), now},
                              {QStringLiteral("updatedAt"), now}});
    });
    backend.on(QStringLiteral("POST"), QStringLiteral("/supporters/tags/:change"), [store](const FakeRequest &r) {
        // Only the word "add" adds; any other word in that place removes.
        const bool add = r.param(QStringLiteral("change")) == QLatin1String("add");
        const QJsonObject body = bodyOf(r);
        const QJsonArray ids = body.value(QStringLiteral("supporterIds")).toArray();
        const QJsonArray tags = body.value(QStringLiteral("tags")).toArray();
        // Rows are changed through the reference, so the next list read sees the new tags. Ids are
        // compared with "supporterId", and ids that match no row are passed over while the answer
        // is still a success.
        for (QJsonObject &row : store->supporters) {
            if (!ids.contains(row.value(QStringLiteral("supporterId"))))
                continue;
            QJsonArray held = row.value(QStringLiteral("tags")).toArray();
            for (const QJsonValue &tag : tags) {
                // A tag already held is not added again: user-001 starts with vip, and adding vip
                // and press leaves vip and press.
                if (add && !held.contains(tag))
                    held.append(tag);
                // Runs backwards so that removing an entry does not shift those still to be
                // checked. When adding, the condition is false from the start and the loop does
                // nothing.
                for (int i = held.size() - 1; !add && i >= 0; --i) {
                    if (held.at(i) == tag)
                        held.removeAt(i);
                }
            }
            row.insert(QStringLiteral("tags"), held);
        }
        return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}});
    });
    backend.on(QStringLiteral("PUT"), QStringLiteral("/supporters/:id/status"), [store](const FakeRequest &r) {
        const QString id = r.param(QStringLiteral("id"));
        // Checked before the search, so the refused row stays in the list however often the change
        // is tried.
        if (SupporterStore::refusesStatusChange(id))
            return FakeResponse::json(
                500, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                 {QStringLiteral("message"), QStringLiteral("Supporter could not be removed")}});
        for (int i = 0; i < store->supporters.size(); ++i) {
            if (store->supporters[i].value(QStringLiteral("id")).toString() != id)
                continue;
            // Whatever the new status, the row leaves the store and the answer carries its last
            // state. A second change to the same id therefore gives a 404, and later lists and
            // counts are one shorter.
            QJsonObject row = store->supporters.takeAt(i);
            row.insert(QStringLiteral("status"), bodyOf(r).value(QStringLiteral("status")));
            return ok(row);
        }
        return notFound(QStringLiteral("Supporter not found"));
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/avatar/:id"), [](const FakeRequest &r) {
        QImage image(96, 96, QImage::Format_RGB32);
        // The hash picks the colours, so one id keeps the same picture while the process runs. It
        // is unsigned, which keeps the remainder by 360 within the hue range of 0 to 359. The id
        // is not looked up, so an unknown one gets a picture too.
        const uint hash = qHash(r.param(QStringLiteral("id")));
        image.fill(QColor::fromHsv(int(hash % 360), 90, 200));
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(int((hash / 7) % 360), 120, 150));
        p.drawEllipse(QRect(24, 14, 48, 48));
        // The lower ellipse reaches down to y = 136 in a picture 96 high, so its bottom is cut off
        // and it reads as shoulders under the head.
        p.drawEllipse(QRect(8, 66, 80, 70));
        p.end();
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        return FakeResponse::text(200, png, QByteArrayLiteral("image/png"));
    });
    // Sends the failure as an ordinary answer with an error envelope, not as an HTTP error. Both
    // relationship routes ask for it before looking up the leader, so the refused entry is never
    // changed or removed.
    const auto refused = [] {
        return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                              {QStringLiteral("message"), QStringLiteral("Relationship is locked")}});
    };
    backend.on(QStringLiteral("PUT"), QStringLiteral("/supporters/:id/relationship"),
               [store, refused](const FakeRequest &r) {
                   if (SupporterStore::refusesChanges(r.param(QStringLiteral("id"))))
                       return refused();
                   const int i = store->leaderIndex(r.param(QStringLiteral("id")));
                   if (i < 0)
                       return notFound(QStringLiteral("Relationship not found"));
                   // A missing or non-string level changes nothing and still returns the current
                   // relationship. Sending REGULAR for a leader with category "II" stores
                   // "REGULAR", which relationshipFor then passes through as the level.
                   const QJsonValue level = bodyOf(r).value(QStringLiteral("supportLevel"));
                   if (level.isString())
                       store->leaders[i].insert(QStringLiteral("category"), level);
                   return ok(store->relationshipFor(store->leaders[i]));
               });
    backend.on(QStringLiteral("DELETE"), QStringLiteral("/supporters/:id/relationship"),
               [store, refused](const FakeRequest &r) {
                   if (SupporterStore::refusesChanges(r.param(QStringLiteral("id"))))
                       return refused();
                   const int i = store->leaderIndex(r.param(QStringLiteral("id")));
                   if (i < 0)
                       return notFound(QStringLiteral("Relationship not found"));
                   // Taking the entry out is what makes the leader disappear from my-leaders, and
                   // a second delete gives a 404. The status is replaced after the conversion
                   // because relationshipFor sets CONFIRMED.
                   QJsonObject relationship = store->relationshipFor(store->leaders.takeAt(i));
                   relationship.insert(QStringLiteral("status"), QStringLiteral("TERMINATED"));
                   return ok(relationship);
               });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters"), [store](const FakeRequest &r) {
        // A missing or unreadable number reads as 0, so the page becomes 1 and the limit becomes 1
        // as well; a caller has to send a limit to get more than one row per page. Limits above
        // 100 are cut to 100.
        const int page = std::max(1, r.query.queryItemValue(QStringLiteral("page")).toInt());
        const int limit = std::clamp(r.query.queryItemValue(QStringLiteral("limit")).toInt(), 1, 100);
        const QString level = r.query.queryItemValue(QStringLiteral("supportLevel"));
        // Full decoding lets a comma sent as %2C still separate tags. Empty parts are dropped, so
        // an absent parameter gives an empty list, which means no tag filter.
        const QStringList wanted =
            r.query.queryItemValue(QStringLiteral("tags"), QUrl::FullyDecoded).split(u',', Qt::SkipEmptyParts);
        QList<QJsonObject> matching;
        // Starting all three levels at 0 keeps their keys in the answer even when no supporter has
        // that level.
        QJsonObject byLevel{
            {QStringLiteral("SENSITIVE"), 0}, {QStringLiteral("REGULAR"), 0}, {QStringLiteral("FULL"), 0}};
        for (const QJsonObject &row : store->supporters) {
            const QString rowLevel = row.value(QStringLiteral("supportLevel")).toString();
            // Counted before the filters, so "byLevel" describes all supporters held while "total"
            // counts only the matching ones.
            byLevel.insert(rowLevel, byLevel.value(rowLevel).toInt() + 1);
            if (!level.isEmpty() && rowLevel != level)
                continue;
            const QJsonArray tags = row.value(QStringLiteral("tags")).toArray();
            // One shared tag is enough: asking for vip,press keeps rows that hold either.
            if (!wanted.isEmpty() &&
                std::none_of(wanted.begin(), wanted.end(), [&](const QString &t) { return tags.contains(t); }))
                continue;
            matching << row;
        }
        QJsonArray items;
        // With 120 matches and a limit of 50, page 3 covers rows 100 to 119. A page past the end
        // starts beyond the bound and gives an empty list instead of an error.
        for (int i = (page - 1) * limit; i < std::min<int>(matching.size(), page * limit); ++i)
            items.append(matching.at(i));
        const int total = int(matching.size());
        // Rounds up: (120 + 49) / 50 gives 3 pages. No matches give 0 pages, and "hasNext" is then
        // false on page 1.
        const int pages = (total + limit - 1) / limit;
        return ok(QJsonObject{{QStringLiteral("items"), items},
                              {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), page},
                                                                         {QStringLiteral("limit"), limit},
                                                                         {QStringLiteral("total"), total},
                                                                         {QStringLiteral("totalPages"), pages},
                                                                         {QStringLiteral("hasNext"), page < pages},
                                                                         {QStringLiteral("hasPrevious"), page > 1}}},
                              {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("byLevel"), byLevel}}}});
    });
}

} // namespace solmek::test
