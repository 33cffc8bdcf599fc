/*
 * Runs the contact pages inside a real router against a fake backend and a fixed clock, and checks
 * what they show, which requests they send and where they navigate. A typical test first registers
 * the backend's answers, then builds a Window that opens a route, waits for the page to finish
 * loading, presses its controls and compares widgets, toasts and recorded requests. The backend,
 * the signed-in session and the toast queue are shared by all tests, so init() empties the routes,
 * the recorded requests and the toasts before each one. Answers must be registered before the
 * Window is built, because the pages start loading as soon as they open. Tests that claim
 * something was not sent let the network settle before they count requests.
 */
#include "contact_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/contacts/add_to_lists_sheet.h"
#include "features/contacts/contact_detail_page.h"
#include "features/contacts/contact_presentation.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/edit_contact_page.h"
#include "features/contacts/new_contact_page.h"
#include "features/contacts/special_day_sheet.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// 20 February of a year without a 29 February, mid-morning local time.
const QDate kToday(2027, 2, 20);
// Milliseconds for 10:00 local time on kToday. Being well away from midnight, the moment falls on
// the same calendar day wherever the page turns it back into a local date.
qint64 todayMs() { return QDateTime(kToday, QTime(10, 0)).toMSecsSinceEpoch(); }

// Wraps data in the envelope of a successful answer, so success(x) gives {"status": "success",
// "data": x}. Error answers are written out by hand in the tests that need them.
QJsonObject success(const QJsonValue &data) { return {{u"status"_s, u"success"_s}, {u"data"_s, data}}; }

