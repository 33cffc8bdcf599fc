/*
 * Keeps notes, subjects and input streams in memory and serves the requests that list, add, change
 * and delete them. Installing the routes builds one store from the seed functions, and the
 * handlers share it, so a change made by one request shows in the next until the backend goes
 * away. Handlers look records up by id, and those that edit work on a copy, which goes back into
 * the store only once the request has passed its checks. A refused request therefore leaves the
 * records as they were.
 */
#include "kept_records_routes.h"

#include "playbook_note_seeds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// The state behind the routes below. The handlers own it jointly through a shared pointer, so it
// lives as long as the last of them, and a second installation starts from fresh seeds.
struct KeptStore {
    QList<QJsonObject> notes; // newest first
    QList<QJsonObject> subjects;
    QList<QJsonObject> streams;
    QString ownerId;
    // Number for the next created note, giving note-100, note-101 and so on. The seeds in this
    // file use words in their ids, so the two kinds do not meet.
    int nextId = 100;

    // Linear search that returns the first match, or -1 when the id is unknown. The index holds
    // only until the list changes, so callers look it up again after a removal.
    template <typename List>
    static int indexOf(const List &list, const QString &id)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
};

// UTC with milliseconds gives texts of one fixed width, so comparing two of them as strings also
// orders them by time.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The envelope of the note and subject routes. The input stream routes build their own bodies,
// with "ok" as the status of a list and `error` in place of `message`, so this helper does not fit
// them.
FakeResponse success(const QJsonValue &value)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, value}});
}
FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

// One seeded note or playbook rule. The two subject members default to null, which lets plain
// notes leave them out; noteJson tests them for null before reading them.
struct NoteSeed {
    const char *id;
    const char *title;
    const char *content;
    QStringList tags;
    bool isPrivate;
    // Age at installation, in whole hours. It also decides how long after its creation the note
    // was last edited.
    int hoursAgo;
    const char *subjectId = nullptr;
    const char *subjectName = nullptr;
};

