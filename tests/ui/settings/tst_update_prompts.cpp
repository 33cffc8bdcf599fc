/*
 * Drives the update prompts of a small shell against a local fake backend: the toast, the rail's
 * pill, the download card and the gate that blocks the page. Each test builds a Frame, then makes
 * the update service publish something, either by serving a manifest and running a check or by
 * pushing a record or progress value straight in, and reads the outcome off the widgets. The
 * service and the toast queue are shared by the whole process, so both are reset around each test.
 * The installed version is set to 2.4.0 once at the start, which makes the 2.5.0 records count as
 * newer.
 */
#include "app/root_scope.h"
#include "config/env_config.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/toast_card.h"
#include "kit/toast_layer.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "services/app/app_version.h"
#include "services/app/update_service.h"
#include "shell/force_update_gate.h"
#include "shell/left_rail.h"
#include "shell/rail_buttons.h"
#include "shell/right_tooltip.h"
#include "shell/update_pill.h"
#include "shell/update_progress_card.h"
#include "shell/update_toast_observer.h"
#include "test_env.h"
#include "utils/role_based_navigation.h"

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// 22 bytes repeated 512 times, 11264 in all. The same array is served and hashed, so the digest in
// the manifest fits the download.
const QByteArray kInstaller = QByteArray("MZ stand-in installer ").repeated(512);

// SHA-256 as 64 lower-case hex digits, the form in which the manifest's sha256 field carries it.
QString digestOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One instance for the process: what a test publishes stays there until resetForTesting() runs.
UpdateService &service() { return UpdateService::instance(); }

// What the shell stacks for the update: the rail with its pill, the toast observer and the
// download card over the frame, and the gate around a page.
struct Frame {
    // Owns the widget tree. The pointers below are plain references into it and must not be used
    // once the Frame is gone.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    LeftRail *rail = nullptr;
    ForceUpdateGate *gate = nullptr;
    QLabel *page = nullptr;
    UpdateToastObserver *observer = nullptr;
    UpdateProgressCard *card = nullptr;

    Frame()
    {
        window->resize(1000, 700);
        auto *scope = new RootScope(window.get());
        // The scope is stored as a plain QObject pointer in a dynamic property, so a reader can
        // take it out of the QVariant without knowing the concrete type.
        window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
        OverlayHost::install(window.get());
        auto *row = new QHBoxLayout(window.get());
        row->setContentsMargins(0, 0, 0, 0);
        rail = new LeftRail(&scope->scopeContext(), window.get());
        row->addWidget(rail);
        page = new QLabel(u"page"_s);
        gate = new ForceUpdateGate(page, window.get());
        // The gate is the one item with a stretch, so it takes the width that the rail leaves.
        row->addWidget(gate, 1);
        observer = new UpdateToastObserver(window.get());
        card = new UpdateProgressCard(window.get());
        // Shown last, with all parts in place. A child's isVisible() stays false as long as its
        // window is hidden, so the visibility checks in the tests depend on this call.
        window->show();
    }

    UpdatePill *pill() const { return rail->updatePill(); }
    ProgressCardBody *body() const { return card->body(); }
    ForceUpdateBlocker *blocker() const { return gate->blocker(); }
};

// Compares whole titles. The result shares ownership of the items, so a test can go on reading a
// toast after the queue has dropped it.
QList<std::shared_ptr<ToastItem>> toastsTitled(const QString &title)
{
    QList<std::shared_ptr<ToastItem>> found;
    for (const auto &item : ToastQueue::instance()->items()) {
        if (item->title == title)
            found.append(item);
    }
    return found;
}

// Searches the cards the layer has built, not the queued items, so it gives null while a toast has
// no card yet. Callers poll until the button exists before they click it. A button matches by its
// text or by its accessible name, and the first match wins.
ToastActionButton *toastAction(const QString &label)
{
    ToastLayer *layer = ToastQueue::instance()->layer();
    if (!layer)
        return nullptr;
    for (ToastCard *card : layer->cards()) {
        for (ToastActionButton *button : card->actionButtons()) {
            if (button->text() == label || button->accessibleName() == label)
                return button;
        }
    }
    return nullptr;
}

} // namespace

// Lets these types serve as data columns for the _data functions below. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(UpdateProgress)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<UpdateInfo>)

