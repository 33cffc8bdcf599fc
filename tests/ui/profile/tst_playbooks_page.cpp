// The playbook rules page against the fake backend: how rules are filed and ordered, the search
// and the category menu, the rows' details, editing and removal, and loads that must not undo a
// change made meanwhile.
#include "fake_backend.h"
#include "features/profile/playbooks_setup_page.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one note as the server would send it. Both timestamps are counted back from noon UTC on
// 10 March 2025, so the order by age never depends on the clock: hoursAgo 5 gives 07:00 and
// hoursAgo 1 gives 11:00, which makes the smaller number the newer rule.
QJsonObject rule(const QString &id, const QString &content, const QStringList &tags, int hoursAgo = 1)
{
    const QString when =
        QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC).addSecs(-hoursAgo * 3600).toString(Qt::ISODate);
    // The title is derived from the id, "Rule a" for "a", which lets the save test tell an
    // untouched title from the edited content.
    return {{u"id"_s, id},           {u"title"_s, u"Rule "_s + id},
            {u"content"_s, content}, {u"tags"_s, QJsonArray::fromStringList(tags)},
            {u"isPrivate"_s, false}, {u"createdAt"_s, when},
            {u"updatedAt"_s, when}};
}

// Wraps the notes in the answer's envelope, with the array at data.items. An empty list still
// gives a successful answer, with an empty array.
FakeResponse listOf(const QList<QJsonObject> &notes)
{
    QJsonArray items;
    for (const QJsonObject &note : notes)
        items.append(note);
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// Finds the first visible button by its text or its accessible name, so a button that draws only
// an icon can be found too. Null when none matches, which the waiting helpers use to poll until a
// button shows.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Counts the toasts in the queue with exactly this title. The queue is shared by the whole
// process, so a count of 1 means something only because init() empties it before each test.
int toasts(const QString &title)
{
    int count = 0;
    for (const auto &item : ToastQueue::instance()->items())
        count += item->title == title ? 1 : 0;
    return count;
}

// A window holding the page, with helpers that read and press it as a person would. The host owns
// the page through Qt's parent link, so the raw pointer is good for as long as this struct lives.
struct RulesWindow {
    QWidget host;
    PlaybooksSetupPage *page = nullptr;

    RulesWindow()
    {
        host.resize(1100, 1400);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // The menus are looked up through this host's overlay, so menuRow() and choose() depend on
        // it being installed here.
        OverlayHost::install(&host);
        page = new PlaybooksSetupPage(services(), &host);
        layout->addWidget(page);
        host.show();
    }
    // What the list shows: "#Title n" per section, the text of each shown rule (with " | " and
    // its validity line and subject chip when it has them), "empty", "no match" or "error".
    QStringList shown() const
    {
        // Pending events run first, so that work queued by the step before is done when the rows
        // are read.
        drainEvents();
        // An error or a skeleton stands for the whole page, so it is reported as a single word and
        // the rows are not read. The skeleton gives "loading".
        if (page->shown() == SetupListPage::Shown::error)
            return {u"error"_s};
        if (page->shown() == SetupListPage::Shown::skeleton)
            return {u"loading"_s};
        QStringList out;
        for (QWidget *item : page->shownList()->builtRows()) {
            if (item->findChild<QWidget *>(u"playbooksEmpty"_s))
                out << u"empty"_s;
            if (item->findChild<QWidget *>(u"playbooksNoMatch"_s))
                out << u"no match"_s;
            // A section reads as its title and the label of its count chip, as in "#Permanent
            // rules 2". A closed section adds this entry and no rules after it.
            if (auto *title = item->findChild<QAbstractButton *>(u"playbookSectionTitle"_s))
                out << u"#"_s + title->text() + u" "_s +
                           item->findChild<ElegantToneChip *>(u"playbookSectionCount"_s)->label();
            for (QWidget *row : item->findChildren<QWidget *>(u"playbookRule"_s)) {
                // The rule in the editor has no text label, so its row is reported as "(editing)".
                auto *text = row->findChild<ElegantSurfaceLabel *>(u"playbookRuleText"_s);
                QString line = text ? text->text() : u"(editing)"_s;
                // The validity line is added before the subject chip, and expected strings must
                // keep that order: "Hold | Valid until 31 Mar 2025" has the first part only.
                if (auto *validity = row->findChild<ElegantSurfaceLabel *>(u"playbookValidity"_s))
                    line += u" | "_s + validity->text();
                if (auto *chip = row->findChild<ElegantToneChip *>(u"playbookSubject"_s))
                    line += u" | "_s + chip->label();
                out << line;
            }
        }
        return out;
    }
    // Looks a rule up by the note id its row carries as a property, so the result does not depend
    // on position or text. Null when no row carries that id.
    QWidget *ruleRow(const QString &id) const
    {
        for (QWidget *row : page->findChildren<QWidget *>(u"playbookRule"_s)) {
            if (row->property("noteId").toString() == id)
                return row;
        }
        return nullptr;
    }
    // Clicks the rule's text, which opens it in the editor. The rule must have a row and must not
    // be the one already being edited, since the label is what takes the click.
    void tapRule(const QString &id) const
    {
        QWidget *text = ruleRow(id)->findChild<QWidget *>(u"playbookRuleText"_s);
        QTest::mouseClick(text, Qt::LeftButton);
    }
    // Null while no rule is being edited, which is how the tests see that the editor closed. It is
    // asked for afresh at each call, so after a move to another rule it gives that rule's editor.
    QPlainTextEdit *editor() const { return page->editField() ? page->editField()->textEdit() : nullptr; }
    QLineEdit *search() const { return page->controls()->searchField()->lineEdit(); }
    ElegantPopupMenuRow *menuRow(const QString &label) const
    {
        // Only the topmost overlay entry is searched, so a row can be found only in the menu in
        // front. With no entry open the loop runs over an empty list and the result is null, which
        // lets choose() poll before the menu exists.
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        for (auto *row : entry ? entry->findChildren<ElegantPopupMenuRow *>() : QList<ElegantPopupMenuRow *>{}) {
            if (row->item().label == label)
                return row;
        }
        return nullptr;
    }
    // Opens a menu and presses one of its rows, waiting up to three seconds for the row to appear.
    // Failure comes back as false because QVERIFY returns without a value and cannot be used in a
    // bool function; callers wrap the call in QVERIFY instead.
    bool choose(QAbstractButton *opener, const QString &label) const
    {
        QTest::mouseClick(opener, Qt::LeftButton);
        ElegantPopupMenuRow *row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = menuRow(label)) != nullptr; }, 3000))
            return false;
        QTest::mouseClick(row, Qt::LeftButton);
        return true;
    }
    // Answers the open question in two waits, first for the dialog and then for its button,
    // because buttonNamed() ignores a button that is not visible yet. It returns right after the
    // click, so the caller must wait for the effect itself.
    bool confirm(const QString &answer) const
    {
        ElegantDialogFrame *dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = host.findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
            return false;
        QAbstractButton *button = nullptr;
        if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
};

} // namespace

