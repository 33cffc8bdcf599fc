// Contacts shots: both tabs with the devbackend's contacts and lists, the empty tabs, the filter
// and create sheets, the new list form with its error; a full and a sparse contact, the add-to-lists
// sheet, both contact forms with their errors and the special-day sheet.
#include "shot_registry.h"

#include "config/env_config.h"
#include "contact_routes.h"
#include "fake_backend.h"
#include "features/contacts/contact_detail_page.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/edit_contact_page.h"
#include "features/contacts/new_contact_list_page.h"
#include "features/contacts/new_contact_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Contact pages are built against one of two fake backends, one with contacts and lists and one
// whose list replies are empty. A builder that loads data first points the clients at a backend,
// then constructs the page, and a timer clears the override after 2500 ms. The step that gives a
// shot its state, such as a tab change, a sheet or a failed save, runs later: after a fixed delay,
// or on loadFinished where the loaded contact is needed. Page pointers in those callbacks are
// guarded, because the page may be gone by then.
enum class Data { contacts, empty };

FakeBackend &contactsBackend(Data data)
{
    // One backend for each Data value, kept for the whole run, so the routes are installed once
    // and the origin stays the same between shots.
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    // A failure to listen is only logged; the backend is still stored and returned.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    if (data == Data::contacts) {
        solmek::test::installContactRoutes(*backend, u"demo-user-1"_s);
    } else {
        // A successful reply with no items and zero pages, so the page shows its empty state and
        // not its error state.
        const FakeResponse none = FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s, QJsonObject{{u"items"_s, QJsonArray()},
                                    {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"totalPages"_s, 0}}}}}});
        // Both tabs read their own path, so both need the empty reply.
        for (const QString &path : {u"/contacts/combined"_s, u"/contact-lists/combined"_s})
            backend->on(u"GET"_s, path, none);
    }
    backends.insert(int(data), backend);
    return *backend;
}

enum class Then { nothing, lists, filterSheet, createSheet };

ContactsPage *contactsPage(QWidget *window, Data data, Then then)
{
    // Before the constructor below, so that the page's first requests reach the chosen backend.
    EnvConfig::setAllBaseUrlsForTesting(contactsBackend(data).origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1200, 1000);
    auto *page = new ContactsPage(test::services());
    QPointer<ContactsPage> guard(page);
    // A fixed wait of 400 ms gives the page time to load before the tab or sheet is opened over
    // it.
    QTimer::singleShot(400, page, [guard, then] {
        if (!guard)
            return;
        switch (then) {
        case Then::nothing: break;
        // Index 1 is the lists tab; the people tab is the one shown at first.
        case Then::lists: guard->tabBar()->setCurrentIndex(1); break;
        case Then::filterSheet: guard->openFilterSheet(); break;
        case Then::createSheet: guard->openCreateSheet(); break;
        }
    });
    return page;
}

// Presses save on an untouched form, so the error shown is the one for missing input. The clients
// are not pointed at a backend here.
NewContactListPage *newListWithError(QWidget *window)
{
    window->resize(900, 900);
    auto *page = new NewContactListPage(test::services());
    QPointer<NewContactListPage> guard(page);
    QTimer::singleShot(200, page, [guard] {
        if (guard)
            guard->saveButton()->click();
    });
    return page;
}

