/*
 * Drives the voice template list and its form through real widgets and checks both what they show
 * and what they send to a fake backend. Each case registers the backend's answers first and then
 * builds a Window, because a page opened by its router may ask for the templates at once. From
 * there the case clicks and types as a user would, waits for the page or request it expects, and
 * reads the result from widgets, toasts or recorded requests. The backend, the UI host and the
 * toast queue are shared by the whole run and reset before each case, while windows and pages
 * belong to one case.
 */
#include "fake_backend.h"
#include "features/messaging/template_form_page.h"
#include "features/messaging/template_form_parts.h"
#include "features/messaging/template_list_row.h"
#include "features/messaging/voice_template_form_page.h"
#include "features/messaging/voice_templates_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/form_card.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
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
using Form = VoiceTemplateFormPage;

namespace {

// A location inside the app's router; the two paths below it are those of backend requests.
const QString kList = u"/configurations/voice-templates"_s;
const QString kTemplates = u"/messaging/templates"_s;
// A pattern, not a literal path: the PUT sent to /messaging/templates/tpl-new-1 is registered and
// looked up under it.
const QString kOne = u"/messaging/templates/:id"_s;

// Wraps the items in the envelope the list page reads, with the array under data.items. An empty
// array is a valid answer and gives a list without rows.
FakeResponse listAnswer(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// The result is a QJsonObject, which keeps its keys sorted, so this helper can't carry a chosen
// order of details. The case that needs such an order answers with raw text instead.
QJsonObject voice(const QString &id, const QString &name, const QJsonObject &content,
                  const QString &status = u"APPROVED"_s, const QString &language = u"en"_s)
{
    return {{u"id"_s, id},         {u"channel"_s, u"VOICE"_s}, {u"vendor"_s, u"bolna"_s}, {u"templateName"_s, name},
            {u"status"_s, status}, {u"language"_s, language},  {u"content"_s, content}};
}

QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Gives an object for comparisons in which key order must not matter. A body that isn't a JSON
// object becomes an empty object, so the comparison that follows fails instead of the parsing.
QJsonObject parsed(const FakeRequest &request) { return QJsonDocument::fromJson(request.body).object(); }

QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The keys are added to what the field already holds, as nothing is cleared first. An empty text
// therefore only moves the focus, which fill() uses to leave stored questions as they are.
void type(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// One top-level window with its own router and overlay layer. The router is declared after the
// host, so it is destroyed first, while the widget it was built with still exists.
struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &start = kList)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The extra value of a push decides how the form opens: with a MessageTemplate it edits
        // that template, without one it starts a new one.
        config.routes = {
            RouteDefinition::page(kList, [](const RouterState &) -> QWidget * { return new VoiceTemplatesPage; }),
            RouteDefinition::page(
                kList + u"/edit"_s,
                [](const RouterState &s) -> QWidget * { return new Form(s.extraAs<MessageTemplate>()); }),
        };
        config.initialLocation = start;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }

    // Null while another page is on top, so list() and form() also tell which page is shown. Cases
    // poll them to wait for a page change.
    VoiceTemplatesPage *list() const { return qobject_cast<VoiceTemplatesPage *>(router->currentPage()); }
    Form *form() const { return qobject_cast<Form *>(router->currentPage()); }
    // Gives the rows of the first visible menu under the host, or an empty list when none is open.
    // Callers poll for a filled list to know that a menu has opened.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        // A closed menu may linger until its deferred delete.
        for (ElegantPopupMenu *menu : host.findChildren<ElegantPopupMenu *>()) {
            if (menu->isVisible())
                return menu->rows();
        }
        return {};
    }
};

// Null when no row has that name. Callers poll it, since a row may appear only some time after the
// data.
TemplateListRow *rowNamed(TemplateListPage *page, const QString &name)
{
    for (TemplateListRow *row : page->rows()) {
        if (row->messageTemplate().templateName == name)
            return row;
    }
    return nullptr;
}

