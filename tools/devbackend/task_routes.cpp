/*
 * Serves the task, dependency, upload and team endpoints of a development server from one
 * in-memory TaskStore. installTaskRoutes creates the store, sets its owner, seeds it, then
 * registers handlers that share it through a shared pointer, so a change made by one request shows
 * in the next. Tasks and members stay as plain JSON objects, and what depends on other records,
 * such as step counts, inherited tags and both ends of a wait, is worked out by view on each read
 * and never written back. Handlers look a record up by position and answer an error before they
 * change anything.
 */
#include "task_routes.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// One edge between two tasks, both held by id. It has an id of its own so that a client can remove
// a single wait, and it goes away together with either of its tasks in removeWithSteps.
struct Dependency {
    QString id;
    QString waiting;   // the task that waits
    QString dependsOn; // the task it waits on
};

// What is remembered of an uploaded file: its name, type and byte count, not its content.
// Attaching copies these into the task and leaves the entry here, so one upload id can be attached
// more than once.
struct Upload {
    QString fileName;
    QString mimeType;
    qint64 size = 0;
};

// The state behind all the routes. Handlers take references into the tasks and members lists, and
// such a reference holds only until its list grows or shrinks, so finish with it before appending
// or removing.
struct TaskStore {
    QList<QJsonObject> tasks; // in list order
    QList<Dependency> dependencies;
    // Keyed by the id that the upload route hands out, which the attachment route later receives
    // as fileUploadId.
    QHash<QString, Upload> uploads;
    // Holds avatarPath in place of a full picture address; sent() turns the one into the other
    // when a member is answered.
    QList<QJsonObject> members;
    QHash<QString, QJsonObject> permissions; // by user id
    // Must be set before seed runs, as every seeded task copies it.
    QString ownerId;
    // One counter for all kinds of id. It starts above the forty seeded tasks (t1 to t40), so a
    // created task cannot take a seeded id. Seeding uses 100 to 107 for the waits, so the first
    // task created on a fresh store is t108.
    int nextId = 100;
    bool listAnswered = false;  // the first list answers slowly, so the page's placeholders show
    bool deleteRefused = false; // the opening night refuses its first deletion

    // A linear search that gives -1 for an unknown id. The position is good only until a task is
    // removed, so look it up again after any removal.
    int indexOf(const QString &id) const
    {
        for (int i = 0; i < tasks.size(); ++i) {
            if (tasks.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
    QString nextIdWith(const QString &prefix) { return prefix + QString::number(nextId++); }
};

// Converts to UTC first, so all times made here end in Z and carry milliseconds whatever zone the
// given time was in.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The task routes answer in this envelope, with "data" alone; the team routes use success(), which
// adds a "status" field. Pick the helper by route family, since clients read the two shapes
// separately.
FakeResponse data(const QJsonValue &value) { return FakeResponse::json(QJsonObject{{u"data"_s, value}}); }
FakeResponse success(const QJsonValue &value)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, value}});
}
// Sets the HTTP status and the error body together. Both route families use it, so an error looks
// the same whichever envelope the good answer has.
FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

// Used in two ways: seed picks a status by position, so a new order changes the seeded data, and
// the status route accepts only these words, compared in upper case.
const QStringList kStatuses{u"PENDING"_s, u"IN_PROGRESS"_s, u"BLOCKED"_s, u"COMPLETED"_s, u"CANCELLED"_s};
const QStringList kPriorities{u"HIGH"_s, u"MEDIUM"_s, u"LOW"_s, u"URGENT"_s, u"NORMAL"_s};
// The first seeding rule picks from here for even task indexes only, so it reaches entries 0, 2
// and 4; the other three come in through the second rule, which is shifted by two.
const QStringList kTags{u"kitchen"_s,   u"front of house"_s, u"marketing"_s,
                        u"suppliers"_s, u"hiring"_s,         u"spring menu"_s};

// The position decides the id: entry i becomes task t(i+1). The parent table, the list of waits
// and the special handling of t9 all count on these positions, so add new titles at the end.
const QStringList kTitles{
    u"Book the photographer for the spring menu"_s,
    u"Reprint the takeaway menus"_s,
    u"Order the new prep fridge"_s,
    u"Interview two weekend cooks"_s,
    u"Renew the food hygiene certificate"_s,
    u"Post the Friday special on social media"_s,
    u"Call the dairy supplier about paneer prices"_s,
    u"Fix the booking form on the website"_s,
    u"Plan the Riverside branch opening night"_s,
    u"Train the floor staff on the new tills"_s,
    u"Count the dry store before the month ends"_s,
    u"Send the newsletter for April"_s,
    u"Replace the extractor fan filters"_s,
    u"Ask three bakeries for bread quotes"_s,
    u"Update allergen sheets for the new dishes"_s,
    u"Set up the loyalty card scheme"_s,
    u"Reply to the wedding catering enquiry"_s,
    u"Schedule the deep clean of the kitchen"_s,
    u"Write job ads for a sous chef"_s,
    u"Review last month's wastage report"_s,
    u"Choose the summer patio furniture"_s,
    u"Agree the rota for the bank holiday"_s,
    u"Test the new dessert recipes"_s,
    u"Film a short video of the tandoor"_s,
    u"Check the insurance renewal terms"_s,
    u"Get quotes for a second delivery scooter"_s,
    u"Shortlist the menu photos"_s,
    u"Print table cards for the spring menu"_s,
    u"Brief the chef on plating"_s,
    u"Pick the hero dish for the poster"_s,
    u"Collect CVs from the job board"_s,
    u"Hold trial shifts"_s,
    u"Send contracts to the new cooks"_s,
    u"Order uniforms for the new cooks"_s,
    u"Decide the opening night guest list"_s,
    u"Book the live music"_s,
    u"Confirm the sound check time"_s,
    u"Draft the press release"_s,
    u"Send invitations to local press"_s,
    u"Arrange parking for guests"_s,
};

// Steps: index of the step -> index of its parent (0-based). Steps of steps are two deep.
const QHash<int, int> kParents{
    {26, 0}, {27, 0}, {28, 0},  {29, 26},           // photographer: three steps, one with a step of its own
    {30, 3}, {31, 3}, {32, 3},  {33, 32},           // interviews
    {34, 8}, {35, 8}, {36, 35}, {37, 8},  {38, 37}, // opening night
    {39, 8},
};