// Points the clients at the devbackend's contacts for as long as the shot loads.
void useContacts()
{
    EnvConfig::setAllBaseUrlsForTesting(contactsBackend(Data::contacts).origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
}

enum class Detail { shown, addSheet };

// Plain shots return the page as it loads. The sheet variant presses the add button once the
// contact is there, as the button is part of the loaded content.
ContactDetailPage *contactDetail(QWidget *window, const QString &id, Detail then)
{
    useContacts();
    window->resize(1000, 1100);
    auto *page = new ContactDetailPage(test::services(), id);
    if (then == Detail::addSheet) {
        QPointer<ContactDetailPage> guard(page);
        // Single-shot, so a later reload of the same page does not open a second sheet.
        QObject::connect(
            page, &ContactDetailPage::loadFinished, page,
            [guard] {
                // Three things may be missing here: the page, its content view and the button. In
                // each case the click is skipped, and the shot shows the page without the sheet.
                QWidget *content = guard ? guard->contentView() : nullptr;
                // Found by object name, so renaming the button in the page leaves this shot
                // without its sheet and gives no message.
                if (auto *add = content ? content->findChild<QAbstractButton *>(u"contactListsAdd"_s) : nullptr)
                    add->click();
            },
            Qt::SingleShotConnection);
    }
    return page;
}

enum class Form { newErrors, editErrors, daySheet };

// The edit form is filled wrongly after its contact has loaded; the new form is used as it opens,
// either saved empty or asked for a special day.
QWidget *contactForm(QWidget *window, Form form)
{
    useContacts();
    window->resize(900, 1100);
    if (form == Form::editErrors) {
        auto *page = new EditContactPage(test::services(), u"contact-anita"_s);
        QPointer<EditContactPage> guard(page);
        // Waits for the load because the form is filled from the contact; text set earlier could
        // be overwritten by it.
        QObject::connect(
            page, &ContactFormPage::loadFinished, page,
            [guard] {
                if (!guard)
                    return;
                // Two spaces are not an empty string, so this shows the name error for text that
                // is blank once trimmed.
                guard->nameField()->setText(u"  "_s);
                // The domain has no dot, which gives the email field its error next to that of the
                // name.
                guard->emailField()->setText(u"anita@example"_s);
                guard->saveButton()->click();
            },
            Qt::SingleShotConnection);
        return page;
    }
    auto *page = new NewContactPage(test::services());
    QPointer<NewContactPage> guard(page);
    QTimer::singleShot(200, page, [guard, form] {
        if (!guard)
            return;
        // The other branch stands for newErrors alone, since editErrors has already returned
        // above.
        if (form == Form::daySheet)
            guard->addDayButton()->click();
        else
            guard->saveButton()->click();
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "contacts-people", [](QWidget *w) { return contactsPage(w, Data::contacts, Then::nothing); }, QSize(1200, 1000),
    1200);
SOLMEK_SHOT(
    "contacts-lists", [](QWidget *w) { return contactsPage(w, Data::contacts, Then::lists); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "contacts-empty", [](QWidget *w) { return contactsPage(w, Data::empty, Then::nothing); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "contacts-filter-sheet", [](QWidget *w) { return contactsPage(w, Data::contacts, Then::filterSheet); },
    QSize(1200, 1000), 1500);
SOLMEK_SHOT(
    "contacts-create-sheet", [](QWidget *w) { return contactsPage(w, Data::contacts, Then::createSheet); },
    QSize(1200, 1000), 1500);
SOLMEK_SHOT(
    "contacts-new-list-error", [](QWidget *w) { return newListWithError(w); }, QSize(900, 900), 700);

SOLMEK_SHOT(
    "contact-full", [](QWidget *w) { return contactDetail(w, u"contact-anita"_s, Detail::shown); }, QSize(1000, 1500),
    1200);
SOLMEK_SHOT(
    "contact-sparse", [](QWidget *w) { return contactDetail(w, u"contact-sparse"_s, Detail::shown); }, QSize(1000, 700),
    1200);
SOLMEK_SHOT(
    "contact-add-to-lists", [](QWidget *w) { return contactDetail(w, u"contact-anita"_s, Detail::addSheet); },
    QSize(1000, 1100), 1800);
SOLMEK_SHOT(
    "contact-new-errors", [](QWidget *w) { return contactForm(w, Form::newErrors); }, QSize(900, 1100), 800);
SOLMEK_SHOT(
    "contact-edit-errors", [](QWidget *w) { return contactForm(w, Form::editErrors); }, QSize(900, 1100), 1200);
SOLMEK_SHOT(
    "contact-day-sheet", [](QWidget *w) { return contactForm(w, Form::daySheet); }, QSize(900, 1100), 1500);

} // namespace solmek::shots