QStringList shownNames(TemplateListPage *page)
{
    QStringList out;
    for (TemplateListRow *row : page->rows())
        out.append(row->messageTemplate().templateName);
    return out;
}

// Lists the rows in order, with a cross after each one that offers its remove icon: two rows give
// "Question 1 ✕" and "Question 2 ✕", a single row just "Question 1". isHidden() reads the icon's
// own state, so the result doesn't depend on whether its parents are on screen yet.
QStringList questionLabels(const Form *form)
{
    QStringList out;
    for (const Form::QuestionRow &q : form->questionControllers())
        out.append(q.field->lineEdit()->accessibleName() + (!q.remove->isHidden() ? u" ✕"_s : QString()));
    return out;
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills a table for
// the slot of the same name, which then runs once for each row, with init() before every run.
class VoiceTemplatesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Waits until the list is the current page and has finished loading, so that callers can read
    // its templates straight away. QTRY_VERIFY leaves its function with a plain return, which
    // wouldn't compile in one that returns a pointer, hence the lambda. After a timeout the
    // failure is recorded and the pointer is returned as it stands, possibly null.
    VoiceTemplatesPage *openList(Window &w)
    {
        VoiceTemplatesPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.list()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    Form *openForm(Window &w)
    {
        Form *page = nullptr;
        [&] { QTRY_VERIFY((page = w.form())); }();
        return page;
    }
    // Compares the path literally, so a pattern such as kOne finds nothing here. Each match adds
    // one, as the comparison gives a bool.
    int requestsTo(const QString &method, const QString &path) const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    // Picks the entry of the row's menu, opened with its button.
    bool choose(Window &w, TemplateListRow *row, const QString &label)
    {
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        // A plain wait instead of a QTRY macro, because this function returns a bool. Callers wrap
        // the call in QVERIFY, which reports both a menu that never opened and a missing label.
        if (!QTest::qWaitFor([&] { return !w.menuRows().isEmpty(); }))
            return false;
        for (ElegantPopupMenuRow *entry : w.menuRows()) {
            if (entry->item().label == label) {
                QTest::mouseClick(entry, Qt::LeftButton);
                // Leaves the loop at once, since the click may close the menu and its rows
                // shouldn't be touched after that.
                return true;
            }
        }
        return false;
    }
    // Writes the questions and the "label=value" details into the form's rows, adding rows with
    // its buttons.
    static void fill(Form *form, const QStringList &questions, const QStringList &details)
    {
        for (qsizetype i = 0; i < questions.size(); ++i) {
            // The form starts with one question row, so the first question uses it and the second
            // is the first to press the button. On a form with two stored questions only a third
            // adds a row.
            if (i >= form->questionControllers().size())
                QTest::mouseClick(form->addQuestionButton(), Qt::LeftButton);
            type(form->questionControllers().at(i).field->lineEdit(), questions.at(i));
        }
        for (const QString &pair : details) {
            // Details have no row to begin with, so each pair adds its own, and the last entry is
            // the one just made.
            QTest::mouseClick(form->addDetailButton(), Qt::LeftButton);
            const Form::KeyValueEntry &row = form->defaultsEntries().last();
            // Splits at the first equals sign only; later ones stay in the value. Spaces are typed
            // as given: " business name = City Dental " becomes the label " business name " and
            // the value " City Dental ", which leaves the trimming to the form. "parking=" gives
            // an empty value.
            type(row.label->lineEdit(), pair.section(u'=', 0, 0));
            type(row.value->lineEdit(), pair.section(u'=', 1));
        }
    }

private Q_SLOTS:
    // Runs once before the first case. If the check fails, Qt Test skips the cases.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global pointer while m_ui still exists, so nothing reaches the member through it
    // once the test object is gone.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Without these resets, requests from the previous data row would count in this one, and
        // an old toast with the same title could satisfy a wait too early.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- the list ----

    void rowsShowTheCallerOrTheFirstQuestion_data()
    {
        // Every row below must stream its values in the order of these columns, and QFETCH finds
        // them by name and type. The last column tells whether the first menu entry is enabled,
        // which is false for the draft alone.
        QTest::addColumn<QJsonObject>("content");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("editable");
        const QString long61 = QString(60, u'q') + u"?"_s;
        // 59 letters, then an emoji of two UTF-16 units as the 60th code point.
        const QString emoji = QString(59, u'e') + u"\U0001F600 and more"_s;
        QTest::newRow("the persona, though there are questions")
            << json(R"({"persona":"Clinic receptionist","questionnaire":["Are you coming?"]})") << u"APPROVED"_s
            << u"en"_s << u"Clinic receptionist · English"_s << u"Ready to use"_s << true;
        QTest::newRow("no persona: the first question")
            << json(R"({"questionnaire":["Are you coming?","Why not?"]})") << u"DRAFT"_s << u"en_GB"_s
            << u"Are you coming? · English (UK)"_s << u"Draft"_s << false;
        QTest::newRow("an empty persona counts as none")
            << json(R"({"persona":"","questionnaire":["Are you coming?"]})") << u"PAUSED"_s << u"es"_s
            << u"Are you coming? · Spanish"_s << u"Temporarily paused"_s << true;
        // The limit counts the kept text without the dots: 60 letters stay, the question mark
        // goes, and three dots follow.
        QTest::newRow("a 61-character question is cut at 60")
            << QJsonObject{{u"questionnaire"_s, QJsonArray{long61}}} << u"APPROVED"_s << u"en"_s
            << QString(60, u'q') + u"... · English"_s << u"Ready to use"_s << true;
        // The text up to and including the emoji has 60 code points but 61 UTF-16 units. A cut at
        // 60 units would leave half of the surrogate pair, so the limit has to count code points.
        QTest::newRow("an emoji at the cut stays whole")
            << QJsonObject{{u"persona"_s, emoji}} << u"APPROVED"_s << u"en"_s
            << QString(59, u'e') + u"\U0001F600... · English"_s << u"Ready to use"_s << true;
        // With nothing to put before the language, the separating dot goes as well.
        QTest::newRow("neither: the language alone")
            << json(R"({"questionnaire":[]})") << u"REJECTED"_s << u"hi"_s << u"Hindi"_s << u"Not approved"_s << true;
    }
    void rowsShowTheCallerOrTheFirstQuestion()
    {
        QFETCH(QJsonObject, content);
        QFETCH(QString, status);
        QFETCH(QString, language);
        QFETCH(QString, subtitle);
        QFETCH(QString, chip);
        QFETCH(bool, editable);
        m_backend.on(u"GET"_s, kTemplates, listAnswer({voice(u"v-1"_s, u"reminder"_s, content, status, language)}));
        Window w;
        VoiceTemplatesPage *page = openList(w);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"reminder"_s)));
        QCOMPARE(row->subtitleText()->text(), subtitle);
        QCOMPARE(row->chip()->label(), chip);
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        // The menu has two entries whatever the status is. An entry that can't be used is
        // disabled, not left out.
        QTRY_COMPARE(w.menuRows().size(), 2);
        QCOMPARE(w.menuRows().at(0)->isEnabled(), editable);
        // The list asked for the voice channel only.
        const FakeRequest get = m_backend.requestsTo(u"GET"_s, kTemplates).first();
        QCOMPARE(get.queryValue(u"channel"_s), u"VOICE"_s);
        QCOMPARE(get.queryValue(u"vendor"_s), u"bolna"_s);
    }

    void searchFindsPersonasNotQuestions_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        // The word also stands in a question of the other template, "Any dental plan?", so a
        // search that looked into questions would show two rows here instead of one.
        QTest::newRow("a persona word, any case") << u"DENTAL"_s << QStringList{u"clinic-call"_s};
        QTest::newRow("a word only in questions") << u"parking"_s << QStringList();
        QTest::newRow("a name") << u"gym"_s << QStringList{u"gym-renewal"_s};
    }
    void searchFindsPersonasNotQuestions()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        m_backend.on(
            u"GET"_s, kTemplates,
            listAnswer(
                {voice(u"v-1"_s, u"clinic-call"_s,
                       json(R"({"persona":"Dental receptionist","questionnaire":["Still coming?"]})")),
                 voice(u"v-2"_s, u"gym-renewal"_s,
                       json(R"({"persona":"Front desk","questionnaire":["Is parking easy?","Any dental plan?"]})"))}));
        Window w;
        VoiceTemplatesPage *page = openList(w);
        // Both rows must be there before the search. As each query expects one row or none, the
        // later wait for the count can't succeed until the filter has run.
        QTRY_COMPARE(page->rows().size(), 2);
        type(page->controls()->searchField()->lineEdit(), query);
        QTRY_COMPARE(page->displayedTemplates().size(), shown.size());
        // The wait above looks at the filtered data; this looks at the rows built from it, and
        // their order.
        QCOMPARE(shownNames(page), shown);
    }

    void devbackendListsTwelveVoiceTemplates()
    {
        solmek::test::installTemplateRoutes(m_backend);
        Window w;
        VoiceTemplatesPage *page = openList(w);
        QCOMPARE(page->templates().size(), 12);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"kirana-order-call"_s)));
        // The language alone, as for content with neither persona nor question.
        QCOMPARE(row->subtitleText()->text(), u"Hindi"_s);
        QVERIFY((row = rowNamed(page, u"lead-qualifier"_s)));
        // The text before the emoji is 59 characters long, spaces included, so the emoji is the
        // 60th code point and the last one kept.
        QCOMPARE(row->subtitleText()->text(),
                 u"Sales assistant at Bright Homes calling about your new den \U0001F3E1... · English (UK)"_s);
    }

    // ---- the form's rows ----

    void questionRowsAreNumberedAndTheLastStays()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        // Starting on the edit route passes no template along, so the form opens for a new one.
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        QCOMPARE(form->inputs().title, u"New voice template"_s);
        // One row, without a remove icon.
        QCOMPARE(questionLabels(form), QStringList{u"Question 1"_s});
        // The icon shows only while there is more than one row, which keeps the user from removing
        // the last one. Adding a second row therefore gives the first its icon too.
        QTest::mouseClick(form->addQuestionButton(), Qt::LeftButton);
        QCOMPARE(questionLabels(form), (QStringList{u"Question 1 ✕"_s, u"Question 2 ✕"_s}));
        // The new row takes the keyboard.
        QTRY_VERIFY(form->questionControllers().at(1).field->lineEdit()->hasFocus());
        QTest::keyClicks(form->questionControllers().at(1).field->lineEdit(), u"Second"_s);
        QCOMPARE(form->questionControllers().at(0).remove->accessibleName(), u"Remove question 1"_s);
        // Rows are looked up by index again after each change, because a removal shifts them:
        // "Second" moves from index 1 to 0, and as the only row left it loses its icon.
        QTest::mouseClick(form->questionControllers().at(0).remove, Qt::LeftButton);
        // The second moved up and is numbered again.
        QCOMPARE(questionLabels(form), QStringList{u"Question 1"_s});
        QCOMPARE(form->questionControllers().at(0).field->text(), u"Second"_s);

        // Unlike questions, details start with no row and can be removed down to none, so their
        // icon shows on each row.
        QVERIFY(form->defaultsEntries().isEmpty());
        QTest::mouseClick(form->addDetailButton(), Qt::LeftButton);
        QTest::mouseClick(form->addDetailButton(), Qt::LeftButton);
        QCOMPARE(form->defaultsEntries().size(), 2);
        QVERIFY(!form->defaultsEntries().at(0).remove->isHidden());
        QCOMPARE(form->defaultsEntries().at(1).remove->accessibleName(), u"Remove detail 2"_s);
        type(form->defaultsEntries().at(1).label->lineEdit(), u"hours"_s);
        QTest::mouseClick(form->defaultsEntries().at(0).remove, Qt::LeftButton);
        QCOMPARE(form->defaultsEntries().size(), 1);
        QCOMPARE(form->defaultsEntries().at(0).label->text(), u"hours"_s);
        QCOMPARE(form->defaultsEntries().at(0).remove->accessibleName(), u"Remove detail 1"_s);
        QTest::mouseClick(form->defaultsEntries().at(0).remove, Qt::LeftButton);
        QVERIFY(form->defaultsEntries().isEmpty());
    }

    void tabFollowsTheRowsInOrder()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        // Qt gives the keyboard focus only within an active window; before that focusWidget()
        // would be null.
        QTRY_VERIFY(w.host.isActiveWindow());
        // Rows added later still take their place in the form's order.
        QTest::mouseClick(form->addQuestionButton(), Qt::LeftButton);
        QTest::mouseClick(form->addDetailButton(), Qt::LeftButton);
        // Tab skips widgets that aren't visible, so the added rows have to be on screen before the
        // walk begins.
        QTRY_VERIFY(form->defaultsEntries().first().value->isVisible());
        QTRY_VERIFY(form->questionControllers().at(1).field->isVisible());
        form->questionControllers().first().field->lineEdit()->setFocus();
        QTRY_VERIFY(form->questionControllers().first().field->lineEdit()->hasFocus());
        QStringList visited;
        // Each round records where the focus lands after one Tab. The starting field, "Question
        // 1", is therefore not in the list, and nine presses lead to the save button.
        for (int i = 0; i < 9; ++i) {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // sendEvent() delivers the key before it returns, so the new focus can be read on the
            // next line.
            QApplication::sendEvent(target, &press);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            // The accessible name works for text fields and icon buttons alike, and checks on the
            // way that each stop has one.
            visited.append(QAccessible::queryAccessibleInterface(now)->text(QAccessible::Name));
        }
        QCOMPARE(visited,
                 (QStringList{u"Remove question 1"_s, u"Question 2"_s, u"Remove question 2"_s, u"Add a question"_s,
                              u"Label"_s, u"Value"_s, u"Remove detail 1"_s, u"Add a detail"_s, u"Create template"_s}));
    }

    void editingShowsWhatIsStored()
    {
        const MessageTemplate stored = MessageTemplate::fromJson(voice(
            u"v-1"_s, u"reminder"_s,
            json(
                R"({"persona":"Receptionist","questionnaire":[],"callerInputsDefaults":{"hours":"9-5","address":null}})"),
            u"APPROVED"_s, u"hi"_s));
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        Window w;
        w.router->push(kList + u"/edit"_s, QVariant::fromValue(stored));
        Form *form = openForm(w);
        QCOMPARE(form->inputs().title, u"Edit voice template"_s);
        QCOMPARE(form->nameField()->text(), u"reminder"_s);
        // Name and language are fixed once a template exists. This matches the update request,
        // which carries no name and has the language only inside the content.
        QVERIFY(!form->nameField()->isFieldEnabled());
        QVERIFY(form->languagePicker()->isReadOnly());
        QCOMPARE(form->languagePicker()->text(), u"Hindi"_s);
        QCOMPARE(form->personaField()->text(), u"Receptionist"_s);
        // An empty questionnaire still gives one row to write in.
        QCOMPARE(questionLabels(form), QStringList{u"Question 1"_s});
        QCOMPARE(form->questionControllers().at(0).field->text(), QString());
        QStringList details;
        for (const Form::KeyValueEntry &row : form->defaultsEntries())
            details.append(row.label->text() + u'=' + row.value->text());
        // "address" comes before "hours", though it is written after it, because json() goes
        // through QJsonObject and its sorted keys. The stored null shows as an empty value.
        QCOMPARE(details, (QStringList{u"address="_s, u"hours=9-5"_s}));
        QCOMPARE(form->saveButton()->text(), u"Save changes"_s);
    }

    // ---- saving ----

    void submitSendsWhatWasWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("refusal"); // a toast, or the name field's error; nothing sent
        // The exact text expected for the content object, or empty in the rows that are refused.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("persona only: the empty question row gives an empty list")
            << u"reminder"_s << u"Clinic receptionist"_s << QStringList() << QStringList() << QString()
            << QByteArray(
                   R"({"persona":"Clinic receptionist","questionnaire":[],"callerInputsDefaults":{},"language":"en"})");
        // Each text is trimmed before it is judged, so " First? " is sent as "First?", while a
        // persona or question of spaces counts as empty.
        QTest::newRow("questions only, blank ones dropped, order kept")
            << u"reminder"_s << u"   "_s << QStringList{u" First? "_s, u"   "_s, u"Third?"_s} << QStringList()
            << QString()
            << QByteArray(
                   R"({"persona":"","questionnaire":["First?","Third?"],"callerInputsDefaults":{},"language":"en"})");
        // A detail doesn't make up for the missing persona and questions: the form still refuses.
        QTest::newRow("neither persona nor question")
            << u"reminder"_s << u"  "_s << QStringList{u"  "_s} << QStringList{u"business name=Clinic"_s}
            << Form::nothingToSay << QByteArray();
        QTest::newRow("no name") << u"  "_s << u"Receptionist"_s << QStringList() << QStringList()
                                 << u"Please enter a name"_s << QByteArray();
        // Labels are compared after trimming, so " business name " meets the earlier "business
        // name": its value replaces "Old Name", but the label stays second. The label of one space
        // is dropped together with "orphan", while "parking" is kept with an empty value.
        QTest::newRow("details: a repeated label keeps its place, a blank label is dropped")
            << u"reminder"_s << u"Receptionist"_s << QStringList()
            << QStringList{u"opening hours=9-5"_s, u"business name=Old Name"_s, u" =orphan"_s,
                           u" business name = City Dental "_s, u"parking="_s}
            << QString()
            << QByteArray(
                   R"({"persona":"Receptionist","questionnaire":[],"callerInputsDefaults":{"opening hours":"9-5",)"
                   R"("business name":"City Dental","parking":""},"language":"en"})");
    }
    void submitSendsWhatWasWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, persona);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, details);
        QFETCH(QString, refusal);
        QFETCH(QByteArray, content);
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        m_backend.on(u"POST"_s, kTemplates, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        openList(w);
        w.router->push(kList + u"/edit"_s);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), name);
        type(form->personaField()->textEdit(), persona);
        fill(form, questions, details);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        if (!refusal.isEmpty()) {
            // Lets pending events run before counting, as a request that was merely still queued
            // would otherwise pass for one never sent.
            test::drainEvents();
            QCOMPARE(requestsTo(u"POST"_s, kTemplates), 0);
            QVERIFY(toastTitles().contains(refusal) || form->nameField()->errorText() == refusal);
            // The same form object is still the current page, so a refusal neither closes nor
            // rebuilds it.
            QCOMPARE(w.form(), form);
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kTemplates, 1));
        const FakeRequest post = m_backend.requestsTo(u"POST"_s, kTemplates).first();
        // The details keep the order they were written in: compared as text.
        const QByteArray body = post.body;
        // Parsed objects would compare equal in any key order, so the raw bytes are searched. This
        // also fixes the order of the content's own keys and the compact spacing. A failure prints
        // the whole body.
        QVERIFY2(body.contains(R"("content":)" + content), body.constData());
        QTRY_VERIFY(toastTitles().contains(u"Template saved and ready to use."_s));
        QTRY_VERIFY(w.list());
    }

    void createThenEditThroughTheList()
    {
        solmek::test::installTemplateRoutes(m_backend);
        Window w;
        VoiceTemplatesPage *page = openList(w);
        QTest::mouseClick(page->controls()->findChild<PrimaryButton *>(u"templatesNewTemplate"_s), Qt::LeftButton);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), u" dentist-reminder "_s);
        QTest::mouseClick(form->languagePicker(), Qt::LeftButton);
        // The picker offers 14 languages, and its fourth entry, at index 3, is the one that sets
        // "hi".
        QTRY_COMPARE(w.menuRows().size(), 14);
        QTest::mouseClick(w.menuRows().at(3), Qt::LeftButton);
        QTRY_COMPARE(form->selectedLanguage(), u"hi"_s);
        type(form->personaField()->textEdit(), u"Clinic receptionist"_s);
        fill(form, {u"Still coming?"_s, u"Need a ride?"_s}, {u"business name=City Dental"_s});
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, kTemplates, 1));
        // The typed spaces around the name are gone, and the language is sent twice, beside the
        // content and inside it. Key order plays no part in this comparison.
        QCOMPARE(parsed(m_backend.requestsTo(u"POST"_s, kTemplates).first()),
                 json(R"({"channel":"VOICE","vendor":"bolna","templateName":"dentist-reminder","language":"hi",
                          "content":{"persona":"Clinic receptionist","questionnaire":["Still coming?","Need a ride?"],
                                     "callerInputsDefaults":{"business name":"City Dental"},"language":"hi"},
                          "variables":[]})"));
        QTRY_VERIFY(toastTitles().contains(u"Template saved and ready to use."_s));
        // Back on the list, read again.
        QTRY_COMPARE(w.list(), page);
        QTRY_COMPARE(page->templates().size(), 13);

        type(page->controls()->searchField()->lineEdit(), u"dentist"_s);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"dentist-reminder"_s)));
        QCOMPARE(row->subtitleText()->text(), u"Clinic receptionist · Hindi"_s);
        QVERIFY(choose(w, row, u"Edit"_s));
        // The earlier pointer belonged to the form that has closed, so the new one must be fetched
        // before it is used.
        form = openForm(w);
        QCOMPARE(questionLabels(form), (QStringList{u"Question 1 ✕"_s, u"Question 2 ✕"_s}));
        QCOMPARE(form->defaultsEntries().size(), 1);
        // The two empty texts leave the stored questions untouched, and the third goes into a new
        // row. The stored detail isn't typed again but must still be sent.
        fill(form, {QString(), QString(), u"Parking?"_s}, {});
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, kOne, 1));
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, kOne).first();
        QCOMPARE(QString::fromUtf8(put.target), u"/messaging/templates/tpl-new-1"_s);
        // No name, no language beside the content: the stored language goes inside it.
        QCOMPARE(parsed(put), json(R"({"content":{"persona":"Clinic receptionist",
                                                  "questionnaire":["Still coming?","Need a ride?","Parking?"],
                                                  "callerInputsDefaults":{"business name":"City Dental"},
                                                  "language":"hi"},"variables":[]})"));
        QTRY_COMPARE(w.list(), page);
        // One load when the list opened, one after the creation and one after this edit. Requests
        // aren't cleared within a case, so the count covers all three.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kTemplates, 3));
    }

    // Stored details come back in the order the server keeps them, and an unchanged save sends
    // them in that order again: compared as text.
    void storedDetailsKeepTheirOrderThroughAnEdit()
    {
        // Raw text, because building the answer from a QJsonObject would sort the labels to
        // address, business name, opening hours, and a lost order could go unnoticed.
        m_backend.on(
            u"GET"_s, kTemplates,
            FakeResponse::text(200,
                               R"({"status":"success","data":{"items":[{"id":"v-1","channel":"VOICE","vendor":"bolna",)"
                               R"("templateName":"reminder","status":"APPROVED","language":"en","content":{)"
                               R"("persona":"Receptionist","questionnaire":["Coming?"],"callerInputsDefaults":{)"
                               R"("opening hours":"9-5","business name":"City Dental","address":"1 Main St"}}}]}})",
                               "application/json"));
        m_backend.on(u"PUT"_s, kOne, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        VoiceTemplatesPage *page = openList(w);
        TemplateListRow *row = nullptr;
        QTRY_VERIFY((row = rowNamed(page, u"reminder"_s)));
        QVERIFY(choose(w, row, u"Edit"_s));
        Form *form = openForm(w);
        QStringList details;
        for (const Form::KeyValueEntry &entry : form->defaultsEntries())
            details.append(entry.label->text() + u'=' + entry.value->text());
        QCOMPARE(details,
                 (QStringList{u"opening hours=9-5"_s, u"business name=City Dental"_s, u"address=1 Main St"_s}));
        // Saved without touching a field, so the order in the request comes from what was loaded.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, kOne, 1));
        const QByteArray body = m_backend.requestsTo(u"PUT"_s, kOne).first().body;
        QVERIFY2(body.contains(R"("callerInputsDefaults":{"opening hours":"9-5","business name":"City Dental",)"
                               R"("address":"1 Main St"})"),
                 body.constData());
    }

    void anIdIsSentAsOneSegment()
    {
        // An id that would change the path if pasted in as it is: its slashes would split it and
        // ".." would name the parent segment.
        const MessageTemplate stored =
            MessageTemplate::fromJson(voice(u" v 1/../x "_s, u"reminder"_s, json(R"({"persona":"Receptionist"})")));
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        // The fake backend matches the decoded path: any rest of it.
        const QString anyId = u"/messaging/templates/*"_s;
        m_backend.on(u"PUT"_s, anyId, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        Window w;
        w.router->push(kList + u"/edit"_s, QVariant::fromValue(stored));
        Form *form = openForm(w);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, anyId, 1));
        // Reads the target as sent, before decoding. The outer spaces are trimmed, the inner one
        // becomes %20 and each slash %2F, which keeps the id in one segment.
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"PUT"_s, anyId).first().target),
                 u"/messaging/templates/v%201%2F..%2Fx"_s);
    }

    void aSecondPressWhileSavingSendsNothing()
    {
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        // The delay of 400 ms holds the save open, so that the presses below fall within it.
        m_backend.on(u"POST"_s, kTemplates,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(400));
        Window w;
        openList(w);
        w.router->push(kList + u"/edit"_s);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), u"reminder"_s);
        type(form->personaField()->textEdit(), u"Receptionist"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(form->isSaving());
        QCOMPARE(form->saveButton()->accessibleName(), u"Saving"_s);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The keyboard is another way to press the button, so it is tried as well as the mouse.
        form->saveButton()->setFocus();
        QTest::keyClick(form->saveButton(), Qt::Key_Return);
        // Counting waits for the first save to finish, which gives a second request time to show
        // up.
        QTRY_VERIFY(toastTitles().contains(u"Template saved and ready to use."_s));
        QCOMPARE(requestsTo(u"POST"_s, kTemplates), 1);
    }

    void aRefusedSaveShowsTheServersMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("the server's message")
            << 409 << json(R"({"status":"error","message":"Name already used"})") << u"Name already used"_s;
        // An answer without a message falls back to the form's own text, so the user still gets a
        // toast.
        QTest::newRow("no message: the general text") << 500 << QJsonObject() << TemplateFormPage::genericError;
    }
    void aRefusedSaveShowsTheServersMessage()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, toast);
        m_backend.on(u"GET"_s, kTemplates, listAnswer({}));
        m_backend.on(u"POST"_s, kTemplates, FakeResponse::json(status, answer));
        Window w(kList + u"/edit"_s);
        Form *form = openForm(w);
        type(form->nameField()->lineEdit(), u"reminder"_s);
        // No persona is typed; one question is enough to pass the form's own check and reach the
        // backend.
        fill(form, {u"Still coming?"_s}, {u"hours=9-5"_s});
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(toast));
        // A failed save must end the saving state, as presses are ignored for as long as it lasts.
        QTRY_VERIFY(!form->isSaving());
        // Everything stays as typed.
        QCOMPARE(w.form(), form);
        QCOMPARE(form->questionControllers().at(0).field->text(), u"Still coming?"_s);
        QCOMPARE(form->defaultsEntries().at(0).value->text(), u"9-5"_s);
        // The label is that of a new template again, so the form is ready for another try.
        QCOMPARE(form->saveButton()->text(), u"Create template"_s);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The generated file is
// included below because a class with Q_OBJECT defined in a .cpp needs its meta-object code in the
// same unit.
QTEST_MAIN(VoiceTemplatesTest)
#include "tst_voice_templates.moc"
