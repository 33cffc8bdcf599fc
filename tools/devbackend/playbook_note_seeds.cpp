/*
 * Builds a repeatable list of note objects from two static tables, rules first and plain notes
 * after them. One lambda turns each row into JSON and appends it. A running index that carries on
 * from the first table into the second decides the timestamps, the privacy flag, the subject and
 * the form of the validity, so the same owner and time give the same list. Inserting or moving a
 * row therefore shifts these derived fields for the rows behind it.
 */
#include "playbook_note_seeds.h"

#include <QJsonArray>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// One row of either table. A null kind does more than change the tag: such a row also gets no
// subject and no metadata.
struct Rule {
    const char *kind; // the tag after "playbook:", or a plain note when null
    const char *text;
};

// Converts to UTC before formatting, so the text ends in "Z" and carries milliseconds whatever
// time zone the caller's time is in.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

} // namespace

QList<QJsonObject> playbookNoteSeeds(const QString &ownerId, const QDateTime &now)
{
    // A row's place here is its index in the derivations below, counted from 0. The eight
    // "temporary" rows hold indexes 45 to 52, which is enough to run through each form of validity
    // at least twice.
    static const Rule rules[] = {
        {"permanent", "Never schedule meetings before 11am."},
        {"permanent", "Never quote prices to vendors I haven't worked with before."},
        {"permanent", "Always copy Nadia on anything about the kitchen rota."},
        {"permanent", "Keep Sundays free of calls."},
        {"permanent", "Ask before spending more than 200 on anything."},
        {"permanent", "Never share guest phone numbers outside the team."},
        {"permanent", "Answer every review within two days."},
        {"permanent", "Book tables for the team at the back, never by the window."},
        {"permanent", ""},
        {"business", "We are a 40-seat restaurant by the river, open Tuesday to Sunday."},
        {"business", "Our main supplier for vegetables is Green Acre Farms."},
        {"business", "Lunch is set menu only; dinner is à la carte."},
        {"business", "The terrace opens in April and closes in October."},
        {"business", "We take bookings for up to 12 people; larger groups need the whole room."},
        {"business", "Private dining starts at 1,500 for the evening."},
        {"business", "We close for two weeks every August."},
        {"brand-voice", "Warm and plain; no exclamation marks in emails."},
        {"brand-voice", "Sign emails as 'The Riverside team', never with my name."},
        {"brand-voice", "Say 'guests', not 'customers'."},
        {"brand-voice", "Short sentences in posts; one emoji at most."},
        {"brand-voice", "Never joke about allergies."},
        {"brand-voice", "Mention the river in the first line of newsletters."},
        {"brand-voice", "Reply to complaints with an apology first, then the facts."},
        {"preferences", "I prefer email over Slack."},
        {"preferences", "Send me the daily digest at 7:30."},
        {"preferences", "No notifications after 22:00 unless a booking is cancelled."},
        {"preferences", "Put supplier calls on Tuesday mornings."},
        {"preferences", "Summaries in bullet points, three at most."},
        {"preferences", "Remind me of invoices a week before they are due."},
        {"preferences", "Show prices with tax included."},
        {"relationships", "Nadia runs the kitchen; she decides on menu changes."},
        {"relationships", "Tom at the City Gazette writes our reviews; be friendly, not pushy."},
        {"relationships", "Mill Street Small Plates is a friendly competitor; we share suppliers."},
        {"relationships", "The regulars' table is number 4; keep it for them on Fridays."},
        {"relationships", "Ask Green Acre for the invoice by post, not email."},
        {"relationships", "My accountant is Priya; she needs receipts monthly."},
        {"relationships", "The landlord prefers letters to calls."},
        {"relationships", "Send the kitchen team a thank-you after every festival weekend."},
        {"operations", "Check stock levels every Monday before ordering."},
        {"operations", "Confirm large bookings by phone two days ahead."},
        {"operations", "Close the booking book at 21:30."},
        {"operations", "Deep clean the kitchen on the first Monday of the month."},
        {"operations", "Order wine every second Thursday."},
        {"operations", "Keep two staff on the terrace when it is above 20 degrees."},
        {"operations", "Log every refund in the shared sheet."},
        {"temporary", "The terrace is closed for repairs."},
        {"temporary", "Spring menu: push the asparagus dishes."},
        {"temporary", "No bookings over 6 during the river festival."},
        {"temporary", "Nadia is on holiday; send menu questions to me."},
        {"temporary", "Half-price desserts on Tuesdays."},
        {"temporary", "Hold table 4 for the anniversary party."},
        {"temporary", "The card reader is out; take cash or bank transfer."},
        {"temporary", "Extra staff on Saturdays while the market runs."},
        {"seasonal", "Serve mulled wine from the first frost."},
        {"seasonal", "Switch the newsletter to fortnightly in winter."},
        {"archive", "The old booking system's logins are in the office binder."},
        {"loyalty", "Every tenth visit gets a free dessert."},
        {"loyalty", "Birthday guests get a glass of bubbly."},
        {"events", "Quiz night is the last Wednesday of the month."},
        {"events", "Live music only on Fridays, until 22:00."},
    };
    // These rows continue the index at 60. Each text must hold at least one character, because the
    // title is made by cutting the last one off.
    static const Rule notes[] = {
        {nullptr, "Supplier price list for the spring."},      {nullptr, "Ideas for the summer terrace menu."},
        {nullptr, "Notes from the call with the accountant."}, {nullptr, "Festival weekend staffing plan."},
        {nullptr, "Wine list changes to discuss with Nadia."}, {nullptr, "Draft of the autumn newsletter."},
        {nullptr, "Quotes for the new terrace awning."},       {nullptr, "Questions for the landlord about the lease."},
        {nullptr, "Allergy chart to print for the kitchen."},  {nullptr, "Reviews to answer this week."},
    };
    struct Subject {
        const char *id;
        const char *name;
    };
    // A null name leaves "subjectName" out of the note, so a reader has only the subject's id to
    // show. The number of entries is repeated as the literal 5 where a subject is picked; change
    // both together.
    static const Subject subjects[] = {
        {"subj-nadia", "Nadia Okafor"},
        {"subj-green-acre", "Green Acre Farms"},
        {"subj-river-festival", ""},
        {"subj-old-town-3f9c2b1d", nullptr},
        {"s-42", nullptr},
    };
    // First day of the month of `now`, in the time zone `now` carries: on the 17th this adds -16
    // days.
    const QDate month = now.date().addDays(-now.date().day() + 1);
    QList<QJsonObject> out;
    int n = 0;
    // Works on `n` and `out` by reference, so the order of the calls is the order of the list, and
    // each call moves the index on by one.
    const auto add = [&](const Rule &rule, const QString &id, const QString &title) {
        QJsonArray tags;
        if (rule.kind) {
            // The rule's own kind must go in first, since the order of the tags says which kind
            // files the note. Index 10, for example, gets "playbook:business" and then
            // "playbook:permanent".
            tags.append(u"playbook:"_s + QString::fromUtf8(rule.kind));
            // Some rules carry a second kind after the first; the first files them.
            if (n % 7 == 3)
                tags.append(u"playbook:permanent"_s);
        } else {
            tags.append(u"idea"_s);
        }
        // Each note is 90 minutes older than the one before it: index 0 was updated 10 minutes
        // before `now`, index 1 100 minutes before, and index 69 a little over four days before.
        // No two notes share a time, so sorting by it is unambiguous.
        const QDateTime updated = now.addSecs(-qint64(n) * 5400 - 600);
        // The owner is written under both "ownerId" and "userId". Every fifth note is private,
        // starting with index 0, and creation lies three days before the update.
        QJsonObject note{{u"id"_s, id},
                         {u"title"_s, title},
                         {u"content"_s, QString::fromUtf8(rule.text)},
                         {u"ownerId"_s, ownerId},
                         {u"userId"_s, ownerId},
                         {u"tags"_s, tags},
                         {u"isPrivate"_s, n % 5 == 0},
                         {u"createdAt"_s, iso(updated.addDays(-3))},
                         {u"updatedAt"_s, iso(updated)}};
        // Gathered across the two blocks below, because one note can need both: index 45 is
        // temporary and also has a subject.
        QJsonObject metadata;
        if (rule.kind && n % 4 == 1) {
            // Steps through the subjects in turn: index 1 takes entry 0, index 5 entry 1, index 17
            // entry 4, and index 21 starts over with entry 0. The id goes on the note itself, the
            // name into the metadata.
            const Subject &subject = subjects[(n / 4) % 5];
            note.insert(u"subjectId"_s, QString::fromUtf8(subject.id));
            if (subject.name)
                metadata.insert(u"subjectName"_s, QString::fromUtf8(subject.name));
        }
        if (rule.kind && qstrcmp(rule.kind, "temporary") == 0) {
            // Three forms in rotation: index 45 gives 0 and has both ends, 46 gives 1 and has only
            // "from", 47 gives 2 and has only "until".
            const int shape = n % 3;
            QJsonObject validity;
            // Starts at 09:00 UTC on one of the first five days of the month; index 48 gives 3,
            // hence the 4th.
            if (shape != 2)
                validity.insert(u"from"_s, iso(QDateTime(month.addDays(n % 5), QTime(9, 0), Qt::UTC)));
            // Ends at 23:00 UTC on the last day of the month. Going to the next month's first day
            // and one day back works for any month length.
            if (shape != 1)
                validity.insert(u"until"_s, iso(QDateTime(month.addMonths(1).addDays(-1), QTime(23, 0), Qt::UTC)));
            metadata.insert(u"validity"_s, validity);
        }
        // Notes with nothing to say here have no "metadata" key at all, rather than an empty
        // object.
        if (!metadata.isEmpty())
            note.insert(u"metadata"_s, metadata);
        out.append(note);
        // Must come last, as everything above derives from the index of the current note.
        ++n;
    };
    int r = 0;
    // Ids count from 1 while the index counts from 0, so "note-rule-46" is the note with index 45.
    for (const Rule &rule : rules) {
        const QString number = QString::number(++r);
        add(rule, u"note-rule-"_s + number, u"Rule "_s + number);
    }
    int p = 0;
    for (const Rule &rule : notes) {
        const QString number = QString::number(++p);
        // Drops the closing full stop so that the text can serve as a title; the content keeps it.
        add(rule, u"note-plain-"_s + number, QString::fromUtf8(rule.text).chopped(1));
    }
    return out;
}

} // namespace solmek::test