// The contact details are derived: the email from the first name in lower case, the phone from the
// length of the user id. "member-ria" has 10 characters, which gives a number ending in 0110, and
// ids of equal length share a number.
QJsonObject member(const QString &userId, const QString &name, const QString &role, bool primary, const QString &joined,
                   const QString &intro)
{
    return QJsonObject{{u"id"_s, u"tm-"_s + userId},
                       {u"userId"_s, userId},
                       {u"name"_s, name},
                       {u"email"_s, name.section(u' ', 0, 0).toLower() + u"@riverside-kitchen.example"_s},
                       {u"phone"_s, u"+44 20 7946 0"_s + QString::number(100 + userId.size())},
                       {u"introduction"_s, intro},
                       {u"onboardingStatus"_s, u"COMPLETED"_s},
                       {u"role"_s, role},
                       {u"isPrimary"_s, primary},
                       {u"joinedAt"_s, joined},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"createdAt"_s, joined},
                       {u"updatedAt"_s, joined}};
}

// Viewing flags are on for everybody. Managing tasks, calendar, notes and files is on for all but
// viewers, while managing team, content and goals needs ADMIN. A role that is neither ADMIN nor
// VIEWER gets the middle set.
QJsonObject defaultPermissions(const QString &role)
{
    const bool admin = role == u"ADMIN";
    const bool viewer = role == u"VIEWER";
    return QJsonObject{
        {u"task_view"_s, true},           {u"task_management"_s, !viewer}, {u"team_view"_s, true},
        {u"team_management"_s, admin},    {u"calendar_view"_s, true},      {u"calendar_management"_s, !viewer},
        {u"content_management"_s, admin}, {u"content_approval"_s, admin},  {u"notes_management"_s, !viewer},
        {u"files_management"_s, !viewer}, {u"goals_view"_s, true},         {u"goals_management"_s, admin}};
}

// The rest of the team, after the six the tasks are given to: 45 in all over the three roles,
// most with a picture (served below; one of them is missing, so its card keeps the initial).
void seedWholeTeam(TaskStore &store)
{
    // First names must differ from each other and from those of the six members in seed, because
    // the user id is built from the first name alone and is the key for lookups and permissions.
    static const QStringList names{
        u"Ravi Menon"_s,   u"Sofia Rossi"_s,  u"Jonas Berg"_s,    u"Amara Okafor"_s,   u"Mei Chen"_s,
        u"Lucas Martin"_s, u"Nadia Karim"_s,  u"Ethan Brooks"_s,  u"Priya Nair"_s,     u"Hugo Laurent"_s,
        u"Zara Ahmed"_s,   u"Felix Wagner"_s, u"Isla Murray"_s,   u"Mateo Garcia"_s,   u"Yuki Tanaka"_s,
        u"Chloe Dubois"_s, u"Arjun Patel"_s,  u"Elena Popescu"_s, u"Noah Schmidt"_s,   u"Leila Haddad"_s,
        u"Oscar Lind"_s,   u"Hana Kim"_s,     u"Samuel Osei"_s,   u"Maya Cohen"_s,     u"Diego Alvarez"_s,
        u"Freya Jensen"_s, u"Kofi Mensah"_s,  u"Alice Moreau"_s,  u"Ibrahim Yusuf"_s,  u"Grace Lee"_s,
        u"Tomas Novak"_s,  u"Aisha Bello"_s,  u"Liam O'Brien"_s,  u"Sara Lindqvist"_s, u"Pablo Ruiz"_s,
        u"Nina Petrova"_s, u"Kenji Sato"_s,   u"Olivia Grant"_s,  u"Rahul Verma"_s};
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString userId = u"member-"_s + name.section(u' ', 0, 0).toLower();
        // Repeats every five names: one admin, three members, one viewer. Over the 39 names that
        // makes 8 admins, 24 members and 7 viewers.
        const QString role = i % 5 == 0 ? u"ADMIN"_s : i % 5 == 4 ? u"VIEWER"_s : u"MEMBER"_s;
        // The day stops at 27, so it exists in every month, February included. Index 13, for
        // example, gives 14 February 2025 at nine.
        const QString joined =
            QDateTime(QDate(2025, 1 + i % 12, 1 + i % 27), QTime(9, 0), Qt::UTC).toString(Qt::ISODate);
        QJsonObject m = member(userId, name, role, false, joined,
                               i == 0 ? u"Runs the Saturday market stall and the catering orders."_s : QString());
        // Every fourth member has no picture at all. Index 2 gets a path whose name matches no
        // member, so the picture route answers 404 for it, which differs from having no picture.
        if (i % 4 != 3)
            m.insert(u"avatarPath"_s, u"/team-avatars/"_s + (i == 2 ? u"missing"_s : userId) + u".png"_s);
        // Replaces the ACTIVE that member() wrote, for indexes 8, 17, 26 and 35.
        if (i % 9 == 8)
            m.insert(u"status"_s, u"INVITED"_s);
        store.members.append(m);
        store.permissions.insert(userId, defaultPermissions(role));
    }
}

// A member's picture: a soft round face in colours taken from the id, as PNG.
QByteArray avatarPng(const QString &userId)
{
    // The colour depends on the id alone, so a member keeps the same picture from one request to
    // the next. Taking red, green and blue from different bits of the hash lets them vary
    // separately, and the fixed offsets keep every channel at 110 or more.
    const uint seed = qHash(userId);
    QImage image(96, 96, QImage::Format_RGB32);
    const QRgb back = qRgb(120 + seed % 100, 110 + (seed >> 8) % 100, 130 + (seed >> 16) % 90);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Distances are compared squared, so no root is needed. The head is a circle of radius
            // 18 around (48, 40). The body is a circle of radius 40 around (48, 104), below the
            // picture's edge, so only its top shows as shoulders. Starting it after row 66 leaves
            // a strip of background under the head, which ends at row 57.
            const int dx = x - 48, dy = y - 40;
            const bool head = dx * dx + dy * dy < 18 * 18;
            const bool body = y > 66 && (x - 48) * (x - 48) + (y - 104) * (y - 104) < 40 * 40;
            image.setPixel(x, y, head || body ? qRgb(245, 225, 205) : back);
        }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// A member as sent: the picture's path made an address on the host the request came to.
QJsonObject sent(const QJsonObject &m, const FakeRequest &r)
{
    QJsonObject out = m;
    // Taking the path out of the copy keeps the internal field from being sent. A member without
    // one gives an empty string here and is sent with no "avatar" field.
    const QString path = out.take(u"avatarPath"_s).toString();
    if (!path.isEmpty())
        out.insert(u"avatar"_s, u"http://"_s + r.header(u"Host"_s) + path);
    return out;
}

