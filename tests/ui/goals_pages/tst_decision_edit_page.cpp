/*
 * Drives the decision editor with clicks and keys, then checks the requests that reach the fake
 * backend, the router's location and the toasts. Each case registers its backend answers before it
 * opens a RoutedWindow, since the editor asks for the decision on its own. Most cases then go
 * through open(), which waits for the load, and change fields or chips before they save or go
 * back. The backend, the UI host and the toast queue are shared by the cases, so init() empties
 * them in between.
 */
#include "fake_backend.h"
#include "features/decisions/decision_choice_chip.h"
#include "features/decisions/decision_edit_page.h"
#include "goals_pages_fixture.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/team_context_view_model.h"

#include <QAccessible>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace solmek;
using namespace solmek::test::goals;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The untouched action text is compared word for word in saveSendsTheTrimmedFields(), so change it
// in both places.
QJsonObject decisionJson(const QString &status = u"ACTIVE"_s, const QString &priority = u"MEDIUM"_s)
{
    return {{u"id"_s, u"d-1"_s},
            {u"userId"_s, u"u-1"_s},
            {u"condition"_s, u"A booking for more than 8 people comes in"_s},
            {u"action"_s, u"Ask for a deposit"_s},
            {u"description"_s, u"Deposits for large tables"_s},
            {u"status"_s, status},
            {u"priority"_s, priority},
            {u"createdAt"_s, u"2025-03-01T09:00:00Z"_s},
            {u"updatedAt"_s, u"2025-03-02T09:00:00Z"_s}};
}

// Wraps the data in the reply envelope. The "success" status belongs to the envelope and is
// separate from the decision's own status inside the data.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Only the editor is a real page here; the list and the decision are the plain pages RoutedWindow
// adds. For /decisions/d-1/edit the editor receives the id "d-1".
QList<RouteDefinition> editRoute()
{
    return {RouteDefinition::page(u"/decisions/:id/edit"_s, [](const RouterState &s) -> QWidget * {
        return new DecisionEditPage(test::services(), s.pathParameter(u"id"_s));
    })};
}

// Replaces the whole text of a field by real key events. A field without a line edit is taken to
// have a multi-line text edit instead.
void typeInto(ElegantTextField *field, const QString &text)
{
    if (field->lineEdit()) {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        // Typing an empty string sends no key at all, so the selected text would stay; Delete
        // removes it.
        if (text.isEmpty())
            QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    } else {
        field->textEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(field->textEdit(), text);
    }
}

// Matches the text shown on the chip, such as "High", not the value "HIGH" that goes to the
// server. Null when no chip has that text.
DecisionChoiceChip *chip(const QList<DecisionChoiceChip *> &chips, const QString &label)
{
    for (DecisionChoiceChip *c : chips) {
        if (c->text() == label)
            return c;
    }
    return nullptr;
}

} // namespace

