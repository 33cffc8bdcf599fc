// The two input bars: keys, the attachment tray and its uploads against the fake backend, the
// size and count rules, the round button's tables, dictation into the field.
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/composer/attach_option_sheet.h"
#include "features/composer/attachment_tray.h"
#include "features/composer/composer_attachments.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/desktop_input_bar.h"
#include "features/composer/home_style_input_bar.h"
#include "features/composer/voice_dictation_waveform.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/file_picker.h"
#include "platform/overlay_host.h"
#include "platform/text_editing_controller.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "test_env.h"
#include "test_events.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebSocket>

#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// These enums travel through QTest data columns, which store values by meta type. The macro
// specialises a global Qt template and must stand outside any namespace, which is why Bar gets its
// own line after the unnamed namespace closes.
Q_DECLARE_METATYPE(solmek::ComposerButtonContent)
Q_DECLARE_METATYPE(solmek::ComposerButtonTap)
Q_DECLARE_METATYPE(solmek::TranscriptionState)

namespace {

// Answers each pick with the next prepared list and records what was asked.
class FakePicker : public FilePicker {
public:
    // The request is recorded and onAsk runs before the outcome is chosen, so even a failing pick
    // counts as asked. As this is a coroutine, the exception reaches the caller through the task
    // it awaits.
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList extensions) override
    {
        fileAsks << extensions;
        if (onAsk)
            onAsk();
        if (fail)
            throw std::runtime_error("picker broke");
        // Each pick uses up one prepared list, in the order the lists were added. With none left
        // it returns an empty list, so a test that only counts asks need not prepare an answer.
        co_return answers.isEmpty() ? QList<PickedFile>{} : answers.takeFirst();
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int maxCount) override
    {
        // The limit is only recorded, not applied to the answer, so a test sees exactly what the
        // bar asked for.
        imageAsks << maxCount;
        if (onAsk)
            onAsk();
        co_return answers.isEmpty() ? QList<PickedFile>{} : answers.takeFirst();
    }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override
    {
        // Counts the ask and returns no photo; neither onAsk nor fail has an effect here.
        ++photoAsks;
        co_return std::nullopt;
    }

    QList<QList<PickedFile>> answers;
    QList<QStringList> fileAsks;
    QList<int> imageAsks;
    int photoAsks = 0;
    bool fail = false;
    // Runs in the middle of a pick, to look at the user interface at that moment. It may capture a
    // test's locals by reference; init() replaces the whole picker, so a hook does not carry over
    // into the next test.
    std::function<void()> onAsk;
};

// Selects which bar makeBar() builds; most tests run once per value through a data column.
enum class Bar { desktop, homeStyle };

// Builds an attachment already marked as uploaded, with a URL derived from its name. Tests append
// it to the model directly to fill the tray without any request reaching the backend.
Attachment uploaded(const QString &name)
{
    Attachment a = Attachment::fromLocalFile(name, Attachment::generateId(name), QString(), u"text/plain"_s, 1);
    a.uploadStatus = UploadStatus::success;
    a.url = u"https://files.example.com/"_s + name;
    a.uploadProgress = 100;
    return a;
}

// Flattens the queued toasts to "title|message" so that one comparison checks count, order and
// wording. A toast without a message keeps the bar at the end, as in "Microphone lost|".
QStringList toastLines()
{
    QStringList out;
    for (const auto &t : ToastQueue::instance()->items())
        out << t->title + u'|' + t->message.value_or(QString());
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Bar)

