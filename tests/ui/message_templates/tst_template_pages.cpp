/*
 * Drives the email and SMS template pages as a user would, with clicks and keystrokes, and checks
 * both the widgets and the HTTP requests that result. A test first sets the backend's answers,
 * then builds a Window, whose router opens a list or a form page, and only then waits for that
 * page, since loading starts with the page. The backend and the toast queue are shared by all
 * tests and wiped before each one. Page changes, menus, toasts and requests arrive through the
 * event loop, so positive checks poll, while checks that nothing happened drain the events first.
 */
#include "fake_backend.h"
#include "features/messaging/email_template_form_page.h"
#include "features/messaging/email_templates_page.h"
#include "features/messaging/sms_template_form_page.h"
#include "features/messaging/sms_templates_page.h"
#include "features/messaging/template_form_parts.h"
#include "features/messaging/template_list_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "template_routes.h"
#include "test_env.h"
#include "test_events.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// These two paths serve as the list routes, as the stem of the form routes (path plus "/edit") and
// as the data value that tells a row which channel to open.
const QString kEmails = u"/configurations/email-templates"_s;
const QString kSms = u"/configurations/sms-templates"_s;

// Wraps the items in the success envelope the list pages read, with the array under data.items. An
// empty array is a valid answer and gives an empty list, not an error.
FakeResponse listAnswer(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// Builds one template as the server would send it. Email content uses the keys subject and body,
// SMS content uses text. Fields outside content, such as language, createdAt or rejectionReason,
// go into extra.
QJsonObject templ(const QString &id, const QString &name, const QString &status, const QJsonObject &content = {},
                  const QJsonObject &extra = {})
{
    QJsonObject t{{u"id"_s, id}, {u"templateName"_s, name}, {u"status"_s, status}, {u"content"_s, content}};
    // Extras are inserted last, so an extra with the same key as one of the four base fields
    // replaces it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// Reads titles from the global queue, which init() empties. Without that reset, a "Template
// removed." left by an earlier test would satisfy a later contains() check at once.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Finds a button by its text or, for buttons without matching text, by its accessible name.
// Returns null when none matches. Pass the narrowest root that holds the button: labels such as
// "Remove" and "New template" occur in more than one place.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        // isVisible() is false for a widget whose ancestor is hidden, so a button on a page that
        // is not showing is skipped even if its text matches.
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// The template pages under a router, the way the shell shows them.
struct Window {
    // The router is built with a pointer to host, so host has to outlive it. Members are destroyed
    // in reverse order, which makes the router go first; swapping the two declarations would break
    // that.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    // The backend's routes must be set before this runs, because the constructor opens the start
    // page. Passing a path ending in "/edit" starts directly on a form, with no list beneath it.
    explicit Window(const QString &start = kEmails)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(kEmails, [](const RouterState &) -> QWidget * { return new EmailTemplatesPage; }),
            RouteDefinition::page(kEmails + u"/edit"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      // The template to edit travels as the route's extra. When
                                      // the location is opened without one, as in push(kEmails +
                                      // "/edit"), the page comes up as a form for a new template.
                                      return new EmailTemplateFormPage(s.extraAs<MessageTemplate>());
                                  }),
            RouteDefinition::page(kSms, [](const RouterState &) -> QWidget * { return new SmsTemplatesPage; }),
            RouteDefinition::page(kSms + u"/edit"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new SmsTemplateFormPage(s.extraAs<MessageTemplate>());
                                  }),
        };
        config.initialLocation = start;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }

    // Both accessors cast the page currently on top, so list() is null while a form covers the
    // list and form() is null on the list. Tests poll them to see that navigation has finished,
    // and compare the pointers to see that a page was kept.
    TemplateListPage *list() const { return qobject_cast<TemplateListPage *>(router->currentPage()); }
    TemplateFormPage *form() const { return qobject_cast<TemplateFormPage *>(router->currentPage()); }

    // The rows of the open menu, once it shows.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        // A missing menu gives an empty list instead of a null, so callers can poll the size from
        // before the menu opens.
        auto *menu = host.findChild<ElegantPopupMenu *>();
        return menu ? menu->rows() : QList<ElegantPopupMenuRow *>();
    }
};

// Matches the exact name, case included, among the rows the list now shows. A template hidden by
// search or filter is not found, and the null result lets callers poll until the row appears.
TemplateListRow *rowNamed(TemplateListPage *page, const QString &name)
{
    for (TemplateListRow *row : page->rows()) {
        if (row->messageTemplate().templateName == name)
            return row;
    }
    return nullptr;
}