// Rows stand in rising order of hoursAgo, from 3 to 2000, and have to stay so: the list route does
// not sort, it hands out the stored order. Some rows are there for their shape: content that
// starts with a line break, a note with no content, notes without tags, a tag with a capital
// "Playbook:", and a rule with no subject.
QList<NoteSeed> noteSeeds()
{
    return {
        {"note-supplier-call",
         "Call with the dairy supplier",
         "\nPaneer goes up 6% from April; the old price holds for a 3-month order.\nAsk about delivery on Sundays.",
         {u"suppliers"_s},
         false,
         3},
        {"rule-weekend-discount",
         "No discounts on Friday and Saturday evenings",
         "Never offer a discount code for a table between 18:00 and 22:00 on Fridays and Saturdays; the room "
         "is full anyway. Suggest a weekday table instead.",
         {u"playbook:pricing"_s, u"weekends"_s},
         false,
         5,
         "subj-dining-room",
         "Dining room"},
        {"note-menu-photos",
         "Spring menu photo shoot",
         "Photographer booked for the 4th, 10:00. Plates: saag, "
         "the lamb shoulder, the mango kulfi. Bring the linen napkins.",
         {u"menu"_s, u"marketing"_s},
         false,
         9},
        {"rule-reply-reviews",
         "Answer every review under three stars within a day",
         "Reply in our own voice, name the dish, offer to talk by phone. Never argue about the bill in public.",
         {u"playbook:reviews"_s},
         false,
         20,
         "subj-riverside",
         "Riverside Kitchen"},
        {"note-salary-review",
         "Salary review thoughts",
         "Raise for Amara after the summer. Keep this between us "
         "until the accountant has the numbers.",
         {u"staff"_s},
         true,
         26},
        {"note-allergen-card",
         "Allergen card reprint",
         "The new card needs sesame marked on the chutney tray.",
         {u"menu"_s, u"safety"_s},
         false,
         30},
        {"rule-staffing",
         "Second cook when bookings pass 80",
         "When a weekend evening has more than 80 covers booked by Thursday, ask Dev to bring in a second cook.",
         {u"playbook:staffing"_s, u"weekends"_s},
         false,
         44,
         "subj-kitchen-team",
         "Kitchen team"},
        {"note-wine-list",
         "Wine list ideas",
         "Two orange wines by the glass; drop the Merlot nobody orders.",
         {u"drinks"_s},
         false,
         50},
        {"note-landlord",
         "Landlord meeting",
         "Lease renewal in October. They want 4% more; counter at 2%.",
         {u"premises"_s, u"money"_s},
         true,
         72},
        {"rule-festival-menu",
         "Festival weekend set menu only",
         "During the river festival serve the set menu only, three courses at 38, to keep the kitchen moving.",
         {u"playbook:menu"_s},
         false,
         80,
         "subj-river-festival",
         "River festival"},
        {"note-newsletter",
         "Newsletter topics for March",
         "Spring menu launch, the new terrace heaters, a recipe "
         "for the house chai.",
         {u"marketing"_s, u"newsletter"_s},
         false,
         96},
        {"note-delivery-apps",
         "Delivery app fees",
         "Platform A takes 28%, platform B 22% but fewer orders. Keep "
         "both until June and compare.",
         {u"money"_s},
         false,
         110},
        {"note-terrace", "Terrace heaters", "", {}, false, 120},
        {"rule-press",
         "Pass press questions to Nadia",
         "Any message from a journalist or a food blog goes to Nadia before anyone answers.",
         {u"playbook:press"_s, u"Playbook:legacy"_s},
         false,
         140,
         "subj-city-gazette",
         "City Gazette"},
        {"note-inspection",
         "Inspection follow-up",
         "Fix the seal on the walk-in fridge door before the next "
         "visit. Log temperatures twice a day.",
         {u"safety"_s},
         false,
         160},
        {"note-team-dinner",
         "Team dinner",
         "Monday after the launch, at ours, kitchen closed to guests.",
         {u"staff"_s},
         false,
         190},
        {"note-suppliers-veg",
         "Vegetable supplier options",
         "Green Acre delivers daily but costs more; the "
         "market co-op only Tuesdays and Fridays.",
         {u"suppliers"_s},
         false,
         220},
        {"note-private-health",
         "Back appointment",
         "Physio on Thursdays at 8, so no early deliveries then.",
         {},
         true,
         250},
        {"rule-loyalty",
         "Tenth visit gets a dessert on the house",
         "When a regular reaches their tenth booking this year, add a dessert on the house and a note on the bill.",
         {u"playbook:loyalty"_s},
         false,
         300},
        {"note-music",
         "Music licence",
         "Renew before the 1st; the old one covers background music only.",
         {u"premises"_s},
         false,
         340},
        {"note-chai-recipe",
         "House chai",
         "Assam, cardamom, a little fennel, jaggery rather than sugar.",
         {u"menu"_s, u"drinks"_s},
         false,
         400},
        {"note-bookings",
         "Booking system",
         "Look at moving bookings to the new system before summer. Deposits "
         "for groups of eight or more.",
         {u"operations"_s},
         false,
         460},
        {"note-accountant",
         "Questions for the accountant",
         "VAT on the terrace heaters? Can the van be leased "
         "through the business?",
         {u"money"_s},
         true,
         520},
        {"note-catering",
         "Catering enquiry",
         "Wedding in June, 120 guests, vegetarian. Asked for a quote by Friday.",
         {u"sales"_s},
         false,
         600},
        {"rule-weather",
         "Rainy evening: push the delivery menu",
         "When heavy rain is forecast for an evening, post the delivery menu at 16:00 instead of the terrace photo.",
         {u"playbook:marketing"_s, u"weather"_s},
         false,
         700,
         "subj-riverside",
         "Riverside Kitchen"},
        {"note-uniforms", "New aprons", "Order twelve, dark green, embroidered logo.", {u"staff"_s}, false, 800},
        {"note-knives",
         "Knife sharpening",
         "The man with the van comes the first Monday of the month.",
         {u"operations"_s},
         false,
         900},
        {"note-competitor",
         "The new place on Mill Street",
         "Opened last week, small plates, prices about 10% "
         "under ours. Worth a visit.",
         {u"competitors"_s},
         false,
         1000},
        {"note-ideas",
         "Ideas",
         "Cooking class on Sunday mornings? Chutney jars to sell at the till?",
         {u"ideas"_s},
         false,
         1200},
        {"note-old-menu",
         "Winter menu notes",
         "The dal makhani sold best; the beetroot tikki did not. "
         "Bring the dal back in autumn.",
         {u"menu"_s},
         false,
         2000},
    };
}