// One backend and one UI host serve all the tests here, and init() resets what they share. A test
// has to register its answers before open(), because the first load is already over when open()
// returns.
class PlaybooksPageTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Shows the page and waits for its first load to end, whether it worked or failed; the error
    // test relies on the second case. Null when the load does not end in time, so callers check
    // the result before using it.
    std::unique_ptr<RulesWindow> open()
    {
        auto w = std::make_unique<RulesWindow>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global pointer is cleared while m_ui still exists, so nothing can reach the host through
    // it after this object is gone.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every test function and again before every data row, so rows
    // cannot see each other's routes, requests or toasts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // Each rule is filed by its first playbook tag when that names a kind, else under "Other";
    // sections come in the kinds' order, only "Permanent rules" open, newest rule first.
    void rulesAreFiledAndOrdered_data()
    {
        QTest::addColumn<QList<QJsonObject>>("notes");
        QTest::addColumn<QStringList>("shown");
        // The answer lists the older rule first, 07:00 before 11:00, so the expected order can
        // come only from sorting by time.
        QTest::newRow("newest first") << QList<QJsonObject>{rule(u"a"_s, u"Older"_s, {u"playbook:permanent"_s}, 5),
                                                            rule(u"b"_s, u"Newer"_s, {u"playbook:permanent"_s}, 1)}
                                      << QStringList{u"#Permanent rules 2"_s, u"Newer"_s, u"Older"_s};
        // The rule also carries the permanent tag, yet it is counted once, under the first. Its
        // section starts closed, so only the title is expected.
        QTest::newRow("two tags: the first files it")
            << QList<QJsonObject>{rule(u"a"_s, u"Short"_s, {u"playbook:temporary"_s, u"playbook:permanent"_s})}
            << QStringList{u"#Temporary rules 1"_s};
        QTest::newRow("an unknown kind") << QList<QJsonObject>{rule(u"a"_s, u"Snow"_s, {u"playbook:seasonal"_s})}
                                         << QStringList{u"#Other 1"_s};
        // The part after "playbook:" looks like a key for the catch-all itself. Such a rule must
        // still land in the one "Other" section.
        QTest::newRow("the catch-all spelled as a tag")
            << QList<QJsonObject>{rule(u"a"_s, u"Odd"_s, {u"playbook:__playbook:other__"_s})}
            << QStringList{u"#Other 1"_s};
        // Covers several rules at once: "idea" is skipped when looking for the kind, blank content
        // reads "(no content)", and a note with no playbook tag is left out. The permanent section
        // comes first although the business rule leads the answer.
        QTest::newRow("a plain tag before the kind")
            << QList<QJsonObject>{rule(u"a"_s, u"We cater"_s, {u"idea"_s, u"playbook:business"_s}),
                                  rule(u"b"_s, u"  "_s, {u"playbook:permanent"_s}),
                                  rule(u"c"_s, u"Not a rule"_s, {u"idea"_s})}
            << QStringList{u"#Permanent rules 1"_s, u"(no content)"_s, u"#About the business 1"_s};
        // The answer is not empty, but its one note has no playbook tag, so the page must count
        // rules and not notes.
        QTest::newRow("no rules") << QList<QJsonObject>{rule(u"c"_s, u"Not a rule"_s, {u"idea"_s})}
                                  << QStringList{u"empty"_s};
    }
    void rulesAreFiledAndOrdered()
    {
        QFETCH(QList<QJsonObject>, notes);
        m_backend.on(u"GET"_s, u"/notes"_s, listOf(notes));
        auto w = open();
        QVERIFY(w);
        QTEST(w->shown(), "shown");
        // The search and the menu are expected exactly when there is at least one rule; an empty
        // page has nothing to filter.
        const bool any = !w->shown().contains(u"empty"_s);
        QCOMPARE(w->page->controlsShown(), any);
    }

    // The search opens every section it matches and counts only its matches; the category menu
    // keeps one kind; a search finding nothing says so.
    void searchAndCategoryFilter()
    {
        // All four rules have the same time, so the expected lists also show that ties keep the
        // order of the answer: "Email me first" stays ahead of "Call on Mondays".
        m_backend.on(u"GET"_s, u"/notes"_s,
                     listOf({rule(u"a"_s, u"Email me first"_s, {u"playbook:permanent"_s}),
                             rule(u"b"_s, u"Call on Mondays"_s, {u"playbook:permanent"_s}),
                             rule(u"c"_s, u"Emails are warm"_s, {u"playbook:brand-voice"_s}),
                             rule(u"d"_s, u"Supplier is local"_s, {u"playbook:business"_s})}));
        auto w = open();
        QVERIFY(w);
        w->search()->setFocus();
        QTRY_VERIFY(w->search()->hasFocus());
        // The leading space and the capitals must not matter. "email" is found in "Email me first"
        // and inside "Emails are warm", so the permanent section counts 1 although it holds 2
        // rules.
        QTest::keyClicks(w->search(), u" EMAIL"_s);
        QCOMPARE(w->shown(), (QStringList{u"#Permanent rules 1"_s, u"Email me first"_s, u"#How I should sound 1"_s,
                                          u"Emails are warm"_s}));
        // The list changed with each key typed; the field must keep the focus through that, or a
        // person would lose it after the first letter.
        QVERIFY(w->search()->hasFocus());
        QAbstractButton *pill = w->page->controls()->filterButtons().value(0);
        QVERIFY(pill);
        // The search text is still in place, so the two filters have to work together: of the two
        // matches only the one in this category stays.
        QVERIFY(w->choose(pill, u"How I should sound"_s));
        QTRY_COMPARE(w->shown(), (QStringList{u"#How I should sound 1"_s, u"Emails are warm"_s}));
        // The button is asked for again and not taken from pill, so the check does not depend on
        // the same widget surviving the change. It now names the chosen category.
        QCOMPARE(w->page->controls()->filterButtons().value(0)->text(), u"How I should sound"_s);
        w->search()->setText(u"nothing like it"_s);
        QCOMPARE(w->shown(), QStringList{u"no match"_s});
        w->search()->clear();
        QVERIFY(w->choose(w->page->controls()->filterButtons().value(0), u"All categories"_s));
        // With both filters gone, the sections that the search had opened are closed again and the
        // counts cover all rules: back to 2, 1 and 1. The business section precedes the voice one
        // although its rule came last in the answer.
        QTRY_COMPARE(w->shown(), (QStringList{u"#Permanent rules 2"_s, u"Email me first"_s, u"Call on Mondays"_s,
                                              u"#About the business 1"_s, u"#How I should sound 1"_s}));
    }

    // The validity line under a temporary rule and the subject chip.
    void aRuleShowsItsValidityAndSubject_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("shown");
        // The end is 23:00 UTC on 31 March, when zones an hour or more ahead are already in April.
        // The line must still name 31 March.
        QTest::newRow("both dates")
            << u"playbook:temporary"_s
            << QByteArray(R"({"metadata":{"validity":{"from":"2025-03-01T09:00:00Z","until":"2025-03-31T23:00:00Z"}}})")
            << u"Hold | Valid from 1 Mar 2025 until 31 Mar 2025"_s;
        // An empty start counts as no start, and a date without a time is readable.
        QTest::newRow("until only") << u"playbook:temporary"_s
                                    << QByteArray(R"({"metadata":{"validity":{"from":"","until":"2025-03-31"}}})")
                                    << u"Hold | Valid until 31 Mar 2025"_s;
        QTest::newRow("from only") << u"playbook:temporary"_s
                                   << QByteArray(R"({"metadata":{"validity":{"from":"2025-03-01T00:00:00+00:00"}}})")
                                   << u"Hold | Valid from 1 Mar 2025"_s;
        // An end that is not a date gives no validity line at all, where a half-filled one would
        // mislead.
        QTest::newRow("an unreadable end alone")
            << u"playbook:temporary"_s << QByteArray(R"({"metadata":{"validity":{"until":"soon"}}})") << u"Hold"_s;
        // The date is readable here, but the line belongs to temporary rules only.
        QTest::newRow("not a temporary rule")
            << u"playbook:permanent"_s << QByteArray(R"({"metadata":{"validity":{"from":"2025-03-01"}}})") << u"Hold"_s;
        QTest::newRow("a subject's name")
            << u"playbook:permanent"_s << QByteArray(R"({"subjectId":"s1","metadata":{"subjectName":" Nadia "}})")
            << u"Hold | Nadia"_s;
        // A blank name counts as none, so the chip falls back on the id. One this short is not
        // printed; the chip only says that there is a subject.
        QTest::newRow("a short id, a blank name")
            << u"playbook:permanent"_s << QByteArray(R"({"subjectId":"s-42","metadata":{"subjectName":"  "}})")
            << u"Hold | Subject anchored"_s;
        // A long id is cut to its first eight characters and an ellipsis.
        QTest::newRow("a long id") << u"playbook:permanent"_s
                                   << QByteArray(R"({"subjectId":"65f1c0ffee00000000000001"})")
                                   << u"Hold | Subject 65f1c0ff\u2026"_s;
    }
    void aRuleShowsItsValidityAndSubject()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, extra);
        QJsonObject note = rule(u"a"_s, u"Hold"_s, {tag});
        const QJsonObject more = QJsonDocument::fromJson(extra).object();
        // The row's extra fields are laid over the plain note at top level, so each row spells out
        // only what it adds.
        for (auto it = more.begin(); it != more.end(); ++it)
            note.insert(it.key(), it.value());
        m_backend.on(u"GET"_s, u"/notes"_s, listOf({note}));
        auto w = open();
        QVERIFY(w);
        // The search opens whichever section it is in.
        QTest::keyClicks(w->search(), u"hold"_s);
        QFETCH(QString, shown);
        // Entry 0 is the section title and entry 1 the rule. value() gives an empty string when
        // the rule is missing, so the comparison fails instead of reading past the end.
        QCOMPARE(w->shown().value(1), shown);
    }

    // Saving sends the new text with the rest unchanged; a refusal keeps the editor and the text.
    void aSaveAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << 200 << u"Rule updated."_s;
        QTest::newRow("refused") << 500 << u"Could not save the rule. Try again."_s;
    }
    void aSaveAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        m_backend.on(u"GET"_s, u"/notes"_s, listOf({rule(u"a"_s, u"Email me"_s, {u"playbook:permanent"_s})}));
        QJsonObject saved = rule(u"a"_s, u"Email me first"_s, {u"playbook:permanent"_s});
        // The refusal carries its own message, "No", while the expected toast is the page's fixed
        // wording: the server's text must not show there.
        m_backend.on(u"PUT"_s, u"/notes/:id"_s,
                     status == 200 ? FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, saved}})
                                   : FakeResponse::json(status, QJsonObject{{u"message"_s, u"No"_s}}));
        auto w = open();
        QVERIFY(w);
        w->tapRule(u"a"_s);
        QTRY_VERIFY(w->editor());
        QCOMPARE(w->editor()->toPlainText(), u"Email me"_s);
        // Typing goes in at the cursor, so it is moved to the end first; otherwise " first" could
        // land before "Email me".
        w->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->editor(), u" first"_s);
        QTest::mouseClick(buttonNamed(w->page, u"Save"_s), Qt::LeftButton);
        QTRY_COMPARE(toasts(toast), 1);
        const FakeRequest sent = m_backend.requestsTo(u"PUT"_s, u"/notes/:id"_s).value(0);
        QCOMPARE(QString::fromUtf8(sent.target), u"/notes/a"_s);
        QCOMPARE(sent.jsonObject().value(u"content"_s).toString(), u"Email me first"_s);
        // The title was never touched, so it must go back as it came, "Rule a", and not be dropped
        // or rebuilt from the new content.
        QCOMPARE(sent.jsonObject().value(u"title"_s).toString(), u"Rule a"_s);
        if (status == 200) {
            QCOMPARE(w->shown(), (QStringList{u"#Permanent rules 1"_s, u"Email me first"_s}));
        } else {
            QVERIFY(w->editor());
            QCOMPARE(w->editor()->toPlainText(), u"Email me first"_s);
            // The editor is disabled while a save runs, so a refusal has to enable it again or the
            // text could not be corrected and resent.
            QVERIFY(w->editor()->isEnabled());
        }
    }

    // Spaces around the old text are no change: nothing is sent and the editor closes.
    void anUnchangedEditSendsNothing()
    {
        m_backend.on(u"GET"_s, u"/notes"_s, listOf({rule(u"a"_s, u"Email me"_s, {u"playbook:permanent"_s})}));
        auto w = open();
        QVERIFY(w);
        w->tapRule(u"a"_s);
        QTRY_VERIFY(w->editor());
        w->editor()->setPlainText(u"  Email me  "_s);
        QTest::mouseClick(buttonNamed(w->page, u"Save"_s), Qt::LeftButton);
        // Waiting for the editor to close comes before the request check, since an empty request
        // list right after the click would prove nothing.
        QTRY_VERIFY(!w->editor());
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/notes/:id"_s).isEmpty());
    }

    // A save that ends after the editor moved to another rule leaves that editor open.
    void anEditWhileAnotherSaveEnds()
    {
        m_backend.on(u"GET"_s, u"/notes"_s,
                     listOf({rule(u"a"_s, u"First"_s, {u"playbook:permanent"_s}, 1),
                             rule(u"b"_s, u"Second"_s, {u"playbook:permanent"_s}, 2)}));
        m_backend.on(u"PUT"_s, u"/notes/:id"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, rule(u"a"_s, u"First, changed"_s, {u"playbook:permanent"_s}, 1)}}));
        auto w = open();
        QVERIFY(w);
        w->tapRule(u"a"_s);
        QTRY_VERIFY(w->editor());
        w->editor()->setPlainText(u"First, changed"_s);
        // The hold is set before the click, so the save is surely still unanswered during the
        // steps that follow.
        const int hold = m_backend.holdBack(u"PUT"_s, u"/notes/:id"_s);
        QTest::mouseClick(buttonNamed(w->page, u"Save"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        QVERIFY(!w->editor()->isEnabled());
        QVERIFY(w->page->findChild<QWidget *>(u"playbookSaving"_s));
        // The editor moves to the second rule while the first one's save is pending. From here on,
        // the answer belongs to a rule that is no longer being edited.
        w->tapRule(u"b"_s);
        QTRY_COMPARE(w->page->editedId(), std::optional<QString>(u"b"_s));
        m_backend.release(hold);
        // The toast marks the point where the save has ended; checked earlier, the editor would be
        // open whatever the page does with the answer.
        QTRY_COMPARE(toasts(u"Rule updated."_s), 1);
        QCOMPARE(w->page->editedId(), std::optional<QString>(u"b"_s));
        QVERIFY(w->editor() && w->editor()->isEnabled());
        QCOMPARE(w->editor()->toPlainText(), u"Second"_s);
        // The saved text reaches the first rule's row although its editor is gone, and the second
        // row is still the one being edited.
        QCOMPARE(w->shown(), (QStringList{u"#Permanent rules 2"_s, u"First, changed"_s, u"(editing)"_s}));
    }

    // A quiet reload that began before a removal answers with the old list; the rule stays gone.
    void aReloadBegunBeforeARemovalDoesNotBringItBack()
    {
        m_backend.on(u"GET"_s, u"/notes"_s,
                     listOf({rule(u"a"_s, u"Keep"_s, {u"playbook:permanent"_s}, 1),
                             rule(u"b"_s, u"Drop"_s, {u"playbook:permanent"_s}, 2)}));
        m_backend.on(u"DELETE"_s, u"/notes/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{}}}));
        auto w = open();
        QVERIFY(w);
        // Set only after open(), so the first load is answered as usual and just the reload is
        // caught.
        const int hold = m_backend.holdBack(u"GET"_s, u"/notes"_s);
        EntityRefreshBus::instance()->notifyGoalsChanged();
        QVERIFY(m_backend.waitForHeld(1));
        // With the reload under way the old rows stay on screen, so the menu of the second rule
        // can still be used.
        QCOMPARE(w->shown(), (QStringList{u"#Permanent rules 2"_s, u"Keep"_s, u"Drop"_s}));
        QVERIFY(
            w->choose(w->ruleRow(u"b"_s)->findChild<QAbstractButton *>(u"playbookRuleMenu"_s), u"Remove this rule"_s));
        QVERIFY(w->confirm(u"Remove"_s));
        QTRY_COMPARE(toasts(u"Rule removed."_s), 1);
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"DELETE"_s, u"/notes/:id"_s).value(0).target), u"/notes/b"_s);
        // The route gives the same two rules every time, so this late answer still contains the
        // removed one. Applying it as it stands would bring "Drop" back.
        m_backend.release(hold);
        drainEvents();
        QCOMPARE(w->shown(), (QStringList{u"#Permanent rules 1"_s, u"Keep"_s}));
    }

    // A change of goals reloads without the skeleton and keeps the search's focus; other
    // counters do not reload.
    void theGoalsCounterReloadsQuietly()
    {
        int reads = 0;
        // The answer depends on how often the list was read, "Old" at first and "New" later, so
        // the text on screen tells which read it came from.
        m_backend.on(u"GET"_s, u"/notes"_s, [&reads](const FakeRequest &) {
            ++reads;
            return listOf({rule(u"a"_s, reads == 1 ? u"Old"_s : u"New"_s, {u"playbook:permanent"_s})});
        });
        auto w = open();
        QVERIFY(w);
        w->search()->setFocus();
        QTRY_VERIFY(w->search()->hasFocus());
        EntityRefreshBus::instance()->notifySubjectsChanged();
        drainEvents();
        QCOMPARE(reads, 1);
        EntityRefreshBus::instance()->notifyGoalsChanged();
        // Checked right after the notification, before the new answer is in, because a skeleton
        // would be seen only during that time.
        QCOMPARE(w->page->shown(), SetupListPage::Shown::list);
        QTRY_COMPARE(w->shown(), (QStringList{u"#Permanent rules 1"_s, u"New"_s}));
        QVERIFY(w->search()->hasFocus());
    }

    // "New rule" and "Teach me a rule" start a sentence in the composer.
    void aNewRuleStartsInTheComposer_data()
    {
        QTest::addColumn<bool>("anyRule");
        QTest::addColumn<QString>("button");
        QTest::newRow("new rule") << true << u"New rule"_s;
        QTest::newRow("teach me a rule") << false << u"Teach me a rule"_s;
    }
    void aNewRuleStartsInTheComposer()
    {
        QFETCH(bool, anyRule);
        QFETCH(QString, button);
        // An empty list puts the page in its empty state, where the button is "Teach me a rule";
        // with a rule present it is "New rule".
        m_backend.on(u"GET"_s, u"/notes"_s,
                     listOf(anyRule ? QList<QJsonObject>{rule(u"a"_s, u"Keep"_s, {u"playbook:permanent"_s})}
                                    : QList<QJsonObject>{}));
        auto w = open();
        QVERIFY(w);
        FloatingComposerSession composer;
        w->page->setComposer(&composer);
        QAbstractButton *press = buttonNamed(w->page, button);
        QVERIFY(press);
        QTest::mouseClick(press, Qt::LeftButton);
        // Both buttons leave the same opening, with a trailing space so that typing can go
        // straight on, and ask for the focus once.
        QCOMPARE(composer.draft(), u"I have a rule: "_s);
        QCOMPARE(composer.focusRequests(), 1);
    }

    // A failed read, or one note it cannot read, shows the error; a pull retries.
    void aFailedLoadShowsTheErrorUntilPulled()
    {
        QJsonObject broken = rule(u"a"_s, u"Keep"_s, {u"playbook:permanent"_s});
        // The note is whole but for this one field. That is enough to fail the whole load, so a
        // rule is not dropped silently from the list.
        broken.remove(u"updatedAt"_s);
        int reads = 0;
        m_backend.on(u"GET"_s, u"/notes"_s, [&reads, broken](const FakeRequest &) {
            return ++reads == 1 ? listOf({broken}) : listOf({rule(u"a"_s, u"Keep"_s, {u"playbook:permanent"_s})});
        });
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->shown(), QStringList{u"error"_s});
        QCOMPARE(w->page->error(), std::optional<QString>(u"Failed to load. Pull to retry."_s));
        QVERIFY(!w->page->controlsShown());
        // A good quiet load leaves the error up; the pull clears it.
        EntityRefreshBus::instance()->notifyGoalsChanged();
        // The second read returns a good list, so the error that is still up afterwards cannot be
        // due to another failure.
        QTRY_COMPARE(reads, 2);
        drainEvents();
        QCOMPARE(w->shown(), QStringList{u"error"_s});
        w->page->refreshArea()->refresh();
        QTRY_COMPARE(w->shown(), (QStringList{u"#Permanent rules 1"_s, u"Keep"_s}));
    }
};

// Runs the class from a caller's main function, passing the command line on to Qt Test. The result
// is 0 when everything passed and otherwise reflects the number of failures.
int runPlaybooksPageTest(int argc, char *argv[])
{
    PlaybooksPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playbooks_page.moc"