class TestComposerBars : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    FakePicker m_picker;
    QTemporaryDir m_dir;
    // The window owns the bar, and the bar is given a plain pointer to the controller. The window
    // therefore has to go before the controller whenever the two are replaced or reset.
    std::unique_ptr<OverlayWindow> m_window;
    std::unique_ptr<TextEditingController> m_text;
    // One entry for each call of the bar's onSend, in order. The second part is empty as an
    // optional, not an empty list, when a message goes without attachments.
    QList<std::pair<QString, std::optional<QList<Attachment>>>> m_sent;

    // Gives the file its length by resizing, so a 25 MB file needs no buffer of that size. Opening
    // with WriteOnly truncates, so a name used again in a later data row starts from empty.
    // QVERIFY cannot be used here because it returns without a value, hence qFatal.
    QString writeFile(const QString &name, qint64 size = 16)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("cannot write the test file");
        return path;
    }
    PickedFile picked(const QString &name, qint64 size = 16) { return PickedFile::fromPath(writeFile(name, size)); }

    // Replaces the upload route instead of adding a second one, so a test can override the success
    // answer that init() installs. A status other than 200 gives a JSON error body, and the delay
    // applies to both outcomes.
    void answerUploads(int status = 200, int delayMs = 0)
    {
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, [status, delayMs](const FakeRequest &) {
            // The counter is static, so it runs on through all tests and routes: two uploads in a
            // row get, say, srv-4 and srv-5. Ids and URLs stay distinct, but a test must not
            // expect a particular number.
            static int n = 0;
            ++n;
            FakeResponse r =
                status == 200
                    ? FakeResponse::json(QJsonObject{
                          {u"files"_s,
                           QJsonArray{QJsonObject{{u"id"_s, u"srv-"_s + QString::number(n)},
                                                  {u"url"_s, u"https://files.example.com/"_s + QString::number(n)}}}}})
                    : FakeResponse::text(status, "{\"message\":\"disk full\"}", "application/json");
            r.delayMs = delayMs;
            return r;
        });
    }

    // Builds a fresh window, controller and bar. The returned pointer belongs to the window and is
    // valid until the next makeBar() or cleanup(). The library callback reaches only the desktop
    // bar; the home-style bar ignores it and gets a disclaimer line instead.
    ComposerBarBase *makeBar(Bar kind, TranscriptionService *dictation = nullptr,
                             std::function<void()> onPickFromLibrary = {})
    {
        // When a test calls makeBar() twice, this assignment destroys the earlier window and its
        // bar while their controller still exists. Swapping it with the next line would leave the
        // old bar with a dangling controller pointer.
        m_window = std::make_unique<OverlayWindow>(QSize(900, 600));
        m_text = std::make_unique<TextEditingController>();
        auto *layout = new QVBoxLayout(&m_window->widget);
        auto onSend = [this](const QString &text, const std::optional<QList<Attachment>> &attachments) {
            m_sent.append({text, attachments});
        };
        ComposerBarBase *bar = nullptr;
        if (kind == Bar::desktop) {
            DesktopInputBar::Params p;
            p.hintText = u"Ask anything"_s;
            p.onSend = onSend;
            p.controller = m_text.get();
            p.dictation = dictation;
            p.onPickFromLibrary = std::move(onPickFromLibrary);
            bar = new DesktopInputBar(std::move(p), &m_window->widget);
        } else {
            HomeStyleInputBar::Params p;
            p.hintText = u"Ask anything"_s;
            p.onSend = onSend;
            p.controller = m_text.get();
            p.dictation = dictation;
            p.showDisclaimer = true;
            p.disclaimerText = u"Answers can be wrong."_s;
            bar = new HomeStyleInputBar(std::move(p), &m_window->widget);
        }
        // The stretch takes the spare height above the bar, so the bar sits at the bottom and is
        // not pulled taller by the 600 pixel window.
        layout->addStretch();
        layout->addWidget(bar);
        // Pending events run before the bar is handed out, so a test does not measure or click
        // widgets that still wait for their first layout.
        drainEvents();
        return bar;
    }

    // Picks `files` through the bar's own way of attaching documents and waits for the uploads.
    void pickAndUpload(ComposerBarBase *bar, QList<PickedFile> files)
    {
        // The answer has to be queued before the pick starts, since the picker takes it during the
        // call. waitFor() then spins an event loop until the bar's task ends, which lets the fake
        // backend answer in the same thread.
        m_picker.answers << files;
        if (auto *desktop = qobject_cast<DesktopInputBar *>(bar))
            QCoro::waitFor(desktop->handleAttachment());
        else
            QCoro::waitFor(static_cast<HomeStyleInputBar *>(bar)->pickDocument());
    }