// The opening night (t9) holds one of everything its page shows: every meta field, steps two
// deep, waits both ways, notes, history of each kind and files of each kind.
void furnishOpeningNight(TaskStore &store, const QDateTime &now)
{
    // Found by id, so this has to run after the tasks are in the store; without t9 nothing is
    // added.
    const int at = store.indexOf(u"t9"_s);
    if (at < 0)
        return;
    // Refers to the stored task, so the inserts below change the store directly. No task may be
    // appended while it is in use; appending a dependency at the end is fine, as that is another
    // list.
    QJsonObject &task = store.tasks[at];
    const QString base = u"https://files.riverside-kitchen.example/t9/"_s;
    task.insert(u"description"_s, u"Soft opening for friends and neighbours on the terrace. Doors at six, tasting menu "
                                  u"at seven; Kiran runs the floor and Omar the pass."_s);
    task.insert(u"dueDate"_s, iso(now.addDays(6)));
    task.insert(u"assignedTo"_s, u"member-kiran"_s);
    task.insert(u"assignedToName"_s, u"Kiran Das"_s);
    task.insert(u"tags"_s, QJsonArray{u"front of house"_s, u"marketing"_s});
    // Builds one history entry. A value passed as {} is a null JSON value here and its key is left
    // out. This differs from addHistory, which leaves a key out for an undefined value and writes
    // a null one.
    const auto entry = [&](const QString &who, const QString &type, const QJsonValue &oldValue,
                           const QJsonValue &newValue, const QString &comment, int hoursAgo) {
        QJsonObject e{
            {u"userName"_s, who}, {u"changeType"_s, type}, {u"createdAt"_s, iso(now.addSecs(-3600 * hoursAgo))}};
        if (!oldValue.isNull())
            e.insert(u"oldValue"_s, oldValue);
        if (!newValue.isNull())
            e.insert(u"newValue"_s, newValue);
        if (!comment.isEmpty())
            e.insert(u"comment"_s, comment);
        return e;
    };
    // Replaces the short history that seed gave the task. Entries run from the oldest (240 hours
    // ago) to the newest (10), the order in which addHistory appends. They agree with the fields
    // set above: the last due date is the one six days ahead, and the last assignee is Kiran.
    // Values come both as plain strings and as objects, as in the status change.
    task.insert(
        u"history"_s,
        QJsonArray{
            entry(u"Priya Raman"_s, u"TASK_CREATED"_s, {}, {}, {}, 240),
            entry(u"Priya Raman"_s, u"ASSIGNEE_CHANGED"_s, {}, QJsonObject{{u"name"_s, u"Ria Sen"_s}}, {}, 230),
            entry(u"Ria Sen"_s, u"ASSIGNEE_CHANGED"_s, QJsonObject{{u"name"_s, u"Ria Sen"_s}},
                  QJsonObject{{u"name"_s, u"Kiran Das"_s}}, {}, 200),
            entry(u"Kiran Das"_s, u"DUE_DATE_CHANGED"_s, {}, QJsonObject{{u"dueDate"_s, iso(now.addDays(9))}}, {}, 180),
            entry(u"Kiran Das"_s, u"DUE_DATE_CHANGED"_s, QJsonObject{{u"dueDate"_s, iso(now.addDays(9))}},
                  QJsonObject{{u"dueDate"_s, iso(now.addDays(6))}}, {}, 150),
            entry(u"Kiran Das"_s, u"STATUS_CHANGED"_s, u"PENDING"_s,
                  QJsonObject{{u"status"_s, task.value(u"status"_s)}}, {}, 120),
            entry(u"Kiran Das"_s, u"PROGRESS_NOTE"_s, {}, {}, u"Guest list is at 42; waiting on six replies."_s, 90),
            entry(u"Omar Haddad"_s, u"ATTACHMENT_ADDED"_s, {}, {}, {}, 60),
            entry(u"Omar Haddad"_s, u"PROGRESS_NOTE"_s, {}, {},
                  u"Tasting menu fixed at five courses; the dessert is still open."_s, 30),
            entry(u"Lena Fischer"_s, u"ATTACHMENT_REMOVED"_s, {}, {}, {}, 20),
            entry({}, u"TITLE_CHANGED"_s, {}, {}, {}, 10),
        });
    // The address is the task's base plus the file name, so names have to differ within the task.
    // The size is the same for every file.
    const auto file = [&](const QString &id, const QString &name, const QString &type, const QString &mime) {
        return QJsonObject{{u"id"_s, id},         {u"fileName"_s, name}, {u"fileType"_s, type},
                           {u"mimeType"_s, mime}, {u"size"_s, 120400},   {u"url"_s, base + name}};
    };
    // Replaces whatever seed attached. These ids are fixed words, not numbers from the counter, so
    // they cannot meet an id given to a later attachment.
    task.insert(u"attachments"_s,
                QJsonArray{file(u"t9-photo"_s, u"terrace.jpg"_s, u"IMAGE"_s, u"image/jpeg"_s),
                           file(u"t9-video"_s, u"walkthrough.mp4"_s, u"VIDEO"_s, u"video/mp4"_s),
                           file(u"t9-voice"_s, u"voice-note.m4a"_s, u"AUDIO"_s, u"audio/mp4"_s),
                           file(u"t9-menu"_s, u"tasting-menu.pdf"_s, u"DOCUMENT"_s, u"application/pdf"_s),
                           file(u"t9-budget"_s, u"budget.xlsx"_s, u"DOCUMENT"_s,
                                u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s),
                           file(u"t9-plan"_s, u"seating.key"_s, u"DOCUMENT"_s, u"application/octet-stream"_s)});
    // The takeaway menus (t2) wait on the opening night, so it blocks as well as waits.
    store.dependencies.append(Dependency{store.nextIdWith(u"dep-"_s), u"t2"_s, u"t9"_s});
}