QJsonObject noteJson(const NoteSeed &seed, const QString &ownerId, const QDateTime &now)
{
    // The extra 17 minutes keep the times off the full hour and leave room for the edit below. A
    // note of 3 hours was created 3 h 17 min ago. The cast makes the product 64-bit before the
    // multiplication.
    const QDateTime created = now.addSecs(-qint64(seed.hoursAgo) * 3600 - 17 * 60);
    // Notes older than 48 hours were edited 20 hours after creation, the others after 10 minutes;
    // 48 itself counts as young. So 50 hours gives an edit 30 h 17 min ago, and 3 hours one 3 h 7
    // min ago. Both branches stay in the past, even for an age of 0, where 17 minutes minus 10
    // leaves 7.
    const QDateTime updated = created.addSecs(seed.hoursAgo > 48 ? 20 * 3600 : 600);
    QJsonObject note{{u"id"_s, QString::fromUtf8(seed.id)},
                     {u"title"_s, QString::fromUtf8(seed.title)},
                     {u"content"_s, QString::fromUtf8(seed.content)},
                     {u"ownerId"_s, ownerId},
                     {u"userId"_s, ownerId},
                     {u"tags"_s, QJsonArray::fromStringList(seed.tags)},
                     {u"isPrivate"_s, seed.isPrivate},
                     {u"createdAt"_s, iso(created)},
                     {u"updatedAt"_s, iso(updated)}};
    if (seed.subjectId)
        note.insert(u"subjectId"_s, QString::fromUtf8(seed.subjectId));
    // Metadata, and with it the validity, hangs on the subject's name. The loyalty rule has no
    // subject, so it gets neither.
    if (seed.subjectName) {
        // A rule holds from when it was made; the festival one only for the festival's week.
        QJsonObject validity{{u"from"_s, iso(created)}};
        // The view compares the characters. A plain == between two `const char *` would compare
        // addresses, which need not be equal for equal literals.
        if (QByteArrayView(seed.id) == "rule-festival-menu")
            validity.insert(u"until"_s, iso(created.addDays(7)));
        note.insert(u"metadata"_s,
                    QJsonObject{{u"subjectName"_s, QString::fromUtf8(seed.subjectName)}, {u"validity"_s, validity}});
    }
    return note;
}

