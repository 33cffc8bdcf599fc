// The onboarding brand kit page against the fake backend: the default kit, the logo, save and
// skip with their acknowledgements.
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_brand_kit_page.h"
#include "plan_steps_fixture.h"
#include "platform/file_picker.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::plan_steps;
using namespace Qt::StringLiterals;

namespace {

using Window = PageWindow<OnboardingBrandKitPage>;

// The open dialog as the page sees it: one answer per pick.
class OneFilePicker : public FilePicker {
public:
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList) override { co_return QList<PickedFile>{}; }
    // The answer is copied out, not used up, so a second pick returns the same file until a test
    // changes or resets it.
    QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *, QStringList extensions) override
    {
        asked = extensions;
        co_return answer;
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return QList<PickedFile>{}; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }

    // Empty means the dialog was closed without a choice. Set it before pressing the logo area.
    std::optional<PickedFile> answer;
    // The extensions of the latest pickFile call. A filled list doubles as the sign that the
    // dialog was opened.
    QStringList asked;
};

// Wraps a kit in the success and data envelope that the default read, the create and the update
// replies share.
QJsonObject kitReply(const QJsonObject &kit) { return {{u"success"_s, true}, {u"data"_s, kit}}; }

} // namespace

// The backend, host, picker and temporary folder live as long as the whole run and are shared by
// the tests. A test therefore registers its routes first, then calls open(), because the page
// reads the default kit while it loads, and last checks what the backend recorded.
class BrandKitPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    OneFilePicker m_picker;
    QTemporaryDir m_dir;

    // Takes the concrete path a request went to, such as /brand-kits/k1, not the ":id" pattern its
    // route was registered with.
    QList<FakeRequest> sent(const QString &method, const QString &path) const
    {
        return m_backend.requestsTo(method, path);
    }
    // The acknowledgement bodies, whole. Comparing the full list catches an extra key as well as
    // an acknowledgement sent twice.
    QList<QJsonObject> acks() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : sent(u"POST"_s, u"/onboarding/brand-kit/ack"_s))
            out << r.jsonObject();
        return out;
    }
    // The kit counts only with status 200; any other status answers with a message and no kit. The
    // page takes 404 as "no kit yet", while a 500 is a failed read.
    void serveDefault(int status, const QJsonObject &kit = {})
    {
        m_backend.on(u"GET"_s, u"/brand-kits/default"_s,
                     status == 200 ? FakeResponse::json(kitReply(kit))
                                   : FakeResponse::json(status, QJsonObject{{u"message"_s, u"No default"_s}}));
    }
    // A status other than 200 carries a message, which the page shows after a save but not after a
    // skip; see aRefusedAckKeepsTheForm.
    void serveAck(int status = 200)
    {
        m_backend.on(u"POST"_s, u"/onboarding/brand-kit/ack"_s,
                     status == 200
                         ? FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"submittedAt"_s, u"t"_s}}}})
                         : FakeResponse::json(status, QJsonObject{{u"message"_s, u"Finish the kit first."_s}}));
    }
    // Registers the update as well as the create. The given id is used by the create reply alone;
    // the update echoes the id from its path, so a kit keeps the id it was addressed by.
    void serveCreate(const QString &id)
    {
        m_backend.on(u"POST"_s, u"/brand-kits"_s,
                     FakeResponse::json(201, kitReply(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Acme"_s}})));
        m_backend.on(u"PATCH"_s, u"/brand-kits/:id"_s, [](const FakeRequest &r) {
            return FakeResponse::json(kitReply(QJsonObject{{u"id"_s, r.param(u"id"_s)}, {u"name"_s, u"Acme"_s}}));
        });
    }
    // The content is the same plain text whatever the name, so a content type seen in an upload
    // cannot come from the bytes.
    QString writeFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("picture bytes");
        return path;
    }
    // Returns null if the page is still loading when the wait runs out. QVERIFY cannot be used
    // here, since it returns without a value, so each caller checks the result itself.
    std::unique_ptr<Window> open(const QString &path = u"/onboarding/brand-kit"_s)
    {
        auto w = std::make_unique<Window>(path);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        // Lets work queued by the end of loading run before the test reads or fills the form.
        drainEvents();
        return w;
    }
    // Null if the field is missing or hidden, so a test that dereferences the result relies on the
    // field being on screen.
    static QLineEdit *field(const Window &w, const QString &name) { return shownNamed<QLineEdit>(w.page, name); }
    static QAbstractButton *button(const Window &w, const QString &name)
    {
        return shownNamed<QAbstractButton>(w.page, name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(m_dir.isValid());
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        FilePicker::setInstance(&m_picker);
    }
    // The picker registered in initTestCase is a member of this object, so the global pointer is
    // cleared while the member still exists. The UI host is unset in the same way.
    void cleanupTestCase()
    {
        FilePicker::setInstance(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Runs before each test and each data row, so routes, recorded requests, toasts and locations
    // never carry over from one row to the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // The picker's asked list is not cleared here; tests that wait for it to fill must clear
        // it themselves first.
        m_picker.answer.reset();
        // Registered again each time because clearRoutes above drops it along with the rest.
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 8}, {u"total"_s, 9}}}}));
    }

    void withoutADefaultKitSaveCreatesOneFromTheName()
    {
        serveDefault(404);
        serveCreate(u"kit-new"_s);
        serveAck();
        auto w = open();
        QVERIFY(w);
        for (const QString &name : {u"nameField"_s, u"primaryField"_s, u"secondaryField"_s, u"accentField"_s})
            QCOMPARE(field(*w, name)->text(), QString());
        // No kit yet is no failure: nothing is told.
        QCOMPARE(m_ui.toastsTitled(u"Resource not found."_s), 0);
        // Typed with two spaces on each side; the body checked below holds just "Acme", so the
        // page trims the name before sending it.
        QTest::keyClicks(field(*w, u"nameField"_s), u"  Acme  "_s);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        QCOMPARE(sent(u"POST"_s, u"/brand-kits"_s).size(), 1);
        // Compared as bytes: the empty colours, the empty voice and the absent logo are left out,
        // not sent as empty strings or null.
        QCOMPARE(sent(u"POST"_s, u"/brand-kits"_s).first().body, QByteArray(R"({"name":"Acme"})"));
        QCOMPARE(acks(), (QList<QJsonObject>{QJsonObject{{u"brandKitId"_s, u"kit-new"_s}}}));
        QVERIFY(shownLabel(w->page, u"Saved. I'll keep your drafts on-brand."_s));
    }

    void theDefaultKitFillsTheFormAndIsUpdated_data()
    {
        QTest::addColumn<QJsonObject>("kit");
        QTest::addColumn<QStringList>("fields"); // name, primary, secondary, accent, voice
        QTest::addColumn<QByteArray>("patch");
        // Colours the kit lacks show as empty fields and stay out of the patch, so brandColors
        // holds primary alone.
        QTest::newRow("only primary") << QJsonObject{{u"id"_s, u"k1"_s},
                                                     {u"name"_s, u"Hearth"_s},
                                                     {u"brandColors"_s, QJsonObject{{u"primary"_s, u"B5562E"_s}}}}
                                      << QStringList{u"Hearth"_s, u"B5562E"_s, QString(), QString(), QString()}
                                      << QByteArray(R"({"name":"Hearth","brandColors":{"primary":"B5562E"}})");
        // Key order counts, as the patch is compared as bytes. QJsonObject sorts its keys and
        // would write accent before primary, so the expected text fixes the order the page must
        // write: name, logoFileId, brandColors, houseTone, and within the colours primary,
        // secondary, accent.
        QTest::newRow("everything, with its logo")
            << QJsonObject{{u"id"_s, u"k1"_s},
                           {u"name"_s, u"Hearth"_s},
                           {u"houseTone"_s, u"Warm"_s},
                           {u"logoFileId"_s, u"f9"_s},
                           {u"brandColors"_s,
                            QJsonObject{{u"accent"_s, u"C3"_s}, {u"secondary"_s, u"B2"_s}, {u"primary"_s, u"A1"_s}}}}
            << QStringList{u"Hearth"_s, u"A1"_s, u"B2"_s, u"C3"_s, u"Warm"_s}
            << QByteArray(R"({"name":"Hearth","logoFileId":"f9","brandColors":{"primary":"A1","secondary":"B2",)"
                          R"("accent":"C3"},"houseTone":"Warm"})");
    }
    // Saves the form without touching it, so the patch must give back exactly what was read,
    // including a logo the user never picked again.
    void theDefaultKitFillsTheFormAndIsUpdated()
    {
        QFETCH(QJsonObject, kit);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, patch);
        serveDefault(200, kit);
        // Needed for its update route. Were the page to create a kit instead, the id "unused"
        // would turn up in the acknowledgement.
        serveCreate(u"unused"_s);
        serveAck();
        auto w = open();
        QVERIFY(w);
        QStringList shown;
        for (const QString &name : {u"nameField"_s, u"primaryField"_s, u"secondaryField"_s, u"accentField"_s})
            shown << field(*w, name)->text();
        shown << shownNamed<QPlainTextEdit>(w->page, u"voiceField"_s)->toPlainText();
        QCOMPARE(shown, fields);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        QVERIFY(sent(u"POST"_s, u"/brand-kits"_s).isEmpty());
        QCOMPARE(sent(u"PATCH"_s, u"/brand-kits/k1"_s).size(), 1);
        QCOMPARE(sent(u"PATCH"_s, u"/brand-kits/k1"_s).first().body, patch);
        QCOMPARE(acks(), (QList<QJsonObject>{QJsonObject{{u"brandKitId"_s, u"k1"_s}}}));
    }

    // A failed read is not "no kit": the page says so, Save makes no second kit, and "Try again"
    // reads again; the kit it then finds is the one saved.
    void aFailedDefaultReadKeepsSaveFromMakingAKit()
    {
        // Counts the default reads: the first answers 500, each later one returns kit k1. The test
        // also waits on this count to know that the retry reached the backend.
        int reads = 0;
        m_backend.on(u"GET"_s, u"/brand-kits/default"_s, [&reads](const FakeRequest &) {
            if (++reads == 1)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Try later"_s}});
            return FakeResponse::json(kitReply(QJsonObject{{u"id"_s, u"k1"_s}, {u"name"_s, u"Hearth"_s}}));
        });
        // Creating and acknowledging would both succeed, so if nothing is sent below, it is the
        // page that held back.
        serveCreate(u"kit-2"_s);
        serveAck();
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->page->defaultReadFailed());
        QTRY_VERIFY(shownNamed(w->page, u"kitError"_s));
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(OnboardingBrandKitPage::readFailedText));
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        press(button(*w, u"saveButton"_s));
        // Checking that something was not sent means little right after the click, when a request
        // could still be on its way. The network has to settle first.
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(sent(u"POST"_s, u"/brand-kits"_s).isEmpty());
        QVERIFY(acks().isEmpty());
        QVERIFY(!w->page->isDone());
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(OnboardingBrandKitPage::readFailedText));

        QAbstractButton *retry = button(*w, u"kitReadRetry"_s);
        QVERIFY(retry);
        QCOMPARE(QAccessible::queryAccessibleInterface(retry)->text(QAccessible::Name), u"Try again"_s);
        press(retry);
        // Wait for the second read before looking at isLoading: straight after the click it could
        // still be false from the first load, and the test would go on too early.
        QTRY_COMPARE(reads, 2);
        QTRY_VERIFY(!w->page->isLoading());
        // The name typed before the retry gives way to the loaded one: "Acme" becomes "Hearth".
        QTRY_COMPARE(field(*w, u"nameField"_s)->text(), u"Hearth"_s);
        QVERIFY(!w->page->defaultReadFailed());
        QVERIFY(!shownNamed(w->page, u"kitError"_s));
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        // Still no create after the retry: the kit found by the second read is patched under its
        // own id, k1.
        QVERIFY(sent(u"POST"_s, u"/brand-kits"_s).isEmpty());
        QCOMPARE(sent(u"PATCH"_s, u"/brand-kits/k1"_s).size(), 1);
        QCOMPARE(acks(), (QList<QJsonObject>{QJsonObject{{u"brandKitId"_s, u"k1"_s}}}));
    }

    // Three spaces trim to nothing, so the page stops at its own message before any create or
    // acknowledgement. No route for either is registered, as none should be needed.
    void aBlankNameSendsNothing()
    {
        serveDefault(404);
        auto w = open();
        QVERIFY(w);
        QTest::keyClicks(field(*w, u"nameField"_s), u"   "_s);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(shownNamed(w->page, u"kitError"_s));
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(u"Give it a name first."_s));
        QVERIFY(sent(u"POST"_s, u"/brand-kits"_s).isEmpty());
        QVERIFY(acks().isEmpty());
    }

    // The type follows the extension without regard to case, so "photo.JPEG" and "photo.jpg" both
    // go up as image/jpeg. A name without an extension falls back to image/png.
    void theLogoGoesUpWithItsType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow(".SVG") << u"Mark.SVG"_s << u"image/svg+xml"_s;
        QTest::newRow(".JPEG") << u"photo.JPEG"_s << u"image/jpeg"_s;
        QTest::newRow(".jpg") << u"photo.jpg"_s << u"image/jpeg"_s;
        QTest::newRow(".webp") << u"logo.webp"_s << u"image/webp"_s;
        QTest::newRow("no extension") << u"logo"_s << u"image/png"_s;
    }
    void theLogoGoesUpWithItsType()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        serveDefault(404);
        serveCreate(u"kit-new"_s);
        serveAck();
        // The new file's id sits in the first entry of data.successful; the page keeps it as the
        // logo and sends it with the next save.
        m_backend.on(
            u"POST"_s, u"/upload/multiple"_s,
            FakeResponse::json(QJsonObject{
                {u"data"_s, QJsonObject{{u"successful"_s, QJsonArray{QJsonObject{{u"id"_s, u"file-7"_s}}}}}}}));
        m_picker.answer = PickedFile::fromPath(writeFile(name));
        auto w = open();
        QVERIFY(w);
        QAbstractButton *logo = button(*w, u"logoArea"_s);
        QVERIFY(labelTexts(logo).contains(u"Upload a logo (PNG or SVG)"_s));
        press(logo);
        // Once the id is set, the upload has been answered and so recorded, which makes taking the
        // first recorded request below valid.
        QTRY_COMPARE(w->page->logoFileId(), std::optional<QString>(u"file-7"_s));
        // Extensions are passed without a dot, and the order is part of the comparison.
        QCOMPARE(m_picker.asked, (QStringList{u"png"_s, u"jpg"_s, u"jpeg"_s, u"svg"_s, u"webp"_s}));
        const FakeRequest upload = sent(u"POST"_s, u"/upload/multiple"_s).first();
        QCOMPARE(upload.part(u"files"_s)->contentType, mime);
        QCOMPARE(upload.part(u"files"_s)->fileName, name);
        QTRY_VERIFY(labelTexts(button(*w, u"logoArea"_s)).contains(u"Logo uploaded"_s));
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        QCOMPARE(sent(u"POST"_s, u"/brand-kits"_s).first().body,
                 QByteArray(R"({"name":"Acme","logoFileId":"file-7"})"));
    }

    void aRefusedUploadSaysWhyAndKeepsTheLogo()
    {
        serveDefault(404);
        m_backend.on(u"POST"_s, u"/upload/multiple"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"That file is <b>too large</b>."_s}}));
        m_picker.answer = PickedFile::fromPath(writeFile(u"big.png"_s));
        auto w = open();
        QVERIFY(w);
        press(button(*w, u"logoArea"_s));
        // The tags arrive in the toast title exactly as the server sent them, neither stripped nor
        // escaped.
        QTRY_COMPARE(m_ui.toastsTitled(u"That file is <b>too large</b>."_s), 1);
        QVERIFY(m_ui.toastLines().contains(u"error|That file is <b>too large</b>."_s));
        QTRY_VERIFY(!w->page->isUploading());
        // No logo was set before the refused upload and none is set after it, so the area shows
        // its first prompt again and can be used for another try.
        QVERIFY(!w->page->logoFileId());
        QVERIFY(labelTexts(button(*w, u"logoArea"_s)).contains(u"Upload a logo (PNG or SVG)"_s));
    }

    // Saving waits for the logo, so a save does not go out without it.
    void saveWaitsWhileTheLogoUploads()
    {
        serveDefault(404);
        serveCreate(u"kit-new"_s);
        serveAck();
        // Here data is a bare array, while theLogoGoesUpWithItsType answers with data.successful;
        // the page reads the id from either shape. The delay keeps the upload running long enough
        // for the disabled buttons to be observed.
        m_backend.on(u"POST"_s, u"/upload/multiple"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"file-8"_s}}}}})
                         .withDelay(400));
        m_picker.answer = PickedFile::fromPath(writeFile(u"mark.png"_s));
        auto w = open();
        QVERIFY(w);
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        press(button(*w, u"logoArea"_s));
        QTRY_VERIFY(w->page->isUploading());
        QVERIFY(labelTexts(button(*w, u"logoArea"_s)).contains(u"Uploading..."_s));
        // The logo area is disabled too, so a second upload cannot be started by a click while the
        // first one runs.
        QVERIFY(!button(*w, u"logoArea"_s)->isEnabled());
        QVERIFY(!button(*w, u"saveButton"_s)->isEnabled());
        QTRY_VERIFY(!w->page->isUploading());
        // press() requires an enabled button, so this also shows that Save comes back once the
        // upload ends.
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        QCOMPARE(sent(u"POST"_s, u"/brand-kits"_s).first().body,
                 QByteArray(R"({"name":"Acme","logoFileId":"file-8"})"));
    }

    // Both paths show the same page, but only the one under /onboarding goes back to the walker.
    // The empty list stands for a page that stays where it is.
    void skipShowsItsConfirmationAndReturnsOnlyAsAStep_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("walker step") << u"/onboarding/brand-kit"_s << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("bench copy") << u"/_dev/brand-kit"_s << QStringList{};
    }
    void skipShowsItsConfirmationAndReturnsOnlyAsAStep()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, locations);
        serveDefault(404);
        serveAck();
        auto w = open(path);
        QVERIFY(w);
        press(button(*w, u"skipButton"_s));
        QTRY_VERIFY(w->page->isDone());
        QVERIFY(shownLabel(w->page, u"Skipped for now. Add it anytime from Setup."_s));
        // A skip is acknowledged with the skipped flag alone and no kit id.
        QCOMPARE(acks(), (QList<QJsonObject>{QJsonObject{{u"skipped"_s, true}}}));
        // The return is due at 600 on the page's clock. At 599 no location may have been recorded,
        // and one more step brings it, so the confirmation stays readable until then.
        w->clock.advance(599);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        w->clock.advance(1);
        QTRY_COMPARE(m_ui.locations, locations);
        QVERIFY(shownLabel(w->page, u"Skipped for now. Add it anytime from Setup."_s));
    }

    // Both rows get the same 400 reply with the same message. Save shows the server's text, as it
    // tells what the kit lacks; skip shows the general one.
    void aRefusedAckKeepsTheForm_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("error");
        QTest::newRow("save") << true << u"Finish the kit first."_s;
        QTest::newRow("skip") << false << u"Something went wrong. Please try again."_s;
    }
    void aRefusedAckKeepsTheForm()
    {
        QFETCH(bool, save);
        QFETCH(QString, error);
        serveDefault(404);
        serveCreate(u"kit-new"_s);
        serveAck(400);
        auto w = open();
        QVERIFY(w);
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        QTest::keyClicks(field(*w, u"accentField"_s), u"E94560"_s);
        // In the save row the kit itself is created before the acknowledgement is refused; in the
        // skip row the acknowledgement is the first thing sent.
        press(button(*w, save ? u"saveButton"_s : u"skipButton"_s));
        QTRY_VERIFY(shownNamed(w->page, u"kitError"_s));
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(error));
        // Neither done nor busy: the form is back in the state where both buttons work and the
        // typed values are still there.
        QVERIFY(!w->page->isDone() && !w->page->isBusy());
        QCOMPARE(field(*w, u"nameField"_s)->text(), u"Acme"_s);
        QCOMPARE(field(*w, u"accentField"_s)->text(), u"E94560"_s);
        QVERIFY(button(*w, u"saveButton"_s)->isEnabled() && button(*w, u"skipButton"_s)->isEnabled());
    }

    // The kit the first save made is the one the second save changes: no second kit.
    void aSaveAfterAFailedAckUpdatesTheKitItMade()
    {
        serveDefault(404);
        serveCreate(u"kit-new"_s);
        // Counts the acknowledgements: the first fails with 500, later ones succeed. The failed
        // reply has an empty body, so the page falls back to its general message.
        int n = 0;
        m_backend.on(u"POST"_s, u"/onboarding/brand-kit/ack"_s, [&n](const FakeRequest &) {
            if (++n == 1)
                return FakeResponse::json(500, QJsonObject{});
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{}}});
        });
        auto w = open();
        QVERIFY(w);
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(shownNamed(w->page, u"kitError"_s));
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(u"Something went wrong. Please try again."_s));
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(w->page->isDone());
        // One create and one update over two saves: the page remembers the id "kit-new" from the
        // first reply although that save did not finish.
        QCOMPARE(sent(u"POST"_s, u"/brand-kits"_s).size(), 1);
        QCOMPARE(sent(u"PATCH"_s, u"/brand-kits/kit-new"_s).size(), 1);
        // The failed acknowledgement is recorded as well, so only the last one is compared.
        QCOMPARE(acks().last(), (QJsonObject{{u"brandKitId"_s, u"kit-new"_s}}));
    }

    // The create comes before the acknowledgement, so when it fails nothing is acknowledged and
    // the name stays for another try.
    void aFailedSaveKeepsTheForm()
    {
        serveDefault(404);
        m_backend.on(u"POST"_s, u"/brand-kits"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = open();
        QVERIFY(w);
        QTest::keyClicks(field(*w, u"nameField"_s), u"Acme"_s);
        press(button(*w, u"saveButton"_s));
        QTRY_VERIFY(shownNamed(w->page, u"kitError"_s));
        QVERIFY(labelTexts(shownNamed(w->page, u"kitError"_s)).contains(u"Something went wrong. Please try again."_s));
        QCOMPARE(field(*w, u"nameField"_s)->text(), u"Acme"_s);
        QVERIFY(acks().isEmpty());
    }

    // Tab runs name, logo, the three colours, voice, skip and save in reading order; Space on
    // the logo area opens the picker.
    void theKeyboardWalksTheForm()
    {
        serveDefault(404);
        auto w = open();
        QVERIFY(w);
        // The expected Tab order. A stop that is missing or hidden is null here and is caught by
        // the loop below before it is dereferenced.
        QList<QWidget *> order{field(*w, u"nameField"_s),    button(*w, u"logoArea"_s),
                               field(*w, u"primaryField"_s), field(*w, u"secondaryField"_s),
                               field(*w, u"accentField"_s),  shownNamed<QPlainTextEdit>(w->page, u"voiceField"_s),
                               button(*w, u"skipButton"_s),  button(*w, u"saveButton"_s)};
        for (QWidget *stop : order)
            QVERIFY(stop && (stop->focusPolicy() & Qt::TabFocus));
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget *next = order.at(i)->nextInFocusChain();
            // The focus chain also holds widgets that Tab passes over: those without Tab focus,
            // hidden ones and disabled ones. Skipping them leaves the stop a user would reach
            // next, so labels or containers added between two fields do not break the test.
            while (next && !(next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->isEnabled()))
                next = next->nextInFocusChain();
            QVERIFY2(next == order.at(i + 1), qPrintable(order.at(i)->objectName()));
        }
        // Emptied so that a filled list can only come from the Space key below. init() has reset
        // the answer, so the pick returns no file and no upload follows.
        m_picker.asked.clear();
        order.at(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(order.at(1), Qt::Key_Space);
        QTRY_VERIFY(!m_picker.asked.isEmpty());
    }

    // The logo area's name includes its current prompt, so a screen reader hears the state as well
    // as the purpose. These names are spoken text and must change together with the page's
    // wording.
    void accessibilityNamesTheLogoAreaAndFields()
    {
        serveDefault(404);
        m_picker.answer.reset();
        auto w = open(u"/_dev/brand-kit"_s);
        QVERIFY(w);
        QStringList names;
        for (QWidget *child : w->page->findChildren<QWidget *>()) {
            if (!child->isVisible())
                continue;
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child))
                names << a->text(QAccessible::Name);
        }
        // Checks that each name is present, not that the list is complete, so other visible
        // widgets may add names of their own. A failure prints the name that was not found.
        for (const QString &name :
             {u"Name"_s, u"Logo: Upload a logo (PNG or SVG)"_s, u"Primary color"_s, u"Secondary color"_s,
              u"Accent color"_s, u"Voice"_s, u"Skip for now"_s, u"Save and continue"_s})
            QVERIFY2(names.contains(name), qPrintable(name));
        // The area must present itself as a button and offer an action, and running its first
        // action must open the picker just as a click or Space does.
        QAccessibleInterface *logo = QAccessible::queryAccessibleInterface(button(*w, u"logoArea"_s));
        QCOMPARE(logo->role(), QAccessible::Button);
        QVERIFY(logo->actionInterface());
        m_picker.asked.clear();
        logo->actionInterface()->doAction(logo->actionInterface()->actionNames().first());
        QTRY_VERIFY(!m_picker.asked.isEmpty());
    }
};

// Returns the result of qExec, which is zero when no test failed.
int runBrandKitPageTest(int argc, char *argv[])
{
    BrandKitPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_brand_kit_page.moc"