// The order matters. The six members come first because tasks are dealt out among them by
// position; the other 39 join only after the tasks, or the deal would spread over all 45. The
// opening night comes last, since it overwrites fields of a task made in the loop.
void seed(TaskStore &store)
{
    // Read once, so that all the relative dates below are counted from the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store.members = {
        member(u"member-ria"_s, u"Ria Sen"_s, u"ADMIN"_s, true, u"2025-09-01T09:00:00Z"_s,
               u"Runs the kitchen and the weekly orders."_s),
        member(u"member-kiran"_s, u"Kiran Das"_s, u"ADMIN"_s, false, u"2025-10-12T09:00:00Z"_s,
               u"Floor manager at Riverside."_s),
        member(u"member-omar"_s, u"Omar Haddad"_s, u"MEMBER"_s, false, u"2025-11-03T09:00:00Z"_s,
               u"Head chef; owns the menu."_s),
        member(u"member-lena"_s, u"Lena Fischer"_s, u"MEMBER"_s, false, u"2026-01-15T09:00:00Z"_s,
               u"Social media and the newsletter."_s),
        member(u"member-tom"_s, u"Tom Baker"_s, u"MEMBER"_s, false, u"2026-02-02T09:00:00Z"_s, u"Weekend cook."_s),
        member(u"member-ana"_s, u"Ana Lima"_s, u"VIEWER"_s, false, u"2026-03-01T09:00:00Z"_s,
               u"Accountant; reads the reports."_s),
    };
    // Covers the six members above; seedWholeTeam stores the flags of those it adds.
    for (const QJsonObject &m : std::as_const(store.members))
        store.permissions.insert(m.value(u"userId"_s).toString(), defaultPermissions(m.value(u"role"_s).toString()));

    // Fields are switched on by remainders of i with different divisors, so the tasks show many
    // mixes of present and absent fields while each run seeds the same pattern.
    for (int i = 0; i < kTitles.size(); ++i) {
        const QString id = u"t"_s + QString::number(i + 1);
        QString status = kStatuses.at(i % kStatuses.size());
        if (i == 11)
            status = u"in_progress"_s; // as some older records hold it
        if (i == 19)
            status = u"WAITING"_s; // a status this client does not write
        // Creation runs from 30 to 11 days ago and the last update from 10 days to 1 day ago, so
        // no task is updated before it was created and neither time lies in the future.
        QJsonObject task{{u"id"_s, id},
                         {u"title"_s, kTitles.at(i)},
                         {u"status"_s, status},
                         {u"ownerId"_s, store.ownerId},
                         {u"ownerName"_s, u"Priya Raman"_s},
                         {u"assignedBy"_s, store.ownerId},
                         {u"assignedByName"_s, u"Priya Raman"_s},
                         {u"recordStatus"_s, u"ACTIVE"_s},
                         {u"createdAt"_s, iso(now.addDays(-30 + i / 2))},
                         {u"updatedAt"_s, iso(now.addDays(-10 + i / 4))}};
        // Every sixth task has no priority field at all, which is not the same as NORMAL.
        if (i % 6 != 5)
            task.insert(u"priority"_s, kPriorities.at(i % kPriorities.size()));
        if (i % 3 == 0)
            task.insert(u"description"_s, u"Notes for this task: who to call, what it costs and when it is due."_s);
        // Due dates on both sides of today, some without.
        if (i % 4 != 3)
            task.insert(u"dueDate"_s, iso(now.addDays((i % 9) - 3).addSecs(3600 * (i % 5))));
        // Every fifth task is left unassigned and the rest go round the six members: index 7 (t8)
        // gives 7 % 6 = 1, Kiran. The id and the name are stored side by side, so a change of one
        // has to change the other.
        if (i % 5 != 4) {
            const QJsonObject &who = store.members.at(i % store.members.size());
            task.insert(u"assignedTo"_s, who.value(u"userId"_s));
            task.insert(u"assignedToName"_s, who.value(u"name"_s));
        }
        // Up to two tags. Index 14 is even and a multiple of seven, so it takes entry 2
        // (marketing) and entry 16 % 6 = 4 (hiring). The shift of two means the pair can never be
        // the same tag twice. The array is stored even when it is empty.
        QJsonArray tags;
        if (i % 2 == 0)
            tags.append(kTags.at(i % kTags.size()));
        if (i % 7 == 0)
            tags.append(kTags.at((i + 2) % kTags.size()));
        task.insert(u"tags"_s, tags);
        // The table counts from 0 and ids from 1, so both sides shift by one: entry 29 with parent
        // 26 makes t30 a step of t27. A top task gets no parent field, which is how the list route
        // recognises it.
        if (kParents.contains(i))
            task.insert(u"parentTaskId"_s, u"t"_s + QString::number(kParents.value(i) + 1));
        // The note is stored twice, as the last history entry and as lastProgressNote, just as the
        // updates route does for a new one.
        if (i % 4 == 1) {
            const QString note = u"Spoke to them today; waiting on a reply by Thursday."_s;
            task.insert(u"lastProgressNote"_s, QJsonObject{{u"comment"_s, note}});
            task.insert(u"history"_s, QJsonArray{QJsonObject{{u"userName"_s, u"Priya Raman"_s},
                                                             {u"changeType"_s, u"CREATED"_s},
                                                             {u"createdAt"_s, task.value(u"createdAt"_s)}},
                                                 QJsonObject{{u"userName"_s, u"Ria Sen"_s},
                                                             {u"changeType"_s, u"STATUS_CHANGED"_s},
                                                             {u"oldValue"_s, u"PENDING"_s},
                                                             {u"newValue"_s, status},
                                                             {u"createdAt"_s, task.value(u"updatedAt"_s)}},
                                                 QJsonObject{{u"userName"_s, u"Ria Sen"_s},
                                                             {u"changeType"_s, u"NOTE"_s},
                                                             {u"comment"_s, note},
                                                             {u"createdAt"_s, task.value(u"updatedAt"_s)}}});
        } else {
            task.insert(u"history"_s, QJsonArray{QJsonObject{{u"userName"_s, u"Priya Raman"_s},
                                                             {u"changeType"_s, u"CREATED"_s},
                                                             {u"createdAt"_s, task.value(u"createdAt"_s)}}});
        }
        // Every tenth index is also a fifth one, so t1, t11, t21 and t31 get both files and the
        // other multiples of five only the quote. The suffixes -f1 and -f2 keep the ids apart
        // within a task.
        QJsonArray files;
        if (i % 5 == 0)
            files.append(QJsonObject{{u"id"_s, id + u"-f1"_s},
                                     {u"fileName"_s, u"quote.pdf"_s},
                                     {u"fileType"_s, u"DOCUMENT"_s},
                                     {u"mimeType"_s, u"application/pdf"_s},
                                     {u"size"_s, 48213},
                                     {u"url"_s, u"https://files.riverside-kitchen.example/"_s + id + u"/quote.pdf"_s}});
        if (i % 10 == 0)
            files.append(
                QJsonObject{{u"id"_s, id + u"-f2"_s},
                            {u"fileName"_s, u"poster.png"_s},
                            {u"fileType"_s, u"POSTER"_s},
                            {u"mimeType"_s, u"image/png"_s},
                            {u"size"_s, 230411},
                            {u"url"_s, u"https://files.riverside-kitchen.example/"_s + id + u"/poster.png"_s}});
        task.insert(u"attachments"_s, files);
        store.tasks.append(task);
    }
    // Waits (1-based): the opening night on the guest list and the music, the hero dish on the
    // shortlisted photos, the contracts on the trial shifts, and two more; the last makes a chain
    // (2 waits on 3, which waits on 5).
    const QList<std::pair<int, int>> waits{{9, 35}, {9, 36}, {2, 3}, {30, 27}, {33, 32}, {6, 14}, {3, 5}};
    // Waits get dep-100 to dep-106 in the order listed. The ids are put together from numbers
    // without a lookup, so each number has to be one of the forty tasks.
    for (const auto &[waiting, on] : waits)
        store.dependencies.append(
            Dependency{store.nextIdWith(u"dep-"_s), u"t"_s + QString::number(waiting), u"t"_s + QString::number(on)});
    // Has to stay after the loop, which divides by the number of members.
    seedWholeTeam(store);
    furnishOpeningNight(store, now);
}