// Covers eleven categories, with two organizations. Notes and streams refer to subjects by these
// ids and carry their own copy of the name, so a name changed here has to be changed in those
// seeds too.
QList<QJsonObject> subjectSeeds()
{
    const auto subject = [](const char *id, const char *name, const char *category, QStringList aliases) {
        // canonicalId is present with the value null, which a client can tell apart from a missing
        // key.
        return QJsonObject{{u"id"_s, QString::fromUtf8(id)},
                           {u"name"_s, QString::fromUtf8(name)},
                           {u"category"_s, QString::fromUtf8(category)},
                           {u"canonicalId"_s, QJsonValue::Null},
                           {u"metadata"_s, QJsonObject{}},
                           {u"aliases"_s, QJsonArray::fromStringList(aliases)}};
    };
    return {
        subject("subj-riverside", "Riverside Kitchen", "SELF", {u"Riverside"_s, u"the restaurant"_s}),
        subject("subj-nadia", "Nadia Okafor", "PERSON", {u"Nadia"_s}),
        subject("subj-green-acre", "Green Acre Farms", "ORGANIZATION", {u"Green Acre"_s}),
        subject("subj-mill-street", "Mill Street Small Plates", "ORGANIZATION", {}),
        subject("subj-food-prices", "Rising food prices", "PHENOMENON", {u"food inflation"_s}),
        subject("subj-river-festival", "River festival", "EVENT", {u"the festival"_s}),
        subject("subj-old-town", "Old Town", "REGION", {u"the old town"_s, u"town centre"_s}),
        subject("subj-vegetarian", "Vegetarian dining", "TOPIC", {u"veggie"_s}),
        subject("subj-city-gazette", "City Gazette", "MEDIA_OUTLET", {u"the Gazette"_s}),
        subject("subj-bookings", "Table bookings", "WORKFLOW", {}),
        subject("subj-regulars", "Regular guests", "COHORT", {u"regulars"_s}),
        subject("subj-kitchen-team", "Kitchen team", "OTHER", {}),
    };
}

QList<QJsonObject> streamSeeds(const QDateTime &now)
{
    // `cadence` is a JSON value so that it can be null: the POLL streams carry minutes, the other
    // kinds have no interval. schemaTag is derived from the provider, so "news" gives "news.v1".
    const auto stream = [&now](const char *id, const char *provider, const char *source, const char *kind,
                               const char *status, QJsonValue cadence) {
        return QJsonObject{{u"id"_s, QString::fromUtf8(id)},
                           {u"provider"_s, QString::fromUtf8(provider)},
                           {u"source"_s, QString::fromUtf8(source)},
                           {u"kind"_s, QString::fromUtf8(kind)},
                           {u"status"_s, QString::fromUtf8(status)},
                           {u"cadenceMinutes"_s, cadence},
                           {u"schemaTag"_s, QString::fromUtf8(provider) + u".v1"_s},
                           {u"failureCount"_s, 0},
                           {u"createdAt"_s, iso(now.addDays(-40))},
                           {u"updatedAt"_s, iso(now.addDays(-2))}};
    };
    // The order matters, as the lines below add fields by position: 0 to 3 are the first four rows
    // and 8 is the failed YouTube stream. A row inserted above one of them would move those fields
    // to the wrong stream. The ids need the "watch-" prefix, since the PATCH route matches nothing
    // else.
    QList<QJsonObject> streams{
        stream("watch-gazette-news", "news", "Riverside restaurants", "POLL", "ACTIVE", 60),
        stream("watch-insta", "instagram", "@riversidekitchen", "POLL", "ACTIVE", 90),
        stream("watch-reviews-hook", "webhook_generic", "reviews", "WEBHOOK", "ACTIVE", QJsonValue::Null),
        stream("watch-terrace-cam", "rtsp_camera", "terrace", "PUSH", "ACTIVE", QJsonValue::Null),
        stream("watch-inbox", "email", "bookings@riverside.example", "CLOCK", "ACTIVE", QJsonValue::Null),
        stream("watch-x", "twitter", "@riversidekitchen", "POLL", "PAUSED", 1440),
        stream("watch-meta-ads", "meta_ads", "Spring launch ads", "POLL", "PAUSED", 2880),
        stream("watch-suppliers-csv", "manual_csv", "supplier prices", "MANUAL", "PAUSED", QJsonValue::Null),
        stream("watch-youtube", "youtube", "Mill Street Small Plates", "POLL", "FAILED", 720),
        stream("watch-reddit", "reddit", "r/oldtownfood", "POLL", "ARCHIVED", 240),
    };
    streams[0].insert(u"name"_s, u"Local food news"_s);
    streams[0].insert(u"description"_s, u"What the papers say about restaurants by the river."_s);
    streams[0].insert(u"subjectId"_s, u"subj-old-town"_s);
    streams[0].insert(u"subject"_s, QJsonObject{{u"id"_s, u"subj-old-town"_s}, {u"name"_s, u"Old Town"_s}});
    streams[0].insert(u"tags"_s, QJsonArray{u"press"_s, u"local"_s});
    // This one has displayName where others have name, and six of the ten streams have neither, so
    // a client has to cope with all three cases.
    streams[1].insert(u"displayName"_s, u"Our Instagram"_s);
    streams[1].insert(u"subjectId"_s, u"subj-riverside"_s);
    streams[1].insert(u"subject"_s, QJsonObject{{u"id"_s, u"subj-riverside"_s}, {u"name"_s, u"Riverside Kitchen"_s}});
    streams[2].insert(u"name"_s, u"Review site alerts"_s);
    // The aggregated webhook has a window of 30 minutes; the realtime one below has no window key.
    streams[2].insert(u"config"_s,
                      QJsonObject{{u"webhookMode"_s, u"AGGREGATED"_s}, {u"aggregationWindowMinutes"_s, 30}});
    streams[3].insert(u"name"_s, u"Terrace camera"_s);
    streams[3].insert(u"config"_s, QJsonObject{{u"webhookMode"_s, u"REALTIME"_s}});
    streams[8].insert(u"lastError"_s, u"The channel could not be found; it may have been renamed."_s);
    // Replaces the 0 set by the lambda, since inserting an existing key overwrites its value.
    streams[8].insert(u"failureCount"_s, 4);
    return streams;
}

} // namespace