class UpdatePromptsTest : public QObject {
    Q_OBJECT

private:
    FakeBackend m_backend;
    QTemporaryDir m_tmp;
    // What TMPDIR held before the run; initTestCase() saves it and cleanupTestCase() puts it back.
    QByteArray m_oldTmp;

    // Lies on the same origin as the manifest. forcedWithoutDownload() covers a download that
    // doesn't.
    QString installerUrl() const { return m_backend.origin() + u"/dl/SolmekSetup.exe"_s; }

    // A manifest of 2.5.0 (forced when `minimum` is given), the installer served with its digest.
    void serveManifest(const std::optional<QString> &notes = u"Faster start-up."_s, bool withDownload = true,
                       const QString &minimum = {})
    {
        // Optional fields are left out altogether rather than written empty, so nullopt for
        // `notes` means a manifest without that key.
        QJsonObject manifest{{u"version"_s, u"2.5.0"_s}};
        if (notes)
            manifest.insert(u"notes"_s, *notes);
        // With a minimum of 2.5.0 the installed 2.4.0 is too old, and that is what makes the
        // update a forced one.
        if (!minimum.isEmpty())
            manifest.insert(u"minSupported"_s, minimum);
        if (withDownload) {
            // The one platform entry is windows-x64, and the tests that download rely on the
            // service picking it on whatever system they run.
            const QJsonObject windows{{u"url"_s, installerUrl()}, {u"sha256"_s, digestOf(kInstaller)}};
            manifest.insert(u"platforms"_s, QJsonObject{{u"windows-x64"_s, windows}});
        }
        m_backend.on(u"GET"_s, u"/solmek/latest.json"_s, FakeResponse::json(manifest));
        // This route is there even when the manifest names no download. Its requests are recorded,
        // which lets the tests count how often the installer was fetched.
        m_backend.on(u"GET"_s, u"/dl/*"_s, FakeResponse::text(200, kInstaller, "application/octet-stream"));
    }

    // Blocks until the check has finished. waitFor() spins an event loop meanwhile, so network
    // replies get through and other queued work may run as well.
    void check() { QCoro::waitFor(service().checkForUpdate()); }

    // For toastMessage(): the toast needs a record with a download, but that test doesn't fetch
    // it.
    static PlatformDownloadDescriptor descriptor() { return {u"https://downloads.example.test/S.exe"_s, u"ab"_s}; }

private Q_SLOTS:
    void initTestCase()
    {
        useTestPaths();
        QVERIFY(m_tmp.isValid());
        // Downloads land in the temporary folder: one of this test's own.
        m_oldTmp = qgetenv("TMPDIR");
        // m_tmp was created with the test object, before this change, so its folder lies under the
        // previous temporary path. Files made later go inside it and are removed with it.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(m_backend.listen());
        AppVersion::resetForTesting();
        // The source must be in place before initialize() reads the version, and the reset above
        // drops a version read earlier.
        AppVersion::setPackageInfoSourceForTesting([] { return AppVersion::PackageInfo{u"2.4.0"_s, u"7"_s}; });
        QCoro::waitFor(AppVersion::initialize());
    }

    void cleanupTestCase()
    {
        service().resetForTesting();
        qputenv("TMPDIR", m_oldTmp);
        EnvConfig::resetForTesting();
        // An empty function takes the place of the version source set in initTestCase().
        AppVersion::setPackageInfoSourceForTesting({});
        AppVersion::resetForTesting();
    }

