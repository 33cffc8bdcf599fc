/*
 * Opens connector set-up pages in an off-page host widget, drives them with synthetic clicks and
 * keys, and compares what the user sees and what the fake backend receives. Two families run
 * through the same three steps (instructions, entry, done): pages that save one API key to
 * `/user-connections`, and pages that post several named values to a vendor route under `/oauth/`.
 * A typical test registers an answer, opens a page, types, presses the primary button, then waits
 * for the step or the busy state to change. Backend, recorded toasts and the host widget are
 * shared by the tests, so they are reset around each row. Answers can be held back, which lets a
 * test look at the page while a request is still running.
 */
#include "debug_lines.h"
#include "fake_backend.h"
#include "features/connections/connector_setup_pages.h"
#include "features/connections/connector_wizard_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_segmented_control.h"
#include "kit/glyph_button.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/http/delegation_headers.h"
#include "test_async.h"
#include "test_env.h"
#include "test_records.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "view_models/team_context_view_model.h"

#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

using MakePage = std::function<ApiKeySetupPage *(QWidget *)>;

// Maps a provider id to a factory for its page. "openai" has no branch of its own and takes the
// last return, as does any id not listed, so a new provider needs its branch above that line or
// its rows will exercise the OpenAI page.
MakePage maker(const QString &provider)
{
    if (provider == u"alohaa")
        return [](QWidget *p) -> ApiKeySetupPage * { return new AlohaaSetupPage(services(), p); };
    if (provider == u"bolna")
        return [](QWidget *p) -> ApiKeySetupPage * { return new BolnaSetupPage(services(), p); };
    if (provider == u"heygen")
        return [](QWidget *p) -> ApiKeySetupPage * { return new HeygenSetupPage(services(), p); };
    if (provider == u"azure_openai")
        return [](QWidget *p) -> ApiKeySetupPage * { return new AzureOpenAiSetupPage(services(), p); };
    return [](QWidget *p) -> ApiKeySetupPage * { return new OpenAiSetupPage(services(), p); };
}

// A five-step wizard with nothing of its own: the frame's bar for those steps.
class FiveStepProbe : public ConnectorSetupPage {
public:
    // The frame is built in this constructor's body, when the object is already a FiveStepProbe
    // and `complete` has its initial value. A virtual call made while building therefore reaches
    // the `canSubmit()` below, which it could not do from the base constructor.
    explicit FiveStepProbe(QWidget *parent) : ConnectorSetupPage(services(), u"Probe"_s, 5, parent) { buildFrame(); }
    // Read live by `canSubmit()`. It is a plain flag and writing it refreshes nothing, so set it
    // before `go()` or `holdBusy()`.
    bool complete = false;
    // Switches the busy state directly, so the bar can be examined without a request running.
    void holdBusy(bool busy) { setBusy(busy); }

protected:
    bool canSubmit() const override { return complete; }
};

// Snapshot of the bottom bar as plain values, so that an expected row and the real page can be
// compared in one go. `backEnabled` is false whenever Back is hidden, and `primary` is empty when
// the primary button is hidden.
struct Bar {
    bool shown;
    bool back;
    bool backEnabled;
    QString primary;
    bool primaryEnabled;
};

// Uses `isHidden()`, a widget's own flag, rather than `isVisible()`, which also depends on its
// parents. Buttons inside a hidden bar may therefore still read as shown here, and the other
// values mean little once `shown` is false; the tests then check `shown` alone.
Bar barOf(ConnectorSetupPage *page)
{
    // Hidden and disabled are folded together for Back: a row without Back expects false/false,
    // whatever the enabled flag of the hidden button says.
    const bool back = !page->backButton()->isHidden();
    return {!page->bottomNav()->isHidden(), back, back && page->backButton()->isEnabled(),
            page->primaryButton()->isHidden() ? QString() : page->primaryButton()->text(),
            page->primaryButton()->isEnabled()};
}

// Bar has no comparison operator and no text form for QCOMPARE. Comparing these strings gives
// both, and a failure prints the whole expected and actual bar side by side.
QString describe(const Bar &b)
{
    return u"shown=%1 back=%2/%3 primary='%4'/%5"_s.arg(b.shown)
        .arg(b.back)
        .arg(b.backEnabled)
        .arg(b.primary)
        .arg(b.primaryEnabled);
}

using MakeAuthPage = std::function<AuthHostSetupPage *(QWidget *)>;

// The counterpart of `maker()` for the pages that post to the auth host. "telegram" is the last
// return, which also catches any vendor not listed.
MakeAuthPage authMaker(const QString &vendor)
{
    if (vendor == u"mailgun")
        return [](QWidget *p) -> AuthHostSetupPage * { return new MailgunSetupPage(services(), p); };
    if (vendor == u"jira")
        return [](QWidget *p) -> AuthHostSetupPage * { return new JiraSetupPage(services(), p); };
    if (vendor == u"twilio")
        return [](QWidget *p) -> AuthHostSetupPage * { return new TwilioSetupPage(services(), p); };
    if (vendor == u"razorpay")
        return [](QWidget *p) -> AuthHostSetupPage * { return new RazorpayByokSetupPage(services(), p); };
    return [](QWidget *p) -> AuthHostSetupPage * { return new TelegramSetupPage(services(), p); };
}

// Expected route for a vendor, used both to register the answer and to count requests. "jira"
// gives `/oauth/jira-key-setup`; Razorpay alone breaks the pattern with `/oauth/razorpay/byok`.
QString authPath(const QString &vendor)
{
    return vendor == u"razorpay" ? u"/oauth/razorpay/byok"_s : u"/oauth/"_s + vendor + u"-key-setup"_s;
}

using Typed = QList<std::pair<QString, QString>>; // body key, what is typed

} // namespace