// Builds a public contact from the least it needs, then lays extra over it.
QJsonObject contactJson(const QString &id, const QString &name, const QJsonObject &extra = {})
{
    QJsonObject c{{u"id"_s, id}, {u"name"_s, name}, {u"type"_s, u"PUBLIC"_s}};
    // insert() replaces a key that is already there, so extra can override the defaults as well as
    // add to them: {type: PRIVATE} turns the public contact into a private one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// One special day as the backend sends it, with the date as ISO text: 1 March 1990 becomes
// "1990-03-01".
QJsonObject day(const QString &label, const QDate &date)
{
    return {{u"label"_s, label}, {u"date"_s, date.toString(Qt::ISODate)}};
}

// The titles now in the queue, in queue order. Tests compare the whole list, so an extra toast
// fails them just as a missing one does.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// The contact pages under a router, starting at `location`.
struct Window {
    // Owns the widget tree. Being declared before router, it is destroyed after it, so the router
    // goes first while its parent widget still exists.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    // The pages get this clock when they are built, so their idea of today is kToday and not the
    // machine's date. The route builders reach it through this, so a Window must stay where it was
    // constructed.
    FakePollClock clock{todayMs()};

    // `realContacts`: the contacts page itself beneath, else a stand-in.
    explicit Window(const QString &location, bool withContactsBeneath = true, bool realContacts = false)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // A plain empty widget for routes whose page does not matter to the test. It sends no
        // requests, so the recorded ones come from the page under test.
        const auto stub = [](const RouterState &) -> QWidget * { return new QWidget; };
        const auto contacts = [this](const RouterState &) -> QWidget * {
            return new ContactsPage(test::services(), clock);
        };
        // The order matters to a reader here: "/contacts/new" also fits the pattern
        // "/contacts/:id" with the id "new", so the exact path is listed ahead of the pattern.
        config.routes = {
            RouteDefinition::page(u"/contacts"_s, realContacts ? PageBuilder(contacts) : PageBuilder(stub)),
            RouteDefinition::page(
                u"/contacts/new"_s,
                [](const RouterState &) -> QWidget * { return new NewContactPage(test::services()); }),
            RouteDefinition::page(u"/contacts/:id"_s,
                                  [this](const RouterState &s) -> QWidget * {
                                      return new ContactDetailPage(test::services(), s.pathParameter(u"id"_s), clock);
                                  }),
            RouteDefinition::page(u"/contacts/:id/edit"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new EditContactPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
            RouteDefinition::page(u"/home"_s, stub),
        };
        // With contacts beneath, the router starts there and location is pushed on top below,
        // giving a stack of two that back can pop. Without, location is the first page and there
        // is nothing to pop.
        config.initialLocation = withContactsBeneath ? u"/contacts"_s : location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Dialogs and sheets open in the overlay host of this widget, and the tests find them
        // through OverlayHost::of(&host). It is installed before location is pushed, so the page
        // finds it in place.
        OverlayHost::install(&host);
        host.show();
        if (withContactsBeneath)
            router->push(location);
    }

    template <typename Page>
    Page *page() const
    {
        // Null while a page of another type is in front, which lets callers poll with QTRY_VERIFY
        // until navigation has finished. A base type works too: ContactFormPage matches both the
        // new and the edit form.
        return qobject_cast<Page *>(router->currentPage());
    }

    // The page's title-bar action as the bar builds it.
    QAbstractButton *action(AppScaffold *page, const QString &objectName)
    {
        // A page without actions yields null, as does an unknown name further down. The
        // failed-load test uses this to prove that Edit is not offered.
        if (!page->inputs().actions)
            return nullptr;
        // Builders run one by one until the name matches. Each call makes new buttons, and those
        // built on the way to the match stay on the host as well.
        for (const PageActionBuilder &make : *page->inputs().actions) {
            QWidget *built = make();
            // The host becomes the owner, so the button outlives the page it acts on and goes away
            // with the Window. It is shown because a mouse click needs a visible widget.
            built->setParent(&host);
            built->show();
            if (built->objectName() == objectName)
                return qobject_cast<QAbstractButton *>(built);
        }
        return nullptr;
    }

    // Presses the button of the dialog or sheet in front.
    bool pressInFront(const QString &text)
    {
        // Looks only at the topmost entry, so a button with the same text on the page or in a
        // lower sheet is not pressed by mistake.
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        QAbstractButton *button = entry ? test::childWithText<QAbstractButton>(entry, text) : nullptr;
        // False means either that nothing is open or that the entry in front has no such button.
        // The double-delete test relies on this to show that no second dialog came up.
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
};

// The back control where the page draws it, else what the shell's back runs.
void pressBack(AppScaffold *page)
{
    // The control may exist and still be hidden, so visibility is checked too. Both branches are
    // meant to end in the same leave procedure, including its question about unsaved input.
    if (page->backControl() && page->backControl()->isVisible())
        QTest::mouseClick(page->backControl(), Qt::LeftButton);
    else
        page->goBack();
}

// The object names of the page's cards from top to bottom, so one comparison checks both which
// cards are present and their order.
QStringList cardNames(const ContactDetailPage *page)
{
    QStringList out;
    const auto *column = page->contentView()->layout();
    for (int i = 0; i < column->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped. A widget without an object
        // name still adds an empty string, so an unexpected one breaks the comparison.
        if (QWidget *w = column->itemAt(i)->widget())
            out.append(w->objectName());
    }
    return out;
}

// Reads rows by what a screen reader would announce, which joins label and value in one string.
// findChildren searches all descendants and returns them in child order, not by position on
// screen.
QStringList accessibleNames(const QWidget *root, const QString &objectName)
{
    QStringList out;
    for (const QWidget *w : root->findChildren<QWidget *>(objectName))
        out.append(w->accessibleName());
    return out;
}

} // namespace

// The contact page and the contact forms through the real contact clients.
class ContactDetailPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // A member rather than a local of initTestCase(), since it has to live as long as the tests
    // that run against it.
    test::RecordingUiHost m_ui;

    // Answers reads of one contact at the path made from its own id, so several contacts can be
    // served side by side.
    void serve(const QJsonObject &contact)
    {
        m_backend.on(u"GET"_s, u"/contacts/"_s + contact.value(u"id"_s).toString(),
                     FakeResponse::json(success(contact)));
    }
    // Waits until the contact page is in front and past its skeleton. It may then show content or
    // an error, so tests that care check shown() themselves.
    ContactDetailPage *openDetail(Window &w)
    {
        ContactDetailPage *page = nullptr;
        // On a timeout the QTRY macros record the failure and run a plain return, which compiles
        // only in a function returning void. The lambda provides one, and openDetail() still
        // returns the page it found, or null.
        [&] {
            QTRY_VERIFY((page = w.page<ContactDetailPage>()));
            QTRY_VERIFY(page->shown() != ContactDetailPage::Shown::skeleton);
        }();
        return page;
    }
    // Reads of one contact since init(). The page's first load counts as one, so a reload makes it
    // 2.
    int gets(const QString &id) const { return int(m_backend.requestsTo(u"GET"_s, u"/contacts/"_s + id).size()); }
    // Reads of the contacts list since init(). Tests take the number before an action and compare
    // afterwards to prove that the list was updated in place.
    int listReads() const { return int(m_backend.requestsTo(u"GET"_s, u"/contacts/combined"_s).size()); }

    // The contacts page beneath, once its first page is in, and the row of `id` on it.
    static ContactsPage *loadedContacts(Window &w, const QString &id, int &row)
    {
        // Searched for in the whole widget tree and not with page(), because another page lies on
        // top and is the router's current one.
        ContactsPage *page = nullptr;
        row = -1;
        [&] {
            QTRY_VERIFY((page = w.host.findChild<ContactsPage *>()));
            QTRY_VERIFY(!page->isLoading(ContactsPage::Tab::people));
        }();
        for (int i = 0; page && i < page->contacts().size(); ++i) {
            if (page->contacts().at(i).id == id)
                row = i;
        }
        // Null covers both a page that was not found and an id missing from its first page, so a
        // caller's single QVERIFY checks both. When a page is returned, row is a valid index.
        return row >= 0 ? page : nullptr;
    }

private Q_SLOTS:
    // Runs once for the whole class: the session stays signed in from test to test, and only what
    // init() clears is reset.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Takes the global UiHost pointer back before m_ui is destroyed along with the test object, so
    // that nothing is left pointing at it.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Without this, an answer left by an earlier test could serve a later one, and the request
        // counts and whole-list toast comparisons would include old entries.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- cards ----

    void cardsShowOnlyWithTheirContent()
    {
        // The least a contact can have. It must give only the profile and the lists card, the
        // latter with its empty notice, while the other cards stay away.
        serve(contactJson(u"c-sparse"_s, u"Cher"_s));
        // Has something for each card, plus gaps to be skipped: a blank organization, a blank city
        // and a second phone without a label.
        serve(contactJson(
            u"c-full"_s, u"Ada Lovelace"_s,
            {{u"type"_s, u"PRIVATE"_s},
             {u"description"_s, u"Met at the fair"_s},
             {u"email"_s, u"ada@example.com"_s},
             {u"whatsappCc"_s, u"+44"_s},
             {u"whatsapp"_s, u"7700 900123"_s},
             {u"title"_s, u"Analyst"_s},
             {u"organization"_s, u""_s},
             {u"tags"_s, QJsonArray{u"vip"_s, u"north"_s}},
             {u"lists"_s, QJsonArray{QJsonObject{{u"id"_s, u"l-1"_s}, {u"name"_s, u"VIP"_s}}}},
             {u"specialDays"_s, QJsonArray{day(u"Birthday"_s, QDate(1990, 3, 1))}},
             {u"metadata"_s,
              QJsonObject{
                  {u"additionalPhones"_s,
                   QJsonArray{QJsonObject{{u"label"_s, u"Mobile"_s}, {u"number"_s, u"+44 7700 1"_s}},
                              QJsonObject{{u"number"_s, u"+44 7700 2"_s}}}},
                  {u"addresses"_s,
                   QJsonArray{QJsonObject{{u"street"_s, u"1 Main St"_s}, {u"city"_s, u""_s}, {u"country"_s, u"UK"_s}}}},
                  {u"websites"_s, QJsonArray{QJsonObject{{u"url"_s, u"https://ada.example"_s}}}}}}}));
        {
            // The inner scope destroys this window before the next one opens, so the two do not
            // run side by side.
            Window w(u"/contacts/c-sparse"_s);
            ContactDetailPage *page = openDetail(w);
            QCOMPARE(page->shown(), ContactDetailPage::Shown::content);
            QCOMPARE(cardNames(page), (QStringList{u"contactProfileCard"_s, u"contactListsSection"_s}));
            QVERIFY(page->contentView()->findChild<QWidget *>(u"contactNoLists"_s));
            QCOMPARE(page->contentView()->findChild<QWidget *>(u"contactVisibility"_s)->accessibleName(), u"Public"_s);
            QVERIFY(!page->contentView()->findChild<QWidget *>(u"contactDisplayTitle"_s));
        }
        Window w(u"/contacts/c-full"_s);
        ContactDetailPage *page = openDetail(w);
        // The organization is blank, yet the title alone keeps the job details in the info card.
        // The order here is the order in the column.
        QCOMPARE(cardNames(page),
                 (QStringList{u"contactProfileCard"_s, u"contactAboutCard"_s, u"contactInfoCard"_s,
                              u"contactAddressesCard"_s, u"contactWebCard"_s, u"contactSpecialDaysCard"_s,
                              u"contactTagsSection"_s, u"contactListsSection"_s}));
        // Cards are named by their heading.
        QCOMPARE(page->contentView()->findChild<QWidget *>(u"contactInfoCard"_s)->accessibleName(), u"CONTACT INFO"_s);
        // The WhatsApp prefix and number are joined with a space, the blank organization gives no
        // row, and a number without a label is announced as "Phone".
        QCOMPARE(accessibleNames(page->contentView(), u"contactInfoRow"_s),
                 (QStringList{u"Email: ada@example.com"_s, u"WhatsApp: +44 7700 900123"_s, u"Title: Analyst"_s,
                              u"Mobile: +44 7700 1"_s, u"Phone: +44 7700 2"_s}));
        // The blank city leaves no gap: street "1 Main St", city "" and country "UK" become "1
        // Main St, UK" and not "1 Main St, , UK".
        QCOMPARE(accessibleNames(page->contentView(), u"contactAddress"_s), QStringList{u"Address: 1 Main St, UK"_s});
        QCOMPARE(accessibleNames(page->contentView(), u"contactWebsiteRow"_s),
                 QStringList{u"Website: https://ada.example"_s});
        QCOMPARE(page->contentView()->findChild<QWidget *>(u"contactDisplayTitle"_s)->accessibleName(), u"Analyst"_s);
        QCOMPARE(page->contentView()->findChild<QWidget *>(u"contactVisibility"_s)->accessibleName(), u"Private"_s);
        QCOMPARE(accessibleNames(page->contentView(), u"contactTag"_s), (QStringList{u"vip"_s, u"north"_s}));
        QCOMPARE(accessibleNames(page->contentView(), u"contactListRemove"_s), QStringList{u"Remove from VIP"_s});

        // The assistant hears of the contact, without the blank organization.
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->modules.first().title, u"This contact"_s);
        // A QJsonObject sorts its keys, so this copy can show what is present but not the order.
        // The order is checked on toJson() below, whose expected id, name, type, email, tags is
        // not alphabetical.
        const QJsonObject envelope = snapshot->modules.first().envelope;
        QCOMPARE(envelope.value(u"email"_s).toString(), u"ada@example.com"_s);
        QVERIFY(!envelope.contains(u"organization"_s));
        // The contact has two additional phones in its metadata but no main number, and the
        // additional ones do not stand in for it here.
        QVERIFY(!envelope.contains(u"phone"_s));
        QCOMPARE(envelope.value(u"type"_s).toString(), u"PRIVATE"_s);
        // In the order the assistant reads it.
        QCOMPARE(snapshot->modules.first().toJson().value(u"envelope"_s).keys(),
                 (QStringList{u"id"_s, u"name"_s, u"type"_s, u"email"_s, u"tags"_s}));
    }

    void socialRowsTakeTheirNetworksLook()
    {
        // A mix of known names, an unknown one, a lower-case "x", and "Box", which contains that x
        // without being it.
        const QStringList labels{u"GitHub"_s, u"Mastodon"_s, u"x"_s, u"Box"_s, u"LinkedIn"_s};
        QJsonArray socials;
        for (const QString &label : labels)
            socials.append(QJsonObject{{u"label"_s, label}, {u"userName"_s, u"@ada"_s}});
        // A profile without a label still gets a row, with "Social" in the label's place and the
        // default look.
        socials.append(QJsonObject{{u"userName"_s, u"@nolabel"_s}});
        serve(contactJson(u"c-1"_s, u"Ada"_s, {{u"metadata"_s, QJsonObject{{u"socialProfiles"_s, socials}}}}));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        const QList<QWidget *> rows = page->contentView()->findChildren<QWidget *>(u"contactSocialRow"_s);
        QCOMPARE(rows.size(), 6);
        // Taken from the page, so the expected colour follows whatever theme the page is using.
        const QColor secondary = AppTheme::txtSecondary(page);
        // The entries match the rows by position. "Box" is expected in the same colour as "x", so
        // the colour depends on the x being contained in the label.
        const QList<QColor> colors{QColor(0xFF333333), secondary,          QColor(0xFF1DA1F2),
                                   QColor(0xFF1DA1F2), QColor(0xFF0A66C2), secondary};
        // Having a colour does not imply having a picture: "Box" at index 3 shares the colour of
        // "x" but has no glyph asset, so the two lookups must stay separate.
        const QList<bool> assets{true, false, true, false, true, false};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i)->property("platformColor").value<QColor>(), colors.at(i));
            QCOMPARE(!rows.at(i)->property("glyphAsset").toString().isEmpty(), assets.at(i));
        }
        QCOMPARE(rows.last()->accessibleName(), u"Social: @nolabel"_s);
    }

    void countdownsCountCalendarDays_data()
    {
        // Days are counted from 20 February 2027 to the next anniversary, whatever the year of the
        // stored date. Up to 7 days the chip is near, from 8 to 30 it is shown without that mark,
        // and from 31 there is none.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("chip"); // empty: none
        QTest::addColumn<bool>("near");
        QTest::newRow("today") << QDate(1990, 2, 20) << u"Today!"_s << true;
        QTest::newRow("tomorrow") << QDate(1990, 2, 21) << u"Tomorrow"_s << true;
        QTest::newRow("in 7 days") << QDate(1990, 2, 27) << u"In 7 days"_s << true;
        QTest::newRow("in 8 days") << QDate(1990, 2, 28) << u"In 8 days"_s << false;
        QTest::newRow("in 30 days") << QDate(1990, 3, 22) << u"In 30 days"_s << false;
        QTest::newRow("in 31 days") << QDate(1990, 3, 23) << QString() << false;
        // 2027 has no 29 February, so the day falls on 1 March: 8 days to the 28th and one more
        // make 9.
        QTest::newRow("29 Feb in a common year is 1 March") << QDate(1992, 2, 29) << u"In 9 days"_s << false;
        // The anniversary of 19 February has just passed, so the next one is in 2028, 364 days
        // away and far beyond the 30 that get a chip.
        QTest::newRow("yesterday waits a year") << QDate(1990, 2, 19) << QString() << false;
    }
    void countdownsCountCalendarDays()
    {
        QFETCH(QDate, date);
        QFETCH(QString, chip);
        QFETCH(bool, near);
        serve(contactJson(u"c-1"_s, u"Ada"_s, {{u"specialDays"_s, QJsonArray{day(u"Birthday"_s, date)}}}));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        QWidget *row = page->contentView()->findChild<QWidget *>(u"contactSpecialDayRow"_s);
        QVERIFY(row);
        QWidget *countdown = row->findChild<QWidget *>(u"contactCountdown"_s);
        // The row shows the stored day without its year, even where the countdown aims at another
        // date: the 29 February case reads "February 29" in an English locale, together with "In 9
        // days".
        const QString when = QLocale().toString(date, u"MMMM d"_s);
        // An empty chip in the data means the countdown widget must not exist at all, and the
        // row's name must end after the date without a trailing comma.
        if (chip.isEmpty()) {
            QVERIFY(!countdown);
            QCOMPARE(row->accessibleName(), u"Birthday, "_s + when);
            return;
        }
        QVERIFY(countdown);
        QCOMPARE(countdown->accessibleName(), chip);
        QCOMPARE(countdown->property("near").toBool(), near);
        QCOMPARE(row->accessibleName(), u"Birthday, "_s + when + u", "_s + chip);
    }

    void initialsTakeWholeCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Initials come from the first and the last word in upper case. Words in between are left
        // out, and a double blank does not count as an empty word.
        QTest::newRow("two words") << u"ada lovelace"_s << u"AL"_s;
        QTest::newRow("one word") << u"Cher"_s << u"C"_s;
        QTest::newRow("three words, double blank") << u"Ada  King Lovelace"_s << u"AL"_s;
        // This letter takes two UTF-16 units. Taking the first QChar of the word would cut it in
        // half, so the expected initial holds the whole pair, followed by the B.
        QTest::newRow("outside the BMP") << u"\U0001D49Cda Byron"_s << u"\U0001D49CB"_s;
        QTest::newRow("emoji") << u"\U0001F600"_s << u"\U0001F600"_s;
        // A name of blanks has no words, so the result is empty and there is no first character to
        // read.
        QTest::newRow("blank") << u"   "_s << u""_s;
    }
    void initialsTakeWholeCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        // Needs no window or backend, as initials() works on the text alone.
        QCOMPARE(ContactPresentation::initials(name), initials);
    }

    void aFailedLoadOffersRetryAndKeepsTheContact()
    {
        const QJsonObject ada = contactJson(u"c-1"_s, u"Ada"_s);
        // The first load fails with a 500, which has to end in the error state rather than leave
        // the skeleton up.
        m_backend.on(u"GET"_s, u"/contacts/c-1"_s,
                     FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"down"_s}}));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), ContactDetailPage::Shown::error);
        // There is no contact to edit yet, so the title bar must not offer Edit. After the retry
        // the same lookup has to find it.
        QVERIFY(!w.action(page, u"contactEdit"_s));
        // Drops the failing answer before the good one is registered for the same path, so the
        // retry cannot meet the 500 again.
        m_backend.clearRoutes();
        serve(ada);
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), ContactDetailPage::Shown::content);
        QVERIFY(w.action(page, u"contactEdit"_s));
    }

    // ---- lists ----

    void removeFromAListAsksThenReloads()
    {
        serve(contactJson(u"c-1"_s, u"Ada"_s,
                          {{u"lists"_s, QJsonArray{QJsonObject{{u"id"_s, u"l-1"_s}, {u"name"_s, u"VIP"_s}}}}}));
        // The delay of 200 ms keeps the request open long enough for the second press further down
        // to land while it is still running.
        m_backend.on(u"DELETE"_s, u"/contact-lists/l-1/members/c-1"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(200));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        auto *remove = page->contentView()->findChild<GlyphButton *>(u"contactListRemove"_s);
        QTest::mouseClick(remove, Qt::LeftButton);
        OverlayEntry *entry = nullptr;
        QTRY_VERIFY((entry = OverlayHost::of(&w.host)->topEntry()));
        // The question names both the contact and the list, so the user can see which membership
        // is about to go.
        QVERIFY(test::readTexts(entry).contains(u"Remove Ada from \"VIP\"?"_s));
        QVERIFY(w.pressInFront(u"Remove"_s));
        // Waits until the request has really reached the backend. Pressing again earlier would not
        // test the case of a removal already under way.
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/contact-lists/l-1/members/c-1"_s, 1));
        // A second press while the request runs does nothing.
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_COMPARE(toastTitles(), QStringList{u"Removed from \"VIP\""_s});
        // One read from opening the page and one after the removal, which is how the page gets its
        // new lists.
        QTRY_COMPARE(gets(u"c-1"_s), 2);
        // Counting straight away could miss a second DELETE still on its way, so the network is
        // left to finish first.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/contact-lists/l-1/members/c-1"_s).size(), 1);
    }

    void addToListsPostsInSequence_data()
    {
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("loads");
        // With both lists added, the contact is read again, which makes 2 loads. If the second add
        // fails there is one error toast for the whole action and no reload, so loads stays at 1.
        QTest::newRow("all added") << 201 << u"Added to 2 lists"_s << 2 << 2;
        QTest::newRow("second fails") << 500 << u"Failed to add to lists"_s << 2 << 1;
    }
    void addToListsPostsInSequence()
    {
        QFETCH(int, secondStatus);
        QFETCH(QString, toast);
        QFETCH(int, posts);
        QFETCH(int, loads);
        // The contact is already in l-0. The name "Old" differs from the "List 0" served below, so
        // the sheet can only recognise the list by its id.
        serve(contactJson(u"c-1"_s, u"Ada"_s,
                          {{u"lists"_s, QJsonArray{QJsonObject{{u"id"_s, u"l-0"_s}, {u"name"_s, u"Old"_s}}}}}));
        QJsonArray lists;
        for (int i = 0; i < 3; ++i)
            lists.append(QJsonObject{{u"id"_s, u"l-"_s + QString::number(i)},
                                     {u"name"_s, u"List "_s + QString::number(i)},
                                     {u"memberCount"_s, i}});
        // A single page of lists, matching the request for up to 100 of them that is checked
        // further down.
        m_backend.on(u"GET"_s, u"/contact-lists/combined"_s,
                     FakeResponse::json(success(QJsonObject{
                         {u"items"_s, lists},
                         {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 100}, {u"totalPages"_s, 1}}}})));
        const QJsonObject member{{u"id"_s, u"m"_s}, {u"contactListId"_s, u"l"_s}, {u"contactId"_s, u"c-1"_s}};
        m_backend.on(u"POST"_s, u"/contact-lists/l-1/members"_s, FakeResponse::json(201, member).withDelay(100));
        // The second list answers with the status under test. Any value from 300 up gets an error
        // body in place of the member.
        m_backend.on(
            u"POST"_s, u"/contact-lists/l-2/members"_s,
            FakeResponse::json(secondStatus, secondStatus < 300 ? member : QJsonObject{{u"message"_s, u"no"_s}}));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        QTest::mouseClick(w.action(page, u"contactAddToList"_s), Qt::LeftButton);
        AddToListsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.host.findChild<AddToListsSheet *>()));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/contact-lists/combined"_s).first().queryValue(u"limit"_s), u"100"_s);
        QCOMPARE(sheet->boxes().size(), 3);
        QVERIFY(sheet->boxes().at(0)->isChecked());
        // The description joins the member count, where 0 reads "No contacts", with the note that
        // the contact is already in this list.
        QCOMPARE(sheet->boxes().at(0)->accessibleDescription(), u"No contacts - Already added"_s);
        // Box 0 is ticked but not counted, since nothing would be sent for it. The clicks below
        // aim 4 pixels from the left edge because a QCheckBox reacts on its indicator and label,
        // not across its whole width.
        QCOMPARE(sheet->addButton()->text(), u"Add"_s);
        // Ticked in reverse; the adds still follow the lists' order.
        for (int i : {2, 1})
            QTest::mouseClick(sheet->boxes().at(i), Qt::LeftButton, {}, QPoint(4, sheet->boxes().at(i)->height() / 2));
        // Counts the newly ticked boxes only: three are checked by now, but l-0 was a member
        // before, which leaves 2.
        QCOMPARE(sheet->addButton()->text(), u"Add (2)"_s);
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        // Exactly one toast sums up the whole run, however many lists were ticked.
        QTRY_COMPARE(toastTitles(), QStringList{toast});
        QVERIFY(test::settleNetwork(m_backend));
        QStringList posted;
        // Goes through all recorded requests in the order they arrived, because requestsTo() looks
        // at one path at a time and could not show the order between the two lists.
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"POST"_s) {
                posted.append(r.path);
                QCOMPARE(r.jsonObject().value(u"contactId"_s).toString(), u"c-1"_s);
            }
        }
        // Both data rows expect 2 posts, so mid(0, 2) keeps the whole list: the failure comes from
        // the second request, after both have been sent.
        QCOMPARE(posted, (QStringList{u"/contact-lists/l-1/members"_s, u"/contact-lists/l-2/members"_s}.mid(0, posts)));
        QTRY_COMPARE(gets(u"c-1"_s), loads);
        // The busy state has to end after a failure as well, or the page would stay locked.
        QVERIFY(!page->isBusy());
    }

    void noListsMeansNoSheet()
    {
        serve(contactJson(u"c-1"_s, u"Ada"_s));
        // An empty list of lists. With nothing to tick, the flow ends in a toast that tells the
        // user what to do first.
        m_backend.on(u"GET"_s, u"/contact-lists/combined"_s,
                     FakeResponse::json(success(
                         QJsonObject{{u"items"_s, QJsonArray()}, {u"pagination"_s, QJsonObject{{u"page"_s, 1}}}})));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        // The LISTS section's own "Add" starts the same flow.
        QTest::mouseClick(page->contentView()->findChild<QAbstractButton *>(u"contactListsAdd"_s), Qt::LeftButton);
        QTRY_COMPARE(toastTitles(), QStringList{u"No contact lists available"_s});
        // message is optional, so it is compared with an optional; a toast without a message would
        // fail here.
        QCOMPARE(ToastQueue::instance()->items().first()->message, std::optional<QString>(u"Create a list first."_s));
        QVERIFY(!w.host.findChild<AddToListsSheet *>());
    }

    // ---- delete ----

    void aDoubleDeleteSendsOneDelete()
    {
        serve(contactJson(u"c-1"_s, u"Ada"_s));
        // The answer is held back 300 ms so that the second press falls inside the running delete.
        m_backend.on(u"DELETE"_s, u"/contacts/c-1"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(300));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *page = openDetail(w);
        // This button belongs to the host and not to the page's title bar, so it can be pressed
        // again during the delete and stays valid after the page has gone.
        QAbstractButton *remove = w.action(page, u"contactDelete"_s);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(test::readTexts(OverlayHost::of(&w.host)->topEntry()).contains(u"This action cannot be undone."_s));
        QVERIFY(w.pressInFront(u"Delete"_s));
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/contacts/c-1"_s, 1));
        QTest::mouseClick(remove, Qt::LeftButton);
        // Gives a second confirmation the chance to open before the next line checks that there is
        // none. Without it, a dialog opened a moment later would go unnoticed.
        test::drainEvents();
        QVERIFY(!w.pressInFront(u"Delete"_s));
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        QTRY_COMPARE(toastTitles(), QStringList{u"Contact deleted"_s});
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/contacts/c-1"_s).size(), 1);
        // The page beneath stays.
        QCOMPARE(w.router->stack().size(), 1);
    }

    // ---- a saved edit reaches every open view ----

    void anEditShowsInTheListAndTheOpenContactWithoutARead()
    {
        test::installContactRoutes(m_backend, u"user-demo"_s);
        // Uses the real contacts page beneath, since its rows are part of what must change.
        Window w(u"/contacts/contact-anita"_s, true, true);
        ContactDetailPage *detail = openDetail(w);
        QCOMPARE(detail->shown(), ContactDetailPage::Shown::content);
        int row = -1;
        ContactsPage *contacts = loadedContacts(w, u"contact-anita"_s, row);
        QVERIFY(contacts);
        // The expected name is built from what the list holds, so the test does not depend on the
        // fixture's spelling.
        const QString renamed = contacts->contacts().at(row).name + u" Jr"_s;

        QTest::mouseClick(w.action(detail, u"contactEdit"_s), Qt::LeftButton);
        EditContactPage *edit = nullptr;
        QTRY_VERIFY((edit = w.page<EditContactPage>()));
        QTRY_COMPARE(edit->shown(), ContactFormPage::Shown::form);
        QLineEdit *name = edit->nameField()->lineEdit();
        name->setFocus();
        // End drops any selection and puts the cursor after the last character, so the typed text
        // is appended rather than replacing the name.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, u" Jr"_s);
        QVERIFY(edit->hasUnsavedChanges());
        // Both counts are taken once the form has loaded. Reads made on the way here are thus left
        // out, and any later increase comes from the save.
        const int reads = gets(u"contact-anita"_s);
        const int pages = listReads();
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/contacts/contact-anita"_s, 1));
        // Compares the pointer, so the same detail page must come back to the front rather than a
        // newly built one, which would have read the contact again.
        QTRY_COMPARE(w.page<ContactDetailPage>(), detail);
        QTRY_COMPARE(detail->contact()->name, renamed);
        QVERIFY(test::readTexts(detail->contentView()).contains(renamed));

        pressBack(detail);
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        // Looks at the same index as before, so the changed contact must have kept its place in
        // the list.
        QCOMPARE(contacts->contacts().at(row).name, renamed);
        // rowWidget() can be null while the row has not been built, so it is waited for before its
        // texts are read.
        QTRY_VERIFY(contacts->rowWidget(ContactsPage::Tab::people, row));
        QVERIFY(test::readTexts(contacts->rowWidget(ContactsPage::Tab::people, row)).contains(renamed));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(gets(u"contact-anita"_s), reads);
        QCOMPARE(listReads(), pages);
        QVERIFY(toastTitles().contains(u"Contact updated"_s));
    }

    void aDeletedContactLeavesTheListWithoutARead()
    {
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"/contacts/contact-anita"_s, true, true);
        ContactDetailPage *detail = openDetail(w);
        QCOMPARE(detail->shown(), ContactDetailPage::Shown::content);
        int row = -1;
        ContactsPage *contacts = loadedContacts(w, u"contact-anita"_s, row);
        QVERIFY(contacts);
        // Taken before the delete: the list must end up exactly one shorter.
        const int shown = int(contacts->contacts().size());
        const QString name = contacts->contacts().at(row).name;
        const int pages = listReads();
        QTest::mouseClick(w.action(detail, u"contactDelete"_s), Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(w.pressInFront(u"Delete"_s));
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        // The list shrinks some time after the route has changed, so this polls instead of
        // comparing once.
        QTRY_COMPARE(int(contacts->contacts().size()), shown - 1);
        for (const Contact &c : contacts->contacts())
            QVERIFY(c.id != u"contact-anita"_s);
        // The contact that followed has moved up into this index. The test therefore needs the
        // deleted contact not to be the last in the list.
        QTRY_VERIFY(contacts->rowWidget(ContactsPage::Tab::people, row));
        for (int i = 0; i < shown - 1; ++i) {
            // Rows that have not been built have no widget and no text to check, so they are
            // skipped.
            if (QWidget *built = contacts->rowWidget(ContactsPage::Tab::people, i))
                QVERIFY(!test::readTexts(built).contains(name));
        }
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(listReads(), pages);
    }

    void leavingTheFormWhileItSaves_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << 200;
        QTest::newRow("refused") << 500;
    }
    void leavingTheFormWhileItSaves()
    {
        QFETCH(int, status);
        const QString renamed = u"Anita Roy-Sen"_s;
        // Ahead of the fixture's routes: the answer is held back a second.
        m_backend.on(u"PUT"_s, u"/contacts/contact-anita"_s, [status, renamed](const FakeRequest &) {
            FakeResponse answer =
                status < 300
                    ? FakeResponse::json(success(contactJson(u"contact-anita"_s, renamed)))
                    : FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"boom"_s}});
            // A second is enough for the test to press back, confirm and reach the list before the
            // answer is in.
            return answer.withDelay(1000);
        });
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"/contacts/contact-anita/edit"_s, true, true);
        EditContactPage *edit = nullptr;
        QTRY_VERIFY((edit = w.page<EditContactPage>()));
        QTRY_COMPARE(edit->shown(), ContactFormPage::Shown::form);
        int row = -1;
        ContactsPage *contacts = loadedContacts(w, u"contact-anita"_s, row);
        QVERIFY(contacts);
        // The name to expect again when the save is refused, since the list must not show a change
        // the server did not accept.
        const QString before = contacts->contacts().at(row).name;
        QLineEdit *name = edit->nameField()->lineEdit();
        name->setFocus();
        // Selects the old text so that the first key typed replaces it.
        name->selectAll();
        QTest::keyClicks(name, renamed);
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/contacts/contact-anita"_s, 1));
        // Makes sure the back press below really happens during the save.
        QVERIFY(edit->isSaving());

        // Back, and away without waiting for the answer.
        pressBack(edit);
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(w.pressInFront(u"Discard"_s));
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        // The form must be gone from the widget tree and not merely covered, so what follows
        // cannot depend on the form still existing.
        QTRY_VERIFY(!w.host.findChild<EditContactPage *>());
        // Counted after returning to the contacts, so that the late answer has to change the row
        // without another read of the list.
        const int pages = listReads();
        if (status < 300) {
            // The save goes on although the form was discarded: its answer still updates the list
            // beneath.
            QTRY_COMPARE(contacts->contacts().at(row).name, renamed);
            QTRY_VERIFY(contacts->rowWidget(ContactsPage::Tab::people, row));
            QTRY_VERIFY(test::readTexts(contacts->rowWidget(ContactsPage::Tab::people, row)).contains(renamed));
            QVERIFY(!toastTitles().contains(u"Failed to update contact"_s));
        } else {
            // The refusal is still reported after the form has closed; otherwise the user would
            // take the change as saved.
            QTRY_VERIFY(toastTitles().contains(u"Failed to update contact"_s));
            QCOMPARE(contacts->contacts().at(row).name, before);
        }
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(listReads(), pages);
    }

    // ---- forms ----

    void createThenEditSendsWhatWasTyped()
    {
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(u"/contacts/new"_s);
        NewContactPage *form = nullptr;
        QTRY_VERIFY((form = w.page<NewContactPage>()));
        QCOMPARE(form->saveButton()->text(), u"Save Contact"_s);
        form->nameField()->setText(u"Ada Lovelace"_s);
        form->descriptionField()->setText(u"Met at the fair"_s);
        // The blanks around the address must be gone from the request, while the tags "work,,
        // client" are split at the commas, trimmed and freed of the empty entry.
        form->emailField()->setText(u"  ada@example.com  "_s);
        form->tagsField()->setText(u"work,, client"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/contacts"_s, 1));
        const QJsonObject created = m_backend.requestsTo(u"POST"_s, u"/contacts"_s).first().jsonObject();
        QCOMPARE(created.value(u"email"_s).toString(), u"ada@example.com"_s);
        QCOMPARE(created.value(u"tags"_s).toArray(), (QJsonArray{u"work"_s, u"client"_s}));
        QCOMPARE(created.value(u"type"_s).toString(), u"PUBLIC"_s);
        // When creating, fields left empty are not sent at all. The edit below differs: it sends
        // special days even when there are none.
        QVERIFY(!created.contains(u"specialDays"_s));
        QVERIFY(!created.contains(u"phone"_s));
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        QCOMPARE(toastTitles(), QStringList{u"Contact created"_s});

        // Open it, edit it and clear the e-mail.
        const QString id = u"contact-new-1"_s;
        w.router->push(u"/contacts/"_s + id);
        ContactDetailPage *detail = openDetail(w);
        QCOMPARE(detail->contact()->email, std::optional<QString>(u"ada@example.com"_s));
        QTest::mouseClick(w.action(detail, u"contactEdit"_s), Qt::LeftButton);
        EditContactPage *edit = nullptr;
        QTRY_VERIFY((edit = w.page<EditContactPage>()));
        QTRY_COMPARE(edit->shown(), ContactFormPage::Shown::form);
        // The stored tags come back joined with a comma and a blank, which differs from the
        // "work,, client" typed earlier. The form must not take this for a change, as the next
        // check shows.
        QCOMPARE(edit->tagsField()->text(), u"work, client"_s);
        QVERIFY(!edit->hasUnsavedChanges());
        edit->emailField()->setText(QString());
        QVERIFY(edit->hasUnsavedChanges());
        const int before = gets(id);
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/contacts/"_s + id, 1));
        const QJsonObject updated = m_backend.requestsTo(u"PUT"_s, u"/contacts/"_s + id).first().jsonObject();
        // An address that was cleared goes out as an empty string. Leaving the key out would not
        // tell the server that the old value is to be removed.
        QCOMPARE(updated.value(u"email"_s), QJsonValue(u""_s));
        QCOMPARE(updated.value(u"specialDays"_s), QJsonValue(QJsonArray()));
        // Fields that were empty before stay unsent.
        QVERIFY(!updated.contains(u"phone"_s));
        // Saving returns to the same detail page object that was open before the edit.
        QTRY_COMPARE(w.page<ContactDetailPage>(), detail);
        // What the server answered shows without reading the contact again.
        QTRY_COMPARE(detail->contact()->email, std::optional<QString>(u""_s));
        QVERIFY(!detail->isLoading());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(gets(id), before);
        QVERIFY(toastTitles().contains(u"Contact updated"_s));
    }

    void swappingADayLeavesWithoutAsking()
    {
        // Starts with one special day, so that removing it and adding another brings the number
        // back to where it was.
        serve(contactJson(
            u"c-1"_s, u"Ada"_s,
            {{u"description"_s, u"x"_s}, {u"specialDays"_s, QJsonArray{day(u"Birthday"_s, QDate(1990, 3, 1))}}}));
        Window w(u"/contacts/c-1"_s);
        ContactDetailPage *detail = openDetail(w);
        QTest::mouseClick(w.action(detail, u"contactEdit"_s), Qt::LeftButton);
        EditContactPage *edit = nullptr;
        QTRY_VERIFY((edit = w.page<EditContactPage>()));
        QTRY_COMPARE(edit->shown(), ContactFormPage::Shown::form);
        QCOMPARE(edit->specialDays().size(), 1);
        QTest::mouseClick(edit->daysColumn()->findChild<QAbstractButton *>(u"contactFormRemoveDay"_s), Qt::LeftButton);
        // The empty notice shows that the day has left the form, so the single day found later
        // must be the one added from the sheet.
        QTRY_VERIFY(edit->daysColumn()->findChild<QWidget *>(u"contactFormNoDays"_s));
        QTest::mouseClick(edit->addDayButton(), Qt::LeftButton);
        AddSpecialDaySheet *sheet = nullptr;
        QTRY_VERIFY((sheet = w.host.findChild<AddSpecialDaySheet *>()));
        // isVisibleTo() asks whether the field would show when its sheet is visible, so the result
        // does not depend on the sheet being on screen yet.
        QVERIFY(!sheet->customNameField()->isVisibleTo(sheet));
        sheet->typeBox()->setFocus();
        // End jumps to the last entry of the box, which is the OTHER type. That type brings up the
        // field for a custom name.
        QTest::keyClick(sheet->typeBox(), Qt::Key_End);
        QCOMPARE(sheet->type(), SpecialDayType::OTHER);
        QVERIFY(sheet->customNameField()->isVisibleTo(sheet));
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QTRY_COMPARE(edit->specialDays().size(), 1);
        QCOMPARE(edit->specialDays().first().type, SpecialDayType::OTHER);
        // The custom name was left blank, so the name shown falls back to the type's own.
        QCOMPARE(ContactPresentation::displayName(edit->specialDays().first()), u"Other"_s);
        // The day is now of another type, but there is one day as at the start, and the form is
        // expected to report no unsaved change.
        QVERIFY(!edit->hasUnsavedChanges());
        const int before = gets(u"c-1"_s);
        pressBack(edit);
        QTRY_COMPARE(w.page<ContactDetailPage>(), detail);
        // Lets a question that would open a moment later appear before the check that there is
        // none.
        test::drainEvents();
        QVERIFY(!OverlayHost::of(&w.host)->topEntry());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(gets(u"c-1"_s), before);
    }

    void savingChecksEveryFieldFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("email");
        // Holds one expected message per field, in the order of the fields list used below; a null
        // string stands for no error.
        QTest::addColumn<QStringList>("errors"); // name, description, e-mail
        const QString none;
        QTest::newRow("blank name") << u"   "_s << u"d"_s << u""_s << QStringList{u"Name is required"_s, none, none};
        // Both messages appear together, so checking does not stop at the first field that fails.
        QTest::newRow("both missing") << u""_s << u""_s << u""_s
                                      << QStringList{u"Name is required"_s, u"Description is required"_s, none};
        QTest::newRow("no dot after the at")
            << u"Ada"_s << u"d"_s << u"ada@example"_s << QStringList{none, none, u"Invalid email format"_s};
        // An e-mail of blanks is an invalid address, whereas the empty one in the first two rows
        // passes, since the field is optional.
        QTest::newRow("blanks only") << u"Ada"_s << u"d"_s << u"   "_s
                                     << QStringList{none, none, u"Invalid email format"_s};
    }
    void savingChecksEveryFieldFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, email);
        QFETCH(QStringList, errors);
        Window w(u"/contacts/new"_s);
        NewContactPage *form = nullptr;
        QTRY_VERIFY((form = w.page<NewContactPage>()));
        form->nameField()->setText(name);
        form->descriptionField()->setText(description);
        form->emailField()->setText(email);
        // Saves through the title bar's action. The other form tests use the form's own button, so
        // both ways are covered.
        QTest::mouseClick(w.action(form, u"contactFormSaveAction"_s), Qt::LeftButton);
        const QList<ElegantTextField *> fields{form->nameField(), form->descriptionField(), form->emailField()};
        // Read right after the click without waiting, so the checks have to run before any request
        // is made. A field without an error counts as an empty text.
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(fields.at(i)->errorText().value_or(QString()), errors.at(i));
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/contacts"_s).isEmpty());
        // A failed check must not leave the form in its saving state, or the user could not
        // correct the input and try again.
        QVERIFY(!form->isSaving());
    }

    // Escape, Alt+Left and the mouse's back button, pressed in a field of either form, run
    // the leave procedure: with input it asks first, without it leaves at once.
    void theSystemBackAsksBeforeLeavingAForm_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("typed");
        // Two forms with three ways back make six rows, all with typed input. The separate row
        // below covers leaving untouched.
        for (const bool edit : {false, true}) {
            for (const QString &how : {u"Escape"_s, u"Alt+Left"_s, u"mouse back"_s}) {
                QTest::addRow("%s, %s", edit ? "edit" : "new", qPrintable(how)) << edit << how << true;
            }
        }
        // The edit form is the telling case here: its fields were filled by loading the contact,
        // and that must not count as input.
        QTest::newRow("edit, Escape, nothing typed") << true << u"Escape"_s << false;
    }
    void theSystemBackAsksBeforeLeavingAForm()
    {
        QFETCH(bool, edit);
        QFETCH(QString, how);
        QFETCH(bool, typed);
        test::installContactRoutes(m_backend, u"user-demo"_s);
        Window w(edit ? u"/contacts/contact-anita/edit"_s : u"/contacts/new"_s);
        ContactFormPage *form = nullptr;
        QTRY_VERIFY((form = w.page<ContactFormPage>()));
        QTRY_COMPARE(form->shown(), ContactFormPage::Shown::form);
        QLineEdit *name = form->nameField()->lineEdit();
        name->setFocus();
        // The keys are sent to this field, so it needs the focus first, as it would have when a
        // user presses them there.
        QTRY_VERIFY(name->hasFocus());
        if (typed) {
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClicks(name, u" Jr"_s);
        }
        // On the untouched edit form this must be false, and after typing it must be true on both
        // forms.
        QCOMPARE(form->hasUnsavedChanges(), typed);
        if (how == u"Escape"_s)
            QTest::keyClick(name, Qt::Key_Escape);
        else if (how == u"Alt+Left"_s)
            QTest::keyClick(name, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(name, Qt::BackButton, {}, name->rect().center());
        // With nothing typed the route changes at once, and no question may be left open on top of
        // the contacts.
        if (!typed) {
            QTRY_COMPARE(w.router->location(), u"/contacts"_s);
            QVERIFY(!OverlayHost::of(&w.host)->topEntry());
            return;
        }
        QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
        QVERIFY(test::readTexts(OverlayHost::of(&w.host)->topEntry())
                    .contains(edit ? u"Do you want to save your changes before leaving?"_s
                                   : u"Do you want to save your contact before leaving?"_s));
        // While the question is open the form is still the current page, so its input is not lost
        // if the user decides to stay.
        QCOMPARE(w.page<ContactFormPage>(), form);
        QVERIFY(w.pressInFront(u"Discard"_s));
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
        // Discard leaves without saving: no update may have been sent for the contact.
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/contacts/contact-anita"_s).isEmpty());
    }

    void aNewFormWithNothingBeneathGoesToTheContacts_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("discarded") << true;
    }
    void aNewFormWithNothingBeneathGoesToTheContacts()
    {
        QFETCH(bool, typed);
        // Opens the form as the first page, as when the address is entered directly, so back has
        // nothing to pop.
        Window w(u"/contacts/new"_s, false);
        NewContactPage *form = nullptr;
        QTRY_VERIFY((form = w.page<NewContactPage>()));
        QVERIFY(!w.router->canPop());
        // The switch alone is no input.
        QTest::mouseClick(form->privateSwitch(), Qt::LeftButton, {}, QPoint(4, form->privateSwitch()->height() / 2));
        QCOMPARE(form->privateSwitch()->text(), u"Private Contact"_s);
        QVERIFY(!form->hasUnsavedChanges());
        // A single blank in the phone field already counts as input, so the comparison with the
        // initial state does not trim.
        if (typed)
            form->phoneField()->setText(u" "_s);
        QCOMPARE(form->hasUnsavedChanges(), typed);
        pressBack(form);
        // Only the typed case asks first. Both then go to the contacts route, although it was not
        // on the stack before.
        if (typed) {
            QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
            QVERIFY(test::readTexts(OverlayHost::of(&w.host)->topEntry())
                        .contains(u"Do you want to save your contact before leaving?"_s));
            QVERIFY(w.pressInFront(u"Discard"_s));
        }
        QTRY_COMPARE(w.router->location(), u"/contacts"_s);
    }
};

// Lets a shared test program run this class by name. The result is the one from QTest::qExec, 0
// when no test failed. The .moc file is included below because the Q_OBJECT class is defined in a
// .cpp file.
int runContactDetailPagesTest(int argc, char *argv[])
{
    ContactDetailPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contact_detail_pages.moc"