// The short form of the task at the other end of a wait. It carries the dependency id next to the
// task's own, so a client can ask to remove the wait. For an unknown task the title and status are
// undefined, and a JSON object does not store undefined values, so only the two ids are answered.
QJsonObject refOf(const TaskStore &store, const QString &taskId, const QString &dependencyId)
{
    const int at = store.indexOf(taskId);
    const QJsonObject task = at < 0 ? QJsonObject() : store.tasks.at(at);
    QJsonObject ref{{u"dependencyId"_s, dependencyId},
                    {u"id"_s, taskId},
                    {u"title"_s, task.value(u"title"_s)},
                    {u"status"_s, task.value(u"status"_s)}};
    if (task.contains(u"dueDate"_s))
        ref.insert(u"dueDate"_s, task.value(u"dueDate"_s));
    return ref;
}

// Direct steps only, in list order, and as copies, so a caller may change the task list while
// going through them. The id must not be empty: a task without a parent reads as an empty string
// and would match.
QList<QJsonObject> childrenOf(const TaskStore &store, const QString &id)
{
    QList<QJsonObject> out;
    for (const QJsonObject &t : store.tasks) {
        if (t.value(u"parentTaskId"_s).toString() == id)
            out.append(t);
    }
    return out;
}

// The task's own tags come first, then those of each parent going upward, each tag once. For t30,
// which has none, t27 adds marketing and t1 adds kitchen; t1's own marketing is skipped as already
// there.
QJsonArray tagsWithParents(const TaskStore &store, const QJsonObject &task)
{
    QJsonArray tags = task.value(u"tags"_s).toArray();
    QString parent = task.value(u"parentTaskId"_s).toString();
    // Ends because parents cannot form a loop: a parent is set only when a task is created, has to
    // exist by then, and is not among the fields an update may change. Letting tasks move would
    // need a guard here.
    while (!parent.isEmpty()) {
        const int at = store.indexOf(parent);
        if (at < 0)
            break;
        for (const QJsonValue &tag : store.tasks.at(at).value(u"tags"_s).toArray()) {
            if (!tags.contains(tag))
                tags.append(tag);
        }
        parent = store.tasks.at(at).value(u"parentTaskId"_s).toString();
    }
    return tags;
}

// Counts the parents above a task: 0 for a top task, and 2 for t30, which sits under t27 under t1.
// The count stops at 10 even if the chain goes on.
int depthOf(const TaskStore &store, const QJsonObject &task)
{
    int depth = 0;
    QString parent = task.value(u"parentTaskId"_s).toString();
    while (!parent.isEmpty() && depth < 10) {
        ++depth;
        const int at = store.indexOf(parent);
        parent = at < 0 ? QString() : store.tasks.at(at).value(u"parentTaskId"_s).toString();
    }
    return depth;
}

// The task as the backend answers it: computed counts and tags, the two ends of its waits, and
// with `detail` its steps and history.
QJsonObject view(const TaskStore &store, const QJsonObject &task, bool detail)
{
    // Works on a copy, so the computed fields below never end up in the store.
    QJsonObject out = task;
    const QString id = task.value(u"id"_s).toString();
    const QList<QJsonObject> steps = childrenOf(store, id);
    out.insert(u"childCount"_s, int(steps.size()));
    out.insert(u"depth"_s, depthOf(store, task));
    int done = 0;
    // Compared in upper case because a stored status may be in lower case, from the seed or from a
    // status change that was stored as sent.
    for (const QJsonObject &s : steps)
        done += s.value(u"status"_s).toString().toUpper() == u"COMPLETED" ? 1 : 0;
    // Whole percent, rounded down, over direct steps only. Freshly seeded, t1 has three steps with
    // one completed, so 100 * 1 / 3 gives 33. A task without steps answers 0 and avoids dividing
    // by zero.
    out.insert(u"completionPercent"_s, steps.isEmpty() ? 0 : int(100 * done / steps.size()));
    out.insert(u"effectiveTags"_s, tagsWithParents(store, task));
    QJsonArray dependsOn;
    QJsonArray blocking;
    // One pass fills both directions. For t9 it finds t35 and t36 as what it waits on, and t2 as
    // what it blocks.
    for (const Dependency &d : store.dependencies) {
        if (d.waiting == id)
            dependsOn.append(refOf(store, d.dependsOn, d.id));
        if (d.dependsOn == id)
            blocking.append(refOf(store, d.waiting, d.id));
    }
    out.insert(u"dependsOn"_s, dependsOn);
    out.insert(u"blocking"_s, blocking);
    // Steps are viewed without detail, so the recursion ends after one level: they carry no
    // history and no steps of their own, and their childCount tells whether there are more below.
    if (detail) {
        QJsonArray children;
        for (const QJsonObject &s : steps)
            children.append(view(store, s, false));
        out.insert(u"childTasks"_s, children);
    } else {
        out.remove(u"history"_s);
    }
    return out;
}

