/*
 * Drives the two profile text editors through a real router in a small window, with a fake backend
 * answering their reads and saves. A test registers its answers and any cached copy, opens a
 * Window at a location, and waits for the route there to produce its editor. It then types, saves
 * or goes back, and checks the location, the toasts and the recorded requests. The backend, the
 * toast queue and the stored preferences outlive a single test, so they are reset before each one.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/profile/instructions_page.h"
#include "features/profile/instructions_route.h"
#include "features/profile/research_context_page.h"
#include "features/profile/research_context_route.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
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

// Titles come in queue order with repeats kept, so a test can count two saves by two equal
// entries.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Hidden buttons are skipped, and icon buttons are found by their accessible name. Null when
// nothing matches yet, so it can be polled.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Presses `answer` in the unsaved-changes question once it shows.
bool answerDialog(QWidget *window, const QString &answer)
{
    // Waits in turn for the dialog, for its button and, after the click, for the dialog to go. The
    // last wait matters for "Cancel", where nothing else would show that the answer was taken.
    ElegantDialogFrame *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
        return false;
    QAbstractButton *button = nullptr;
    if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor([&] { return window->findChild<ElegantDialogFrame *>() == nullptr; }, 3000);
}

// Stores a copy in the form the pages read: compact JSON under "<key>_data" and the time in
// seconds under "<key>_data_time". Stamped with the present moment, it counts as fresh. Both
// entries belong together, and init() removes both.
void cache(const QString &key, const QJsonObject &value)
{
    Preferences::setValue(key + u"_data"_s, QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
    Preferences::setValue(key + u"_data_time"_s, QDateTime::currentSecsSinceEpoch());
}

// A narrow window (the editors draw their own bar) with a page beneath the editors.
struct Window {
    // Members are destroyed in reverse order, so the router goes first, while the scope and the
    // host still exist. The router is also a child of the host; deleting it first removes it from
    // there, so it is not deleted twice.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location)
    {
        host.resize(700, 800);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The two places a back step can lead to need no content, only a location to compare.
        const auto blank = [](const RouterState &) -> QWidget * { return new QWidget; };
        config.routes = {
            RouteDefinition::page(u"/profile"_s, blank),
            RouteDefinition::page(u"/below"_s, blank),
            RouteDefinition::page(
                u"/profile/instructions/:key"_s,
                [](const RouterState &s) -> QWidget * { return new InstructionsRoute(s.pathParameter(u"key"_s)); }),
            RouteDefinition::page(u"/profile/research-context"_s,
                                  [](const RouterState &) -> QWidget * { return new ResearchContextRoute; }),
        };
        // The first page is opened from here, so the answers and cached copies it should see must
        // be in place before a Window is built.
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
};

// Null for a page of another kind, and also while a route is still waiting for its data and has no
// editor to show.
ProfileTextEditor *editorOf(QWidget *page)
{
    if (auto *prompt = qobject_cast<InstructionsRoute *>(page))
        return prompt->currentPage();
    if (auto *research = qobject_cast<ResearchContextRoute *>(page))
        return research->currentPage();
    return nullptr;
}

} // namespace

// The prompt editor and "About You" as a person uses them: their titles, what they load, the
// back question and what their saves send.
class ProfileEditorsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    ProfileTextEditor *openEditor(Window &w)
    {
        ProfileTextEditor *editor = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain return, which would not compile
        // in one that returns a pointer. Inside the lambda it leaves only the lambda; after a
        // timeout the failure is recorded and the function still returns what it last found.
        [&] { QTRY_VERIFY((editor = editorOf(w.router->currentPage())) && editor->isVisible()); }();
        return editor;
    }
    // The list's size is cast to int because QCOMPARE wants both sides to have the same type.
    int requests(const QString &method, const QString &path) const
    {
        return int(m_backend.requestsTo(method, path).size());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        // Stored preferences last beyond one data row, so a copy left by one row would feed the
        // editor of the next.
        for (const QString &key : {u"user_prompts"_s, u"profile"_s}) {
            Preferences::remove(key + u"_data"_s);
            Preferences::remove(key + u"_data_time"_s);
        }
    }

    void promptTitles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("relevance") << u"relevancePrompt"_s << u"Relevance Prompt"_s;
        QTest::newRow("tweet") << u"tweetCreationPrompt"_s << u"Tweet Creation"_s;
        QTest::newRow("linkedin") << u"linkedinPostCreationPrompt"_s << u"LinkedIn Post Creation"_s;
        QTest::newRow("poster") << u"posterCreationPrompt"_s << u"Poster Creation"_s;
        QTest::newRow("video") << u"videoCreationPrompt"_s << u"Video Creation"_s;
        QTest::newRow("meme") << u"memeCreationPrompt"_s << u"Meme Creation"_s;
        // A key without a title of its own is shown as it is.
        QTest::newRow("unknown") << u"toneOfVoice"_s << u"toneOfVoice"_s;
    }
    void promptTitles()
    {
        QFETCH(QString, key);
        m_backend.on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{{key, u"Be brief."_s}}));
        Window w(u"/profile/instructions/"_s + key);
        ProfileTextEditor *editor = openEditor(w);
        QTEST(editor->inputs().title, "title");
        QCOMPARE(editor->text(), u"Be brief."_s);
        // The field is announced under the page's title, so a screen reader says which prompt is
        // being edited.
        QCOMPARE(editor->field()->accessibleName(), editor->inputs().title);
    }

    void promptReadsTheCacheElseTheServer_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        // The cached and the served text differ, so what the editor shows tells where it came
        // from. A failed read still opens the editor, with an empty text.
        QTest::newRow("fresh cache") << true << 200 << u"From the cache"_s;
        QTest::newRow("no cache") << false << 200 << u"From the server"_s;
        QTest::newRow("failed read") << false << 500 << QString();
    }
    void promptReadsTheCacheElseTheServer()
    {
        QFETCH(bool, cached);
        QFETCH(int, status);
        if (cached)
            cache(u"user_prompts"_s, QJsonObject{{u"relevancePrompt"_s, u"From the cache"_s}});
        m_backend.on(u"GET"_s, u"/user/prompts"_s,
                     FakeResponse::json(status, QJsonObject{{u"relevancePrompt"_s, u"From the server"_s}}));
        // The server's answers wait: a fresh copy opens the editor meanwhile, anything else waits.
        const int hold = m_backend.holdBack(u"GET"_s, u"/user/prompts"_s);
        Window w(u"/profile/instructions/relevancePrompt"_s);
        // A request is expected in the cached row too: a fresh copy lets the editor open early but
        // does not spare the read.
        QVERIFY(m_backend.waitForHeld(1));
        if (!cached) {
            // Without a copy there must be no editor before the answer, or a person could start
            // typing into a text that is about to be replaced.
            QVERIFY(!editorOf(w.router->currentPage()));
            m_backend.release(hold);
        }
        ProfileTextEditor *editor = openEditor(w);
        QTEST(editor->text(), "shown");
        QCOMPARE(editor->field()->placeholderText(), u"Start writing..."_s);
        // In this row the answer was held until after the checks, which proves that the text came
        // from the copy.
        if (cached)
            m_backend.release(hold);
    }

    void backAsksOnlyWhenTheTextChanged_data()
    {
        QTest::addColumn<bool>("below");    // a page beneath the editor
        QTest::addColumn<QString>("typed"); // empty: no change
        QTest::addColumn<bool>("altLeft");  // else the back control
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("location"); // where it ends; empty: still the editor
        QTest::addColumn<int>("saves");
        QTest::newRow("unchanged leaves") << true << QString() << false << QString() << u"/below"_s << 0;
        // The editor is the first page here, so there is nothing beneath to return to and back
        // goes to the profile instead.
        QTest::newRow("nothing to pop") << false << QString() << false << QString() << u"/profile"_s << 0;
        QTest::newRow("discard") << true << u" more"_s << false << u"Discard"_s << u"/below"_s << 0;
        QTest::newRow("cancel") << true << u" more"_s << false << u"Cancel"_s << QString() << 0;
        QTest::newRow("save stays") << true << u" more"_s << false << u"Save"_s << QString() << 1;
        QTest::newRow("alt+left") << true << u" more"_s << true << u"Discard"_s << u"/below"_s << 0;
    }
    void backAsksOnlyWhenTheTextChanged()
    {
        QFETCH(bool, below);
        QFETCH(QString, typed);
        QFETCH(bool, altLeft);
        QFETCH(QString, answer);
        QFETCH(QString, location);
        QFETCH(int, saves);
        m_backend.on(u"GET"_s, u"/user/prompts"_s,
                     FakeResponse::json(QJsonObject{{u"memeCreationPrompt"_s, u"Wry"_s}}));
        m_backend.on(u"PUT"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{}));
        const QString editorAt = u"/profile/instructions/memeCreationPrompt"_s;
        Window w(below ? u"/below"_s : editorAt);
        // Pushed on top of the first page, so that going back has somewhere to land.
        if (below)
            w.router->push(editorAt);
        ProfileTextEditor *editor = openEditor(w);
        if (!typed.isEmpty()) {
            editor->field()->setFocus();
            // With the cursor at the end, " more" turns "Wry" into "Wry more", the text expected
            // below.
            editor->field()->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor->field(), typed);
        }
        if (altLeft) {
            // The key goes to the text field itself, where Alt+Left could otherwise be taken as a
            // cursor movement.
            QTest::keyClick(editor->field(), Qt::Key_Left, Qt::AltModifier);
        } else {
            QTRY_VERIFY(editor->backControl() && editor->backControl()->isVisible());
            QTest::mouseClick(editor->backControl(), Qt::LeftButton);
        }
        if (!answer.isEmpty())
            QVERIFY(answerDialog(&w.host, answer));
        // An empty location stands for staying: after "Cancel" and after "Save" the editor is
        // still there with the typed text.
        if (location.isEmpty()) {
            QCOMPARE(w.router->location(), editorAt);
            QCOMPARE(editor->text(), u"Wry more"_s);
        } else {
            QTRY_COMPARE(w.router->location(), location);
        }
        QTRY_COMPARE(requests(u"PUT"_s, u"/user/prompts"_s), saves);
        if (saves == 0)
            return;
        // The body holds the edited prompt alone, so a save cannot overwrite the other prompts
        // with old copies.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/prompts"_s).first().jsonObject(),
                 (QJsonObject{{u"memeCreationPrompt"_s, u"Wry more"_s}}));
        // The save has to be finished before back is pressed, since until then the text would
        // still count as changed and the question would come up again.
        QTRY_VERIFY(toastTitles().contains(u"Saved"_s));
        // Saved: back now leaves without asking.
        QTest::mouseClick(editor->backControl(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/below"_s);
    }

    // Two saves, the first answered last: the newer text stays the saved one, and the page stays.
    void theNewestSaveWins()
    {
        m_backend.on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{}));
        int puts = 0;
        // The first save is answered after 400 ms and the second at once, so the answers arrive in
        // the opposite order to the clicks.
        m_backend.on(u"PUT"_s, u"/user/prompts"_s, [&puts](const FakeRequest &) {
            return ++puts == 1 ? FakeResponse::json(QJsonObject{}).withDelay(400) : FakeResponse::json(QJsonObject{});
        });
        Window w(u"/profile/instructions/tweetCreationPrompt"_s);
        ProfileTextEditor *editor = openEditor(w);
        QTRY_VERIFY(editor->saveButton());
        editor->field()->setPlainText(u"First"_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        editor->field()->setPlainText(u"Second"_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // Both saves report success, and only after the second toast has the late answer to
        // "First" come in. Checking sooner would miss the case.
        QTRY_COMPARE(int(toastTitles().count(u"Saved"_s)), 2);
        QCOMPARE(editor->savedText(), u"Second"_s);
        QVERIFY(!editor->hasUnsavedChanges());
        QVERIFY(qobject_cast<InstructionsRoute *>(w.router->currentPage()));
        // No cached prompts may remain, because a fresh copy is shown before the server answers
        // and could bring an older text back.
        QVERIFY(!Preferences::contains(u"user_prompts_data"_s));
    }

    // "About You" sends the text untrimmed and drops the cached profile once it is stored.
    void researchSavesUntrimmedAndDropsTheCachedProfile()
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"researchContext"_s, u"Chef"_s}}));
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}));
        // The cached copy holds the old text, so leaving it in place after the save would be
        // visible in the check at the end.
        cache(u"profile"_s, QJsonObject{{u"researchContext"_s, u"Chef"_s}});
        Window w(u"/profile/research-context"_s);
        ProfileTextEditor *editor = openEditor(w);
        QCOMPARE(editor->inputs().title, u"About You"_s);
        QCOMPARE(editor->text(), u"Chef"_s);
        // The profile is read from the server once even though a fresh copy is stored.
        QCOMPARE(requests(u"GET"_s, u"/user/profile"_s), 1);
        editor->field()->setPlainText(u"  Chef and owner  "_s);
        QTRY_VERIFY(editor->saveButton());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Research context saved"_s));
        // The spaces at both ends are part of what is sent, unlike in a comparison that ignores
        // them.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/user/profile"_s).first().jsonObject(),
                 (QJsonObject{{u"researchContext"_s, u"  Chef and owner  "_s}}));
        QVERIFY(!Preferences::contains(u"profile_data"_s));
        QVERIFY(!editor->hasUnsavedChanges());
    }

    // A save asked for by the back question that fails keeps the page and the text.
    void researchFailedSaveFromTheQuestionStays()
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"researchContext"_s, u"Chef"_s}}));
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w(u"/below"_s);
        // Opened over another page, so a wrong step back after the failed save would show up as a
        // changed location.
        w.router->push(u"/profile/research-context"_s);
        ProfileTextEditor *editor = openEditor(w);
        editor->field()->setPlainText(u"Chef, owner"_s);
        QTest::mouseClick(editor->backControl(), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, u"Save"_s));
        QTRY_VERIFY(toastTitles().contains(u"Failed to save"_s));
        QCOMPARE(w.router->location(), u"/profile/research-context"_s);
        QCOMPARE(editor->text(), u"Chef, owner"_s);
        // The text still counts as unsaved, so the next attempt to leave has to ask again.
        QVERIFY(editor->hasUnsavedChanges());
    }

    // An answer without a body is an empty text: the page reads once more, then shows its editor.
    void researchBodylessAnswerIsEmpty()
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::empty(204));
        Window w(u"/profile/research-context"_s);
        ProfileTextEditor *editor = openEditor(w);
        auto *page = qobject_cast<ResearchContextPage *>(editor);
        QVERIFY(page);
        // The first read brings no body and leads to exactly one more; a page that kept asking
        // would go past 2.
        QTRY_COMPARE(requests(u"GET"_s, u"/user/profile"_s), 2);
        // The second read must have ended before the field is checked, as the editor may be hidden
        // while loading.
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(page->field()->isVisible());
        QCOMPARE(page->text(), QString());
    }
};

// Supplies the main function of this test program. The class is declared in a source file and uses
// Q_OBJECT, so the moc file has to be included after it.
QTEST_MAIN(ProfileEditorsTest)
#include "tst_profile_editors.moc"