// Names come in row order, so comparing the result with a list checks sorting as well as
// filtering.
QStringList shownNames(TemplateListPage *page)
{
    QStringList out;
    for (TemplateListRow *row : page->rows())
        out.append(row->messageTemplate().templateName);
    return out;
}

// Adds to what the field already holds. Tests that search twice call clear() in between, otherwise
// the second term would be typed onto the first.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

class TemplatePagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Lives as long as the test object, like the backend, and is not reset between tests. The
    // signed-in session set up once in initTestCase() uses both.
    test::RecordingUiHost m_ui;

    // Returns the list page after its first load has ended, whether in rows, an empty card or an
    // error.
    TemplateListPage *openList(Window &w)
    {
        TemplateListPage *page = nullptr;
        // The QTRY macros leave the enclosing function with a plain return, which does not compile
        // in a function that returns a value. The lambda gives them a void function to leave.
        [&] {
            QTRY_VERIFY((page = w.list()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    // Waits for a form to be on top, for either channel. Unlike openList() it has no loading phase
    // to wait for.
    TemplateFormPage *openForm(Window &w)
    {
        TemplateFormPage *page = nullptr;
        [&] { QTRY_VERIFY((page = w.form())); }();
        return page;
    }
    // Counts by path prefix, so "/messaging/templates" also covers "/messaging/templates/t-1".
    // That makes a count of 0 for DELETE meaningful, since a removal carries the id in its path.
    // The comparison yields a bool, which adds 0 or 1.
    int requestsTo(const QString &method, const QString &prefix) const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.method == method && r.path.startsWith(prefix);
        return n;
    }
    // Opens the row's menu with its button and picks the entry.
    bool choose(Window &w, TemplateListRow *row, const QString &label)
    {
        // True means the entry was found and clicked, not that it was enabled or had an effect.
        // False means the menu did not open in time or holds no entry with this label.
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !w.menuRows().isEmpty(); }))
            return false;
        for (ElegantPopupMenuRow *entry : w.menuRows()) {
            if (entry->item().label == label) {
                QTest::mouseClick(entry, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

private Q_SLOTS:
    // Signing in happens once for the whole run. If this check fails, Qt Test runs none of the
    // test functions.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global host pointer while m_ui still exists, since m_ui is a member and goes away
    // with the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each test function and again before each data row, so rows of one
    // table do not see each other's requests or toasts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- the row: chip and menu per status ----

    void chipAndMenuFollowTheStatus_data()
    {
        // The list column picks the channel, because the same status can read differently: DRAFT
        // is "Draft" for email but "Waiting for approval ID" for SMS. The edit column is the menu
        // label and editable tells whether that entry can be used.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("editable");
        const QString dlt = u"SMS in India needs a DLT-approved template ID before it can be sent."_s;
        QTest::newRow("e-mail draft") << kEmails << u"DRAFT"_s << u"Draft"_s << QString() << u"Edit"_s << false;
        QTest::newRow("e-mail pending") << kEmails << u"PENDING_APPROVAL"_s << u"Waiting for WhatsApp review"_s
                                        << QString() << u"Edit (review in progress)"_s << false;
        QTest::newRow("e-mail approved") << kEmails << u"APPROVED"_s << u"Ready to use"_s << QString() << u"Edit"_s
                                         << true;
        QTest::newRow("e-mail rejected: the reason")
            << kEmails << u"REJECTED"_s << u"Not approved"_s << u"Too promotional"_s << u"Edit"_s << true;
        QTest::newRow("e-mail paused") << kEmails << u"PAUSED"_s << u"Temporarily paused"_s << QString() << u"Edit"_s
                                       << true;
        QTest::newRow("e-mail failed") << kEmails << u"FAILED"_s << u"Unavailable"_s << QString() << u"Edit"_s << false;
        QTest::newRow("sms draft") << kSms << u"DRAFT"_s << u"Waiting for approval ID"_s << dlt << u"Edit"_s << false;
        QTest::newRow("sms pending") << kSms << u"PENDING_APPROVAL"_s << u"Waiting for WhatsApp review"_s << QString()
                                     << u"Edit (review in progress)"_s << false;
        QTest::newRow("sms approved") << kSms << u"APPROVED"_s << u"Ready to use"_s << QString() << u"Edit"_s << true;
    }
    void chipAndMenuFollowTheStatus()
    {
        QFETCH(QString, list);
        QFETCH(QString, status);
        QFETCH(QString, chip);
        QFETCH(QString, tooltip);
        QFETCH(QString, edit);
        QFETCH(bool, editable);
        // The rejection reason is sent with every status on purpose. Only the REJECTED row expects
        // it as a tooltip, so a page that showed the reason for a paused or approved template
        // would fail here.
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     listAnswer({templ(u"t-1"_s, u"order-ready"_s, status, {},
                                       {{u"rejectionReason"_s, u"Too promotional"_s}})}));
        Window w(list);
        TemplateListPage *page = openList(w);
        TemplateListRow *row = nullptr;
        // The inner parentheses hold an assignment that is evaluated again on each poll, so row
        // ends up pointing at the row that finally appeared.
        QTRY_VERIFY((row = rowNamed(page, u"order-ready"_s)));
        QCOMPARE(row->chip()->label(), chip);
        QCOMPARE(row->chip()->toolTip(), tooltip);
        // Screen readers get the label as the name and the tooltip as the description. An empty
        // tooltip must give an empty description too.
        QAccessibleInterface *chipFace = QAccessible::queryAccessibleInterface(row->chip());
        QCOMPARE(chipFace->text(QAccessible::Name), chip);
        QCOMPARE(chipFace->text(QAccessible::Description), tooltip);
        QCOMPARE(row->findChild<ElegantCard *>()->accessibleName(), u"order-ready, "_s + chip);

        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        QTRY_COMPARE(w.menuRows().size(), 2);
        QCOMPARE(w.menuRows().at(0)->item().label, edit);
        QCOMPARE(w.menuRows().at(0)->isEnabled(), editable);
        QCOMPARE(w.menuRows().at(1)->item().label, u"Remove"_s);
        QVERIFY(w.menuRows().at(1)->item().destructive);
        // A greyed entry ignores the click: no form opens.
        QTest::mouseClick(w.menuRows().at(0), Qt::LeftButton);
        test::drainEvents();
        // Checks both directions: an enabled entry must have opened the form by now, a disabled
        // one must not. The events are drained first, or the negative case would pass before a
        // wrong navigation had a chance to happen.
        QCOMPARE(bool(w.form()), editable);
    }

    void subtitlesCutAtSixtyAndNameTheLanguage()
    {
        // The subject is 61 characters, one over the limit. The first 60 remain, the final "t"
        // gives way to "...", and the language follows after a dot.
        const QString subject = QString(60, u's') + u"t"_s;
        m_backend.on(
            u"GET"_s, u"/messaging/templates"_s,
            listAnswer(
                {templ(u"t-1"_s, u"long"_s, u"APPROVED"_s, {{u"subject"_s, subject}}, {{u"language"_s, u"hi"_s}}),
                 templ(u"t-2"_s, u"blank"_s, u"APPROVED"_s, {{u"subject"_s, u""_s}}, {{u"language"_s, u"en_GB"_s}})}));
        Window w;
        TemplateListPage *page = openList(w);
        QTRY_VERIFY(rowNamed(page, u"blank"_s));
        QCOMPARE(rowNamed(page, u"long"_s)->subtitleText()->text(), QString(60, u's') + u"... · Hindi"_s);
        // With an empty subject the separator goes as well, and the language name stands alone.
        // The code en_GB is shown as "English (UK)".
        QCOMPARE(rowNamed(page, u"blank"_s)->subtitleText()->text(), u"English (UK)"_s);
    }

    // ---- search, sort and filter ----

    void searchReadsNameAndChannelText()
    {
        // The creation dates run against the alphabet: "beta" is from February and "Alpha" from
        // January. The default order, newest first, therefore differs from the A to Z order chosen
        // later, and the change of sort is visible.
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     listAnswer({templ(u"t-1"_s, u"Alpha"_s, u"APPROVED"_s, {{u"subject"_s, u"Spring SALE"_s}},
                                       {{u"createdAt"_s, u"2026-01-01T00:00:00Z"_s}}),
                                 templ(u"t-2"_s, u"beta"_s, u"APPROVED"_s, {{u"subject"_s, u"Invoice"_s}},
                                       {{u"createdAt"_s, u"2026-02-01T00:00:00Z"_s}})}));
        Window w;
        TemplateListPage *page = openList(w);
        QTRY_COMPARE(shownNames(page), (QStringList{u"beta"_s, u"Alpha"_s}));
        QLineEdit *search = page->controls()->searchField()->lineEdit();
        // "sale" occurs in neither name. It is found in the subject "Spring SALE", which shows
        // that search reads the channel text and ignores case.
        type(search, u"sale"_s);
        QTRY_COMPARE(shownNames(page), QStringList{u"Alpha"_s});
        search->clear();
        type(search, u"zzz"_s);
        QTRY_VERIFY(page->shownList()->findChild<ElidedText *>(u"templatesNoMatch"_s));
        QCOMPARE(page->shownList()->findChild<ElidedText *>(u"templatesNoMatch"_s)->text(),
                 u"Nothing matches your search."_s);
        // The controls have to stay when a search finds nothing, because the search field is the
        // way back. They are hidden only when there are no templates at all, as the empty card
        // test checks.
        QVERIFY(page->controlsShown());
        search->clear();

        // Names compare in lower case: "beta" after "Alpha".
        page->controls()->openSort();
        QTRY_VERIFY(!w.menuRows().isEmpty());
        // Entries are picked by position, so the second sort option must remain A to Z. The key
        // and the button text checked below would reveal a changed order.
        QTest::mouseClick(w.menuRows().at(1), Qt::LeftButton);
        QTRY_COMPARE(page->sortKey(), u"az"_s);
        QTRY_COMPARE(shownNames(page), (QStringList{u"Alpha"_s, u"beta"_s}));
        QCOMPARE(page->controls()->sortButton()->text(), u"Name A to Z"_s);
    }

    void searchOverTwoThousandTemplates()
    {
        QJsonArray items;
        // Template 1234 alone has a different subject, so the search for "HARVEST" must get
        // through the whole set to one row.
        for (int i = 0; i < 2000; ++i)
            items.append(templ(u"t-"_s + QString::number(i), u"template-"_s + QString::number(i), u"APPROVED"_s,
                               {{u"subject"_s, i == 1234 ? u"The Harvest Fair"_s : u"Weekly note"_s}}));
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, listAnswer(items));
        Window w;
        TemplateListPage *page = openList(w);
        // templates() is everything that was loaded, while displayedTemplates() is what is left
        // after search and filter.
        QCOMPARE(page->templates().size(), 2000);
        QLineEdit *search = page->controls()->searchField()->lineEdit();
        type(search, u"HARVEST"_s);
        QTRY_COMPARE(shownNames(page), QStringList{u"template-1234"_s});
        search->clear();
        type(search, u"template-199"_s);
        // Eleven names contain "template-199": template-199 itself and template-1990 to
        // template-1999.
        QTRY_COMPARE(page->displayedTemplates().size(), 11);
    }

    void smsStatusFilter()
    {
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     listAnswer({templ(u"t-1"_s, u"ready"_s, u"APPROVED"_s, {{u"text"_s, u"Hi"_s}}),
                                 templ(u"t-2"_s, u"waiting"_s, u"DRAFT"_s, {{u"text"_s, u"Yo"_s}})}));
        Window w(kSms);
        TemplateListPage *page = openList(w);
        QTRY_COMPARE(page->rows().size(), 2);
        // The argument is the index of the filter, here the first one, whose button is read back
        // through filterButtons().first(). Its menu has three options, and the third selects
        // drafts under the label the SMS chip uses for them.
        page->controls()->openFilter(0);
        QTRY_COMPARE(w.menuRows().size(), 3);
        QCOMPARE(w.menuRows().at(2)->item().label, u"Waiting for approval ID"_s);
        QTest::mouseClick(w.menuRows().at(2), Qt::LeftButton);
        QTRY_COMPARE(shownNames(page), QStringList{u"waiting"_s});
        // The button takes over the label of the chosen option, so the active filter can be read
        // without opening the menu.
        QCOMPARE(page->controls()->filterButtons().first()->text(), u"Waiting for approval ID"_s);
    }

    // ---- empty, errors, reloads ----

    void noTemplatesShowTheEmptyCardWithoutControls()
    {
        // The data object has no items key at all. The page must treat that as an empty list and
        // not as a failed load.
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}));
        Window w(kSms);
        TemplateListPage *page = openList(w);
        QTRY_VERIFY(page->emptyCard());
        QVERIFY(!page->controlsShown());
        QCOMPARE(page->emptyCard()->findChild<ElidedText *>(u"templatesEmptyTitle"_s)->text(),
                 u"No SMS templates yet"_s);
        // The controls are hidden here, so the card's own button is the way to a new template. The
        // form takes its channel from the SMS list it was opened from.
        QTest::mouseClick(buttonNamed(page->emptyCard(), u"New template"_s), Qt::LeftButton);
        TemplateFormPage *form = openForm(w);
        QVERIFY(!form->isEdit());
        QCOMPARE(form->channel(), TemplateFormPage::Channel::sms);
    }

    void aFailedLoadShowsTheChannelsErrorAndARetryKeepsTheList()
    {
        // openList() waits only for loading to end, so it also returns when the load failed and
        // the page shows its error card.
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, FakeResponse::json(500, QJsonObject{}));
        Window w;
        TemplateListPage *page = openList(w);
        QCOMPARE(page->shown(), SetupListPage::Shown::error);
        QCOMPARE(page->errorCard()->accessibleName(),
                 u"I had trouble loading your email templates. Please try again."_s);

        // Drops the route that answers 500, so the refresh is served by the one added next.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, listAnswer({templ(u"t-1"_s, u"kept"_s, u"APPROVED"_s)}));
        page->refreshArea()->refresh();
        QTRY_VERIFY(rowNamed(page, u"kept"_s));
        // A second pull answers late: the rows stay while it runs.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     listAnswer({templ(u"t-1"_s, u"kept"_s, u"APPROVED"_s)}).withDelay(300));
        page->refreshArea()->refresh();
        // The answer takes 300 ms and the look happens after about 100 ms, while the refresh
        // should still be running. Changing either number must keep the wait well below the delay.
        QTest::qWait(100);
        QCOMPARE(page->shown(), SetupListPage::Shown::list);
        QVERIFY(rowNamed(page, u"kept"_s));
        // Lets the delayed answer arrive while the page still exists, so that the test does not
        // end in the middle of a request.
        QTRY_VERIFY(!page->refreshArea()->isRefreshing());
    }

    // ---- removal ----

    void removalAsksThenRemovesOrKeepsTheRow_data()
    {
        // Confirm is the button pressed in the dialog, kept is whether the row survives. They are
        // separate because a confirmed removal can still be refused by the server. The empty toast
        // of the cancelled row is not compared.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("kept");
        QTest::newRow("removed") << u"order-shipped"_s << true << u"Template removed."_s << false;
        QTest::newRow("refused: the row stays") << solmek::test::refusedTemplateName << true
                                                << u"I had trouble removing that template. Please try again."_s << true;
        QTest::newRow("cancelled: nothing sent") << u"order-shipped"_s << false << QString() << true;
    }
    void removalAsksThenRemovesOrKeepsTheRow()
    {
        QFETCH(QString, name);
        QFETCH(bool, confirm);
        QFETCH(QString, toast);
        QFETCH(bool, kept);
        solmek::test::installTemplateRoutes(m_backend);
        Window w;
        TemplateListPage *page = openList(w);
        // The installed routes serve 30 email templates, the base for the counts 29, 30 and 31
        // used in this and later tests.
        QCOMPARE(page->templates().size(), 30);
        // Searching first narrows the list to the wanted row before its menu button is clicked. It
        // does not affect the later count, since templates() ignores the search.
        type(page->controls()->searchField()->lineEdit(), name);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, name)));
        QVERIFY(choose(w, row, u"Remove"_s));
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Remove this email template?"_s);
        // The lookup starts at the dialog, so a button with the same text elsewhere in the window
        // cannot be hit.
        QTest::mouseClick(buttonNamed(dialog, confirm ? u"Remove"_s : u"Cancel"_s), Qt::LeftButton);
        if (confirm) {
            QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/messaging/templates/*"_s, 1));
            QTRY_VERIFY(toastTitles().contains(toast));
        } else {
            test::drainEvents();
            QCOMPARE(requestsTo(u"DELETE"_s, u"/messaging/templates"_s), 0);
        }
        // Polled because the row may leave after the toast shows. From 30 templates a successful
        // removal leaves 29; a refused or cancelled one leaves 30.
        QTRY_COMPARE(page->templates().size(), kept ? 30 : 29);
        // The list is not read again after a removal.
        QCOMPARE(requestsTo(u"GET"_s, u"/messaging/templates"_s), 1);
    }

    // ---- the forms ----

    void aBlankSubjectSendsNothing()
    {
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, listAnswer({}));
        Window w;
        openList(w);
        // Pushed without an extra on top of the list, so this is a form for a new template.
        w.router->push(kEmails + u"/edit"_s);
        TemplateFormPage *form = openForm(w);
        type(form->nameField()->lineEdit(), u"welcome"_s);
        form->textField()->textEdit()->setFocus();
        QTest::keyClicks(form->textField()->textEdit(), u"Hello"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The missing subject is reported at its own field, and the filled name field must stay
        // free of an error. Validation runs within the click, so this needs no polling.
        QCOMPARE(form->subjectField()->errorText(), std::optional<QString>(u"Please enter a subject"_s));
        QVERIFY(!form->nameField()->errorText());
        test::drainEvents();
        QCOMPARE(requestsTo(u"POST"_s, u"/messaging/templates"_s), 0);
    }

    void requiredFieldsSayWhatIsMissing_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("errors");
        // Errors are listed in field order, from the name down to the text. SMS has one entry
        // fewer because it has no subject.
        QTest::newRow("e-mail") << kEmails
                                << QStringList{u"Please enter a name"_s, u"Please enter a subject"_s,
                                               u"Please enter some body text"_s};
        QTest::newRow("sms") << kSms << QStringList{u"Please enter a name"_s, u"Please enter the message text"_s};
    }
    void requiredFieldsSayWhatIsMissing()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, errors);
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, listAnswer({}));
        Window w(route + u"/edit"_s);
        TemplateFormPage *form = openForm(w);
        form->saveButton()->setFocus();
        // Saves with the Return key on the focused button instead of the mouse, so this also
        // covers keyboard use.
        QTest::keyClick(form->saveButton(), Qt::Key_Return);
        QStringList shown;
        for (ElegantTextField *f : {form->nameField(), form->subjectField(), form->textField()}) {
            // subjectField() is null on the SMS form, hence the check of the pointer before the
            // error text is read.
            if (f && f->errorText())
                shown.append(*f->errorText());
        }
        QCOMPARE(shown, errors);
    }

    void createWithABlankThenFindAndRemoveIt()
    {
        solmek::test::installTemplateRoutes(m_backend);
        Window w;
        TemplateListPage *page = openList(w);
        QTest::mouseClick(buttonNamed(page->controls(), u"New template"_s), Qt::LeftButton);
        TemplateFormPage *form = openForm(w);
        QCOMPARE(form->saveButton()->text(), u"Create template"_s);
        type(form->nameField()->lineEdit(), u"harvest-fair"_s);
        // The language menu: Hindi.
        QTest::mouseClick(form->languagePicker(), Qt::LeftButton);
        QTRY_COMPARE(w.menuRows().size(), 14);
        // The fourth of 14 languages is picked by position. The code and the accessible name
        // checked next confirm that it was Hindi.
        QTest::mouseClick(w.menuRows().at(3), Qt::LeftButton);
        QTRY_COMPARE(form->selectedLanguage(), u"hi"_s);
        QCOMPARE(form->languagePicker()->accessibleName(), u"Language: Hindi"_s);
        // The number 9 is chosen to be higher than those in the body. If the subject were counted,
        // the next blank would be {{10}} and "9" would turn up among the variables.
        type(form->subjectField()->lineEdit(), u"See you {{9}}"_s);
        QPlainTextEdit *body = form->textField()->textEdit();
        body->setFocus();
        QTest::keyClicks(body, u"Hi {{1}}, {{3}} and {{3}}"_s);
        QTest::mouseClick(form->addBlankButton(), Qt::LeftButton);
        // A new blank gets the highest number in the body plus one: with 1, 3 and 3 present it is
        // 4. The gap at 2 is not filled, and the repeated 3 makes no difference.
        QCOMPARE(body->toPlainText(), u"Hi {{1}}, {{3}} and {{3}}{{4}}"_s);
        // The cursor moves behind the inserted blank, here from 25 to 30, so typing goes on after
        // it.
        QCOMPARE(body->textCursor().position(), int(body->toPlainText().size()));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/messaging/templates"_s, 1));
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/messaging/templates"_s).first().jsonObject();
        QCOMPARE(sent.value(u"language"_s).toString(), u"hi"_s);
        // The subject's blank is not among the variables.
        QCOMPARE(sent.value(u"variables"_s).toArray(), (QJsonArray{u"1"_s, u"3"_s, u"4"_s}));
        QTRY_VERIFY(toastTitles().contains(u"Template saved and ready to use."_s));
        // Back on the list, read again.
        QTRY_COMPARE(w.list(), page);
        // Saving makes the list load again, unlike removal, which drops the row locally. The
        // second GET brings the count from 30 to 31.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/messaging/templates"_s, 2));
        QTRY_COMPARE(page->templates().size(), 31);

        type(page->controls()->searchField()->lineEdit(), u"HARVEST"_s);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"harvest-fair"_s)));
        QCOMPARE(page->rows().size(), 1);
        QVERIFY(choose(w, row, u"Remove"_s));
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QTest::mouseClick(buttonNamed(dialog, u"Remove"_s), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Template removed."_s));
        QTRY_COMPARE(page->templates().size(), 30);
        // The search for "HARVEST" is still active, so once its one match is gone the list shows
        // the no-match text, even though 30 templates remain.
        QTRY_VERIFY(page->shownList()->findChild<ElidedText *>(u"templatesNoMatch"_s));
    }

    void editingKeepsNameAndLanguage()
    {
        // The id contains a space so that the path of the later PUT shows whether ids are
        // percent-encoded: "t 7" must go out as "t%207".
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     listAnswer({templ(u"t 7"_s, u"receipt"_s, u"APPROVED"_s,
                                       {{u"subject"_s, u"Paid"_s}, {u"body"_s, u"Thanks {{2}}"_s}},
                                       {{u"language"_s, u"en_us"_s}})}));
        m_backend.on(u"PUT"_s, u"/messaging/templates/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        TemplateListPage *page = openList(w);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"receipt"_s)));
        QVERIFY(choose(w, row, u"Edit"_s));
        TemplateFormPage *form = openForm(w);
        QVERIFY(form->isEdit());
        QCOMPARE(form->nameField()->text(), u"receipt"_s);
        // Name and language are locked when editing, and the expected PUT body below contains
        // neither of them.
        QVERIFY(!form->nameField()->isFieldEnabled());
        QVERIFY(form->languagePicker()->isReadOnly());
        // The picker's own table is case-sensitive: the code shows as itself.
        QCOMPARE(form->languagePicker()->text(), u"en_us"_s);
        QCOMPARE(form->subjectField()->text(), u"Paid"_s);
        QCOMPARE(form->saveButton()->text(), u"Save changes"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/messaging/templates/:id"_s, 1));
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/messaging/templates/:id"_s).first();
        QCOMPARE(QString::fromUtf8(put.target), u"/messaging/templates/t%207"_s);
        // The body is compared as raw text, so the order of the keys counts. Subject comes before
        // body here, whereas a QJsonObject would sort them the other way round. The variable keeps
        // its number 2 and is not renumbered from 1.
        QCOMPARE(QString::fromUtf8(put.body),
                 uR"({"content":{"subject":"Paid","body":"Thanks {{2}}"},"variables":["2"]})"_s);
        // An answer without a template still counts as saved.
        QTRY_VERIFY(toastTitles().contains(u"Template saved and ready to use."_s));
        QTRY_COMPARE(w.list(), page);
    }

    void smsIdsOnCreateAndOnUpdate_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("body");
        // On creation an id left blank has no key in the body at all, while an update sends both
        // id keys even when they are empty. The bodies are compared as exact text, so mixing up
        // the two forms fails.
        QTest::newRow("created without ids: text only")
            << false
            << uR"({"channel":"SMS","vendor":"tyro","templateName":"otp","language":"en","content":{"text":"Code {{1}}"},"variables":["1"]})"_s;
        QTest::newRow("an emptied id is sent empty")
            << true
            << uR"({"content":{"text":"Hi {{1}}, your order {{2}} is confirmed.","dltTemplateId":"","principleEntityId":""},"variables":["1","2"]})"_s;
    }
    void smsIdsOnCreateAndOnUpdate()
    {
        QFETCH(bool, edit);
        QFETCH(QString, body);
        solmek::test::installTemplateRoutes(m_backend);
        Window w(kSms);
        TemplateListPage *page = openList(w);
        if (edit) {
            type(page->controls()->searchField()->lineEdit(), u"order-confirmation"_s);
            TemplateListRow *row = nullptr;
            QTRY_VERIFY((row = rowNamed(page, u"order-confirmation"_s)));
            QVERIFY(choose(w, row, u"Edit"_s));
        } else {
            QTest::mouseClick(buttonNamed(page->controls(), u"New template"_s), Qt::LeftButton);
        }
        TemplateFormPage *form = openForm(w);
        if (edit) {
            QCOMPARE(form->dltField()->text(), u"1107160000000000000"_s);
            // Only this id is cleared by the test. The other id key is expected empty as well,
            // without the test touching its field.
            form->dltField()->lineEdit()->clear();
        } else {
            type(form->nameField()->lineEdit(), u"otp"_s);
            form->textField()->textEdit()->setFocus();
            // Typing leaves the cursor at the end, so the added blank completes the text to "Code
            // {{1}}". No language is chosen, and the body is expected to carry "en".
            QTest::keyClicks(form->textField()->textEdit(), u"Code "_s);
            QTest::mouseClick(form->addBlankButton(), Qt::LeftButton);
        }
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        const QString method = edit ? u"PUT"_s : u"POST"_s;
        const QString path = edit ? u"/messaging/templates/:id"_s : u"/messaging/templates"_s;
        QVERIFY(m_backend.waitForRequestsTo(method, path, 1));
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(method, path).first().body), body);
        QTRY_VERIFY(toastTitles().contains(u"Template saved."_s));
        QTRY_COMPARE(w.list(), page);
        // The list has to be read again before the new row can be looked for, as its draft status
        // comes from the server.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/messaging/templates"_s, 2));
        if (!edit) {
            // Kept as a draft by the server: it waits for its approval id.
            page->controls()->searchField()->lineEdit()->clear();
            type(page->controls()->searchField()->lineEdit(), u"otp"_s);
            TemplateListRow *row = nullptr;
            QTRY_VERIFY((row = rowNamed(page, u"otp"_s)));
            QCOMPARE(row->chip()->label(), u"Waiting for approval ID"_s);
        }
    }

    void aRefusedSaveShowsTheServersMessageAndKeepsTheFields()
    {
        solmek::test::installTemplateRoutes(m_backend);
        Window w(kEmails + u"/edit"_s);
        TemplateFormPage *form = openForm(w);
        // The backend refuses this name, while the other fields are filled just enough to pass the
        // form's own checks and let the request go out.
        type(form->nameField()->lineEdit(), solmek::test::takenTemplateName);
        type(form->subjectField()->lineEdit(), u"S"_s);
        form->textField()->textEdit()->setFocus();
        QTest::keyClicks(form->textField()->textEdit(), u"B"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // A second press while saving does nothing.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"A template with this name already exists."_s));
        // Checked after the toast, when the first answer has been handled, so a second POST from
        // the extra click would already be counted.
        QCOMPARE(requestsTo(u"POST"_s, u"/messaging/templates"_s), 1);
        // The saving state has to end after a refusal too, since it is what makes further presses
        // of the button do nothing.
        QTRY_VERIFY(!form->isSaving());
        QCOMPARE(w.form(), form);
        QCOMPARE(form->nameField()->text(), solmek::test::takenTemplateName);
    }

    void theServersMessageIsFoundInTheErrorText_data()
    {
        // Plain text goes in and no window is needed. Each text is either expected to yield a
        // message or to fall back to the generic one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The JSON sits inside a longer text and has a space before the colon, so neither parsing
        // the whole text nor looking for a fixed "message": would find it.
        QTest::newRow("a JSON text")
            << uR"(DioException [badResponse] status 400 {"status":"error","message" : "Name taken"})"_s
            << u"Name taken"_s;
        QTest::newRow("the first of two") << uR"({"message":"First","errors":[{"message":"Second"}]})"_s << u"First"_s;
        QTest::newRow("a plain text") << u"Connection refused"_s << TemplateFormPage::genericError;
        // A value that is not a string, like 42, counts as no message. So does the empty string in
        // the next row, which would otherwise give a toast without words.
        QTest::newRow("message without quotes") << uR"({"message":42})"_s << TemplateFormPage::genericError;
        QTest::newRow("an empty message") << uR"({"message":""})"_s << TemplateFormPage::genericError;
    }
    void theServersMessageIsFoundInTheErrorText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // serverMessage() returns an empty optional when it finds nothing usable, and value_or()
        // puts the generic text in its place.
        QCOMPARE(serverMessage(text).value_or(TemplateFormPage::genericError), expected);
    }

    void blanksGoWhereTheCursorIs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("expected");
        // Start and end are unused in this row. The cursor of a freshly filled field is at 0, so
        // appending shows that a field never focused is treated differently from one with its
        // cursor at the start.
        QTest::newRow("never focused: appended") << u"Hi {{1}}"_s << 0 << 0 << false << u"Hi {{1}}{{2}}"_s;
        // The number comes from the whole text and not from the position: the blank inserted ahead
        // of {{1}} still becomes {{2}}.
        QTest::newRow("at the cursor") << u"Hi {{1}}, ready."_s << 3 << 3 << true << u"Hi {{2}}{{1}}, ready."_s;
        // Positions 5 to 9 cover "name". The blank takes its place and the comma after it stays.
        QTest::newRow("a selection replaced") << u"Dear name,"_s << 5 << 9 << true << u"Dear {{1}},"_s;
    }
    void blanksGoWhereTheCursorIs()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, focused);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/messaging/templates"_s, listAnswer({}));
        Window w(kSms + u"/edit"_s);
        TemplateFormPage *form = openForm(w);
        QPlainTextEdit *edit = form->textField()->textEdit();
        edit->setPlainText(text);
        if (focused) {
            edit->setFocus();
            // A widget has focus only once its window is active, which may take a few rounds of
            // the event loop. Clicking before that would test the never-focused case instead.
            QTRY_VERIFY(edit->hasFocus());
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(start);
            // Moving with KeepAnchor selects from start to end. When both are equal, as in the row
            // with 3 and 3, it is a plain cursor without a selection.
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
        QTest::mouseClick(form->addBlankButton(), Qt::LeftButton);
        QCOMPARE(edit->toPlainText(), expected);
        // A blank with a one-digit number is five characters long. Inserted at 3 it ends at 8, and
        // replacing the selection at 5 it ends at 10. An appended blank ends with the text, at 13
        // for "Hi {{1}}{{2}}".
        const int blankEnd = focused ? start + 5 : int(expected.size());
        QCOMPARE(edit->textCursor().position(), blankEnd);
    }
};

// Supplies main() with the application object that widgets need. The moc file included after it
// belongs to the Q_OBJECT class defined in this source file and needs the complete class before
// it.
QTEST_MAIN(TemplatePagesTest)
#include "tst_template_pages.moc"