void installKeptRecordRoutes(FakeBackend &backend, const QString &ownerId)
{
    auto store = std::make_shared<KeptStore>();
    store->ownerId = ownerId;
    // One clock reading for the seeds, so their ages relate to the installation and grow while the
    // backend runs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const NoteSeed &seed : noteSeeds())
        store->notes.append(noteJson(seed, ownerId, now));
    // The playbook rules after the plain notes, so the notes pages' first pages stay as they were.
    store->notes.append(solmek::test::playbookNoteSeeds(ownerId, now));
    store->subjects = subjectSeeds();
    store->streams = streamSeeds(now);

    // ---- notes ----
    backend.on(u"GET"_s, u"/notes"_s, [store](const FakeRequest &r) {
        // A missing or unreadable number becomes 0 and is then raised to 1. For `limit` this means
        // that a request without it gets one note per page, while 500 is cut to 200.
        const int page = std::max(1, r.queryValue(u"page"_s).toInt());
        const int limit = std::clamp(r.queryValue(u"limit"_s).toInt(), 1, 200);
        const QString search = r.queryValue(u"search"_s).trimmed();
        QList<QJsonObject> found;
        for (const QJsonObject &note : std::as_const(store->notes)) {
            // Title, content and tags are searched as one text without regard to case, so
            // "PRICING" finds a rule by its tag playbook:pricing. An empty or blank search keeps
            // all notes.
            const QString haystack = note.value(u"title"_s).toString() + u' ' + note.value(u"content"_s).toString() +
                                     u' ' + note.value(u"tags"_s).toVariant().toStringList().join(u' ');
            if (search.isEmpty() || haystack.contains(search, Qt::CaseInsensitive))
                found.append(note);
        }
        const int total = int(found.size());
        // Division rounded up: 45 notes at 20 a page give (45 + 19) / 20 = 3 pages, and no notes
        // give 0.
        const int totalPages = (total + limit - 1) / limit;
        QJsonArray items;
        // Page 3 of those 45 notes covers 40 up to, but not including, min(45, 60), so 5 notes.
        // Page 4 would start at 60, the loop does not run, and the answer is an empty list with
        // hasMore false rather than an error.
        for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
            items.append(found.at(i));
        return success(QJsonObject{{u"items"_s, items},
                                   {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                 {u"limit"_s, limit},
                                                                 {u"total"_s, total},
                                                                 {u"totalPages"_s, totalPages},
                                                                 {u"hasMore"_s, page < totalPages},
                                                                 {u"hasPrevious"_s, page > 1}}}});
    });
    backend.on(u"GET"_s, u"/notes/:id"_s, [store](const FakeRequest &r) {
        const int at = KeptStore::indexOf(store->notes, r.param(u"id"_s));
        return at < 0 ? failure(404, u"Note not found"_s) : success(store->notes.at(at));
    });
    // Shared by create and update. Returns the reason for a refusal, or nothing once the fields
    // are written into `note`. Both checks come before the first write. They look at trimmed text,
    // but the text is stored untrimmed.
    const auto readNoteBody = [](const QJsonObject &body, QJsonObject &note) -> std::optional<QString> {
        if (body.value(u"title"_s).toString().trimmed().isEmpty())
            return u"A note needs a title"_s;
        if (body.value(u"content"_s).toString().trimmed().isEmpty())
            return u"A note needs some content"_s;
        // Only these four keys are taken, so a body cannot overwrite the id, owner or creation
        // time. A key missing from the body yields an undefined value, and inserting that removes
        // the key: an update without `tags` drops the note's tags instead of keeping them. Subject
        // and metadata are left alone.
        for (const QString &key : {u"title"_s, u"content"_s, u"tags"_s, u"isPrivate"_s})
            note.insert(key, body.value(key));
        note.insert(u"updatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
        return std::nullopt;
    };
    backend.on(u"POST"_s, u"/notes/bulk"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        if (body.value(u"action"_s).toString() != u"delete")
            return failure(400, u"Unknown bulk action"_s);
        int deleted = 0;
        for (const QJsonValue &id : body.value(u"noteIds"_s).toArray()) {
            // Looked up afresh for each id, because a removal shifts the notes behind it. Unknown
            // ids are skipped, and a repeated one is not found the second time, so two known ids
            // and one unknown report 2 deleted.
            const int at = KeptStore::indexOf(store->notes, id.toString());
            if (at >= 0) {
                store->notes.removeAt(at);
                ++deleted;
            }
        }
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, QString::number(deleted) + u" notes deleted"_s},
                                              {u"data"_s, QJsonObject{{u"deleted"_s, deleted}}}});
    });
    backend.on(u"POST"_s, u"/notes"_s, [store, readNoteBody](const FakeRequest &r) {
        const QString now = iso(QDateTime::currentDateTimeUtc());
        // The number is used up even when the body is refused below, so ids can have gaps but are
        // not given out twice.
        QJsonObject note{{u"id"_s, u"note-"_s + QString::number(store->nextId++)},
                         {u"ownerId"_s, store->ownerId},
                         {u"userId"_s, store->ownerId},
                         {u"createdAt"_s, now}};
        if (const std::optional<QString> refusal = readNoteBody(r.jsonObject(), note))
            return failure(400, *refusal);
        // At the front, so the new note comes first on page 1.
        store->notes.prepend(note);
        return success(note);
    });
    backend.on(u"PUT"_s, u"/notes/:id"_s, [store, readNoteBody](const FakeRequest &r) {
        const int at = KeptStore::indexOf(store->notes, r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Note not found"_s);
        // A copy, edited and then written back to the same position. An edited note keeps its
        // place in the list although its updatedAt is now newer.
        QJsonObject note = store->notes.at(at);
        if (const std::optional<QString> refusal = readNoteBody(r.jsonObject(), note))
            return failure(400, *refusal);
        store->notes[at] = note;
        return success(note);
    });
    backend.on(u"DELETE"_s, u"/notes/:id"_s, [store](const FakeRequest &r) {
        const int at = KeptStore::indexOf(store->notes, r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Note not found"_s);
        store->notes.removeAt(at);
        // Answers with the deleted id in the envelope, while deleting a subject answers 204 with
        // no body.
        return success(QJsonObject{{u"id"_s, r.param(u"id"_s)}});
    });

    // ---- subjects ----
    backend.on(u"GET"_s, u"/subjects"_s, [store](const FakeRequest &) {
        QJsonArray items;
        for (const QJsonObject &subject : std::as_const(store->subjects))
            items.append(subject);
        // No paging here: `total` is the length of the list in the same answer.
        return success(QJsonObject{{u"items"_s, items}, {u"total"_s, int(items.size())}});
    });
    backend.on(u"DELETE"_s, u"/subjects/:id"_s, [store](const FakeRequest &r) {
        const int at = KeptStore::indexOf(store->subjects, r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Subject not found"_s);
        // Only the subject goes. Notes and streams that name it keep their subject id and name.
        store->subjects.removeAt(at);
        return FakeResponse::empty(204);
    });

    // ---- input streams ----
    backend.on(u"GET"_s, u"/bios/input-streams"_s, [store](const FakeRequest &r) {
        // Takes a comma-separated list such as "ACTIVE,PAUSED". Skipping empty parts matters: an
        // absent parameter would otherwise split into one empty status, which no stream has, and
        // the list would come back empty instead of unfiltered.
        const QStringList statuses = r.queryValue(u"status"_s).split(u',', Qt::SkipEmptyParts);
        const QString provider = r.queryValue(u"provider"_s);
        QJsonArray items;
        for (const QJsonObject &stream : std::as_const(store->streams)) {
            if (!statuses.isEmpty() && !statuses.contains(stream.value(u"status"_s).toString()))
                continue;
            // Both filters have to pass, and the comparison is exact, case included.
            if (!provider.isEmpty() && stream.value(u"provider"_s).toString() != provider)
                continue;
            items.append(stream);
        }
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}, {u"total"_s, int(items.size())}}}});
    });
    // Only this fixture's ids: the connection settings' streams answer on their own route.
    backend.on(u"PATCH"_s, u"/bios/input-streams/watch-*"_s, [store](const FakeRequest &r) {
        // The wildcard holds only what follows the prefix, so it is put back before the search: a
        // request for watch-x yields "x", and "watch-x" is looked up.
        const int at = KeptStore::indexOf(store->streams, u"watch-"_s + r.param(u"*"_s));
        if (at < 0)
            return FakeResponse::json(404, QJsonObject{{u"error"_s, u"No input stream"_s}});
        const QJsonObject changes = r.jsonObject();
        QJsonObject stream = store->streams.at(at);
        const QString status = changes.value(u"status"_s).toString();
        // Asks for the key, not for a non-empty text, so an empty status is refused while a body
        // without one leaves the status alone.
        if (changes.contains(u"status"_s)) {
            // FAILED is a status a stream can have but a client cannot set.
            static const QStringList known{u"ACTIVE"_s, u"PAUSED"_s, u"ARCHIVED"_s};
            if (!known.contains(status))
                return FakeResponse::json(400, QJsonObject{{u"error"_s, u"Unknown status"_s}});
            stream.insert(u"status"_s, status);
        }
        if (changes.contains(u"cadenceMinutes"_s)) {
            // toInt gives 0 for null, text or a fraction, so those are refused along with numbers
            // below 15; 15 itself is accepted. An interval can therefore be changed here but not
            // cleared.
            const int minutes = changes.value(u"cadenceMinutes"_s).toInt();
            if (minutes < 15)
                return FakeResponse::json(400,
                                          QJsonObject{{u"error"_s, u"A source is checked at most every 15 min"_s}});
            stream.insert(u"cadenceMinutes"_s, minutes);
        }
        stream.insert(u"updatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
        // Reached only when both fields have passed, so a valid status sent with a cadence of 10
        // changes nothing. An archived stream stays in the store and is still listed unless the
        // status filter leaves it out.
        store->streams[at] = stream;
        // Stopping answers without a body, as the service does.
        return status == u"ARCHIVED" ? FakeResponse::empty(204) : FakeResponse::json(stream);
    });
}

} // namespace solmek::test