// Qt Test runs each `x_data` slot first and then `x` once per row, with `init()` and `cleanup()`
// around every row. The signed-in session is started only once for the whole class, so a test that
// changes the session, the preferences or the clipboard has to put them back itself.
class ConnectorWizardsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the toasts. `init()` clears it, so the toast counts in the tests belong to the
    // current row.
    RecordingUiHost m_ui;
    // Owns the page under test through the QWidget parent link. Assigning or resetting it deletes
    // that page, so page pointers from an earlier `open()` are dangling after the next one.
    std::unique_ptr<QWidget> m_host;
    // Handles of held routes. They stay listed even after a test has released them itself, so
    // `cleanup()` releases those a second time; its real use is for a test that failed before its
    // own release.
    QList<int> m_holds;

    // Holds back the next answers of that route until released (at the latest by cleanup).
    int holdAnswers(const QString &path)
    {
        // Call this before the click that sends the request, otherwise the answer may already be
        // on its way.
        m_holds.append(m_backend.holdBack(u"POST"_s, path));
        return m_holds.last();
    }

    ApiKeySetupPage *open(const QString &provider)
    {
        // Replacing the host first deletes the page of any earlier call.
        m_host = std::make_unique<QWidget>();
        m_host->resize(760, 720);
        ApiKeySetupPage *page = maker(provider)(m_host.get());
        // The host has no layout, so the page must be sized by hand to fill it.
        page->setGeometry(m_host->rect());
        m_host->show();
        // Lets the show and layout events run, so that later clicks hit widgets at their final
        // place. The page returned is at step 0.
        drainEvents();
        return page;
    }
    // Continue, then the key typed (and the endpoint for Azure).
    void toEntry(ApiKeySetupPage *page, const QString &key, const QString &endpoint = {})
    {
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // A failed check leaves only this helper, not the test that called it. That bare return is
        // also why helpers using these macros are void.
        QCOMPARE(page->step(), 1);
        // `step()` changes with the click while the pages are still sliding, so the slide has to
        // end before focus is set and keys are sent.
        QTRY_VERIFY(!page->pager()->isSliding());
        page->keyField()->setFocus();
        QTest::keyClicks(page->keyField(), key);
        // Null for providers without an endpoint. With the default empty endpoint nothing is
        // typed, which `savesTheKey()` uses to see Azure with a key alone.
        if (page->endpointField())
            QTest::keyClicks(page->endpointField(), endpoint);
    }
    // Searches the whole widget tree below the page. The callers use the result without a null
    // check, so this relies on the page having a status area.
    WizardStatusArea *statusOf(ConnectorSetupPage *page) { return page->findChild<WizardStatusArea *>(); }

    AuthHostSetupPage *openAuth(const QString &vendor)
    {
        // Same set-up as `open()`: the old page goes, the new one is sized by hand and shown, and
        // it starts at step 0.
        m_host = std::make_unique<QWidget>();
        m_host->resize(760, 720);
        AuthHostSetupPage *page = authMaker(vendor)(m_host.get());
        page->setGeometry(m_host->rect());
        m_host->show();
        drainEvents();
        return page;
    }
    // Continue, then each value typed into its field.
    void type(AuthHostSetupPage *page, const Typed &typed)
    {
        // Continue is pressed only on the instructions step. On the entry step the same button
        // submits, so pressing it there would send the form half filled.
        if (page->step() == 0) {
            QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
            QTRY_VERIFY(!page->pager()->isSliding());
        }
        for (const auto &[key, text] : typed) {
            // Fields are looked up by the JSON key they end up under in the request body, so a
            // wrong key in a row shows up here as a null field and its name is printed.
            QLineEdit *field = page->field(key);
            QVERIFY2(field, qPrintable(key));
            // Makes the typed text replace what the field holds instead of being added to it.
            field->clear();
            QTest::keyClicks(field, text);
        }
    }
    // A refusal (or an error status) of the vendor's set-up, and what the error box shows.
    QString refusalShown(const QString &vendor, const Typed &typed, int status, const QJsonObject &answer)
    {
        // Drops routes registered earlier, so that the answer given here is the one the page gets.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, authPath(vendor), FakeResponse::json(status, answer));
        AuthHostSetupPage *page = openAuth(vendor);
        type(page, typed);
        // This function returns a QString, so it cannot use QVERIFY, whose bare return needs a
        // void function. Each way of not reaching an error box gives a marker text instead, and
        // the caller's single QCOMPARE fails with a readable reason.
        if (!page->primaryButton()->isEnabled())
            return u"<inactive>"_s;
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // Runs the event loop until the answer has been handled, or gives up after the default
        // timeout.
        if (!QTest::qWaitFor([page] { return !page->isBusy(); }))
            return u"<still busy>"_s;
        WizardStatusArea *area = statusOf(page);
        return area->isErrorShown() ? area->errorBox()->text() : u"<no error>"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fonts are loaded before any page is built. If the sign-in below fails, Qt Test skips the
        // test functions, since each of them needs the session.
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { m_host.reset(); }
    void init()
    {
        // Request counts such as "exactly one was sent" hold only because the records of the
        // previous row are dropped here.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }
    void cleanup()
    {
        // The page goes first, so answers released below find no page to act on. The list is
        // emptied by `std::exchange` before the loop, which leaves nothing over for the next row.
        m_host.reset();
        for (int h : std::exchange(m_holds, {}))
            m_backend.release(h);
    }

    // ---- the frame ----

    void threeStepBar_data()
    {
        // `stage` names how far the test walks before it looks. `filled` serves twice: as the
        // number of filled progress segments and as the number in the accessible text, so 2 means
        // segments 0 and 1 are filled and the text is "Step 2 of 3".
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("primaryEnabled");
        QTest::addColumn<int>("filled");
        QTest::newRow("instructions") << u"instructions"_s << true << false << false << u"Continue"_s << true << 1;
        QTest::newRow("entry, empty") << u"empty"_s << true << true << true << u"Save key"_s << false << 2;
        // Blanks count as no key: three spaces must leave the button as inactive as an empty field
        // does.
        QTest::newRow("entry, blanks only") << u"blank"_s << true << true << true << u"Save key"_s << false << 2;
        QTest::newRow("entry, typed") << u"typed"_s << true << true << true << u"Save key"_s << true << 2;
        // While the save runs both buttons are inactive and the label changes, so the step cannot
        // be left through Back nor the key sent twice.
        QTest::newRow("entry, busy") << u"busy"_s << true << true << false << u"Saving…"_s << false << 2;
        // Only `shown` and `filled` are compared for this row; the values between them are
        // placeholders for a bar that is hidden.
        QTest::newRow("done") << u"done"_s << false << false << false << QString() << false << 3;
    }
    void threeStepBar()
    {
        QFETCH(QString, stage);
        QFETCH(bool, shown);
        QFETCH(bool, back);
        QFETCH(bool, backEnabled);
        QFETCH(QString, primary);
        QFETCH(bool, primaryEnabled);
        QFETCH(int, filled);
        // Set for every stage, though only "busy" and "done" send anything. Without it the answer
        // could arrive before the busy bar has been examined.
        const int hold = holdAnswers(u"/user-connections"_s);
        m_backend.on(u"POST"_s, u"/user-connections"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        ApiKeySetupPage *page = open(u"openai"_s);
        QCOMPARE(page->appBarTitle()->text(), u"Connect OpenAI"_s);
        if (stage != u"instructions") {
            const QString key = stage == u"empty" ? QString() : stage == u"blank" ? u"   "_s : u"sk-typed"_s;
            toEntry(page, key);
        }
        if (stage == u"busy" || stage == u"done") {
            QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
            // Wait until the request has really reached the backend, so that the release below has
            // something to let go.
            QVERIFY(m_backend.waitForHeld(1));
        }
        if (stage == u"done") {
            m_backend.release(hold);
            QTRY_COMPARE(page->step(), 2);
        }
        const Bar bar = barOf(page);
        const QString want = describe(Bar{shown, back, backEnabled, primary, primaryEnabled});
        // With the bar hidden its buttons still exist and may report anything, so nothing but the
        // hidden state is checked.
        if (shown)
            QCOMPARE(describe(bar), want);
        else
            QVERIFY(!bar.shown);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page->progressIndicator()->isFilled(i), i < filled);
        QCOMPARE(accessible(page->progressIndicator())->text(QAccessible::Name), u"Step %1 of 3"_s.arg(filled));
        // Besides checking the busy line, let the save finish here, so that no request is left
        // running when the row ends.
        if (stage == u"busy") {
            QVERIFY(statusOf(page)->isBusyShown());
            m_backend.release(hold);
            QTRY_COMPARE(page->step(), 2);
        }
    }

    void fiveStepBar_data()
    {
        // Unlike the three-step wizard, Back stays enabled while busy, and busy changes neither
        // the label nor the state of Validate. Step 3 has no bar at all, and on step 4 the empty
        // `primary` is what `barOf()` gives for a hidden button.
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("primaryEnabled");
        QTest::newRow("0") << 0 << false << false << true << false << u"Continue"_s << true;
        QTest::newRow("1") << 1 << false << false << true << true << u"Continue"_s << true;
        QTest::newRow("2, form not complete") << 2 << false << false << true << true << u"Validate"_s << false;
        QTest::newRow("2, complete") << 2 << false << true << true << true << u"Validate"_s << true;
        QTest::newRow("2, busy: Back stays") << 2 << true << true << true << true << u"Validate"_s << true;
        QTest::newRow("3: no bar") << 3 << true << true << false << false << QString() << false;
        QTest::newRow("4, busy: Back stays") << 4 << true << true << true << true << QString() << false;
    }
    void fiveStepBar()
    {
        QFETCH(int, step);
        QFETCH(bool, busy);
        QFETCH(bool, complete);
        QFETCH(bool, shown);
        QFETCH(bool, back);
        QFETCH(QString, primary);
        QFETCH(bool, primaryEnabled);
        m_host = std::make_unique<QWidget>();
        m_host->resize(760, 720);
        // Owned by the host, like the pages made in `open()`.
        auto *page = new FiveStepProbe(m_host.get());
        page->setGeometry(m_host->rect());
        m_host->show();
        page->complete = complete;
        // Jumps straight to the step without walking there. No wait for the slide is needed,
        // because the bar already changes when the step does.
        page->go(step);
        page->holdBusy(busy);
        const Bar bar = barOf(page);
        if (!shown) {
            QVERIFY(!bar.shown);
            return;
        }
        // `back` is passed twice because in this wizard Back is enabled whenever it is shown, also
        // while busy.
        QCOMPARE(describe(bar), describe(Bar{true, back, back, primary, primaryEnabled}));
        // Steps count from 0 in the code and from 1 in the text: step 2 reads "Step 3 of 5".
        QCOMPARE(accessible(page->progressIndicator())->text(QAccessible::Name), u"Step %1 of 5"_s.arg(step + 1));
    }

    // `_go` moves only inside 0..N-1; Continue changes the bar before the slide ends.
    void goStaysInRange()
    {
        ApiKeySetupPage *page = open(u"alohaa"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QCOMPARE(page->step(), 1);
        // Must come directly after the click. Once the event loop runs, the slide could end and
        // the checks below would no longer show that the bar changes first.
        QVERIFY(page->pager()->isSliding());
        QVERIFY(!page->backButton()->isHidden());
        QVERIFY(page->progressIndicator()->isFilled(1));
        QTRY_VERIFY(!page->pager()->isSliding());
        // Valid steps are 0 to 2 here. -1 and 3 are the first values outside on either side, 7
        // lies well beyond; each must leave both the step and the visible page where they were.
        for (int outside : {-1, 3, 7}) {
            page->go(outside);
            QCOMPARE(page->step(), 1);
            QCOMPARE(page->pager()->currentIndex(), 1);
        }
        // Back keeps what was typed.
        QTest::keyClicks(page->keyField(), u"kept"_s);
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        QCOMPARE(page->step(), 0);
        QCOMPARE(page->keyField()->text(), u"kept"_s);
    }

    // ---- the saves ----

    void savesTheKey_data()
    {
        // `body` is the whole expected request as JSON. The purpose depends on the provider: VOICE
        // for Alohaa and Bolna, VIDEO_GEN for HeyGen and OpenAI, IMAGE_GEN for Azure, which alone
        // adds a `config` object with the endpoint.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("done");
        QTest::newRow("alohaa")
            << u"alohaa"_s << QString()
            << uR"({"provider":"alohaa","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"KEY-SECRET-1"}})"_s
            << u"Alohaa connected"_s;
        QTest::newRow("bolna")
            << u"bolna"_s << QString()
            << uR"({"provider":"bolna","purpose":"VOICE","authType":"API_KEY","credentials":{"apiKey":"KEY-SECRET-1"}})"_s
            << u"Bolna connected"_s;
        QTest::newRow("heygen")
            << u"heygen"_s << QString()
            << uR"({"provider":"heygen","purpose":"VIDEO_GEN","authType":"API_KEY","credentials":{"apiKey":"KEY-SECRET-1"}})"_s
            << u"HeyGen connected"_s;
        QTest::newRow("openai")
            << u"openai"_s << QString()
            << uR"({"provider":"openai","purpose":"VIDEO_GEN","authType":"API_KEY","credentials":{"apiKey":"KEY-SECRET-1"}})"_s
            << u"OpenAI connected"_s;
        // The endpoint is typed with two blanks on either side and must arrive without them.
        QTest::newRow("azure")
            << u"azure_openai"_s << u"  https://acme.openai.azure.com  "_s
            << uR"({"provider":"azure_openai","purpose":"IMAGE_GEN","authType":"API_KEY","credentials":{"apiKey":"KEY-SECRET-1"},"config":{"baseUrl":"https://acme.openai.azure.com"}})"_s
            << u"Azure OpenAI connected"_s;
    }
    void savesTheKey()
    {
        QFETCH(QString, provider);
        QFETCH(QString, endpoint);
        QFETCH(QString, body);
        QFETCH(QString, done);
        // Created before the page, so that the lines searched for the key at the end include those
        // from the whole walk.
        DebugLines debug(QString{});
        m_backend.on(u"POST"_s, u"/user-connections"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        ApiKeySetupPage *page = open(provider);
        // Two blanks around the key; the expected bodies hold `KEY-SECRET-1` alone, so the page
        // has to trim it.
        toEntry(page, u"  KEY-SECRET-1  "_s);
        if (page->endpointField()) {
            // A key alone is not enough.
            QVERIFY(!page->primaryButton()->isEnabled());
            QTest::keyClicks(page->endpointField(), endpoint);
        }
        QCOMPARE(page->keyField()->echoMode(), QLineEdit::Password);
        QVERIFY(accessible(page->keyField())->state().passwordEdit);
        QVERIFY(page->primaryButton()->isEnabled());
        // Enter in a field sends nothing.
        page->keyField()->setFocus();
        QTest::keyClick(page->keyField(), Qt::Key_Return);
        // Gives a request sent by mistake the time to arrive. Without this wait the count of zero
        // would prove nothing.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/user-connections"_s).size(), 0);
        // A quick double press sends one request.
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // Follows with no event loop between the two, so the page must already refuse a second
        // save inside the first click and not only once the answer is there.
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->step(), 2);
        QVERIFY(settleNetwork(m_backend));
        const auto sent = m_backend.requestsTo(u"POST"_s, u"/user-connections"_s);
        QCOMPARE(sent.size(), 1);
        // Compared as parsed objects, where the order of keys does not matter. That is why the
        // order is checked separately below, on the raw bytes.
        QCOMPARE(sent.first().jsonObject(), QJsonDocument::fromJson(body.toUtf8()).object());
        // The keys go in the order the server documents.
        QVERIFY2(sent.first().body.startsWith(R"({"provider":)"), sent.first().body.constData());
        QVERIFY(childWithText<QLabel>(page, done));
        QVERIFY(page->bottomNav()->isHidden());

        // The outer optional tells whether `finished` was emitted at all, the inner one is its
        // value. Empty means still open, an empty inner value means left without a result, and
        // true means saved.
        std::optional<std::optional<bool>> closed;
        connect(page, &ConnectorSetupPage::finished, this, [&closed](std::optional<bool> r) { closed = r; });
        QTest::mouseClick(childWithText(page, u"Back to settings"_s), Qt::LeftButton);
        // No wait is needed: sender and receiver live in one thread, so the lambda has run before
        // `mouseClick` returns.
        QCOMPARE(closed, std::optional<std::optional<bool>>(true));
        // Nothing typed stays in the page once it closed.
        QVERIFY(page->keyField()->text().isEmpty());

        const QString log = logFileText();
        // Shows that the log did record this request, so that the missing key in the next check is
        // not just due to an empty log.
        QVERIFY(log.contains(u"/user-connections"_s));
        QVERIFY2(!log.contains(u"KEY-SECRET"_s), qPrintable(log));
        QVERIFY2(!debug.captured.join(u'\n').contains(u"KEY-SECRET"_s), qPrintable(debug.captured.join(u'\n')));
    }

    void refusals_data()
    {
        // The answer is raw bytes rather than a JSON object, so that a row can also send something
        // that is not an object.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << 200 << QByteArray(R"({"status":"error","message":"bad key"})") << u"bad key"_s;
        QTest::newRow("no message") << 200 << QByteArray(R"({"status":"error"})") << u"openai_save_failed"_s;
        // A missing status counts as a refusal just like "error", and the message is still shown.
        QTest::newRow("no status") << 200 << QByteArray(R"({"message":"not yet"})") << u"not yet"_s;
        // An array is refused even though it contains the word "success", and with no message to
        // read the fallback code is shown.
        QTest::newRow("not an object") << 200 << QByteArray(R"(["success"])") << u"openai_save_failed"_s;
        // Just one leading "Exception: " is cut off: of the two in the message, the second is
        // still shown.
        QTest::newRow("Exception: removed once")
            << 200 << QByteArray(R"({"status":"error","message":"Exception: Exception: vendor said no"})")
            << u"Exception: vendor said no"_s;
        // On an error status the body is not shown. Here it quotes the key, so the log checks at
        // the end also cover a server that echoes the secret.
        QTest::newRow("error status: the client's text, no body")
            << 500 << QByteArray(R"({"status":"error","message":"$KEY is invalid"})")
            << u"The request failed with status code 500"_s;
    }
    void refusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        DebugLines debug(QString{});
        // "$KEY" stands for the key the request sent: a server that quotes it back.
        m_backend.on(u"POST"_s, u"/user-connections"_s, [status, answer](const FakeRequest &request) {
            // Takes the key from the request itself, so the echo matches what was really sent.
            const QString key = request.jsonObject().value(u"credentials"_s).toObject().value(u"apiKey"_s).toString();
            return FakeResponse::text(status, QByteArray(answer).replace("$KEY", key.toUtf8()), "application/json");
        });
        ApiKeySetupPage *page = open(u"openai"_s);
        toEntry(page, u"KEY-SECRET-1"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        // A refusal keeps the user on the entry step, where the key can be corrected.
        QCOMPARE(page->step(), 1);
        WizardStatusArea *status_ = statusOf(page);
        QVERIFY(status_->isErrorShown());
        QCOMPARE(status_->errorBox()->text(), shown);
        QCOMPARE(accessible(status_->errorBox())->text(QAccessible::Name), shown);
        // Typing does not clear it, the key stays and the button is back.
        QTest::keyClicks(page->keyField(), u"2"_s);
        QVERIFY(status_->isErrorShown());
        QCOMPARE(page->keyField()->text(), u"KEY-SECRET-12"_s);
        QCOMPARE(page->primaryButton()->text(), u"Save key"_s);
        QVERIFY(page->primaryButton()->isEnabled());
        QVERIFY(page->backButton()->isEnabled());
        // Only the client's toast for a failed request.
        QCOMPARE(m_ui.toasts.size(), status == 200 ? 0 : 1);
        // The next save clears it while it runs.
        const int hold = holdAnswers(u"/user-connections"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // Checked while the answer is held. Once it is released the backend refuses again, so the
        // error would be back and the clearing could be missed.
        QVERIFY(!status_->isErrorShown());
        QVERIFY(m_backend.waitForHeld(1));
        m_backend.release(hold);
        // Let the second request end before the log is read, so that its lines are searched as
        // well.
        QTRY_VERIFY(!page->isBusy());
        QVERIFY2(!logFileText().contains(u"KEY-SECRET"_s), qPrintable(logFileText()));
        QVERIFY2(!debug.captured.join(u'\n').contains(u"KEY-SECRET"_s), qPrintable(debug.captured.join(u'\n')));
    }

    // Leaving while the save runs: the late answer changes nothing.
    void lateAnswerIsDropped()
    {
        const int hold = holdAnswers(u"/user-connections"_s);
        m_backend.on(u"POST"_s, u"/user-connections"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        ApiKeySetupPage *page = open(u"bolna"_s);
        toEntry(page, u"KEY-SECRET-2"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        std::optional<std::optional<bool>> closed;
        connect(page, &ConnectorSetupPage::finished, this, [&closed](std::optional<bool> r) { closed = r; });
        // The page's own back control leaves the wizard, also during a save. It is not the bar's
        // Back, which goes one step back and is inactive while busy.
        QTest::mouseClick(page->backControl(), Qt::LeftButton);
        // Closed, but with no result: the outer optional is set and the inner one is empty.
        QCOMPARE(closed, std::optional<std::optional<bool>>(std::optional<bool>()));
        QVERIFY(page->keyField()->text().isEmpty());
        m_backend.release(hold);
        QVERIFY(settleNetwork(m_backend));
        // The page object still exists, since the host owns it and nothing here deletes it. Step 1
        // and the busy state it had on leaving show that the late success was ignored; handled
        // normally, it would have moved the page to step 2.
        QCOMPARE(page->step(), 1);
        QVERIFY(page->isBusy());
    }

    // A pasted key enables the button at once, the text and the focus stay.
    void pasteFollows()
    {
        ApiKeySetupPage *page = open(u"heygen"_s);
        // An empty key only moves to the entry step, so the paste below is the first input.
        toEntry(page, QString());
        QVERIFY(!page->primaryButton()->isEnabled());
        QApplication::clipboard()->setText(u"pasted-token"_s);
        QTest::keyClick(page->keyField(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(page->keyField()->text(), u"pasted-token"_s);
        QVERIFY(page->primaryButton()->isEnabled());
        QVERIFY(page->keyField()->hasFocus());
        // The clipboard is shared with other tests and programs and is not reset by `init()`.
        QApplication::clipboard()->clear();
    }

    // The opener: "Back to settings" completes with true, the page's own back with nothing.
    void openerResults_data()
    {
        // The result is an optional so that "left with nothing" and "saved" stay distinct; leaving
        // through the back control does not give false.
        QTest::addColumn<bool>("toDone");
        QTest::addColumn<std::optional<bool>>("result");
        QTest::newRow("back to settings") << true << std::optional<bool>(true);
        QTest::newRow("back control") << false << std::optional<bool>();
    }
    void openerResults()
    {
        QFETCH(bool, toDone);
        QFETCH(std::optional<bool>, result);
        m_backend.on(u"POST"_s, u"/user-connections"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // Only an empty host is made here. The page has to come from the opener, which is what
        // this test is about.
        m_host = std::make_unique<QWidget>();
        m_host->resize(760, 720);
        m_host->show();
        std::optional<ConnectorSetupTarget> target = connectorSetupTargetFor(u"openai"_s, std::nullopt);
        QVERIFY(target);
        QCOMPARE(target->pageName, u"OpenAiSetupPage"_s);
        std::optional<std::optional<bool>> closed;
        // A coroutine lambda without captures: its parameters are copied into the coroutine's
        // frame, while captures would live in the lambda object. The two pointers must stay valid
        // until the task ends, so `closed` is declared before `task`.
        auto run = [](QWidget *host, ConnectorSetupTarget t,
                      std::optional<std::optional<bool>> *out) -> QCoro::Task<void> {
            auto opening = openConnectorSetupPage(host, std::move(t));
            *out = co_await std::move(opening);
        };
        auto task = run(m_host.get(), *target, &closed);
        // Wait for the page, as the opener need not have created it by the time `run` first
        // suspends.
        QTRY_VERIFY(m_host->findChild<OpenAiSetupPage *>());
        auto *page = m_host->findChild<OpenAiSetupPage *>();
        if (toDone) {
            toEntry(page, u"KEY-SECRET-3"_s);
            QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
            QTRY_COMPARE(page->step(), 2);
            QTest::mouseClick(childWithText(page, u"Back to settings"_s), Qt::LeftButton);
        } else {
            QTest::mouseClick(page->backControl(), Qt::LeftButton);
        }
        QTRY_VERIFY(closed.has_value());
        QCOMPARE(*closed, result);
        // Lets the coroutine finish before `closed`, which it points to, goes out of scope.
        QCoro::waitFor(std::move(task));
    }

    // ---- the key set-ups on the auth host ----

    void authHostBodies_data()
    {
        // Each value is typed with blanks around it in at least one row and expected without them.
        // The secrets all contain the word SECRET, so a single search of the log covers every
        // vendor.
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<bool>("europe");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("done");
        // The domain is also put in lower case, " MG.Example.COM " becoming "mg.example.com",
        // while the two keys keep their case.
        QTest::newRow("mailgun, EU")
            << u"mailgun"_s
            << Typed{{u"apiKey"_s, u"  MG-Key-SECRET-1 "_s},
                     {u"domain"_s, u" MG.Example.COM "_s},
                     {u"webhookSigningKey"_s, u" Wh-SECRET-2  "_s}}
            << true
            << uR"({"apiKey":"MG-Key-SECRET-1","domain":"mg.example.com","region":"eu","webhookSigningKey":"Wh-SECRET-2"})"_s
            << u"I can now send and track email through your Mailgun domain."_s;
        // The region is sent even when nobody touches the control: "us" is the preset.
        QTest::newRow("mailgun, region untouched")
            << u"mailgun"_s
            << Typed{{u"apiKey"_s, u"MG-Key-SECRET-1"_s},
                     {u"domain"_s, u"mg.example.com"_s},
                     {u"webhookSigningKey"_s, u"Wh-SECRET-2"_s}}
            << false
            << uR"({"apiKey":"MG-Key-SECRET-1","domain":"mg.example.com","region":"us","webhookSigningKey":"Wh-SECRET-2"})"_s
            << u"I can now send and track email through your Mailgun domain."_s;
        // Only the outer blanks go. Capitals, the path and the trailing slash are kept, and no
        // scheme is put in front.
        QTest::newRow("jira: the site as typed")
            << u"jira"_s
            << Typed{{u"siteUrl"_s, u"  example.net/Path/ "_s},
                     {u"email"_s, u" a@Example.com "_s},
                     {u"apiToken"_s, u" JT-SECRET-3 "_s}}
            << false << uR"({"siteUrl":"example.net/Path/","email":"a@Example.com","apiToken":"JT-SECRET-3"})"_s
            << u"I can now create and track issues in your Jira account."_s;
        QTest::newRow("twilio") << u"twilio"_s
                                << Typed{{u"accountSid"_s, u" AC0123 "_s}, {u"authToken"_s, u" AT-SECRET-4 "_s}}
                                << false << uR"({"accountSid":"AC0123","authToken":"AT-SECRET-4"})"_s
                                << u"I can now send and receive texts and calls through your Twilio account."_s;
        QTest::newRow("telegram") << u"telegram"_s << Typed{{u"botToken"_s, u"  TG-SECRET-5  "_s}} << false
                                  << uR"({"botToken":"TG-SECRET-5"})"_s
                                  << u"I can now send and receive messages through your Telegram bot."_s;
        // The key id is repeated on the done step, trimmed; the secret is not. The secret has 22
        // characters, enough for the minimum of 16 that `authHostCanSubmit()` checks.
        QTest::newRow("razorpay: the key id on the done step")
            << u"razorpay"_s
            << Typed{{u"keyId"_s, u"  rzp_test_a1b2 "_s}, {u"keySecret"_s, u" RS-SECRET-6-0123456789 "_s}} << false
            << uR"({"keyId":"rzp_test_a1b2","keySecret":"RS-SECRET-6-0123456789"})"_s
            << u"I'll start sweeping payments on cadence. Key ID: rzp_test_a1b2"_s;
    }
    void authHostBodies()
    {
        QFETCH(QString, vendor);
        QFETCH(Typed, typed);
        QFETCH(bool, europe);
        QFETCH(QString, body);
        QFETCH(QString, done);
        DebugLines debug(QString{});
        // Acting for a leader: the pair rides on other requests, never on these.
        AuthService::instance().setSessionContextForTesting([] {
            SessionContext session = operatorSession();
            session.teamMemberships = QList<SessionTeamMembership>{teamMembership(TeamMemberPermissions{})};
            return session;
        }());
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, u"leader-1"_s);
        // Proves that the delegation pair would be available in this session. Otherwise its
        // absence from the request, checked further down, would mean nothing.
        QVERIFY(DelegationHeaders::forCurrentSession());
        m_backend.on(u"POST"_s, authPath(vendor),
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"extra"_s, u"ignored"_s}}));
        AuthHostSetupPage *page = openAuth(vendor);
        QCOMPARE(page->appBarTitle()->text(), u"Connect "_s + page->vendor());
        type(page, typed);
        // Only Mailgun has a region control; for the other vendors the cast gives null and the
        // block is skipped.
        if (auto *mailgun = qobject_cast<MailgunSetupPage *>(page)) {
            QCOMPARE(mailgun->regionControl()->value().toString(), u"us"_s);
            if (europe) {
                QTest::mouseClick(mailgun->regionControl()->segments().at(1), Qt::LeftButton);
                QCOMPARE(mailgun->region(), u"eu"_s);
                QVERIFY(accessible(mailgun->regionControl()->segments().at(1))->state().checked);
            }
        }
        QCOMPARE(page->primaryButton()->text(), u"Test and save"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // The label changes inside the click itself, before any answer can have been processed.
        QCOMPARE(page->primaryButton()->text(), u"Checking…"_s);
        QTRY_COMPARE(page->step(), 2);
        QVERIFY(settleNetwork(m_backend));
        const auto sent = m_backend.requestsTo(u"POST"_s, authPath(vendor));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonObject(), QJsonDocument::fromJson(body.toUtf8()).object());
        // Checks the order on the raw bytes by taking the expected body up to its first comma,
        // such as `{"accountSid":"AC0123"` for Twilio. Telegram's body has no comma, so there the
        // whole body is compared.
        QVERIFY2(sent.first().body.startsWith(body.section(u',', 0, 0).toUtf8()), sent.first().body.constData());
        QVERIFY(!sent.first().hasHeader(DelegationHeaders::effectedHeader));
        QVERIFY(!sent.first().hasHeader(DelegationHeaders::effectorHeader));
        QVERIFY(childWithText<QLabel>(page, page->vendor() + u" connected"_s));
        QVERIFY(childWithText<QLabel>(page, done));
        QVERIFY(m_ui.toasts.isEmpty());
        const QString log = logFileText();
        QVERIFY2(!log.contains(u"SECRET"_s), qPrintable(log));
        QVERIFY2(!debug.captured.join(u'\n').contains(u"SECRET"_s), qPrintable(debug.captured.join(u'\n')));
        // The stored leader and the test session outlive this row and `init()` touches neither, so
        // both are taken back here or later tests would act for the leader too.
        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
        AuthService::instance().setSessionContextForTesting(std::nullopt);
    }

    void authHostCanSubmit_data()
    {
        // Rows sit on both sides of each form's rule, and the values not under test are kept
        // valid, so that a row can fail only for the reason it names.
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<bool>("enabled");
        const Typed mailgun{
            {u"apiKey"_s, u"k"_s}, {u"domain"_s, u"mg.example.com"_s}, {u"webhookSigningKey"_s, u"w"_s}};
        QTest::newRow("mailgun, all three") << u"mailgun"_s << mailgun << true;
        QTest::newRow("mailgun, no webhook key")
            << u"mailgun"_s << Typed{mailgun.at(0), mailgun.at(1), {u"webhookSigningKey"_s, u"  "_s}} << false;
        const auto jira = [](const QString &site) {
            return Typed{{u"siteUrl"_s, site}, {u"email"_s, u"a@b.c"_s}, {u"apiToken"_s, u"t"_s}};
        };
        QTest::newRow("jira, no dot") << u"jira"_s << jira(u"example"_s) << false;
        QTest::newRow("jira, a dot") << u"jira"_s << jira(u"example.net"_s) << true;
        const auto twilio = [](const QString &sid) { return Typed{{u"accountSid"_s, sid}, {u"authToken"_s, u"t"_s}}; };
        // The account id must begin with "AC", in capitals. The test is made on the trimmed text,
        // which is why " AC0123" with a leading blank passes.
        QTest::newRow("twilio, another prefix") << u"twilio"_s << twilio(u"SK0123"_s) << false;
        QTest::newRow("twilio, prefix in lower case") << u"twilio"_s << twilio(u"ac0123"_s) << false;
        QTest::newRow("twilio, the prefix") << u"twilio"_s << twilio(u" AC0123"_s) << true;
        const auto razorpay = [](const QString &id, const QString &secret) {
            return Typed{{u"keyId"_s, id}, {u"keySecret"_s, secret}};
        };
        // The length counts after trimming: 17 characters are typed, 15 remain, one short of the
        // 16 that the next row shows to be enough.
        QTest::newRow("razorpay, 15-character secret")
            << u"razorpay"_s << razorpay(u"rzp_live_1"_s, u" 123456789012345 "_s) << false;
        QTest::newRow("razorpay, 16-character secret")
            << u"razorpay"_s << razorpay(u"rzp_live_1"_s, u"1234567890123456"_s) << true;
        QTest::newRow("razorpay, prefix in capitals")
            << u"razorpay"_s << razorpay(u"RZP_live_1"_s, u"1234567890123456"_s) << false;
        // Telegram's token has no format check; anything that is not blank may be sent.
        QTest::newRow("telegram, any word") << u"telegram"_s << Typed{{u"botToken"_s, u"word"_s}} << true;
        QTest::newRow("telegram, blanks") << u"telegram"_s << Typed{{u"botToken"_s, u"   "_s}} << false;
    }
    void authHostCanSubmit()
    {
        QFETCH(QString, vendor);
        QFETCH(Typed, typed);
        QFETCH(bool, enabled);
        AuthHostSetupPage *page = openAuth(vendor);
        type(page, typed);
        QCOMPARE(page->primaryButton()->isEnabled(), enabled);
        // An inactive button sends nothing, whatever presses it.
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // Wait before counting, so that a request sent by an inactive button would have arrived.
        // No answer is registered in this test; only whether a request arrives matters.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, authPath(vendor)).size(), enabled ? 1 : 0);
    }

    void refusalCodes_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        const QString tgRejected = u"That token didn't authenticate against Telegram. Double-check you copied the "
                                   u"whole token from BotFather."_s;
        const QString tgAway = u"I couldn't reach Telegram right now. Try again in a minute."_s;
        // Takes a QJsonValue rather than a string, so that rows can also send null or a number as
        // the message.
        const auto refusal = [](const QJsonValue &message) {
            return QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}};
        };
        QTest::newRow("invalid credentials")
            << u"telegram"_s << 200 << refusal(u"telegram_invalid_credentials"_s) << tgRejected;
        QTest::newRow("invalid token") << u"telegram"_s << 200 << refusal(u"telegram_invalid_token"_s) << tgRejected;
        QTest::newRow("unreachable") << u"telegram"_s << 200 << refusal(u"telegram_unreachable"_s) << tgAway;
        QTest::newRow("upstream error") << u"telegram"_s << 200 << refusal(u"telegram_upstream_error"_s) << tgAway;
        QTest::newRow("blank") << u"telegram"_s << 200 << refusal(u"missing_credentials"_s)
                               << u"Bot token was blank."_s;
        // The message names the unreachable code first, yet the text for the rejected token is
        // shown: the order of the page's table decides, not the position in the message.
        QTest::newRow("two codes: the first in table order")
            << u"telegram"_s << 200 << refusal(u"telegram_unreachable after telegram_invalid_token"_s) << tgRejected;
        // A code is found anywhere in the message, and the text around it is then dropped.
        QTest::newRow("a code inside a sentence")
            << u"mailgun"_s << 200 << refusal(u"upstream said: mailgun_upstream_error (502)"_s)
            << u"I couldn't reach Mailgun right now. Try again in a minute."_s;
        // Codes match by exact case. A message without a known code is shown as it came.
        QTest::newRow("case mismatch") << u"telegram"_s << 200 << refusal(u"TELEGRAM_INVALID_TOKEN"_s)
                                       << u"TELEGRAM_INVALID_TOKEN"_s;
        // Each page knows its own vendor's codes only, so a code of Jira's stays untranslated on
        // the Telegram page.
        QTest::newRow("another vendor's code")
            << u"telegram"_s << 200 << refusal(u"jira_unreachable"_s) << u"jira_unreachable"_s;
        QTest::newRow("no code") << u"razorpay"_s << 200 << refusal(u"Your account is on hold."_s)
                                 << u"Your account is on hold."_s;
        // The fallback code belongs to the vendor, `razorpay_byok_failed` here and
        // `jira_key_setup_failed` in the next row, where a null message is treated like a missing
        // one.
        QTest::newRow("no message: the fallback")
            << u"razorpay"_s << 200 << QJsonObject{{u"status"_s, u"error"_s}} << u"razorpay_byok_failed"_s;
        QTest::newRow("null message: the fallback")
            << u"jira"_s << 200 << refusal(QJsonValue::Null) << u"jira_key_setup_failed"_s;
        // A message that is not a string is turned into text, so the user still sees the number.
        QTest::newRow("a number as message") << u"twilio"_s << 200 << refusal(20003) << u"20003"_s;
        QTest::newRow("error status: the client's text, the body unread")
            << u"telegram"_s << 500 << refusal(u"telegram_invalid_token"_s)
            << u"The request failed with status code 500"_s;
    }
    void refusalCodes()
    {
        QFETCH(QString, vendor);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        // Short values that just make each form submittable, such as a site with a dot, the "AC"
        // prefix and a 16-character secret. With anything less `refusalShown()` would return
        // "<inactive>" and the refusal would not be reached.
        const QMap<QString, Typed> valid{
            {u"mailgun"_s, {{u"apiKey"_s, u"k"_s}, {u"domain"_s, u"d.e"_s}, {u"webhookSigningKey"_s, u"w"_s}}},
            {u"jira"_s, {{u"siteUrl"_s, u"a.b"_s}, {u"email"_s, u"e"_s}, {u"apiToken"_s, u"t"_s}}},
            {u"twilio"_s, {{u"accountSid"_s, u"AC1"_s}, {u"authToken"_s, u"t"_s}}},
            {u"telegram"_s, {{u"botToken"_s, u"t"_s}}},
            {u"razorpay"_s, {{u"keyId"_s, u"rzp_live_1"_s}, {u"keySecret"_s, u"1234567890123456"_s}}}};
        QCOMPARE(refusalShown(vendor, valid.value(vendor), status, answer), shown);
        // A refusal raises no toast; a failed request the client's one.
        QCOMPARE(m_ui.toasts.size(), status == 200 ? 0 : 1);
    }

    // Telegram end to end, as a person goes through it.
    void telegramWalk()
    {
        const QString path = u"/oauth/telegram-key-setup"_s;
        // The handle is kept so that this route can be taken away again before the second try.
        const int refused = m_backend.on(
            u"POST"_s, path,
            FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"telegram_invalid_token"_s}}));
        AuthHostSetupPage *page = openAuth(u"telegram"_s);
        QCOMPARE(page->appBarTitle()->text(), u"Connect Telegram"_s);
        QCOMPARE(accessible(page->progressIndicator())->text(QAccessible::Name), u"Step 1 of 3"_s);
        QCOMPARE(page->primaryButton()->text(), u"Continue"_s);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QCOMPARE(page->primaryButton()->text(), u"Test and save"_s);
        QVERIFY(!page->primaryButton()->isEnabled());
        QLineEdit *token = page->field(u"botToken"_s);
        QCOMPARE(token->placeholderText(), TelegramSetupPage::sampleToken);
        QTest::keyClicks(token, u"  12345:ABC  "_s);
        QVERIFY(page->primaryButton()->isEnabled());
        // Holds the answer so that the "Checking with Telegram…" line can be seen while the
        // request runs.
        const int hold = holdAnswers(path);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        // `isVisible()` is wanted here: the label has to be on screen, not merely present in the
        // widget tree.
        QVERIFY(childWithText<QLabel>(page, u"Checking with Telegram…"_s)->isVisible());
        QVERIFY(m_backend.waitForHeld(1));
        m_backend.release(hold);
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, path).first().jsonObject(),
                 (QJsonObject{{u"botToken"_s, u"12345:ABC"_s}}));
        QCOMPARE(statusOf(page)->errorBox()->text(),
                 u"That token didn't authenticate against Telegram. Double-check you copied the whole token from "
                 u"BotFather."_s);
        QVERIFY(m_ui.toasts.isEmpty());
        // The refusing route has to go before the successful one is added, so that the second
        // press cannot be answered by the first.
        m_backend.removeRoute(refused);
        m_backend.on(u"POST"_s, path, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // Pressed again without retyping: the token is still in the field after the refusal.
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->step(), 2);
        QVERIFY(childWithText<QLabel>(page, u"Telegram connected"_s));
        QVERIFY(childWithText(page, u"Back to settings"_s));
        QVERIFY(!logFileText().contains(u"12345:ABC"_s));
    }
};

// Provides `main()` with a QApplication, which the widgets need. The `.moc` include after it is
// required because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(ConnectorWizardsTest)
#include "tst_connector_wizards.moc"