// Appends an entry and moves updatedAt to the same time, so a caller need not touch updatedAt. It
// changes the object it is given: pass the stored task by reference, or add the local one to the
// store afterwards. An undefined value leaves its key out, while a null one is written and so
// records that a field was cleared.
void addHistory(QJsonObject &task, const QString &changeType, const QJsonValue &oldValue, const QJsonValue &newValue,
                const QString &comment = {})
{
    QJsonObject entry{{u"userName"_s, u"Priya Raman"_s},
                      {u"changeType"_s, changeType},
                      {u"createdAt"_s, iso(QDateTime::currentDateTimeUtc())}};
    if (!oldValue.isUndefined())
        entry.insert(u"oldValue"_s, oldValue);
    if (!newValue.isUndefined())
        entry.insert(u"newValue"_s, newValue);
    if (!comment.isEmpty())
        entry.insert(u"comment"_s, comment);
    // The array read here is a copy, so it has to be put back after the append.
    QJsonArray history = task.value(u"history"_s).toArray();
    history.append(entry);
    task.insert(u"history"_s, history);
    task.insert(u"updatedAt"_s, entry.value(u"createdAt"_s));
}

// Removes the deepest steps first, then the task, along with every wait that touches any of them,
// so no wait is left pointing at a removed task. The id must exist; the delete route checks that
// before calling.
void removeWithSteps(TaskStore &store, const QString &id)
{
    for (const QJsonObject &child : childrenOf(store, id))
        removeWithSteps(store, child.value(u"id"_s).toString());
    // Looked up only now, because removing the steps may have moved this task to another position.
    store.tasks.removeAt(store.indexOf(id));
    store.dependencies.removeIf([&](const Dependency &d) { return d.waiting == id || d.dependsOn == id; });
}

// Steps count like any other task. Blocked, cancelled and unlisted statuses are in the total
// alone, so the three counts can add up to less. Freshly seeded, Ria has 6 tasks: 2 pending, 2 in
// progress, 1 completed, and 1 blocked that shows only in the total.
QJsonObject memberDetails(const TaskStore &store, const QJsonObject &m, const FakeRequest &r)
{
    QJsonObject out = sent(m, r);
    const QString userId = m.value(u"userId"_s).toString();
    out.insert(u"permissions"_s, store.permissions.value(userId));
    int total = 0, pending = 0, inProgress = 0, completed = 0;
    for (const QJsonObject &t : store.tasks) {
        if (t.value(u"assignedTo"_s).toString() != userId)
            continue;
        ++total;
        const QString status = t.value(u"status"_s).toString().toUpper();
        pending += status == u"PENDING" ? 1 : 0;
        inProgress += status == u"IN_PROGRESS" ? 1 : 0;
        completed += status == u"COMPLETED" ? 1 : 0;
    }
    out.insert(u"tasksByStatus"_s, QJsonObject{{u"total"_s, total},
                                               {u"pending"_s, pending},
                                               {u"inProgress"_s, inProgress},
                                               {u"completed"_s, completed}});
    return out;
}

// Each handler holds its own copy of the shared pointer, and of the lookup below where it needs
// one, so they keep working after this function returns.
void installTeam(FakeBackend &backend, const std::shared_ptr<TaskStore> &store)
{
    backend.on(u"GET"_s, u"/teams/members"_s, [store](const FakeRequest &r) {
        QJsonArray all;
        for (const QJsonObject &m : std::as_const(store->members))
            all.append(sent(m, r));
        // Without paging the whole team as a plain list, as the assignee pickers ask for it.
        if (!r.query.hasQueryItem(u"page"_s))
            return success(all);
        // A missing or unreadable number reads as 0 and is raised to 1, so asking for a page
        // without a limit answers one member per page. With 45 members, page 3 of 20 covers
        // positions 40 to 44; a page past the end answers an empty list.
        const int page = qMax(1, r.queryValue(u"page"_s).toInt());
        const int limit = qMax(1, r.queryValue(u"limit"_s).toInt());
        QJsonArray items;
        for (int i = (page - 1) * limit; i < qMin(int(all.size()), page * limit); ++i)
            items.append(all.at(i));
        // Rounds up: (45 + 19) / 20 gives 3 pages.
        const int totalPages = (int(all.size()) + limit - 1) / limit;
        return success(QJsonObject{{u"items"_s, items},
                                   {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                 {u"limit"_s, limit},
                                                                 {u"total"_s, int(all.size())},
                                                                 {u"totalPages"_s, totalPages},
                                                                 {u"hasMore"_s, page < totalPages}}}});
    });
    // Gives a position in the members list, or -1. It scans the list on each call, so a removed
    // member is unknown at once to every route that uses it.
    const auto find = [store](const QString &userId) -> int {
        for (int i = 0; i < store->members.size(); ++i) {
            if (store->members.at(i).value(u"userId"_s).toString() == userId)
                return i;
        }
        return -1;
    };
    backend.on(u"GET"_s, u"/teams/members/:userId"_s, [store, find](const FakeRequest &r) {
        const int at = find(r.param(u"userId"_s));
        return at < 0 ? failure(404, u"No such member"_s) : success(memberDetails(*store, store->members.at(at), r));
    });
    backend.on(u"GET"_s, u"/team-avatars/:file"_s, [store, find](const FakeRequest &r) {
        // The user id is the file name up to its first dot, so "member-ravi.png" asks for
        // member-ravi. The picture is drawn anew for each request.
        const QString userId = r.param(u"file"_s).section(u'.', 0, 0);
        if (find(userId) < 0)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such picture"_s}});
        return FakeResponse::text(200, avatarPng(userId), "image/png");
    });
    backend.on(u"PATCH"_s, u"/teams/members/:userId"_s, [store, find](const FakeRequest &r) {
        const int at = find(r.param(u"userId"_s));
        if (at < 0)
            return failure(404, u"No such member"_s);
        // All checks come before the stored member is touched, so a refused save leaves it as it
        // was.
        const QJsonObject body = r.jsonObject();
        // A profile save that fails when asked to: an introduction starting with "[fail]".
        if (body.value(u"introduction"_s).toString().startsWith(u"[fail]"_s))
            return failure(500, u"The profile could not be stored"_s);
        // The role is required: a body without one reads as an empty string and is refused with
        // 400. Any letter case is accepted and the upper-case form is stored, which the clients
        // then get back.
        const QString role = body.value(u"role"_s).toString().toUpper();
        if (role != u"ADMIN" && role != u"MEMBER" && role != u"VIEWER")
            return failure(400, u"Unknown role"_s);
        // The introduction is optional, and leaving it out keeps the old text.
        QJsonObject &m = store->members[at];
        m.insert(u"role"_s, role);
        if (body.contains(u"introduction"_s))
            m.insert(u"introduction"_s, body.value(u"introduction"_s));
        m.insert(u"updatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
        return success(sent(m, r));
    });
    backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, [store, find](const FakeRequest &r) {
        const QString userId = r.param(u"userId"_s);
        if (find(userId) < 0)
            return failure(404, u"No such member"_s);
        // Starts from the stored flags and overwrites only those given, so a body with a single
        // flag leaves the others alone. A value that is not a boolean is read as false. The answer
        // holds the complete merged set.
        QJsonObject flags = store->permissions.value(userId);
        const QJsonObject given = r.jsonObject().value(u"permissions"_s).toObject();
        for (auto it = given.begin(); it != given.end(); ++it)
            flags.insert(it.key(), it.value().toBool());
        store->permissions.insert(userId, flags);
        return success(QJsonObject{{u"permissions"_s, flags}});
    });
    // After this the member's details and picture answer 404 as well, since those routes look in
    // the same list.
    backend.on(u"DELETE"_s, u"/teams/members/:userId"_s, [store, find](const FakeRequest &r) {
        const int at = find(r.param(u"userId"_s));
        if (at < 0)
            return failure(404, u"No such member"_s);
        store->members.removeAt(at);
        return success(QJsonObject{});
    });
}

