// Attaching files through the shell's composer as a person does it: the paperclip, its menu or
// sheet, the operating system's open dialog, the tile while the file uploads, and the turn that
// carries it, in the chat and on the dashboard, against the fake backend.
#include "app_window.h"
#include "conversation_routes.h"
#include "dashboard_routes.h"
#include "document_routes.h"
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/chat/conversation_detail_page.h"
#include "features/composer/attach_option_sheet.h"
#include "features/composer/attachment_tray.h"
#include "features/composer/composer.h"
#include "features/composer/composer_bar_base.h"
#include "features/composer/composer_text_field.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/chat/chat_service.h"
#include "shell/floating_composer_host.h"
#include "theme/app_fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

const QString kUpload = u"/upload/multiple"_s;
const QString kTurn = u"/conversation/respond"_s;

QStringList toastLines()
{
    QStringList out;
    for (const auto &t : ToastQueue::instance()->items())
        out << t->title + u'|' + t->message.value_or(QString());
    return out;
}

QFileDialog *openFileDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The upload answer of the backend: the stored file under "data.successful".
FakeResponse storedFile(const QString &id, const QString &url, int delayMs)
{
    FakeResponse r = FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"successful"_s, QJsonArray{QJsonObject{{u"id"_s, id}, {u"url"_s, url}}}},
                                            {u"failed"_s, QJsonArray()}}}});
    r.delayMs = delayMs;
    return r;
}

} // namespace

class ComposerUploadsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    AppWindow m_app;
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, qint64 size, const QByteArray &content = {})
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the test file");
        file.write(content);
        if (size > content.size() && !file.resize(size))
            qFatal("cannot size the test file");
        return path;
    }

    int uploads() const { return int(m_backend.requestsTo(u"POST"_s, kUpload).size()); }
    int turns() const { return int(m_backend.requestsTo(u"POST"_s, kTurn).size()); }

    void serve()
    {
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, kTurn,
                     FakeResponse::sse(
                         {FakeSseEvent::json(QJsonObject{
                              {u"text"_s, u"Read it."_s},
                              {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}}),
                          FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     conversationAnswer(u"c1"_s,
                                        QJsonArray{chatMessageJson(u"c1"_s, u"c1-m1"_s, 1, u"Hello"_s,
                                                                   QDateTime::currentDateTimeUtc())},
                                        1, u"Spring menu"_s));
        DashboardFixture::installRoutes(m_backend, 0);
        m_backend.clearRequests();
    }

    // The app at `location`, its composer ready to take a file.
    FloatingComposerHost *open(const QString &location, QSize size = QSize(1280, 860))
    {
        ServiceLocator::instance().authService().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        if (!m_app.open(size))
            return nullptr;
        m_app.router->go(location);
        FloatingComposerHost *host = nullptr;
        const bool ready = QTest::qWaitFor([&] {
            host = m_app.window->findChild<FloatingComposerHost *>();
            return host && host->isVisible() && bar(host) && bar(host)->attachButton()->isVisible();
        });
        const bool attached = !location.startsWith(u"/conversation/"_s) ||
                              QTest::qWaitFor([&] { return host && host->attachedChat() != nullptr; });
        return ready && attached ? host : nullptr;
    }

    static ComposerBarBase *bar(FloatingComposerHost *host)
    {
        return host && host->composer() ? host->composer()->bar() : nullptr;
    }
    static QList<AttachmentTile *> tiles(FloatingComposerHost *host) { return bar(host)->tray()->tiles(); }

    // The paperclip, then "Upload a new file" when it offers a menu; true once the open dialog
    // shows.
    bool chooseUpload(FloatingComposerHost *host)
    {
        QTest::mouseClick(bar(host)->attachButton(), Qt::LeftButton);
        drainEvents();
        if (auto *menu = m_app.window->findChild<ElegantPopupMenu *>(); menu && menu->isVisible()) {
            ElegantPopupMenuRow *upload = nullptr;
            for (ElegantPopupMenuRow *row : menu->rows()) {
                if (row->item().label == u"Upload a new file"_s)
                    upload = row;
            }
            if (!upload)
                return false;
            QTest::mouseClick(upload, Qt::LeftButton);
        }
        return QTest::qWaitFor([] { return openFileDialog() != nullptr; });
    }

    // Types the paths into the open dialog's name field and presses its Open button.
    static bool pickInDialog(const QStringList &paths)
    {
        QFileDialog *dialog = openFileDialog();
        if (!dialog)
            return false;
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!name || !buttons)
            return false;
        QStringList quoted;
        for (const QString &path : paths)
            quoted << (paths.size() > 1 ? u'"' + path + u'"' : path);
        name->setText(quoted.join(u' '));
        QAbstractButton *openButton = buttons->button(QDialogButtonBox::Open);
        if (!openButton || !openButton->isEnabled())
            return false;
        QTest::mouseClick(openButton, Qt::LeftButton);
        return QTest::qWaitFor([] { return openFileDialog() == nullptr; });
    }

    void typeAndSend(FloatingComposerHost *host, const QString &text)
    {
        QTest::keyClicks(host->field(), text);
        QTest::keyClick(host->field(), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The widget dialog on every platform, so the test can drive it.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        AppFonts::ensureLoaded();
        QVERIFY(m_dir.isValid());
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase()
    {
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        serve();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }
    void cleanup()
    {
        if (QFileDialog *dialog = openFileDialog())
            dialog->reject();
        m_app.close();
        AuthState::instance().setAuthenticated(false);
        ToastQueue::instance()->clear();
    }

    // A picked file uploads at once as a multipart request, its tile shows the upload running
    // and then done, and the next turn carries the stored file; on the dashboard that turn is
    // the new conversation's first.
    void pickedFileGoesWithTheNextTurn_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mimeType");
        QTest::newRow("chat, text file") << u"/conversation/c1"_s << u"notes.txt"_s << u"text/plain"_s;
        QTest::newRow("dashboard, csv") << u"/dashboard"_s << u"orders.csv"_s << u"text/csv"_s;
    }
    void pickedFileGoesWithTheNextTurn()
    {
        QFETCH(QString, location);
        QFETCH(QString, file);
        QFETCH(QString, mimeType);
        const QString url = u"https://files.example.com/u/"_s + file;
        m_backend.on(u"POST"_s, kUpload, storedFile(u"srv-1"_s, url, 400));
        const QByteArray head = "day,orders\r\nMon,12\r\n";
        const QString path = writeFile(file, 256 * 1024, head);

        FloatingComposerHost *host = open(location);
        QVERIFY(host);
        QVERIFY(chooseUpload(host));
        QVERIFY(pickInDialog({path}));

        QTRY_COMPARE(tiles(host).size(), 1);
        QTRY_VERIFY(tiles(host).at(0)->accessibleDescription().startsWith(u"uploading, "_s));
        QCOMPARE(tiles(host).at(0)->accessibleName(), file);
        QCOMPARE(bar(host)->sendButton()->toolTip(), u"Waiting for uploads to complete..."_s);
        QTRY_COMPARE(tiles(host).at(0)->accessibleDescription(), u"uploaded"_s);
        QCOMPARE(bar(host)->sendButton()->toolTip(), QString());

        QCOMPARE(uploads(), 1);
        const FakeRequest upload = m_backend.requestsTo(u"POST"_s, kUpload).at(0);
        const std::optional<FakeMultipartPart> part = upload.part(u"files"_s);
        QVERIFY(part);
        QCOMPARE(part->fileName, file);
        QCOMPARE(part->contentType, mimeType);
        QCOMPARE(part->content.size(), 256 * 1024);
        QVERIFY(part->content.startsWith(head));
        QCOMPARE(upload.part(u"fileType"_s)->content, QByteArray("DOCUMENT"));
        QCOMPARE(upload.part(u"metadata"_s)->content, QByteArray("{\"tags\":[]}"));

        typeAndSend(host, u"What stands out?"_s);
        QTRY_COMPARE(turns(), 1);
        const QJsonObject body = m_backend.requestsTo(u"POST"_s, kTurn).at(0).jsonObject();
        QCOMPARE(body.value(u"command"_s).toString(), u"What stands out?"_s);
        const QJsonArray attachments = body.value(u"attachments"_s).toArray();
        QCOMPARE(attachments.size(), 1);
        const QJsonObject sent = attachments.at(0).toObject();
        QCOMPARE(sent.value(u"id"_s).toString(), u"srv-1"_s);
        QCOMPARE(sent.value(u"url"_s).toString(), url);
        QCOMPARE(sent.value(u"fileName"_s).toString(), file);
        QCOMPARE(sent.value(u"fileType"_s).toString(), u"DOCUMENT"_s);
        QCOMPARE(sent.value(u"mimeType"_s).toString(), mimeType);
        QCOMPARE(sent.value(u"size"_s).toInteger(), 256 * 1024);
        // The tray went with the turn; the composer of the chat now on screen starts empty.
        QTRY_VERIFY(bar(host) && bar(host)->attachments().isEmpty());
        QCOMPARE(uploads(), 1);
    }

    // A file over 25 MB is refused with its warning and never sent; on the desktop bar a tray of
    // ten opens no dialog at all, and the narrow window's sheet says why.
    void refusedFilesSendNothing()
    {
        m_backend.on(u"POST"_s, kUpload, storedFile(u"srv-n"_s, u"https://files.example.com/u/n"_s, 0));
        FloatingComposerHost *host = open(u"/conversation/c1"_s);
        QVERIFY(host);

        const QString big = writeFile(u"big.csv"_s, 26'214'401);
        QVERIFY(chooseUpload(host));
        QVERIFY(pickInDialog({big}));
        QTRY_COMPARE(toastLines(), QStringList{u"File too large|Max 25MB."_s});
        drainEvents();
        QCOMPARE(uploads(), 0);
        QVERIFY(bar(host)->attachments().isEmpty());

        // Ten at once fill the tray (the limit is checked before the dialog opens).
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << writeFile(u"f%1.txt"_s.arg(i), 16);
        QVERIFY(chooseUpload(host));
        QVERIFY(pickInDialog(ten));
        QTRY_COMPARE(uploads(), 10);
        QTRY_COMPARE(tiles(host).size(), 10);
        QTRY_COMPARE(tiles(host).at(9)->accessibleDescription(), u"uploaded"_s);

        QVERIFY(!chooseUpload(host));
        QCOMPARE(uploads(), 10);
        QCOMPARE(tiles(host).size(), 10);

        // Below 840 px the composer's sheet tells the limit when its tray is full.
        ToastQueue::instance()->clear();
        host = open(u"/conversation/c1"_s, QSize(800, 860));
        QVERIFY(host);
        QStringList more;
        for (int i = 1; i <= 10; ++i)
            more << writeFile(u"g%1.txt"_s.arg(i), 16);
        const auto chooseDocument = [&] {
            QTest::mouseClick(bar(host)->attachButton(), Qt::LeftButton);
            ElegantModalSheet *sheet = nullptr;
            if (!QTest::qWaitFor([&] { return (sheet = m_app.window->findChild<ElegantModalSheet *>()) != nullptr; }))
                return false;
            auto *options = sheet->findChild<AttachOptionSheet *>();
            if (!options || options->rows().size() != 3)
                return false;
            QTest::mouseClick(options->rows().at(2), Qt::LeftButton);
            return true;
        };
        QVERIFY(chooseDocument());
        QTRY_VERIFY(openFileDialog());
        QVERIFY(pickInDialog(more));
        QTRY_COMPARE(uploads(), 20);
        QTRY_COMPARE(tiles(host).size(), 10);
        QVERIFY(chooseDocument());
        QTRY_COMPARE(toastLines(), QStringList{u"Maximum 10 files allowed|"_s});
        drainEvents();
        QVERIFY(!openFileDialog());
        QCOMPARE(uploads(), 20);
    }

    // A failed upload marks its tile with the server's reason and blocks the turn with the
    // count warning until the tile is removed.
    void failedUploadShowsItsError()
    {
        m_backend.on(u"POST"_s, kUpload,
                     FakeResponse::json(
                         507, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Storage quota reached"_s}}));
        FloatingComposerHost *host = open(u"/conversation/c1"_s);
        QVERIFY(host);
        const QString path = writeFile(u"menu.txt"_s, 64);
        QVERIFY(chooseUpload(host));
        QVERIFY(pickInDialog({path}));
        QTRY_COMPARE(tiles(host).size(), 1);
        QTRY_VERIFY(tiles(host).at(0)->showsFailed());
        AttachmentTile *tile = tiles(host).at(0);
        QVERIFY(tile->accessibleDescription().startsWith(u"failed: "_s));
        const QString reason = tile->accessibleDescription().mid(8);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(tile->toolTip(), reason);
        QCOMPARE(uploads(), 1);

        ToastQueue::instance()->clear();
        typeAndSend(host, u"Use the menu"_s);
        QTRY_VERIFY(toastLines().contains(u"1 file(s) failed to upload|Remove them and try again."_s));
        QCOMPARE(host->field()->toPlainText(), u"Use the menu"_s);
        drainEvents();
        QCOMPARE(turns(), 0);

        QTest::mouseClick(tile->removeButton(), Qt::LeftButton);
        QTRY_VERIFY(tiles(host).isEmpty());
        QTest::keyClick(host->field(), Qt::Key_Return);
        QTRY_COMPARE(turns(), 1);
        QVERIFY(!m_backend.requestsTo(u"POST"_s, kTurn).at(0).jsonObject().contains(u"attachments"_s));
    }

    // A file's tile shows its name under the extension on both bars, so two text files in the
    // tray are told apart before they are sent; the tooltip holds the whole name.
    void fileTilesShowTheirNames_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop bar") << true;
        QTest::newRow("home bar") << false;
    }
    void fileTilesShowTheirNames()
    {
        QFETCH(bool, desktop);
        const ComposerBarKind kind = desktop ? ComposerBarKind::desktop : ComposerBarKind::homeStyle;
        const auto drawn = [kind](const QString &fileName) {
            Attachment file;
            file.fileName = fileName;
            file.mimeType = u"text/plain"_s;
            file.uploadStatus = UploadStatus::success;
            AttachmentTile tile(kind, file, QImage(), {});
            return std::pair<QImage, QString>(tile.grab().toImage(), tile.toolTip());
        };
        const auto [plan, planTip] = drawn(u"plan.txt"_s);
        const auto [menu, menuTip] = drawn(u"menu.txt"_s);
        QVERIFY(plan != menu);
        QCOMPARE(planTip, u"plan.txt"_s);
        QCOMPARE(menuTip, u"menu.txt"_s);
    }

    // The devbackend stores the upload, keeps the file on the turn's message and answers having
    // read it, as the live client meets it.
    void devbackendReadsTheAttachedFile()
    {
        m_backend.clearRoutes();
        QString error;
        const auto fixture =
            ConversationFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        const DocumentLibrary library;
        library.installRoutes(m_backend);
        m_backend.clearRequests();

        FloatingComposerHost *host = open(u"/conversation/conv-launch-files"_s);
        QVERIFY(host);
        const QString path = writeFile(u"regulars.csv"_s, 0, "name,visits\r\nAsha,14\r\n");
        QVERIFY(chooseUpload(host));
        QVERIFY(pickInDialog({path}));
        QTRY_COMPARE(tiles(host).size(), 1);
        QTRY_COMPARE(tiles(host).at(0)->accessibleDescription(), u"uploaded"_s);
        const Attachment stored = bar(host)->attachments().at(0);
        QVERIFY(stored.id.startsWith(u"doc-upload-"_s));
        QVERIFY(stored.url && stored.url->contains(u"/files/"_s + stored.id));

        ChatService *chat = host->attachedChat();
        QVERIFY(chat);
        QTRY_VERIFY(!chat->isLoading());
        typeAndSend(host, u"Who comes most often?"_s);
        QTRY_COMPARE(turns(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            !chat->isStreaming() && !chat->messages().isEmpty() &&
                chat->messages().last().content.startsWith(u"I read regulars.csv before answering."_s),
            15000);
        // The user's message keeps the stored file.
        bool kept = false;
        for (const Message &m : chat->messages())
            kept = kept || (m.content == u"Who comes most often?"_s && m.attachments && m.attachments->size() == 1 &&
                            m.attachments->at(0).id == stored.id);
        QVERIFY(kept);
    }
};

QTEST_MAIN(ComposerUploadsTest)
#include "tst_composer_uploads.moc"