// The decision editor through the real repository to the fake backend.
class DecisionEditPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Holds what was recorded since init() last cleared the requests, so the size is the number of
    // saves sent in the current data row.
    QList<FakeRequest> puts() const { return m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s); }

    // Opens the editor over the decisions list (so there is a page to go back to) and waits for the load.
    DecisionEditPage *open(RoutedWindow &w, bool overList = true)
    {
        w.show();
        if (overList)
            w.router->push(u"/decisions/d-1/edit"_s);
        DecisionEditPage *page = nullptr;
        // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
        // does not allow, so the polling sits in a void lambda. If the editor never appears the
        // page stays null, and callers check for that.
        [&] {
            QTRY_VERIFY((page = w.current<DecisionEditPage>()));
            QTRY_VERIFY(page->shown() != DecisionEditPage::Shown::loading);
        }();
        return page;
    }
    // Searches the whole window rather than just the page, and skips hidden matches, so null means
    // that no save action is on offer at the moment.
    static QAbstractButton *saveAction(QWidget *page)
    {
        for (auto *b : page->window()->findChildren<QAbstractButton *>(u"decisionEditSaveAction"_s)) {
            if (b->isVisible())
                return b;
        }
        return nullptr;
    }
    // Presses the page's back control and waits for the dialog, when one is expected.
    static ElegantDialogFrame *pressBack(RoutedWindow &w, DecisionEditPage *page, bool expectDialog)
    {
        // Null can mean no back control, no dialog expected or no dialog within three seconds.
        // With expectDialog false nothing is searched for, and the caller judges by the location.
        if (!page->backControl())
            return nullptr;
        QTest::mouseClick(page->backControl(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        if (expectDialog)
            (void)QTest::qWaitFor(
                [&] { return (dialog = w.host.findChild<ElegantDialogFrame *>(u"decisionUnsavedChangesDialog"_s)); },
                3000);
        return dialog;
    }

private Q_SLOTS:
    // If this check fails, Qt Test skips the cases, since none of them can work without the
    // signed-in session.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Runs while the test object still exists, so the global UI host is unset before m_ui is
    // destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every data row too, so one row's requests and toasts cannot
    // satisfy or break the checks of the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // Each blank text field shows its own message under it and nothing is sent.
    void blankFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("description") << u"description"_s << u"Please enter a description"_s;
        QTest::newRow("condition of blanks") << u"condition"_s << u"Please enter a condition"_s;
        QTest::newRow("action") << u"action"_s << u"Please enter an action"_s;
    }
    void blankFieldsAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        // Answers with success on purpose: a save sent by mistake would be recorded and would also
        // take the window off the editor, and the closing checks look for both.
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, success(decisionJson()));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        DecisionEditPage *page = open(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), DecisionEditPage::Shown::form);
        ElegantTextField *target = field == u"description" ? page->descriptionField()
                                   : field == u"condition" ? page->conditionField()
                                                           : page->actionField();
        // The condition gets three blanks and the other two fields are emptied, so the rows cover
        // both a text of only blanks and a missing one.
        typeInto(target, field == u"condition" ? u"   "_s : QString());
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        // The error is optional; with none set yet this compares an empty string and keeps polling
        // instead of reading an absent value.
        QTRY_COMPARE(target->errorText().value_or(QString()), message);
        for (ElegantTextField *other : {page->descriptionField(), page->conditionField(), page->actionField()}) {
            if (other != target)
                QVERIFY(!other->errorText());
        }
        // The field names itself to assistive technology; its error is shown beside it.
        QVERIFY(!QAccessible::queryAccessibleInterface(target->editor())->text(QAccessible::Name).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(target->editor())->text(QAccessible::Description), message);
        // A request could still leave after the click has returned, so allow it some time before
        // concluding that there was none.
        QTest::qWait(100);
        QVERIFY(puts().isEmpty());
        QVERIFY(w.current<DecisionEditPage>());
    }

    // "Update Decision" sends the texts trimmed with the chosen chips and opens the decision in
    // place of the form; an archived decision keeps its status when no status chip is pressed.
    void saveSendsTheTrimmedFields_data()
    {
        QTest::addColumn<QString>("loadedStatus");
        QTest::addColumn<QString>("press"); // the status chip pressed, or empty
        QTest::addColumn<QString>("sentStatus");
        QTest::newRow("paused chosen") << u"ACTIVE"_s << u"Paused"_s << u"PAUSED"_s;
        // No status chip is pressed in this row and none is chosen after loading, so the status
        // sent has to come from the loaded decision.
        QTest::newRow("archived kept") << u"ARCHIVED"_s << QString() << u"ARCHIVED"_s;
    }
    void saveSendsTheTrimmedFields()
    {
        QFETCH(QString, loadedStatus);
        QFETCH(QString, press);
        QFETCH(QString, sentStatus);
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(loadedStatus)));
        // Echoes the save like a store: keys in the body overwrite the sample decision, and those
        // the body lacks, keep the sample's values.
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [](const FakeRequest &r) {
            QJsonObject stored = decisionJson();
            const QJsonObject body = r.jsonObject();
            for (auto it = body.begin(); it != body.end(); ++it)
                stored.insert(it.key(), it.value());
            return success(stored);
        });
        RoutedWindow w(editRoute(), u"/decisions"_s);
        DecisionEditPage *page = open(w);
        QVERIFY(page);
        if (loadedStatus == u"ARCHIVED") {
            for (DecisionChoiceChip *c : page->statusChips())
                QVERIFY(!c->isChosen());
        }
        // Two fields get blanks at both ends to show the trimming. The action is left alone, to
        // show that an unedited field is sent as loaded.
        typeInto(page->descriptionField(), u"  Deposits for big tables  "_s);
        typeInto(page->conditionField(), u"  A table for 10 or more  "_s);
        QTest::mouseClick(chip(page->priorityChips(), u"High"_s), Qt::LeftButton);
        // Priority allows one choice at a time: pressing High must also release Medium, which the
        // sample decision came with.
        QVERIFY(chip(page->priorityChips(), u"High"_s)->isChosen());
        QVERIFY(!chip(page->priorityChips(), u"Medium"_s)->isChosen());
        if (!press.isEmpty())
            QTest::mouseClick(chip(page->statusChips(), press), Qt::LeftButton);
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        // Wait for the request first, because constFirst() must not be called on an empty list.
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/decisions/:id"_s, 1));
        const QJsonObject body = puts().constFirst().jsonObject();
        QCOMPARE(body.value(u"description"_s).toString(), u"Deposits for big tables"_s);
        QCOMPARE(body.value(u"condition"_s).toString(), u"A table for 10 or more"_s);
        QCOMPARE(body.value(u"action"_s).toString(), u"Ask for a deposit"_s);
        QCOMPARE(body.value(u"priority"_s).toString(), u"HIGH"_s);
        QCOMPARE(body.value(u"status"_s).toString(), sentStatus);
        // Only the location is polled. The toast is checked straight after it, so the page has to
        // queue the toast no later than it navigates.
        QTRY_COMPARE(w.router->location(), u"/decisions/d-1"_s);
        QVERIFY(toastTitles().contains(u"Decision updated"_s));
        // In place of the form: back from the decision returns to the list.
        QCOMPARE(w.router->stack().size(), 2);
        QCOMPARE(w.router->stack().constFirst().location(), u"/decisions"_s);
    }

    // A save the server refuses keeps the form and its texts.
    void refusedSaveStaysOnTheForm()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        DecisionEditPage *page = open(w);
        QVERIFY(page);
        typeInto(page->actionField(), u"Ask for a 20% deposit"_s);
        QAbstractButton *save = nullptr;
        // Saves through the action found by saveAction(), where other cases press the update
        // button, so both controls are exercised.
        QTRY_VERIFY((save = saveAction(page)));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Failed to update decision"_s));
        // The toast may appear before the saving state ends, so that state is polled separately
        // before the form is examined.
        QTRY_VERIFY(!page->isSaving());
        QVERIFY(w.current<DecisionEditPage>());
        QCOMPARE(page->actionField()->text(), u"Ask for a 20% deposit"_s);
        // The edit still counts as unsaved after the failure, so leaving now would have to ask
        // first.
        QVERIFY(page->hasUnsavedChanges());
    }

    // Before the decision is in there is nothing to save; a decision that never comes says so
    // and offers no save at all (an empty form would overwrite the real one).
    void noSaveWithoutTheLoadedDecision()
    {
        // The delay of 400 ms keeps the page in its loading state long enough for the checks made
        // before the answer arrives.
        m_backend.on(u"GET"_s, u"/decisions/:id"_s,
                     FakeResponse::json(404, QJsonObject{{u"message"_s, u"gone"_s}}).withDelay(400));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, success(decisionJson()));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        // The steps of open() are done by hand here because open() returns only after loading has
        // ended, and this case has to look at the page before that.
        w.show();
        w.router->push(u"/decisions/d-1/edit"_s);
        DecisionEditPage *page = nullptr;
        QTRY_VERIFY((page = w.current<DecisionEditPage>()));
        QCOMPARE(page->shown(), DecisionEditPage::Shown::loading);
        QVERIFY(!saveAction(page));
        QVERIFY(!page->updateButton()->isVisible());
        // Return must not start a save while loading; the empty puts() at the end proves it for
        // this key press.
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE(page->shown(), DecisionEditPage::Shown::notFound);
        QVERIFY(page->notFoundText()->isVisible());
        QCOMPARE(page->notFoundText()->text(), u"Decision not found"_s);
        QVERIFY(!saveAction(page));
        QVERIFY(!page->updateButton()->isVisible());
        QTest::qWait(100);
        QVERIFY(puts().isEmpty());
    }

    // Back with a changed priority asks first: Discard leaves without a request, Cancel and a
    // tap outside stay, Save saves and opens the decision.
    void backWithChangesAsks_data()
    {
        QTest::addColumn<QString>("answer"); // a button label, or empty for a tap outside
        QTest::addColumn<QString>("location");
        // The number of PUT requests expected once the dialog has been answered.
        QTest::addColumn<int>("puts");
        QTest::newRow("discard") << u"Discard"_s << u"/decisions"_s << 0;
        QTest::newRow("cancel") << u"Cancel"_s << u"/decisions/d-1/edit"_s << 0;
        QTest::newRow("outside") << QString() << u"/decisions/d-1/edit"_s << 0;
        QTest::newRow("save") << u"Save"_s << u"/decisions/d-1"_s << 1;
    }
    void backWithChangesAsks()
    {
        QFETCH(QString, answer);
        QFETCH(QString, location);
        // This local number hides the member function of the same name, which is why the calls
        // below go through this->.
        QFETCH(int, puts);
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, success(decisionJson()));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        DecisionEditPage *page = open(w);
        QVERIFY(page);
        // The sample decision is MEDIUM, so this one press is the only change, and it is enough to
        // bring up the dialog.
        QTest::mouseClick(chip(page->priorityChips(), u"Critical"_s), Qt::LeftButton);
        ElegantDialogFrame *dialog = pressBack(w, page, true);
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText()->text(), u"Unsaved changes"_s);
        QStringList labels;
        for (QAbstractButton *b : dialog->buttons())
            labels << b->text();
        QCOMPARE(labels, (QStringList{u"Discard"_s, u"Cancel"_s, u"Save"_s}));
        if (answer.isEmpty()) {
            // An empty answer sends Escape to the dialog instead of clicking one of its buttons.
            // The row expects the same as Cancel: the editor stays and nothing is sent.
            QTest::keyClick(dialog->safeButton(), Qt::Key_Escape);
        } else {
            for (QAbstractButton *b : dialog->buttons()) {
                if (b->text() == answer)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        }
        QTRY_COMPARE(w.router->location(), location);
        // For the rows that stay, the location matches from the start and the check above passes
        // at once. The pause gives an unwanted request time to show up before the count.
        QTest::qWait(150);
        QCOMPARE(int(this->puts().size()), puts);
        if (puts)
            QCOMPARE(this->puts().constFirst().jsonObject().value(u"priority"_s).toString(), u"CRITICAL"_s);
    }

    // A trailing blank alone counts as a change, though the save would trim it.
    void anAddedBlankIsAChange()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        DecisionEditPage *page = open(w);
        QVERIFY(page);
        // Loading fills the fields without counting as an edit; without this check the result
        // after the key presses would prove nothing.
        QVERIFY(!page->hasUnsavedChanges());
        // End moves the cursor behind the last character and drops any selection, so the blank is
        // appended rather than typed over the text.
        QTest::keyClick(page->descriptionField()->lineEdit(), Qt::Key_End);
        QTest::keyClick(page->descriptionField()->lineEdit(), Qt::Key_Space);
        QVERIFY(page->hasUnsavedChanges());
        QVERIFY(pressBack(w, page, true));
    }

    // Opened by its path with nothing beneath, back without changes goes to the decisions.
    void backWithNothingToPopGoesToTheList()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        // The editor is the initial location and open() is told not to push, so the stack holds
        // only the editor and back has nothing to pop.
        RoutedWindow w(editRoute(), u"/decisions/d-1/edit"_s);
        DecisionEditPage *page = open(w, false);
        QVERIFY(page);
        QVERIFY(!w.router->canPop());
        QVERIFY(!pressBack(w, page, false));
        QTRY_COMPARE(w.router->location(), u"/decisions"_s);
    }

    // A member who may not manage decisions lands on the decision's own page.
    void memberWithoutManagementIsSentOn()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson()));
        RoutedWindow w(editRoute(), u"/decisions"_s);
        TeamMemberPermissions viewer;
        viewer.aiChat = true;
        // The team must be in place before the push, so that the editor already finds the limited
        // permissions when it opens.
        QCoro::waitFor(w.scope.teamContext().setCurrentTeam(u"leader-1"_s, test::teamMembership(viewer)));
        w.show();
        // open() does not fit here: it waits for an editor to finish loading, while this one is
        // expected to give way to the decision's page.
        w.router->push(u"/decisions/d-1/edit"_s);
        QTRY_COMPARE(w.router->location(), u"/decisions/d-1"_s);
        // The editor was replaced, not covered: the stack is the list and the decision, so back
        // cannot land on the editor and be sent on again.
        QCOMPARE(w.router->stack().size(), 2);
        QVERIFY(puts().isEmpty());
    }
};

// Takes the place of a main() in this test, so the caller must have created the application object
// that widgets need. Returns zero when all cases pass.
int runDecisionEditPageTest(int argc, char *argv[])
{
    DecisionEditPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decision_edit_page.moc"