constexpr int kFirstListDelayMs = 1200;

// Handlers that change a task take a reference to the stored object and answer with view(), so the
// client gets the recomputed fields without a second request.
void installTasks(FakeBackend &backend, const std::shared_ptr<TaskStore> &store)
{
    backend.on(u"GET"_s, u"/tasks"_s, [store](const FakeRequest &r) {
        // Without this parameter the string is empty and matches tasks that have no parent, which
        // gives the top level: 26 of the 40 seeded tasks. With t1 it gives t27, t28 and t29.
        const QString parent = r.queryValue(u"parentTaskId"_s);
        QJsonArray out;
        for (const QJsonObject &t : std::as_const(store->tasks)) {
            if (t.value(u"parentTaskId"_s).toString() == parent)
                out.append(view(*store, t, false));
        }
        FakeResponse answer = data(out);
        // Only a top-level list uses up the delay; a request for the steps of one task neither
        // waits nor sets the flag.
        if (parent.isEmpty() && !store->listAnswered) {
            store->listAnswered = true;
            answer.withDelay(kFirstListDelayMs);
        }
        return answer;
    });
    backend.on(u"GET"_s, u"/tasks/:id"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        return at < 0 ? failure(404, u"Task not found"_s) : data(view(*store, store->tasks.at(at), true));
    });
    backend.on(u"POST"_s, u"/tasks"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        // Spaces alone do not count as a title, but an accepted title is stored as sent, with its
        // spaces.
        if (body.value(u"title"_s).toString().trimmed().isEmpty())
            return failure(400, u"A task needs a title"_s);
        const QString parent = body.value(u"parentTaskId"_s).toString();
        if (!parent.isEmpty() && store->indexOf(parent) < 0)
            return failure(404, u"Parent task not found"_s);
        const QString now = iso(QDateTime::currentDateTimeUtc());
        // Status and priority fall back to PENDING and MEDIUM when the body gives no string for
        // them. Tags and attachments start as empty arrays, so they are there in every answer.
        QJsonObject task{{u"id"_s, store->nextIdWith(u"t"_s)},
                         {u"title"_s, body.value(u"title"_s)},
                         {u"status"_s, body.value(u"status"_s).toString(u"PENDING"_s)},
                         {u"priority"_s, body.value(u"priority"_s).toString(u"MEDIUM"_s)},
                         {u"ownerId"_s, store->ownerId},
                         {u"assignedBy"_s, store->ownerId},
                         {u"recordStatus"_s, u"ACTIVE"_s},
                         {u"tags"_s, QJsonArray()},
                         {u"attachments"_s, QJsonArray()},
                         {u"createdAt"_s, now},
                         {u"updatedAt"_s, now}};
        if (!parent.isEmpty())
            task.insert(u"parentTaskId"_s, parent);
        // Done before the append, because the store receives a copy of the task as it stands at
        // that moment.
        addHistory(task, u"CREATED"_s, QJsonValue::Undefined, QJsonValue::Undefined);
        store->tasks.append(task);
        return data(view(*store, task, true));
    });
    backend.on(u"PUT"_s, u"/tasks/:id"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Task not found"_s);
        QJsonObject &task = store->tasks[at];
        const QJsonObject body = r.jsonObject();
        // Other fields in the body are ignored: the status has its own route, and the parent stays
        // fixed, which tagsWithParents relies on. A key that is absent leaves its field alone,
        // while a null clears it.
        for (const QString &key :
             {u"title"_s, u"description"_s, u"dueDate"_s, u"assignedTo"_s, u"priority"_s, u"tags"_s}) {
            if (!body.contains(key))
                continue;
            const QJsonValue value = body.value(key);
            // Recorded before the write, while the old value can still be read. A title change is
            // stored as TITLE_CHANGED, and a field that had no value before gets no oldValue.
            addHistory(task, key.toUpper() + u"_CHANGED"_s, task.value(key), value);
            if (value.isNull())
                task.remove(key);
            else
                task.insert(key, value);
            // The name is looked up from the team and not taken from the client, so id and name
            // stay in step. Clearing the assignee, or giving an id that is not in the team,
            // removes the name.
            if (key == u"assignedTo") {
                QString name;
                for (const QJsonObject &m : std::as_const(store->members)) {
                    if (m.value(u"userId"_s) == value)
                        name = m.value(u"name"_s).toString();
                }
                if (name.isEmpty())
                    task.remove(u"assignedToName"_s);
                else
                    task.insert(u"assignedToName"_s, name);
            }
        }
        return data(view(*store, task, true));
    });
    backend.on(u"PUT"_s, u"/tasks/:id/status"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Task not found"_s);
        // Checked in upper case but stored as sent, so "in_progress" is accepted and kept in lower
        // case. Code that compares a stored status has to raise it to upper case first, as view
        // and memberDetails do.
        const QString status = r.jsonObject().value(u"status"_s).toString();
        if (!kStatuses.contains(status.toUpper()))
            return failure(400, u"Unknown status"_s);
        QJsonObject &task = store->tasks[at];
        addHistory(task, u"STATUS_CHANGED"_s, task.value(u"status"_s), status);
        task.insert(u"status"_s, status);
        return data(view(*store, task, true));
    });
    backend.on(u"DELETE"_s, u"/tasks/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        if (store->indexOf(id) < 0)
            return failure(404, u"Task not found"_s);
        // The refusal happens once and removes nothing. A second request goes through and takes
        // t35 to t40, which are its steps and their steps, along with the three seeded waits that
        // touch t9.
        if (id == u"t9"_s && !store->deleteRefused) {
            store->deleteRefused = true;
            return failure(500, u"Could not delete right now"_s);
        }
        removeWithSteps(*store, id);
        return FakeResponse::empty(204);
    });
    backend.on(u"POST"_s, u"/tasks/:id/dependencies"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        const QString on = r.jsonObject().value(u"dependsOnTaskId"_s).toString();
        if (store->indexOf(id) < 0 || store->indexOf(on) < 0)
            return failure(404, u"Task not found"_s);
        if (id == on)
            return failure(400, u"A task cannot wait on itself"_s);
        // The same pair may wait only once. A wait in the opposite direction is a different pair
        // and is not matched here.
        for (const Dependency &d : std::as_const(store->dependencies)) {
            if (d.waiting == id && d.dependsOn == on)
                return failure(409, u"Already waiting on that task"_s);
        }
        const Dependency d{store->nextIdWith(u"dep-"_s), id, on};
        store->dependencies.append(d);
        return data(QJsonObject{{u"id"_s, d.id}, {u"taskId"_s, id}, {u"dependsOnTaskId"_s, on}});
    });
    backend.on(u"DELETE"_s, u"/tasks/:id/dependencies/:dep"_s, [store](const FakeRequest &r) {
        // Both ids have to match, so a wait can be removed only through the task that waits.
        // Asking through the task it waits on answers 404.
        const qsizetype removed = store->dependencies.removeIf(
            [&](const Dependency &d) { return d.id == r.param(u"dep"_s) && d.waiting == r.param(u"id"_s); });
        return removed ? data(QJsonObject{{u"removed"_s, true}}) : failure(404, u"Dependency not found"_s);
    });
    backend.on(u"POST"_s, u"/tasks/:id/updates"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Task not found"_s);
        const QString note = r.jsonObject().value(u"note"_s).toString();
        if (note.trimmed().isEmpty())
            return failure(400, u"An update needs a note"_s);
        QJsonObject &task = store->tasks[at];
        // The note goes into the history and also replaces lastProgressNote, which holds just the
        // latest one. The answer is the last history entry, which exists because it has just been
        // added.
        addHistory(task, u"NOTE"_s, QJsonValue::Undefined, QJsonValue::Undefined, note);
        task.insert(u"lastProgressNote"_s, QJsonObject{{u"comment"_s, note}});
        return data(task.value(u"history"_s).toArray().last());
    });
    backend.on(u"POST"_s, u"/tasks/:id/attachments"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Task not found"_s);
        // Attaching takes two requests: the upload route stores the file's details and gives an
        // id, and this one links that id to a task.
        const QString uploadId = r.jsonObject().value(u"fileUploadId"_s).toString();
        if (!store->uploads.contains(uploadId))
            return failure(404, u"Upload not found"_s);
        const Upload upload = store->uploads.value(uploadId);
        // Chosen by the start of the MIME type: "image/png" becomes IMAGE, and whatever is not an
        // image, video or audio file, such as a PDF, stays DOCUMENT.
        QString type = u"DOCUMENT"_s;
        if (upload.mimeType.startsWith(u"image/"_s))
            type = u"IMAGE"_s;
        else if (upload.mimeType.startsWith(u"video/"_s))
            type = u"VIDEO"_s;
        else if (upload.mimeType.startsWith(u"audio/"_s))
            type = u"AUDIO"_s;
        // The attachment gets an id of its own, which is the one to use for removing it; the
        // upload id appears only in the address.
        const QJsonObject dto{{u"id"_s, store->nextIdWith(u"file-"_s)},
                              {u"fileName"_s, upload.fileName},
                              {u"fileType"_s, type},
                              {u"mimeType"_s, upload.mimeType},
                              {u"size"_s, upload.size},
                              {u"url"_s, u"https://files.riverside-kitchen.example/"_s + uploadId}};
        QJsonObject &task = store->tasks[at];
        QJsonArray files = task.value(u"attachments"_s).toArray();
        files.append(dto);
        task.insert(u"attachments"_s, files);
        addHistory(task, u"FILE_ADDED"_s, QJsonValue::Undefined, upload.fileName);
        return data(dto);
    });
    backend.on(u"DELETE"_s, u"/tasks/:id/attachments/:fileId"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Task not found"_s);
        QJsonObject &task = store->tasks[at];
        QJsonArray files = task.value(u"attachments"_s).toArray();
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (files.at(i).toObject().value(u"id"_s).toString() == r.param(u"fileId"_s)) {
                // The name is read before the file is taken out, as the history needs it.
                // Returning right after the removal means the loop never goes on over a shortened
                // array.
                addHistory(task, u"FILE_REMOVED"_s, files.at(i).toObject().value(u"fileName"_s), QJsonValue::Undefined);
                files.removeAt(i);
                task.insert(u"attachments"_s, files);
                return data(QJsonObject{{u"removed"_s, true}});
            }
        }
        return failure(404, u"File not found"_s);
    });
    backend.on(u"POST"_s, u"/upload/single"_s, [store](const FakeRequest &r) {
        // The file has to come in the multipart field named "file". A part without a content type
        // is stored as a general binary type, which makes it a DOCUMENT once attached.
        const std::optional<FakeMultipartPart> file = r.part(u"file"_s);
        if (!file)
            return failure(400, u"No file in the upload"_s);
        const QString id = store->nextIdWith(u"upload-"_s);
        store->uploads.insert(
            id, Upload{file->fileName, file->contentType.isEmpty() ? u"application/octet-stream"_s : file->contentType,
                       file->content.size()});
        return data(QJsonObject{{u"id"_s, id}, {u"fileName"_s, file->fileName}, {u"size"_s, file->content.size()}});
    });
}

} // namespace

// Each call builds a fresh store, so nothing carries over from an earlier backend. The store has
// no other owner than the handlers once this returns, and it goes away with the last of them.
void installTaskRoutes(FakeBackend &backend, const QString &ownerId)
{
    auto store = std::make_shared<TaskStore>();
    store->ownerId = ownerId;
    // Seeding comes before any route is registered, so no handler can answer from a half-filled
    // store.
    seed(*store);
    installTasks(backend, store);
    installTeam(backend, store);
}

} // namespace solmek::test