    // Runs before each test. Clearing the routes keeps an earlier manifest from being served
    // again, and clearing the requests makes a count such as "one download" refer to the running
    // test alone.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        EnvConfig::setEnvironmentForTesting(Environment::local);
        // Points the service at the fake backend, so the check fetches its manifest from there.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        service().resetForTesting();
        ToastQueue::instance()->clear();
    }

    // Runs after a failed test too, so its toasts and progress don't reach the next one. The Frame
    // is a local of the test function and is already destroyed here.
    void cleanup()
    {
        ToastQueue::instance()->clear();
        service().resetForTesting();
    }

    // A found version is announced once for the shell's life; a new shell announces it again.
    // "Later" closes the toast; "Install" downloads, and the card follows to "Restart to update".
    void toastOncePerVersionThenInstall()
    {
        const QString title = u"Solmek Ivra 2.5.0 is ready"_s;
        // Held by pointer so that the shell can be replaced halfway through while the service and
        // the toast queue carry on.
        auto frame = std::make_unique<Frame>();
        QVERIFY(QTest::qWaitForWindowExposed(frame->window.get()));
        QVERIFY(!frame->pill()->isVisible());
        serveManifest();
        check();
        // Read without polling: the toast is queued by the time check() returns. Its buttons need
        // a wait further down, because they belong to a card that is built later.
        QCOMPARE(toastsTitled(title).size(), 1);
        const auto toast = toastsTitled(title).first();
        QCOMPARE(toast->message, std::optional<QString>(u"Faster start-up."_s));
        QCOMPARE(toast->variant, ToastVariant::info);
        QCOMPARE(toast->durationMs, 12000);
        QCOMPARE(toast->iconAsset, std::optional<QString>(u"assets/solmek/monogram.svg"_s));
        QTRY_VERIFY(toastAction(u"Install"_s) && toastAction(u"Later"_s));

        // Back in the foreground: the same version republished.
        check();
        // Proves that the second check really ran. Without it, a single toast could also mean that
        // nothing had been asked.
        QCOMPARE(service().checkCount(), 2);
        QCOMPARE(toastsTitled(title).size(), 1);

        toastAction(u"Later"_s)->click();
        QTRY_VERIFY(toastsTitled(title).isEmpty());
        // The third check finds 2.5.0 again, and the toast that was closed must not come back.
        check();
        QVERIFY(toastsTitled(title).isEmpty());

        // Signed out and in again: a new shell, whose observer reads the update after its first frame.
        frame = std::make_unique<Frame>();
        // The new Frame is built before the assignment destroys the old one, so the two overlap
        // for a moment. Its observer hasn't read the record yet, hence the empty queue here and
        // the polling on the next line.
        QVERIFY(toastsTitled(title).isEmpty());
        QTRY_COMPARE(toastsTitled(title).size(), 1);

        QVERIFY(!frame->card->isVisible());
        QTRY_VERIFY(toastAction(u"Install"_s));
        toastAction(u"Install"_s)->click();
        QTRY_VERIFY(toastsTitled(title).isEmpty());
        // The digest in the manifest is that of the served bytes, so the download gets as far as
        // this phase.
        QTRY_COMPARE(service().progress().phase, UpdatePhase::readyToInstall);
        QVERIFY(frame->card->isVisible());
        QCOMPARE(frame->body()->title(), u"Update ready"_s);
        QCOMPARE(frame->body()->text(), u"Restart to finish updating."_s);
        QCOMPARE(frame->body()->actionButton()->text(), u"Restart to update"_s);
        // The checks fetch the manifest alone, so the one tap on "Install" accounts for the one
        // request.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dl/*"_s).size(), 1);

        // Without the installer hand-off (this platform) the restart ends in the failure card.
        frame->body()->actionButton()->click();
        // Polled, as the failure may arrive on a later turn. The text belongs to the same error
        // and can be read at once.
        QTRY_COMPARE(frame->body()->title(), u"Update failed"_s);
        QCOMPARE(frame->body()->text(), u"Couldn't start the installer. Please try again."_s);
    }

    // An update the manifest offers no download for: the pill with its tooltip, no toast; a tap
    // on the pill changes nothing.
    void withoutDescriptorOnlyThePill()
    {
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        // Passing false leaves the platforms out, so the record has a version and notes but
        // nothing to download.
        serveManifest(u"Notes"_s, false);
        check();
        QVERIFY(service().available());
        QTRY_VERIFY(frame.pill()->isVisible());
        QCOMPARE(frame.pill()->body()->accessibleName(), u"Update available: v2.5.0"_s);
        QCOMPARE(RightTooltip::of(frame.pill()->body())->label(), u"Update available: v2.5.0"_s);
        QCOMPARE(frame.pill()->body()->size(), QSize(40, 40));
        QCOMPARE(frame.pill()->body()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(frame.pill()->body()->dotColor(), AppTheme::schemePrimary());
        // Gives a toast put off to the next turn its chance to appear, so that the empty queue
        // means something.
        QTest::qWait(0);
        QVERIFY(ToastQueue::instance()->items().isEmpty());

        // Created before the click, so that the line the click causes is among those it holds.
        DebugLines lines(u"[UpdateService] "_s);
        QTest::mouseClick(frame.pill()->body(), Qt::LeftButton);
        // Shows that the tap reached the service and was turned down there. The idle phase alone
        // would also fit a click that hit nothing.
        QVERIFY(lines.has(u"[UpdateService] No platform descriptor in manifest"_s));
        QCOMPARE(service().progress().phase, UpdatePhase::idle);
        QVERIFY(!frame.card->isVisible());
    }

    // The pill's tap downloads when there is something to download; a forced update's dot is
    // purple. With no update the rail keeps no room for the pill.
    void pillTapDownloads()
    {
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        // Taken before an update is known. Once the pill appears, the toggle must sit higher by
        // the pill's 40 px plus a gap of 12, so 52 px.
        const int toggleAt = frame.rail->themeToggle()->y();
        serveManifest();
        check();
        QTRY_VERIFY(frame.pill()->isVisible());
        // The pill and its gap push the foot's upper buttons up.
        QTRY_COMPARE(toggleAt - frame.rail->themeToggle()->y(), 40 + 12);
        QTest::mouseClick(frame.pill()->body(), Qt::LeftButton);
        // Checked straight after the click, without polling, because a later look could already
        // find the download finished.
        QCOMPARE(frame.body()->title(), u"Downloading Solmek Ivra 2.5.0"_s);
        QTRY_COMPARE(frame.body()->title(), u"Update ready"_s);

        // The fields are version, forced flag, notes and descriptor. This record replaces 2.5.0
        // directly, without a manifest, and `true` is what changes the dot's colour.
        service().publishAvailableForTesting(UpdateInfo{u"2.6.0"_s, true, std::nullopt, std::nullopt});
        QCOMPARE(frame.pill()->body()->accessibleName(), u"Update available: v2.6.0"_s);
        QCOMPARE(frame.pill()->body()->dotColor(), AppTheme::schemeSecondary());
    }

    // Pins the length rule: 120 characters pass whole, while 121 are cut to 117 plus three dots,
    // which makes 120 again. Whitespace at the ends is trimmed.
    void toastMessage_data()
    {
        QTest::addColumn<std::optional<QString>>("notes");
        QTest::addColumn<std::optional<QString>>("message");
        const QString of120 = QString(120, u'a');
        const QString of121 = QString(120, u'b') + u'c';
        QTest::newRow("120 whole") << std::optional<QString>(of120) << std::optional<QString>(of120);
        QTest::newRow("121 cut") << std::optional<QString>(of121)
                                 << std::optional<QString>(QString(117, u'b') + u"..."_s);
        QTest::newRow("blanks around") << std::optional<QString>(u"  Fixes.\n"_s)
                                       << std::optional<QString>(u"Fixes."_s);
        // Expects an empty optional, not an empty string: notes of nothing but whitespace count as
        // no notes.
        QTest::newRow("blank") << std::optional<QString>(u" \n\t"_s) << std::optional<QString>();
        QTest::newRow("missing") << std::optional<QString>() << std::optional<QString>();
    }
    void toastMessage()
    {
        QFETCH(std::optional<QString>, notes);
        QFETCH(std::optional<QString>, message);
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        // Publishing directly skips the manifest, so the notes reach the observer just as the row
        // spells them. The descriptor is needed, since a record without one raises no toast.
        service().publishAvailableForTesting(UpdateInfo{u"2.5.0"_s, false, notes, descriptor()});
        const auto shown = toastsTitled(u"Solmek Ivra 2.5.0 is ready"_s);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->message, message);
    }

    // What the card shows by phase, with the version of the available record.
    void cardPhases_data()
    {
        QTest::addColumn<UpdateProgress>("progress");
        QTest::addColumn<bool>("withVersion");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("below"); // the percent while downloading, else the text
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<double>("bar");

        QTest::newRow("downloading 0.0") << UpdateProgress::downloading(0.0) << true << true
                                         << u"Downloading Solmek Ivra 2.5.0"_s << u"0%"_s << QString() << false << 0.0;
        // Halves round up: 0.125 is 12.5 percent and reads 13%, and 0.005 in the next row is half
        // a percent and reads 1%. The bar itself keeps the unrounded fraction.
        QTest::newRow("downloading 0.125")
            << UpdateProgress::downloading(0.125) << true << true << u"Downloading Solmek Ivra 2.5.0"_s << u"13%"_s
            << QString() << false << 0.125;
        QTest::newRow("downloading 0.005")
            << UpdateProgress::downloading(0.005) << true << true << u"Downloading Solmek Ivra 2.5.0"_s << u"1%"_s
            << QString() << false << 0.005;
        // A download that reports no fraction reads 0% and leaves the bar at its start.
        QTest::newRow("downloading, no fraction")
            << UpdateProgress{UpdatePhase::downloading, std::nullopt, std::nullopt} << true << true
            << u"Downloading Solmek Ivra 2.5.0"_s << u"0%"_s << QString() << false << 0.0;
        // With `withVersion` false no record is published, so the title has no version to name and
        // uses the general wording.
        QTest::newRow("downloading, no version") << UpdateProgress::downloading(0.5) << false << true
                                                 << u"Downloading update"_s << u"50%"_s << QString() << false << 0.5;
        QTest::newRow("ready") << UpdateProgress::readyToInstall() << true << true << u"Update ready"_s
                               << u"Restart to finish updating."_s << u"Restart to update"_s << true << 0.0;
        QTest::newRow("error with message")
            << UpdateProgress::error(u"Download failed. Please try again."_s) << true << true << u"Update failed"_s
            << u"Download failed. Please try again."_s << u"Try again"_s << true << 0.0;
        // An error without a message gets a general sentence instead of a blank line.
        QTest::newRow("error without message")
            << UpdateProgress{UpdatePhase::error, std::nullopt, std::nullopt} << true << true << u"Update failed"_s
            << u"Something went wrong."_s << u"Try again"_s << true << 0.0;
        // In the two hidden phases the test stops after the visibility check, so the columns after
        // `shown` merely fill the row.
        QTest::newRow("idle") << UpdateProgress::idle() << true << false << QString() << QString() << QString() << false
                              << 0.0;
        QTest::newRow("installing") << UpdateProgress::installing() << true << false << QString() << QString()
                                    << QString() << false << 0.0;
    }
    void cardPhases()
    {
        QFETCH(UpdateProgress, progress);
        QFETCH(bool, withVersion);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(QString, below);
        QFETCH(QString, button);
        QFETCH(bool, closable);
        QFETCH(double, bar);
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        // Published before the progress, because the title takes its version from this record. It
        // has no descriptor, so no toast joins the card.
        if (withVersion)
            service().publishAvailableForTesting(UpdateInfo{u"2.5.0"_s, false, std::nullopt, std::nullopt});
        // Something else first, so idle is a change too.
        service().publishProgressForTesting(UpdateProgress::readyToInstall());
        service().publishProgressForTesting(progress);

        ProgressCardBody *body = frame.body();
        QCOMPARE(frame.card->isVisible(), shown);
        if (!shown)
            return;
        QCOMPARE(body->title(), title);
        // Decides which half of the card is read: bar and percent while downloading, the text in
        // the other visible phases.
        const bool downloading = progress.phase == UpdatePhase::downloading;
        QCOMPARE(body->bar()->isVisible(), downloading);
        if (downloading) {
            QCOMPARE(body->percentLabel()->text(), below);
            QCOMPARE(body->bar()->fraction(), bar);
            // Assistive technology gets a whole percent that agrees with the label: for 0.125,
            // qRound(12.5) gives 13.
            QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(body->bar());
            QCOMPARE(a11y->role(), QAccessible::ProgressBar);
            QCOMPARE(a11y->valueInterface()->currentValue().toInt(), qRound(bar * 100));
        } else {
            QCOMPARE(body->text(), below);
        }
        // An empty `button` column means that the action button must be hidden.
        QCOMPARE(body->actionButton()->isVisible(), !button.isEmpty());
        if (!button.isEmpty())
            QCOMPARE(body->actionButton()->text(), button);
        QCOMPARE(body->closeButton()->isVisible(), closable);

        // The card's edge 16 px from the right and 80 px from the bottom, 280 to 340 px wide.
        const QRect edge(frame.card->card()->mapTo(frame.window.get(), QPoint()), frame.card->card()->size());
        // right() is the last column inside the rectangle, not the one after it, hence the extra
        // 1. In a window 1000 px wide, an edge ending at column 983 leaves 1000 - 983 - 1 = 16.
        QCOMPARE(frame.window->width() - edge.right() - 1, 16);
        // The same for rows: with a height of 700, a bottom row of 619 leaves 700 - 619 - 1 = 80.
        QCOMPARE(frame.window->height() - edge.bottom() - 1, 80);
        QVERIFY2(edge.width() >= 280 && edge.width() <= 340, qPrintable(QString::number(edge.width())));
    }

    // The close icon sets the progress back to idle and hides the card until the next phase.
    void closeHidesTheCard_data()
    {
        // The two phases that cardPhases() lists as closable.
        QTest::addColumn<UpdateProgress>("progress");
        QTest::newRow("ready") << UpdateProgress::readyToInstall();
        QTest::newRow("failed") << UpdateProgress::error(u"Download failed. Please try again."_s);
    }
    void closeHidesTheCard()
    {
        QFETCH(UpdateProgress, progress);
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        service().publishProgressForTesting(progress);
        QVERIFY(frame.card->isVisible());
        QTest::mouseClick(frame.body()->closeButton(), Qt::LeftButton);
        // Closing writes idle into the service rather than just hiding the widget, so the next
        // phase published below can bring the card back.
        QCOMPARE(service().progress().phase, UpdatePhase::idle);
        QVERIFY(!frame.card->isVisible());
        service().publishProgressForTesting(UpdateProgress::downloading(0.2));
        QVERIFY(frame.card->isVisible());
    }

    // "Try again" downloads once more.
    void tryAgainDownloads()
    {
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        serveManifest();
        check();
        // check() has left a record with a download in the service. The error is pushed in by
        // hand, and the retry then works from that record.
        service().publishProgressForTesting(UpdateProgress::error(u"Download failed. Please try again."_s));
        QTest::mouseClick(frame.body()->actionButton(), Qt::LeftButton);
        QCOMPARE(frame.body()->title(), u"Downloading Solmek Ivra 2.5.0"_s);
        QTRY_COMPARE(frame.body()->title(), u"Update ready"_s);
    }

    // A forced update found while the shell is open: the blocker replaces the page on the next
    // turn, with the forced version; its button downloads, shows the progress inside and rests
    // meanwhile, then offers the restart.
    void forcedFoundWhileOpen()
    {
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        serveManifest(u"Security fixes."_s, true, u"2.5.0"_s);
        check();
        // The gate swaps on a later turn, so this must be read before anything else runs the event
        // loop.
        QVERIFY(!frame.gate->isBlocking());
        QTRY_VERIFY(frame.gate->isBlocking());
        QVERIFY(!frame.page->isVisible());
        // Taken once and used to the end, so the same blocker has to last through the whole
        // download.
        ForceUpdateBlocker *blocker = frame.blocker();
        QVERIFY(blocker->isVisible());
        QCOMPARE(blocker->heading()->text(), u"A required update is available"_s);
        QCOMPARE(blocker->sentence()->text(),
                 u"Version 2.5.0 includes critical improvements. Please update to keep using Solmek Ivra."_s);
        QVERIFY(blocker->notesCard()->isVisible());
        QCOMPARE(blocker->notes()->text(), u"Security fixes."_s);
        QVERIFY(!blocker->progressCard()->isVisible());
        QVERIFY(blocker->ctaButton()->isEnabled());

        QTest::mouseClick(blocker->ctaButton(), Qt::LeftButton);
        // Nothing from here to the next poll spins the event loop, so these checks see the
        // download while it is still under way.
        QCOMPARE(service().progress().phase, UpdatePhase::downloading);
        QVERIFY(blocker->progressCard()->isVisible());
        QCOMPARE(blocker->progressBody()->title(), u"Downloading Solmek Ivra 2.5.0"_s);
        QVERIFY(blocker->progressBody()->bar()->isVisible());
        QVERIFY(!blocker->ctaButton()->isEnabled());
        QVERIFY(!blocker->progressBody()->closeButton()->isVisible());

        QTRY_COMPARE(blocker->progressBody()->title(), u"Update ready"_s);
        QCOMPARE(blocker->progressBody()->actionButton()->text(), u"Restart to update"_s);
        QVERIFY(blocker->progressBody()->actionButton()->isVisible());
        // The floating card can be closed in this phase, but inside the blocker the progress stays
        // put.
        QVERIFY(!blocker->progressBody()->closeButton()->isVisible());
        QVERIFY(blocker->ctaButton()->isEnabled());
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dl/*"_s).size(), 1);
        // A finished download doesn't lift the block, since the old version is still the one
        // running.
        QVERIFY(frame.gate->isBlocking());
    }

    // The sentence with and without a version; the notes card only with notes.
    void blockerTexts_data()
    {
        QTest::addColumn<std::optional<UpdateInfo>>("info");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("notes");
        QTest::newRow("version and notes")
            << std::optional<UpdateInfo>(UpdateInfo{u"3.0.1"_s, true, u"Fixes."_s, std::nullopt})
            << u"Version 3.0.1 includes critical improvements. Please update to keep using Solmek Ivra."_s << true;
        // Whitespace alone counts as no notes, just as in the toast.
        QTest::newRow("blank notes") << std::optional<UpdateInfo>(UpdateInfo{u"3.0.1"_s, true, u"  "_s, std::nullopt})
                                     << u"Version 3.0.1 includes critical improvements. Please update to keep "
                                        "using Solmek Ivra."_s
                                     << false;
        QTest::newRow("no record") << std::optional<UpdateInfo>()
                                   << u"This version is no longer supported. Please update to keep using Solmek Ivra."_s
                                   << false;
    }
    void blockerTexts()
    {
        QFETCH(std::optional<UpdateInfo>, info);
        QFETCH(QString, sentence);
        QFETCH(bool, notes);
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        // Without a record just the force flag is published, so the blocker has no version to name
        // and falls back to its general sentence.
        if (info)
            service().publishAvailableForTesting(*info);
        else
            service().publishForceUpdateForTesting();
        QTRY_VERIFY(frame.gate->isBlocking());
        QCOMPARE(frame.blocker()->sentence()->text(), sentence);
        QCOMPARE(frame.blocker()->notesCard()->isVisible(), notes);
    }

    // A forced update whose download is on plain http elsewhere is published without a
    // descriptor: no toast, the blocker stays, and its button downloads nothing.
    void forcedWithoutDownload()
    {
        // Written out here because serveManifest() puts its download on the backend's own origin.
        // This entry is dropped during the check, so its digest is never compared with anything.
        const QJsonObject windows{{u"url"_s, u"http://downloads.solmek.test/SolmekSetup.exe"_s},
                                  {u"sha256"_s, u"ab"_s}};
        m_backend.on(u"GET"_s, u"/solmek/latest.json"_s,
                     FakeResponse::json(QJsonObject{{u"version"_s, u"2.5.0"_s},
                                                    {u"minSupported"_s, u"2.5.0"_s},
                                                    {u"platforms"_s, QJsonObject{{u"windows-x64"_s, windows}}}}));
        Frame frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame.window.get()));
        check();
        QVERIFY(service().forceUpdate());
        // The record survives with its version and still forces the update; just the download is
        // missing from it.
        QVERIFY(service().available() && !service().available()->descriptor);
        QTRY_VERIFY(frame.gate->isBlocking());
        QTest::qWait(0);
        QVERIFY(ToastQueue::instance()->items().isEmpty());

        DebugLines lines(u"[UpdateService] "_s);
        QTest::mouseClick(frame.blocker()->ctaButton(), Qt::LeftButton);
        QVERIFY(lines.has(u"[UpdateService] No platform descriptor in manifest"_s));
        QCOMPARE(service().progress().phase, UpdatePhase::idle);
        QVERIFY(!frame.blocker()->progressCard()->isVisible());
        // A click that starts nothing must leave the button usable, unlike during a download, when
        // it is disabled.
        QVERIFY(frame.blocker()->ctaButton()->isEnabled());
        QVERIFY(frame.gate->isBlocking());
    }
};

// Supplies main(). The moc output has to be included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(UpdatePromptsTest)
#include "tst_update_prompts.moc"