private Q_SLOTS:
    // Runs once, before the first test. A QVERIFY that fails here makes QTest skip all test
    // functions, so none of them runs without a signed-in session.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(m_dir.isValid());
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        EnvConfig::setEnvironmentForTesting(Environment::local);
        // The dictation tests need this path accepted: they wait for webSocketConnected and then
        // play the server's side by hand.
        m_backend.onWebSocket(u"/velsaron/ws/transcribe"_s);
        FilePicker::setInstance(&m_picker);
    }
    // The picker and the UI host are members of this test object, while the registered instances
    // are global. Clearing them here keeps the globals from pointing at a destroyed object after
    // the run.
    void cleanupTestCase()
    {
        FilePicker::setInstance(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Runs before each test function and each data row. It brings back the immediate success
    // answer after a test that changed it, and empties the logs so that request, ask and toast
    // counts start from zero.
    void init()
    {
        answerUploads();
        m_backend.clearRequests();
        m_picker = FakePicker();
        m_sent.clear();
        ToastQueue::instance()->clear();
    }
    // Runs after a failed test too, so a leftover window does not reach the next one. The window
    // goes first because its bar still refers to the controller.
    void cleanup()
    {
        ToastQueue::instance()->clear();
        m_window.reset();
        m_text.reset();
    }

    // Each row gives a file name and the MIME type expected from each bar. The two bars keep
    // separate tables, so a type added to one does not appear in the other.
    void mimeTables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("homeStyle");
        const QString other = u"application/octet-stream"_s;
        QTest::newRow("upper-case extension") << u"Q3.PDF"_s << u"application/pdf"_s << u"application/pdf"_s;
        QTest::newRow("last dot decides")
            << u"report.final.xlsx"_s << u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s
            << u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s;
        // The tables differ here: the desktop bar knows webp, the home-style bar falls back to
        // octet-stream. homeTiles() checks the same fallback in a real upload request.
        QTest::newRow("webp on the desktop table only") << u"menu.webp"_s << u"image/webp"_s << other;
        QTest::newRow("video") << u"clip.MOV"_s << u"video/quicktime"_s << u"video/quicktime"_s;
        QTest::newRow("no dot, unknown") << u"README"_s << other << other;
        // A name without a dot is looked up as a whole: "csv" matches the table, while "README" in
        // the row above does not.
        QTest::newRow("no dot, a whole extension") << u"csv"_s << u"text/csv"_s << u"text/csv"_s;
        // Only the part after the last dot counts, here "gz"; the "tar" before it plays no role.
        QTest::newRow("unknown extension") << u"archive.tar.gz"_s << other << other;
        QTest::newRow("trailing dot") << u"notes."_s << other << other;
    }
    void mimeTables()
    {
        QFETCH(QString, name);
        QFETCH(QString, desktop);
        QFETCH(QString, homeStyle);
        QCOMPARE(DesktopInputBar::mimeFromExt(name), desktop);
        QCOMPARE(HomeStyleInputBar::mimeTypeFromExtension(name), homeStyle);
    }

    // The round button's content, tap, gradient and tooltip: the first matching row decides.
    void buttonRules_data()
    {
        // Columns one to five are the inputs in the order of ComposerBarInputs; the others are the
        // expected results. The accent has two columns because the bars follow different rules for
        // it.
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("uploads");
        QTest::addColumn<TranscriptionState>("dictation");
        QTest::addColumn<ComposerButtonContent>("content");
        QTest::addColumn<ComposerButtonTap>("tap");
        QTest::addColumn<bool>("desktopAccent");
        QTest::addColumn<bool>("homeAccent");
        QTest::addColumn<QString>("tooltip");
        using S = TranscriptionState;
        using C = ComposerButtonContent;
        using T = ComposerButtonTap;
        const QString none;
        QTest::newRow("text: sends") << true << true << false << false << S::idle << C::send << T::send << true << true
                                     << none;
        QTest::newRow("empty: dictates") << false << true << false << false << S::idle << C::microphone
                                         << T::toggleDictation << true << true << none;
        // Loading outranks the text that would otherwise send, and it also blocks the tap.
        QTest::newRow("loading wins") << true << true << true << false << S::idle << C::loading << T::none << false
                                      << false << none;
        QTest::newRow("upload running, text") << true << true << false << true << S::idle << C::uploading << T::none
                                              << false << false << u"Waiting for uploads to complete..."_s;
        // What the button shows and what it does are separate rules. With an empty field it still
        // displays the upload, yet a tap toggles dictation, and only the home-style bar keeps its
        // accent.
        QTest::newRow("upload running, empty")
            << false << true << false << true << S::idle << C::uploading << T::toggleDictation << false << true
            << u"Waiting for uploads to complete..."_s;
        // Recording outranks the text as well: a tap must stop the microphone and not send the
        // half-dictated message.
        QTest::newRow("recording stops") << true << true << false << false << S::recording << C::stop
                                         << T::toggleDictation << true << true << u"Tap to stop dictating"_s;
        QTest::newRow("connecting") << false << true << false << false << S::connecting << C::dictationBusy
                                    << T::toggleDictation << true << true << none;
        // A disabled bar still lets the tap through while dictation is under way, so it can be
        // ended. In the idle rows below, the same disabled state gives no tap at all. The desktop
        // bar keeps its accent here, the home-style bar does not.
        QTest::newRow("transcribing, disabled") << false << false << false << false << S::transcribing
                                                << C::dictationBusy << T::toggleDictation << true << false << none;
        QTest::newRow("disabled, empty") << false << false << false << false << S::idle << C::microphone << T::none
                                         << false << false << none;
        QTest::newRow("disabled, text") << true << false << false << false << S::idle << C::send << T::none << false
                                        << false << none;
        // An error does not lock the button: it offers the microphone again, exactly like the idle
        // row with an empty field.
        QTest::newRow("after an error") << false << true << false << false << S::error << C::microphone
                                        << T::toggleDictation << true << true << none;
    }
    void buttonRules()
    {
        QFETCH(bool, text);
        QFETCH(bool, enabled);
        QFETCH(bool, loading);
        QFETCH(bool, uploads);
        QFETCH(TranscriptionState, dictation);
        // The struct is filled by position. Four of the five values are bool, so a changed field
        // order would still compile and silently test the wrong inputs.
        const ComposerBarInputs in{text, enabled, loading, uploads, dictation};
        // QTEST compares with the data column of the given name, so these names must match those
        // in buttonRules_data().
        QTEST(ComposerButtonRules::content(in), "content");
        QTEST(ComposerButtonRules::tap(in), "tap");
        QTEST(ComposerButtonRules::accent(ComposerBarKind::desktop, in), "desktopAccent");
        QTEST(ComposerButtonRules::accent(ComposerBarKind::homeStyle, in), "homeAccent");
        QTEST(ComposerButtonRules::tooltip(in), "tooltip");
    }

    // Enter sends on both bars (the narrow one too) and is consumed even when nothing goes;
    // Shift+Enter breaks the line.
    void enterAndShiftEnter_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::newRow("desktop") << Bar::desktop;
        QTest::newRow("home style") << Bar::homeStyle;
    }
    void enterAndShiftEnter()
    {
        QFETCH(Bar, bar);
        auto *composer = makeBar(bar);
        composer->field()->setFocus();
        QTest::keyClicks(composer->field(), u"Hello"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(composer->field(), u"world"_s);
        QCOMPARE(m_text->text(), u"Hello\nworld"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.at(0).first, u"Hello\nworld"_s);
        // With an empty tray the attachments are absent altogether, not passed as an empty list.
        QVERIFY(!m_sent.at(0).second);
        // Sending has to clear both the controller and the widget; checking one alone would miss a
        // field that no longer follows its controller.
        QCOMPARE(m_text->text(), QString());
        QCOMPARE(composer->field()->toPlainText(), QString());

        // Text made only of spaces and line breaks counts as empty. The count stays at one and the
        // text is left untouched, which shows that the key was consumed.
        m_text->setText(u"  \n "_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_text->text(), u"  \n "_s); // no line break inserted either

        m_text->setText(u"Hi"_s);
        // Qt reports the Enter key of the number pad as Key_Enter, apart from Key_Return, so it
        // needs its own check.
        QTest::keyClick(composer->field(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent.at(1).first, u"Hi"_s);
    }

    // The field starts one line high, grows with its text and stops at its cap (150 on the
    // desktop bar, 120 on the home-style bar), then scrolls.
    void fieldGrowsToItsCap_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::addColumn<int>("cap");
        QTest::newRow("desktop") << Bar::desktop << 150;
        QTest::newRow("home-style") << Bar::homeStyle << 120;
    }
    void fieldGrowsToItsCap()
    {
        QFETCH(Bar, bar);
        QFETCH(int, cap);
        auto *b = makeBar(bar);
        // The single-line height depends on the font and style, so it is measured and compared,
        // not written as a number. Only the cap is a fixed value.
        const int oneLine = b->field()->height();
        m_text->setText(u"one\ntwo\nthree"_s);
        drainEvents();
        const int threeLines = b->field()->height();
        QVERIFY2(threeLines > oneLine, qPrintable(u"%1 vs %2"_s.arg(threeLines).arg(oneLine)));
        // Thirty lines need far more than either cap, so the height must equal the cap exactly.
        // The last check shows that the text itself is not cut, only the visible part.
        m_text->setText(QStringList(30, u"line"_s).join(u'\n'));
        drainEvents();
        QCOMPARE(b->field()->height(), cap);
        QCOMPARE(b->field()->toPlainText(), m_text->text());
    }

    // 26,214,400 bytes upload; one byte more is refused before any request.
    void sizeLimit_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        for (const auto &[name, bar] : {std::pair{"desktop", Bar::desktop}, std::pair{"home-style", Bar::homeStyle}}) {
            // 25 * 1024 * 1024 = 26,214,400, so the "25MB" in the toast counts in binary units and
            // the limit itself is still accepted. The explicit qint64 is needed because QTest
            // requires the streamed type to match the column type.
            QTest::addRow("%s: at the limit", name) << bar << qint64(26'214'400) << true;
            QTest::addRow("%s: one byte over", name) << bar << qint64(26'214'401) << false;
        }
    }
    void sizeLimit()
    {
        QFETCH(Bar, bar);
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        auto *b = makeBar(bar);
        pickAndUpload(b, {picked(u"big.pdf"_s, size)});
        if (accepted) {
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 1);
            QCOMPARE(b->attachments().size(), 1);
            QCOMPARE(b->attachments().at(0).uploadStatus, UploadStatus::success);
            QCOMPARE(b->attachments().at(0).size, size);
            QCOMPARE(toastLines(), QStringList());
        } else {
            // A zero request count right after the pick could simply be too early. Settling the
            // network first gives a wrongly started upload the chance to show up.
            QVERIFY(settleNetwork(m_backend));
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 0);
            QVERIFY(b->attachments().isEmpty());
            QCOMPARE(toastLines(), QStringList{u"File too large|Max 25MB."_s});
        }
    }

    // The count is checked before the picker opens: 9 + 3 makes 12; at 10 nothing is picked
    // (the home-style bar says so and gives the photo library the remaining count).
    void trayLimit()
    {
        auto *desktop = makeBar(Bar::desktop);
        // Nine tiles are one below the limit of ten, so the picker still opens. All three picked
        // files are then taken, since the count is not checked again per file.
        for (int i = 0; i < 9; ++i)
            desktop->attachmentModel()->append(uploaded(u"f%1.txt"_s.arg(i)));
        pickAndUpload(desktop, {picked(u"a.txt"_s), picked(u"b.txt"_s), picked(u"c.txt"_s)});
        QCOMPARE(desktop->attachments().size(), 12);
        // Three files make three requests: each file is uploaded in a request of its own.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 3);
        QCOMPARE(desktop->tray()->tiles().size(), 12);
        // Emptied so that the next count covers only the attempt made with a full tray. The
        // desktop bar refuses silently, without a toast.
        m_picker.fileAsks.clear();
        QCoro::waitFor(static_cast<DesktopInputBar *>(desktop)->handleAttachment());
        QCOMPARE(m_picker.fileAsks.size(), 0);
        QCOMPARE(toastLines(), QStringList());

        // From here on the desktop bar is gone, destroyed together with its window, and the
        // pointer above must not be used again.
        auto *home = static_cast<HomeStyleInputBar *>(makeBar(Bar::homeStyle));
        // Eight tiles leave room for 10 - 8 = 2, the number the gallery is asked for. No answer is
        // prepared, so the pick adds nothing, and the two tiles appended by hand bring the tray to
        // ten.
        for (int i = 0; i < 8; ++i)
            home->attachmentModel()->append(uploaded(u"f%1.txt"_s.arg(i)));
        QCoro::waitFor(home->pickFromGallery());
        QCOMPARE(m_picker.imageAsks, QList<int>{2});
        home->attachmentModel()->append(uploaded(u"g.txt"_s));
        home->attachmentModel()->append(uploaded(u"h.txt"_s));
        // All three sources refuse at ten: the ask counters do not move, and each attempt adds its
        // own toast, so the same line appears three times.
        QCoro::waitFor(home->pickFromGallery());
        QCoro::waitFor(home->takePhoto());
        QCoro::waitFor(home->pickDocument());
        QCOMPARE(m_picker.imageAsks, QList<int>{2});
        QCOMPARE(m_picker.photoAsks, 0);
        QCOMPARE(m_picker.fileAsks.size(), 0);
        QCOMPARE(toastLines(), QStringList(3, u"Maximum 10 files allowed|"_s));
    }

    // A failed upload blocks every send with the count warning, keeping text and tray, until
    // its tile is removed; then the message goes with what is left.
    void failedTileBlocksSending_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::newRow("desktop") << Bar::desktop;
        QTest::newRow("home-style") << Bar::homeStyle;
    }
    void failedTileBlocksSending()
    {
        QFETCH(Bar, bar);
        auto *b = makeBar(bar);
        const Attachment kept = uploaded(u"kept.csv"_s);
        b->attachmentModel()->append(kept);
        // Switched to failure after the first tile is in place; that tile never used the backend
        // and stays successful.
        answerUploads(500);
        pickAndUpload(b, {picked(u"broken.pdf"_s)});
        QCOMPARE(b->attachments().size(), 2);
        QCOMPARE(b->attachments().at(1).uploadStatus, UploadStatus::error);
        QVERIFY(b->tray()->tiles().at(1)->showsFailed());

        m_text->setText(u"Here are the files"_s);
        // canSend() stays true with a failed tile in the tray. The refusal comes from
        // handleSend(), which can then tell the user why.
        QVERIFY(b->canSend());
        // Called twice because the warning must appear for each attempt and not be suppressed as a
        // repeat.
        b->handleSend();
        b->handleSend();
        QVERIFY(m_sent.isEmpty());
        QCOMPARE(toastLines(), QStringList(2, u"1 file(s) failed to upload|Remove them and try again."_s));
        QCOMPARE(m_text->text(), u"Here are the files"_s);
        QCOMPARE(b->attachments().size(), 2);

        // Removing the tile must also remove the attachment from the model; otherwise the click on
        // the send button below would be refused again.
        QTest::mouseClick(b->tray()->tiles().at(1)->removeButton(), Qt::LeftButton);
        drainEvents();
        QCOMPARE(b->tray()->tiles().size(), 1);
        QTest::mouseClick(b->sendButton(), Qt::LeftButton);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.at(0).first, u"Here are the files"_s);
        QCOMPARE(m_sent.at(0).second, std::optional<QList<Attachment>>(QList<Attachment>{kept}));
        QVERIFY(b->attachments().isEmpty());
        QCOMPARE(m_text->text(), QString());
    }

    // While an upload runs nothing is sent and the button waits; a tile removed meanwhile does
    // not come back with its result; attachments without text are never sent.
    void uploadsInFlight()
    {
        auto *b = makeBar(Bar::desktop);
        // The delay of 400 ms keeps the first upload open long enough to inspect the bar and
        // remove the tile before the answer arrives.
        answerUploads(200, 400);
        m_picker.answers << QList<PickedFile>{picked(u"slow.png"_s), picked(u"next.txt"_s)};
        // Started without waiting, unlike pickAndUpload(), because the checks below have to run
        // while the task is still suspended in its first upload.
        runDetached(static_cast<DesktopInputBar *>(b)->handleAttachment(), this, u"test"_s);
        QTRY_COMPARE(b->attachments().size(), 1);
        // One at a time: the second file waits for the first upload.
        QVERIFY(b->inputs().hasActiveUploads);
        QCOMPARE(b->sendButton()->content(), ComposerButtonContent::uploading);
        QCOMPARE(b->sendButton()->toolTip(), u"Waiting for uploads to complete..."_s);
        m_text->setText(u"Look"_s);
        b->handleSend();
        QVERIFY(m_sent.isEmpty());

        // Only the tile goes; the request for slow.png is already under way and its answer still
        // arrives later.
        QTest::mouseClick(b->tray()->tiles().at(0)->removeButton(), Qt::LeftButton);
        drainEvents();
        QVERIFY(b->attachments().isEmpty());
        // A second request proves that the first upload has ended, so its late result has had its
        // chance to bring the tile back.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 2);
        // Both halves are needed: an empty tray has no active uploads either, and next.txt is
        // already in the tray while it is still uploading.
        QTRY_VERIFY(!b->attachments().isEmpty() && !b->inputs().hasActiveUploads);
        QCOMPARE(b->attachments().size(), 1);
        QCOMPARE(b->attachments().at(0).fileName, u"next.txt"_s);
        QCOMPARE(b->attachments().at(0).mimeType, u"text/plain"_s);

        m_text->setText(u"   "_s);
        b->handleSend();
        QVERIFY(m_sent.isEmpty());
        QCOMPARE(b->attachments().size(), 1);
        // Loading blocks the send but keeps the text, so the same call goes through with "Now"
        // once loading is switched off.
        b->setLoading(true);
        m_text->setText(u"Now"_s);
        b->handleSend();
        QVERIFY(m_sent.isEmpty());
        b->setLoading(false);
        b->handleSend();
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.at(0).second->size(), 1);
        QVERIFY(m_sent.at(0).second->at(0).url.value_or(QString()).startsWith(u"https://files.example.com/"_s));
    }

    // Without a library callback the attach button opens the picker at once; with one it opens
    // the two-row menu. A picker failure is a console line only.
    void desktopAttachButton()
    {
        auto *plain = makeBar(Bar::desktop);
        QCOMPARE(plain->attachButton()->toolTip(), u"Upload a new file"_s);
        QTest::mouseClick(plain->attachButton(), Qt::LeftButton);
        QTRY_COMPARE(m_picker.fileAsks.size(), 1);
        // An empty list means that the desktop bar asks for no particular extensions, in contrast
        // to the home-style bar.
        QCOMPARE(m_picker.fileAsks.at(0), QStringList());

        int library = 0;
        // The callback turns the button from a direct upload into a menu, which also changes its
        // tooltip and accessible name. The counter is captured by reference and shows that the
        // callback ran once.
        auto *menuBar = makeBar(Bar::desktop, nullptr, [&library] { ++library; });
        QCOMPARE(menuBar->attachButton()->toolTip(), u"Attach a document"_s);
        QCOMPARE(accessible(menuBar->attachButton())->text(QAccessible::Name), u"Attach a document"_s);
        QTest::mouseClick(menuBar->attachButton(), Qt::LeftButton);
        drainEvents();
        auto *menu = m_window->widget.findChild<ElegantPopupMenu *>();
        QVERIFY(menu);
        QStringList labels;
        for (auto *row : menu->rows())
            labels << row->item().label;
        QCOMPARE(labels, (QStringList{u"Upload a new file"_s, u"Pick from your library"_s}));
        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QTRY_COMPARE(library, 1);
        // Still one, from the first bar: choosing the library must not open the file picker as
        // well.
        QCOMPARE(m_picker.fileAsks.size(), 1);

        // The picker now throws. The tray must stay empty and the toast queue silent, so the
        // failure has no visible effect on the bar.
        m_picker.fail = true;
        QCoro::waitFor(static_cast<DesktopInputBar *>(menuBar)->handleAttachment());
        QVERIFY(menuBar->attachments().isEmpty());
        QCOMPARE(toastLines(), QStringList());
    }

    // The sheet is titled with the application's name, offers the three options and closes
    // before the chosen picker opens; documents are limited to nine extensions.
    void homeAttachSheet()
    {
        auto *home = makeBar(Bar::homeStyle);
        QTest::mouseClick(home->attachButton(), Qt::LeftButton);
        ElegantModalSheet *sheet = nullptr;
        // The sheet may appear a little after the click, so the assignment sits inside the retried
        // condition and runs again until the top overlay is a sheet.
        QTRY_VERIFY((sheet = qobject_cast<ElegantModalSheet *>(m_window->top())));
        QCOMPARE(sheet->titleText()->text(), BrandConfig::appName());
        auto *body = sheet->findChild<AttachOptionSheet *>();
        QVERIFY(body);
        QStringList rows;
        for (AttachOptionRow *row : body->rows())
            rows << row->title() + u'|' + row->subtitle();
        QCOMPARE(rows, (QStringList{u"Choose from library|Select photos or videos"_s,
                                    u"Take photo|Capture a new photo"_s, u"Choose document|PDF, Word, Excel, etc."_s}));
        // Starts as true so that the check also fails if the hook never runs.
        bool sheetOpenAtPick = true;
        // The sheet may already be deleted when the picker opens. The QPointer is then null, which
        // counts as closed, just like a sheet that still exists but has finished.
        QPointer<ElegantModalSheet> open(sheet);
        m_picker.onAsk = [&] { sheetOpenAtPick = open && !open->isFinished(); };
        QTest::mouseClick(body->rows().at(2), Qt::LeftButton);
        QTRY_COMPARE(m_picker.fileAsks.size(), 1);
        QVERIFY(!sheetOpenAtPick);
        QCOMPARE(m_picker.fileAsks.at(0), HomeStyleInputBar::documentExtensions());
        QCOMPARE(m_picker.fileAsks.at(0).size(), 9);
    }

    // An image named .webp without a MIME type of its own goes up as octet-stream from the home
    // bar; a picture that cannot be decoded shows the file icon.
    void homeTiles()
    {
        auto *home = static_cast<HomeStyleInputBar *>(makeBar(Bar::homeStyle));
        PickedFile webp = picked(u"menu.webp"_s);
        m_picker.answers << QList<PickedFile>{webp};
        QCoro::waitFor(home->pickFromGallery());
        const auto requests = m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s);
        QCOMPARE(requests.size(), 1);
        // The upload body carries a content type for the file, so this checks what is really sent
        // and not only the table lookup.
        QVERIFY(requests.at(0).body.contains("Content-Type: application/octet-stream"));

        // The file holds 16 bytes that are no PNG, while its MIME type says image. The attachment
        // keeps the image type; only the tile falls back. It is at index 1 because menu.webp is
        // already in the tray.
        PickedFile broken = picked(u"broken.png"_s);
        broken.mimeType = u"image/png"_s;
        QCoro::waitFor(home->addFileAsAttachment(broken));
        QCOMPARE(home->attachments().at(1).fileType, AttachmentFileType::image);
        QVERIFY(!home->tray()->tiles().at(1)->showsPicture());
    }

    // Dictation through the bar: the button starts it, the waveform stands in for the field
    // while recording, the transcript lands after the text, the button stops it; an error is
    // told once per distinct text.
    void dictationInTheBar_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::newRow("desktop") << Bar::desktop;
        QTest::newRow("home-style") << Bar::homeStyle;
    }
    void dictationInTheBar()
    {
        QFETCH(Bar, bar);
        // The service fetches its token through the callback below, which reads it from the auth
        // service, so a valid token has to be stored before dictation starts.
        storeAccessToken(u"dictation-token"_s, anHourFromNow());
        auto capture = std::make_unique<FakeCapture>();
        TranscriptionService service(std::move(capture), [] { return AuthService::instance().getAccessToken(); },
                                     {500, 1000, 2000, 1000});
        auto *b = makeBar(bar, &service);
        QCOMPARE(accessible(b->sendButton())->text(QAccessible::Name), u"Start dictation"_s);
        m_text->setText(u"Note"_s);
        QCOMPARE(b->sendButton()->content(), ComposerButtonContent::send);
        QCOMPARE(accessible(b->sendButton())->text(QAccessible::Name), u"Send message"_s);

        // With text present the button sends, so dictation after the text starts through the
        // bar's controller.
        QObject listening;
        QList<QPointer<QWebSocket>> opened;
        // The local context object ends the connection when the test returns. The backend outlives
        // the test, and without it a later socket would call a lambda whose captured list is gone.
        connect(&m_backend, &FakeBackend::webSocketConnected, &listening,
                [&opened](QWebSocket *ws) { opened << QPointer<QWebSocket>(ws); });
        runDetached(b->voice()->toggle(), this, u"test"_s);
        QTRY_COMPARE(opened.size(), 1);
        QWebSocket *server = opened.at(0);
        // An open socket alone is not enough: the state is checked as recording after the server
        // has reported that it is ready.
        server->sendTextMessage(u"{\"type\":\"ready\"}"_s);
        QTRY_COMPARE(b->voice()->state(), TranscriptionState::recording);
        QVERIFY(!b->field()->isVisible());
        QVERIFY(b->waveform()->isVisible());
        QCOMPARE(b->sendButton()->content(), ComposerButtonContent::stop);
        QVERIFY(b->sendButton()->isRecording());
        QCOMPARE(accessible(b->sendButton())->text(QAccessible::Name), u"Stop dictating"_s);
        QCOMPARE(accessible(b->sendButton())->role(), QAccessible::Button);
        QVERIFY(accessible(b->sendButton())->state().selected);
        QCOMPARE(accessible(b->sendButton())->text(QAccessible::Description), u"Recording"_s);

        // The transcript is joined to the existing text with a space: "Note" and "hello world"
        // give "Note hello world".
        server->sendTextMessage(u"{\"type\":\"final\",\"text\":\"hello world\"}"_s);
        QTRY_COMPARE(m_text->text(), u"Note hello world"_s);
        // The field has text, yet the click stops dictation because recording ranks above sending.
        // The empty m_sent at the end confirms that nothing went out.
        QTest::mouseClick(b->sendButton(), Qt::LeftButton);
        // The lambda is called in place so that the macro can repeat the whole search. Binary
        // messages are skipped, since the stop request is looked for in text messages only.
        QTRY_VERIFY([&] {
            for (const auto &m : m_backend.webSocketMessages())
                if (!m.binary && m.text.contains(u"\"stop\""_s))
                    return true;
            return false;
        }());
        server->sendTextMessage(u"{\"type\":\"error\",\"message\":\"Microphone lost\"}"_s);
        QTRY_COMPARE(b->voice()->state(), TranscriptionState::error);
        // After the error the field comes back in place of the waveform, with the text dictated so
        // far intact.
        QVERIFY(b->field()->isVisible());
        QCOMPARE(m_text->text(), u"Note hello world"_s);
        Q_EMIT service.changed(); // the same error told again
        drainEvents();
        QCOMPARE(toastLines(), QStringList{u"Microphone lost|"_s});

        // A later dictation that fails the same way tells it again.
        runDetached(b->voice()->toggle(), this, u"test"_s);
        QTRY_COMPARE(opened.size(), 2);
        // This time the error arrives before any ready message, so a dictation that fails while
        // still connecting is reported too.
        opened.at(1)->sendTextMessage(u"{\"type\":\"error\",\"message\":\"Microphone lost\"}"_s);
        QTRY_COMPARE(toastLines(), (QStringList{u"Microphone lost|"_s, u"Microphone lost|"_s}));
        QVERIFY(m_sent.isEmpty());
    }

    // The microphone never outlives the bar it dictates into: leaving the page mid-dictation
    // (the router retires the page and the bar goes with it) stops it and closes the channel.
    void dictationEndsWithItsBar_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::newRow("desktop") << Bar::desktop;
        QTest::newRow("home-style") << Bar::homeStyle;
    }
    void dictationEndsWithItsBar()
    {
        QFETCH(Bar, bar);
        storeAccessToken(u"dictation-token"_s, anHourFromNow());
        auto capture = std::make_unique<FakeCapture>();
        // Taken before the capture moves into the service, which owns it from then on; the pointer
        // is valid as long as the service lives.
        FakeCapture *microphone = capture.get();
        TranscriptionService service(std::move(capture), [] { return AuthService::instance().getAccessToken(); },
                                     {500, 1000, 2000, 1000});
        auto *b = makeBar(bar, &service);
        QObject listening;
        QList<QPointer<QWebSocket>> opened;
        connect(&m_backend, &FakeBackend::webSocketConnected, &listening,
                [&opened](QWebSocket *ws) { opened << QPointer<QWebSocket>(ws); });
        QCOMPARE(accessible(b->sendButton())->text(QAccessible::Name), u"Start dictation"_s);
        // The field is empty, so here a click on the round button starts dictation, unlike in the
        // test above.
        QTest::mouseClick(b->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(opened.size(), 1);
        opened.at(0)->sendTextMessage(u"{\"type\":\"ready\"}"_s);
        QTRY_COMPARE(service.state(), TranscriptionState::recording);
        QVERIFY(microphone->running);

        b->deleteLater();
        // Ordinary event processing may leave deferred deletions pending, so they are sent
        // explicitly. The bar is destroyed before this call returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked once, without retrying: the microphone has to stop during the destruction of the
        // bar, not at some later turn of the event loop.
        QVERIFY(!microphone->running);
        QCOMPARE(service.state(), TranscriptionState::idle);
        // Closing the channel takes a network exchange, so this check is retried. A socket that
        // has already been deleted counts as closed too.
        QTRY_VERIFY(!opened.at(0) || opened.at(0)->state() != QAbstractSocket::ConnectedState);
    }
};

#include "tst_composer_bars.moc"

// Entry point for a shared test runner in place of a main() of its own. It creates no application
// object, so one must exist before the call, as the tests build widgets. The result is zero only
// if all tests pass.
int runComposerBarsTest(int argc, char **argv)
{
    TestComposerBars test;
    return QTest::qExec(&test, argc, argv);
}
