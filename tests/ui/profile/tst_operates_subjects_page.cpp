/*
 * Drives the operates-subjects page with simulated clicks and key presses against a scripted
 * backend, then checks the widgets, the toasts and the requests that were recorded. A page test
 * registers its routes first, builds a Window, waits for the first load through open(), acts, and
 * waits again on a toast, a dialog or a request count. The backend and the toast queue are shared
 * by the whole suite, so init() empties them before each run and exact request counts can be
 * compared. The last test leaves the page out and calls the view model directly.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/profile/operates_subjects_dialogs.h"
#include "features/profile/operates_subjects_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"
#include "view_models/scope_context_view_model.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The category goes in as given, so a test can serve lower-case or unknown codes and see how the
// page groups them.
QJsonObject subjectJson(const QString &id, const QString &name, const QString &category)
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"category"_s, category}};
}

// Wraps a value in the success/data envelope the app reads. The add tests pass 201 as the status;
// the others keep 200.
FakeResponse data(const QJsonValue &value, int status = 200)
{
    return FakeResponse::json(status, QJsonObject{{u"success"_s, true}, {u"data"_s, value}});
}

// The body says "boom", while the failure tests expect the toast to say "Please try again.", so
// the server's own message must not be what the user reads.
FakeResponse serverError() { return FakeResponse::json(500, QJsonObject{{u"message"_s, u"boom"_s}}); }

// State and level are written even when empty, whereas an empty district leaves its key out. This
// lets the picker tests cover both an empty value and an absent one in the detail line.
QJsonObject constituency(const QString &id, const QString &name, const QString &state = {}, const QString &level = {},
                         const QString &district = {})
{
    QJsonObject c{{u"id"_s, id}, {u"name"_s, name}, {u"state"_s, state}, {u"level"_s, level}};
    if (!district.isEmpty())
        c.insert(u"district"_s, district);
    return c;
}

// Gives null while the queue is empty, so callers test the pointer before reading the title. That
// also makes it usable inside QTRY_VERIFY, which calls it again until the toast turns up.
std::shared_ptr<ToastItem> lastToast()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? nullptr : items.last();
}

// Matches on the visible text or the accessible name, so a button without a caption can be found
// too. Hidden buttons are passed over and null means no match yet, which a caller can poll on.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Sends real key events to the inner line edit, so the field's own handlers run as they do for a
// user. Nothing is cleared first: text already in the field is not replaced by this helper.
void typeInto(ElegantTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

// Holds a page in a shown top-level widget with its own scope. Members are destroyed in reverse
// order, so the scope goes before the host, and the page goes last as a child of the host.
struct Window {
    QWidget host;
    RootScope scope;
    OperatesSubjectsPage *page = nullptr;

    explicit Window(QSize size = QSize(1000, 900))
    {
        host.resize(size);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; adding it to the layout makes the host its parent and owner. A
        // test may still delete it early, because a QObject takes itself out of its parent's
        // children when it dies.
        page = new OperatesSubjectsPage;
        layout->addWidget(page);
        OverlayHost::install(&host);
        host.show();
    }
    // Finds an open dialog anywhere under the host and gives null if it is hidden or already
    // finished, so tests can poll it until the dialog is up. It looks at the first match alone: a
    // finished dialog found ahead of a newer one of the same type yields null.
    template <typename T>
    T *dialog() const
    {
        T *d = host.findChild<T *>();
        return d && d->isVisible() && !d->isFinished() ? d : nullptr;
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The helpers above the slots are not run as tests because they are not
// slots.
class OperatesSubjectsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // The answer is fixed: each later GET returns the same list, even after an add or a rename,
    // until the route is replaced. Tests that add a subject therefore count the refetch and do not
    // look for the new row.
    void serveSubjects(const QList<QJsonObject> &subjects)
    {
        QJsonArray list;
        for (const QJsonObject &s : subjects)
            list.append(s);
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, data(list));
    }

    // QTRY_VERIFY returns from the enclosing function when it fails, without a value, so it has to
    // sit in a void lambda here. After a timeout the test is marked as failed, but the page is
    // still returned and the caller carries on.
    OperatesSubjectsPage *open(Window &w)
    {
        [&] { QTRY_VERIFY(!w.page->isLoading()); }();
        return w.page;
    }

    // Flattens the sections into one list in display order, so a single comparison covers both the
    // order of the sections and the order within them.
    QStringList rowNames(OperatesSubjectsPage *page)
    {
        QStringList out;
        for (OperatesSubjectRow *row : page->rows())
            out << row->subject().name;
        return out;
    }

    // Serves one REGION subject, because the add button of that section is the one that opens the
    // picker. The caller must have registered the catalog route already, as the picker searches as
    // soon as it opens. That first search has settled on return and counts in searches(). The
    // second wait tests the pointer again, since a timeout in the first leaves it null.
    CanonicalPickerDialog *openPicker(Window &w)
    {
        serveSubjects({subjectJson(u"r1"_s, u"Mylapore"_s, u"REGION"_s)});
        OperatesSubjectsPage *page = open(w);
        QTest::mouseClick(page->addAnotherButtons().value(0), Qt::LeftButton);
        CanonicalPickerDialog *picker = nullptr;
        [&] { QTRY_VERIFY((picker = w.dialog<CanonicalPickerDialog>())); }();
        [&] { QTRY_VERIFY(picker && !picker->isLoading()); }();
        return picker;
    }

    // Returns the queries in the order they were recorded, starting with the one the picker sends
    // on opening.
    QList<QUrlQuery> searches() const
    {
        QList<QUrlQuery> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/catalog/constituencies"_s))
            out << r.query;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Leaves no host instance set once the suite is over, since m_ui goes away with the test
    // object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each data row as well as before each plain test. Without it a toast or a request
    // left by the previous row would satisfy the waits and upset the counts of the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    void sortAndGroups_data()
    {
        QTest::addColumn<QList<QJsonObject>>("subjects");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("addAnother");
        QTest::newRow("mixed case") << QList<QJsonObject>{subjectJson(u"1"_s, u"beta"_s, u"FARM"_s),
                                                          subjectJson(u"2"_s, u"Alpha"_s, u"FARM"_s),
                                                          subjectJson(u"3"_s, u"alpha2"_s, u"FARM"_s)}
                                    << QStringList{u"Farms"_s} << QStringList{u"Alpha"_s, u"alpha2"_s, u"beta"_s}
                                    << QStringList{u"Add another farm"_s};
        // Code units, not locale: "É" sorts after "z".
        QTest::newRow("accent") << QList<QJsonObject>{subjectJson(u"1"_s, u"Émile"_s, u"PLACE"_s),
                                                      subjectJson(u"2"_s, u"zeta"_s, u"PLACE"_s),
                                                      subjectJson(u"3"_s, u"Echo"_s, u"PLACE"_s)}
                                << QStringList{u"Sites"_s} << QStringList{u"Echo"_s, u"zeta"_s, u"Émile"_s}
                                << QStringList{u"Add another site"_s};
        // The response alternates between two categories, yet each gets a single section. Alpha is
        // the first name overall, so its category leads and takes Delta along; Bravo then opens
        // the second section and takes Charlie.
        QTest::newRow("interleaved") << QList<QJsonObject>{subjectJson(u"1"_s, u"Delta"_s, u"ORGANIZATION"_s),
                                                           subjectJson(u"2"_s, u"Bravo"_s, u"REGION"_s),
                                                           subjectJson(u"3"_s, u"Alpha"_s, u"ORGANIZATION"_s),
                                                           subjectJson(u"4"_s, u"Charlie"_s, u"REGION"_s)}
                                     << QStringList{u"Branchs"_s, u"Constituencys"_s}
                                     << QStringList{u"Alpha"_s, u"Delta"_s, u"Bravo"_s, u"Charlie"_s}
                                     << QStringList{u"Add another branch"_s, u"Add another constituency"_s};
        // "farm" and "FARM" share a label but stay two sections with a button each. The response
        // sends b before a, yet a's section comes first, so sections follow the sorted names and
        // not the order of arrival. The unknown OTHER gets the generic place wording.
        QTest::newRow("unknown and case-split")
            << QList<QJsonObject>{subjectJson(u"1"_s, u"b"_s, u"farm"_s), subjectJson(u"2"_s, u"a"_s, u"FARM"_s),
                                  subjectJson(u"3"_s, u"c"_s, u"OTHER"_s)}
            << QStringList{u"Farms"_s, u"Farms"_s, u"Places"_s} << QStringList{u"a"_s, u"b"_s, u"c"_s}
            << QStringList{u"Add another farm"_s, u"Add another farm"_s, u"Add another place"_s};
    }
    void sortAndGroups()
    {
        QFETCH(QList<QJsonObject>, subjects);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, names);
        QFETCH(QStringList, addAnother);
        serveSubjects(subjects);
        Window w;
        OperatesSubjectsPage *page = open(w);
        QCOMPARE(page->shown(), OperatesSubjectsPage::Shown::list);
        QCOMPARE(page->sectionLabels(), labels);
        QCOMPARE(rowNames(page), names);
        QStringList buttons;
        for (TextActionButton *b : page->addAnotherButtons())
            buttons << b->text();
        QCOMPARE(buttons, addAnother);
    }

    // The category is that of a subject already in the list; an empty one means no subjects at
    // all, which leads through the empty state's button. The last column is the code expected in
    // the POST body.
    void addFlowPerCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty state") << QString() << u"Add a branch"_s << u"Name of the branch"_s << u"ORGANIZATION"_s;
        // The list holds lower-case "farm" but the add must send "FARM": the code is normalised on
        // the way out and not copied from the existing row.
        QTest::newRow("farm") << u"farm"_s << u"Add a farm"_s << u"Name of the farm"_s << u"FARM"_s;
        QTest::newRow("site") << u"PLACE"_s << u"Add a site"_s << u"Name of the site"_s << u"PLACE"_s;
        QTest::newRow("other") << u"OTHER"_s << u"Add a place"_s << u"Name of the place"_s << u"OTHER"_s;
    }
    void addFlowPerCategory()
    {
        QFETCH(QString, category);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        QFETCH(QString, sent);
        serveSubjects(category.isEmpty() ? QList<QJsonObject>{}
                                         : QList<QJsonObject>{subjectJson(u"1"_s, u"Existing"_s, category)});
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s, data(subjectJson(u"9"_s, u"North yard"_s, sent), 201));
        Window w;
        OperatesSubjectsPage *page = open(w);
        if (category.isEmpty()) {
            QCOMPARE(page->shown(), OperatesSubjectsPage::Shown::empty);
            QTest::mouseClick(page->emptyAddButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(page->addAnotherButtons().value(0), Qt::LeftButton);
        }
        DiscoveredAddDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = w.dialog<DiscoveredAddDialog>()));
        QCOMPARE(dialog->titleText()->text(), title);
        QCOMPARE(dialog->field()->lineEdit()->accessibleName(), hint);
        // Spaces alone send nothing.
        typeInto(dialog->field(), u"   "_s);
        // Return and the Add button are two ways to submit. Return is tried here with blank text
        // and the button below with a real name, and the single POST counted later confirms that
        // the blank attempt never left.
        QTest::keyClick(dialog->field()->lineEdit(), Qt::Key_Return);
        QVERIFY(!dialog->isSubmitting());
        typeInto(dialog->field(), u"North yard  "_s);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTRY_VERIFY(lastToast() && lastToast()->title == u"Added \u201CNorth yard\u201D"_s);
        const auto posts = m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s);
        QCOMPARE(posts.size(), 1);
        // Compared as raw bytes, so the key order matters: name comes before category. A
        // QJsonObject keeps its keys sorted and would put category first. The name has also lost
        // the spaces typed around it.
        QCOMPARE(posts.first().body, (u"{\"name\":\"North yard\",\"category\":\""_s + sent + u"\"}"_s).toUtf8());
        // The list is fetched again after the add.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/user/operates-subjects"_s).size(), 2);
    }

    // After a failed add the user must be able to try again at once: the dialog stays open, the
    // typed name is kept and the button is ready.
    void addFailureKeepsDialog()
    {
        serveSubjects({});
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s, serverError());
        Window w;
        OperatesSubjectsPage *page = open(w);
        QTest::mouseClick(page->emptyAddButton(), Qt::LeftButton);
        DiscoveredAddDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = w.dialog<DiscoveredAddDialog>()));
        typeInto(dialog->field(), u"Depot"_s);
        QTest::keyClick(dialog->field()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(lastToast() && lastToast()->title == u"Could not add"_s);
        QCOMPARE(lastToast()->message.value_or(QString()), u"Please try again."_s);
        // Comparing pointers shows that this is the same dialog, not one that was closed and
        // opened again.
        QVERIFY(w.dialog<DiscoveredAddDialog>() == dialog);
        QVERIFY(!dialog->isSubmitting());
        QCOMPARE(dialog->field()->text(), u"Depot"_s);
        QCOMPARE(dialog->addButton()->text(), u"Add"_s);
    }

    // An empty toast column marks the rows where saving must send no request; the test branches on
    // it.
    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::addColumn<QString>("toast");
        QTest::newRow("trimmed") << u"  Velachery  "_s << false << u"Velachery"_s << u"Renamed"_s;
        // Trimming comes before the comparison with the current name, so " Adyar " becomes
        // "Adyar", counts as unchanged and is not sent.
        QTest::newRow("unchanged with spaces") << u" Adyar "_s << false << QString() << QString();
        QTest::newRow("empty") << u"   "_s << false << QString() << QString();
        QTest::newRow("fails") << u"Porur"_s << true << u"Porur"_s << u"Rename failed"_s;
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fails);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        // The space in the id is deliberate: it shows up as %20 in the request path checked at the
        // end.
        serveSubjects({subjectJson(u"s 1"_s, u"Adyar"_s, u"ORGANIZATION"_s)});
        m_backend.on(u"PATCH"_s, u"/user/operates-subjects/:id"_s,
                     fails ? serverError() : data(subjectJson(u"s 1"_s, sent, u"ORGANIZATION"_s)));
        Window w;
        OperatesSubjectsPage *page = open(w);
        OperatesSubjectRow *row = page->rows().value(0);
        QTest::mouseClick(row->renameButton(), Qt::LeftButton);
        QVERIFY(row->isEditing());
        // The editor starts with the current name in it, so it is selected for the typed text to
        // replace it.
        row->field()->lineEdit()->selectAll();
        QTest::keyClicks(row->field()->lineEdit(), typed);
        QTest::mouseClick(row->saveButton(), Qt::LeftButton);
        // Checked straight after the click, with no wait: the editor closes on save without
        // holding out for the server's answer, in the failing row too.
        QVERIFY(!row->isEditing());
        if (toast.isEmpty()) {
            // That nothing was sent can be shown only after the network has settled; an immediate
            // check would pass even if a request were about to leave.
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(m_backend.requestsTo(u"PATCH"_s, u"/user/operates-subjects/*"_s).isEmpty());
            QVERIFY(!lastToast());
            return;
        }
        QTRY_VERIFY(lastToast() && lastToast()->title == toast);
        const auto patches = m_backend.requestsTo(u"PATCH"_s, u"/user/operates-subjects/*"_s);
        QCOMPARE(patches.size(), 1);
        // The id travels as one encoded segment.
        QCOMPARE(patches.first().target, QByteArray("/user/operates-subjects/s%201"));
        QCOMPARE(patches.first().jsonObject(), (QJsonObject{{u"name"_s, sent}}));
        if (fails)
            QCOMPARE(lastToast()->message.value_or(QString()), u"Please try again."_s);
    }

    // A rename whose page is closed at once still reaches the server: the write is the session's.
    void aRenameOutlivesItsPage()
    {
        serveSubjects({subjectJson(u"s1"_s, u"Adyar"_s, u"ORGANIZATION"_s)});
        m_backend.on(u"PATCH"_s, u"/user/operates-subjects/:id"_s,
                     data(subjectJson(u"s1"_s, u"Velachery"_s, u"ORGANIZATION"_s)));
        Window w;
        OperatesSubjectsPage *page = open(w);
        OperatesSubjectRow *row = page->rows().value(0);
        QTest::mouseClick(row->renameButton(), Qt::LeftButton);
        row->field()->lineEdit()->selectAll();
        QTest::keyClicks(row->field()->lineEdit(), u"Velachery"_s);
        QTest::mouseClick(row->saveButton(), Qt::LeftButton);
        // No wait stands between the save click and this delete, so the page is gone before the
        // test has waited for any answer.
        delete w.page;
        w.page = nullptr;
        QTRY_COMPARE(m_backend.requestsTo(u"PATCH"_s, u"/user/operates-subjects/*"_s).size(), 1);
        // Lets the answer arrive while the page no longer exists, so a handler still reaching for
        // the page would be exercised inside this test.
        QVERIFY(test::settleNetwork(m_backend));
    }

    // Cancelling drops the typed text, puts the stored name back in the field and sends no PATCH.
    void renameCancelPutsNameBack()
    {
        serveSubjects({subjectJson(u"1"_s, u"Adyar"_s, u"ORGANIZATION"_s)});
        Window w;
        OperatesSubjectsPage *page = open(w);
        OperatesSubjectRow *row = page->rows().value(0);
        QTest::mouseClick(row->renameButton(), Qt::LeftButton);
        QTest::keyClicks(row->field()->lineEdit(), u"xyz"_s);
        QTest::mouseClick(row->cancelButton(), Qt::LeftButton);
        QVERIFY(!row->isEditing());
        QCOMPARE(row->field()->text(), u"Adyar"_s);
        QVERIFY(m_backend.requestsTo(u"PATCH"_s, u"/user/operates-subjects/*"_s).isEmpty());
    }

    // The answer column is the caption of the button pressed in the confirmation, and an empty
    // toast marks the row where the subject is kept.
    void remove_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("toast"); // empty: nothing sent
        QTest::newRow("keep it") << u"Keep it"_s << false << QString();
        QTest::newRow("removed") << u"Remove"_s << false << u"Removed"_s;
        QTest::newRow("fails") << u"Remove"_s << true << u"Remove failed"_s;
    }
    void remove()
    {
        QFETCH(QString, answer);
        QFETCH(bool, fails);
        QFETCH(QString, toast);
        serveSubjects({subjectJson(u"a b"_s, u"Hatchery"_s, u"FARM"_s)});
        m_backend.on(u"DELETE"_s, u"/user/operates-subjects/:id"_s,
                     fails ? serverError() : FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        Window w;
        OperatesSubjectsPage *page = open(w);
        QTest::mouseClick(page->rows().value(0)->removeButton(), Qt::LeftButton);
        ElegantDialogFrame *confirm = nullptr;
        QTRY_VERIFY((confirm = w.dialog<ElegantDialogFrame>()));
        QCOMPARE(confirm->titleText()->text(), u"Stop tracking \u201CHatchery\u201D?"_s);
        bool bodyShown = false;
        // The body text has no accessor used here, so it is looked for among the dialog's text
        // widgets; one exact match is enough.
        for (ElidedText *t : confirm->findChildren<ElidedText *>())
            bodyShown |= t->text() == u"I'll stop watching this for you. You can add it back any time."_s;
        QVERIFY(bodyShown);
        QAbstractButton *button = nullptr;
        // Polled because buttonNamed() ignores hidden buttons and gives null until the one asked
        // for is showing.
        QTRY_VERIFY((button = buttonNamed(confirm, answer)));
        QTest::mouseClick(button, Qt::LeftButton);
        if (toast.isEmpty()) {
            // As with the rename, the network has to settle before the lack of a DELETE means
            // anything.
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/user/operates-subjects/*"_s).isEmpty());
            return;
        }
        QTRY_VERIFY(lastToast() && lastToast()->title == toast);
        const auto deletes = m_backend.requestsTo(u"DELETE"_s, u"/user/operates-subjects/*"_s);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().target, QByteArray("/user/operates-subjects/a%20b"));
    }

    // Compares the full list of searches, so an extra request fails as surely as a missing one.
    // State and level take effect on Return, since no half-typed state appears in the list, while
    // the search box sends a request for each letter.
    void pickerQueries()
    {
        m_backend.on(u"GET"_s, u"/catalog/constituencies"_s,
                     data(QJsonArray{constituency(u"c1"_s, u"Mylapore"_s, u"Tamil Nadu"_s, u""_s)}));
        Window w;
        CanonicalPickerDialog *picker = openPicker(w);
        QCOMPARE(picker->titleText()->text(), u"Pick a constituency"_s);
        // A result without a district and with an empty level shows only its state.
        QTRY_COMPARE(picker->cards().size(), 1);
        QCOMPARE(picker->cards().first()->detailLine(), u"Tamil Nadu"_s);
        // Each step's answer is awaited: a newer search aborts the one before it.
        const auto settled = [&] { QTRY_VERIFY(!picker->isLoading()); };
        // The spaces are trimmed in the query, which carries state=Kerala, but stay in the field,
        // as the last check shows.
        typeInto(picker->stateField(), u" Kerala "_s);
        QTest::keyClick(picker->stateField()->lineEdit(), Qt::Key_Return);
        settled();
        typeInto(picker->levelField(), u"assembly"_s);
        QTest::keyClick(picker->levelField()->lineEdit(), Qt::Key_Return);
        settled();
        picker->searchField()->lineEdit()->setFocus();
        QTest::keyClick(picker->searchField()->lineEdit(), 'k');
        settled();
        QTest::keyClick(picker->searchField()->lineEdit(), 'o');
        settled();
        // Down moves the box from the country it opened on, IN, to the next entry, US, and that
        // change alone triggers a search.
        QTest::keyClick(picker->countryBox(), Qt::Key_Down);
        settled();
        QStringList sent;
        for (const QUrlQuery &q : searches())
            sent << q.toString(QUrl::FullyDecoded);
        QCOMPARE(sent, (QStringList{
                           u"country=IN&limit=50"_s,
                           u"country=IN&state=Kerala&limit=50"_s,
                           u"country=IN&state=Kerala&level=assembly&limit=50"_s,
                           u"country=IN&state=Kerala&level=assembly&q=k&limit=50"_s,
                           u"country=IN&state=Kerala&level=assembly&q=ko&limit=50"_s,
                           // A country change clears both filters, the texts stay shown.
                           u"country=US&q=ko&limit=50"_s,
                       }));
        QCOMPARE(picker->stateField()->text(), u" Kerala "_s);
    }

    void pickerBackToSearchAndCustom()
    {
        m_backend.on(u"GET"_s, u"/catalog/constituencies"_s,
                     data(QJsonArray{constituency(u"c1"_s, u"Kochi"_s, u"Kerala"_s, u"assembly"_s, u"Ernakulam"_s),
                                     constituency(u"c2"_s, u"Kollam"_s, u"Kerala"_s)}));
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s,
                     data(subjectJson(u"n1"_s, u"Old Town"_s, u"REGION"_s), 201));
        Window w;
        CanonicalPickerDialog *picker = openPicker(w);
        typeInto(picker->stateField(), u"Kerala"_s);
        QTest::keyClick(picker->stateField()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!picker->isLoading());
        QTRY_COMPARE(picker->cards().size(), 2);
        // The order is state, district, level, whatever the order of the JSON keys, with a middle
        // dot between the parts.
        QCOMPARE(picker->cards().first()->detailLine(), u"Kerala \u00B7 Ernakulam \u00B7 assembly"_s);
        // Taken after the state search has settled, so the later counts show whether going to
        // custom entry and back sends anything.
        const qsizetype sentBefore = searches().size();
        QTest::mouseClick(picker->addCustomButton(), Qt::LeftButton);
        QVERIFY(picker->isCustomEntry());
        QCOMPARE(picker->titleText()->text(), u"Add a constituency"_s);
        typeInto(picker->customField(), u"Old Town"_s);
        QTest::mouseClick(picker->backButton(), Qt::LeftButton);
        QVERIFY(!picker->isCustomEntry());
        QCOMPARE(picker->cards().size(), 2);
        // Coming back empties the state field's text while the filter behind it stays in force.
        // The shown text is therefore no guide to what the next search will carry.
        QCOMPARE(picker->stateField()->text(), QString());
        QCOMPARE(searches().size(), sentBefore);
        // The state filter still holds: the next search carries it.
        typeInto(picker->searchField(), u"K"_s);
        QTRY_COMPARE(searches().size(), sentBefore + 1);
        QCOMPARE(searches().last().queryItemValue(u"state"_s), u"Kerala"_s);
        QTest::mouseClick(picker->addCustomButton(), Qt::LeftButton);
        QCOMPARE(picker->customField()->text(), u"Old Town"_s);
        // The query typed in the search survives the way there and back.
        QTest::mouseClick(picker->backButton(), Qt::LeftButton);
        QCOMPARE(picker->searchField()->text(), u"K"_s);
        QTest::mouseClick(picker->addCustomButton(), Qt::LeftButton);
        QTest::mouseClick(picker->addButton(), Qt::LeftButton);
        QTRY_VERIFY(lastToast() && lastToast()->title == u"Added \u201COld Town\u201D"_s);
        const auto posts = m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s);
        QCOMPARE(posts.size(), 1);
        // A custom entry is sent by name with the REGION category and without a canonicalId.
        QCOMPARE(posts.first().body, QByteArray(R"({"name":"Old Town","category":"REGION"})"));
    }

    // Clicking a card adds the subject directly, with no further button. The body carries the
    // catalog id alone, without a name or category.
    void pickSendsCanonicalId()
    {
        m_backend.on(u"GET"_s, u"/catalog/constituencies"_s,
                     data(QJsonArray{constituency(u"ap-44"_s, u"Rajahmundry City"_s, u"Andhra Pradesh"_s)}));
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s,
                     data(subjectJson(u"n2"_s, u"Rajahmundry City"_s, u"REGION"_s), 201));
        Window w;
        CanonicalPickerDialog *picker = openPicker(w);
        QTRY_COMPARE(picker->cards().size(), 1);
        QTest::mouseClick(picker->cards().first(), Qt::LeftButton);
        QTRY_VERIFY(lastToast() && lastToast()->title == u"Added \u201CRajahmundry City\u201D"_s);
        const auto posts = m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().body, QByteArray(R"({"canonicalId":"ap-44"})"));
    }

    void burstShowsOnlyTheLastAnswer()
    {
        // Each query's answer names it; earlier queries answer later.
        m_backend.on(u"GET"_s, u"/catalog/constituencies"_s, [](const FakeRequest &r) {
            const QString q = r.queryValue(u"q"_s);
            FakeResponse out = data(QJsonArray{constituency(u"c-"_s + q, u"Result "_s + q)});
            // The delay shrinks as the query grows: "a" waits (20 - 1) * 15 = 285 ms and the full
            // 20 letters wait 0 ms. Answers would thus come in the reverse of the order asked,
            // which is the worst case for a picker that shows whatever lands last.
            out.delayMs = (20 - int(q.size())) * 15;
            return out;
        });
        Window w;
        CanonicalPickerDialog *picker = openPicker(w);
        const QString typed = u"abcdefghijklmnopqrst"_s;
        typeInto(picker->searchField(), typed);
        QTRY_VERIFY(!picker->isLoading());
        // The picker may be done as soon as the last query is answered, while slower ones are
        // still due. Settling and one more turn of the event loop give a stale answer its chance
        // to overwrite the card before the check.
        QVERIFY(test::settleNetwork(m_backend));
        QTest::qWait(0);
        QCOMPARE(picker->cards().size(), 1);
        QCOMPARE(picker->cards().first()->constituency().name, u"Result "_s + typed);
    }

    void reloadKeepsListWithoutSkeleton()
    {
        serveSubjects({subjectJson(u"1"_s, u"Adyar"_s, u"ORGANIZATION"_s)});
        // Narrow: the page's own app bar holds the reload control.
        Window w(QSize(700, 900));
        // Read before the test waits for anything, so the first load is still pending: the
        // skeleton shows and reload is disabled.
        QCOMPARE(w.page->shown(), OperatesSubjectsPage::Shown::skeleton);
        QVERIFY(w.page->reloadButton() && !w.page->reloadButton()->isEnabled());
        OperatesSubjectsPage *page = open(w);
        // The old route is dropped first so that the reload gets the two-subject list and can be
        // told apart from the first load.
        m_backend.clearRoutes();
        serveSubjects({subjectJson(u"1"_s, u"Adyar"_s, u"ORGANIZATION"_s), subjectJson(u"2"_s, u"Porur"_s, u"FARM"_s)});
        QVERIFY(page->reloadButton());
        QTest::mouseClick(page->reloadButton(), Qt::LeftButton);
        // Checked right after the click, while the reload is pending: the old list stays up
        // instead of the skeleton, and the second row follows later.
        QCOMPARE(page->shown(), OperatesSubjectsPage::Shown::list);
        QTRY_COMPARE(page->rows().size(), 2);
    }

    void olderListLoadNeverLandsLast()
    {
        // The first load answers after the second: the second's list stays.
        int calls = 0;
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, [&calls](const FakeRequest &) {
            ++calls;
            FakeResponse out = data(QJsonArray{subjectJson(u"1"_s, calls == 1 ? u"Old"_s : u"New"_s, u"FARM"_s)});
            out.delayMs = calls == 1 ? 300 : 0;
            return out;
        });
        ScopeContextViewModel model;
        // Both loads are started without a wait between them, so they overlap. The first is
        // answered after 300 ms with "Old", the second at once with "New".
        auto first = model.loadAvailable();
        auto second = model.loadAvailable();
        // Waiting for both matters: the older answer must have had its chance to land before the
        // list is read. The first load still has to become ready even though its result is not
        // kept.
        QTRY_VERIFY(first.isReady() && second.isReady());
        QCOMPARE(model.availableSubjects().value(0).name, u"New"_s);
    }
};

// Supplies main() with the application object that widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(OperatesSubjectsPageTest)
#include "tst_operates_subjects_page.moc"
