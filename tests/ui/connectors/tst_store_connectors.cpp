#include "debug_lines.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "features/connections/app_store_connect_setup_page.h"
#include "features/connections/connector_wizard_parts.h"
#include "features/connections/google_play_console_setup_page.h"
#include "features/connections/store_wizard_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "platform/file_picker.h"
#include "recording_ui_host.h"
#include "store_connector_routes.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Hands out the file a test chose, as the open dialog would, and remembers what it was asked.
class FakeKeyPicker : public FilePicker {
public:
    std::optional<PickedFile> next;
    bool fails = false;
    QStringList extensions;
    QString title;

    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList) override { co_return {}; }
    QCoro::Task<std::optional<PickedFile>> pickFileTitled(QWidget *, QStringList asked, QString dialogTitle) override
    {
        extensions = asked;
        title = dialogTitle;
        if (fails)
            throw std::runtime_error("Exception: the dialog could not open");
        co_return next;
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return {}; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }
};

// Key material no log may ever hold.
const QString kPemBody = u"MIGTAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBHkwdwIBAQQgSECRETp8BODYzq"_s;
const QString kJsonKeyId = u"f00dfacecafe0123456789secretjsonkeyid"_s;

QString pem(const QString &eol = u"\n"_s)
{
    return u"-----BEGIN PRIVATE KEY-----"_s + eol + kPemBody + eol + u"-----END PRIVATE KEY-----"_s + eol;
}

QString serviceAccountJson(const QJsonObject &changes = {})
{
    QJsonObject key{{u"type"_s, u"service_account"_s},
                    {u"project_id"_s, u"shop-reviews"_s},
                    {u"private_key_id"_s, kJsonKeyId},
                    {u"private_key"_s, pem()},
                    {u"client_email"_s, u"reviews@shop-reviews.iam.gserviceaccount.com"_s}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        key.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(key).toJson());
}

const QString kIssuer = u"69a6de70-03db-47e3-e053-5b8c7c11a4d1"_s;
const QString kKeyId = u"2X9R4HXF34"_s;

} // namespace

class StoreConnectorsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    FakeKeyPicker m_picker;
    FakeClipboard m_clipboard;
    QTemporaryDir m_files;
    std::shared_ptr<StoreConnectorSwitches> m_switches;
    std::unique_ptr<QWidget> m_host;
    std::optional<std::optional<bool>> m_closedWith;

    template <typename Page>
    Page *open()
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(820, 760);
        auto *page = new Page(services(), m_host.get());
        page->setGeometry(m_host->rect());
        page->setClipboard(&m_clipboard);
        m_closedWith.reset();
        connect(page, &ConnectorSetupPage::finished, this, [this](std::optional<bool> r) { m_closedWith = r; });
        m_host->show();
        drainEvents();
        return page;
    }
    void press(QAbstractButton *button)
    {
        QVERIFY(button);
        QVERIFY(button->isVisibleTo(m_host.get()));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    void settled(ConnectorSetupPage *page) { QTRY_VERIFY(!page->pager()->isSliding()); }
    // "Continue" twice: the credentials step.
    void toCredentials(ConnectorSetupPage *page)
    {
        press(page->primaryButton());
        press(page->primaryButton());
        QCOMPARE(page->step(), 2);
        settled(page);
    }
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return path;
    }
    // "Choose …" with the picker handing out `path` (none: cancelled).
    void choose(ConnectorSetupPage *page, const std::optional<QString> &path)
    {
        m_picker.next = path ? std::optional(PickedFile::fromPath(*path)) : std::nullopt;
        press(page->findChild<PrimaryButton *>(u"storeChooseFile"_s));
        drainEvents();
    }
    void paste(ConnectorSetupPage *page, const QString &text)
    {
        m_clipboard.copied = QStringList{text};
        press(page->findChild<TextActionButton *>(u"storePaste"_s));
    }
    static QString keyErrorShown(ConnectorSetupPage *page)
    {
        auto *label = page->findChild<ElegantSurfaceLabel *>(u"storeKeyError"_s);
        return label && label->isVisibleTo(page) ? label->text() : QString();
    }
    static QString chipShown(ConnectorSetupPage *page)
    {
        auto *chip = page->findChild<StoreKeyChip *>();
        return chip && chip->isVisibleTo(page) ? chip->sourceText() : QString();
    }
    static PrimaryButton *validateAndContinue(ConnectorSetupPage *page)
    {
        return page->findChild<PrimaryButton *>(u"storeValidateAndContinue"_s);
    }
    static PrimaryButton *backToCredentials(ConnectorSetupPage *page)
    {
        return page->findChild<PrimaryButton *>(u"storeBackToCredentials"_s);
    }
    // The ASC wizard on its credentials step with both ids typed and a key loaded.
    AppStoreConnectSetupPage *ascReady()
    {
        auto *page = open<AppStoreConnectSetupPage>();
        toCredentials(page);
        QTest::keyClicks(page->issuerIdField(), kIssuer);
        QTest::keyClicks(page->keyIdField(), kKeyId);
        choose(page, file(u"AuthKey.p8"_s, pem().toUtf8()));
        return page;
    }
    GooglePlayConsoleSetupPage *playReady(const QString &package)
    {
        auto *page = open<GooglePlayConsoleSetupPage>();
        toCredentials(page);
        paste(page, serviceAccountJson());
        QTest::keyClicks(page->packageNameField(), package);
        return page;
    }
    QJsonObject lastBodyTo(const QString &path)
    {
        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, path);
        return sent.isEmpty() ? QJsonObject() : sent.last().jsonObject();
    }
    void expectNoSecretsLogged(const DebugLines &debug)
    {
        const QString log = logFileText();
        for (const QString &secret : {kPemBody, kJsonKeyId}) {
            QVERIFY2(!log.contains(secret), qPrintable(log.right(2000)));
            QVERIFY2(!debug.captured.join(u'\n').contains(secret), qPrintable(debug.captured.join(u'\n')));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(m_files.isValid());
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        FilePicker::setInstance(&m_picker);
    }
    void cleanupTestCase()
    {
        m_host.reset();
        FilePicker::setInstance(nullptr);
    }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_picker = FakeKeyPicker();
        m_clipboard.copied.clear();
        m_switches.reset();
    }
    void cleanup() { m_host.reset(); }

    // ---- loading a key ----

    // Each case starts from a key loaded earlier: a refused load leaves it (and its chip) in place.
    void ascKeyLoads_data()
    {
        QTest::addColumn<QString>("how"); // file, paste, cancel, unreadable, dialog fails
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("error"); // a prefix of what is shown
        const QString fileNotAKey =
            u"That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers."_s;
        const QString clipNotAKey =
            u"Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END."_s;
        const QByteArray beginOnly = "-----BEGIN PRIVATE KEY-----\n" + kPemBody.toUtf8() + "\n";
        const QByteArray encrypted =
            "-----BEGIN ENCRYPTED PRIVATE KEY-----\n" + kPemBody.toUtf8() + "\n-----END ENCRYPTED PRIVATE KEY-----\n";
        const QByteArray traditional =
            "-----BEGIN EC PRIVATE KEY-----\n" + kPemBody.toUtf8() + "\n-----END EC PRIVATE KEY-----\n";
        QTest::newRow("a .p8 file") << u"file"_s << u"AuthKey_2X9R4HXF34.p8"_s << pem().toUtf8()
                                    << u"AuthKey_2X9R4HXF34.p8"_s << QString();
        QTest::newRow(".P8 in capitals") << u"file"_s << u"AUTHKEY.P8"_s << pem().toUtf8() << u"AUTHKEY.P8"_s
                                         << QString();
        QTest::newRow("BEGIN only") << u"file"_s << u"half.p8"_s << beginOnly << u"earlier.p8"_s << fileNotAKey;
        QTest::newRow("encrypted label") << u"file"_s << u"enc.pem"_s << encrypted << u"earlier.p8"_s << fileNotAKey;
        QTest::newRow("traditional label") << u"file"_s << u"ec.pem"_s << traditional << u"earlier.p8"_s << fileNotAKey;
        QTest::newRow("empty file") << u"file"_s << u"empty.txt"_s << QByteArray() << u"earlier.p8"_s
                                    << u"Could not read the file. Try again or paste the contents."_s;
        QTest::newRow("unreadable file") << u"unreadable"_s << u"gone.p8"_s << QByteArray() << u"earlier.p8"_s
                                         << u"Could not read the file: "_s;
        QTest::newRow("dialog fails") << u"dialog fails"_s << QString() << QByteArray() << u"earlier.p8"_s
                                      << u"Could not read the file: the dialog could not open"_s;
        QTest::newRow("cancelled") << u"cancel"_s << QString() << QByteArray() << u"earlier.p8"_s << QString();
        QTest::newRow("paste with CRLF") << u"paste"_s << QString() << pem(u"\r\n"_s).toUtf8()
                                         << u"Pasted from clipboard"_s << QString();
        QTest::newRow("paste without END") << u"paste"_s << QString() << beginOnly << u"earlier.p8"_s << clipNotAKey;
        QTest::newRow("empty clipboard") << u"paste"_s << QString() << QByteArray(" \n ") << u"earlier.p8"_s
                                         << u"Clipboard is empty."_s;
    }
    void ascKeyLoads()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, chip);
        QFETCH(QString, error);
        auto *page = open<AppStoreConnectSetupPage>();
        toCredentials(page);
        QTest::keyClicks(page->issuerIdField(), kIssuer);
        QTest::keyClicks(page->keyIdField(), kKeyId);
        // A refused file first: its error goes at the next load, whatever it brings.
        choose(page, file(u"first.txt"_s, "not a key"));
        QVERIFY(!keyErrorShown(page).isEmpty());
        choose(page, file(u"earlier.p8"_s, pem().toUtf8()));
        QCOMPARE(chipShown(page), u"earlier.p8"_s);
        QVERIFY(keyErrorShown(page).isEmpty());
        QCOMPARE(m_picker.extensions, (QStringList{u"p8"_s, u"pem"_s, u"txt"_s}));
        QCOMPARE(m_picker.title, u"Pick your App Store Connect .p8 file"_s);

        if (how == u"file")
            choose(page, file(name, content));
        else if (how == u"unreadable")
            choose(page, m_files.filePath(name));
        else if (how == u"cancel")
            choose(page, std::nullopt);
        else if (how == u"dialog fails") {
            m_picker.fails = true;
            choose(page, std::nullopt);
        } else
            paste(page, QString::fromUtf8(content));
        QCOMPARE(chipShown(page), chip);
        if (error.isEmpty())
            QCOMPARE(keyErrorShown(page), QString());
        else
            QVERIFY2(keyErrorShown(page).startsWith(error), qPrintable(keyErrorShown(page)));
        // A key is loaded either way, so Validate is there.
        QCOMPARE(page->primaryButton()->text(), u"Validate"_s);
        QVERIFY(page->primaryButton()->isEnabled());

        // Clear forgets the key at once.
        press(page->keyChip()->clearButton());
        QCOMPARE(chipShown(page), QString());
        QVERIFY(!page->hasPrivateKey());
        QVERIFY(!page->primaryButton()->isEnabled());
    }

    void playKeyLoads_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("account"); // the chip's second line; empty: none
        QTest::addColumn<QString>("error");
        const QString fileNot = u"That doesn't look like a Service Account JSON. Expected a 'type: service_account' "
                                u"object with 'client_email' and 'private_key'."_s;
        const QString clipNot = u"Clipboard doesn't have a Service Account JSON. Copy the full file contents."_s;
        const QString account = u"Service Account: reviews@shop-reviews.iam.gserviceaccount.com"_s;
        QTest::newRow("a key file") << u"file"_s << serviceAccountJson() << account << QString();
        QTest::newRow("pasted") << u"paste"_s << serviceAccountJson() << account << QString();
        QTest::newRow("another type") << u"file"_s << serviceAccountJson({{u"type"_s, u"authorized_user"_s}})
                                      << QString() << fileNot;
        QTest::newRow("empty e-mail") << u"file"_s << serviceAccountJson({{u"client_email"_s, u""_s}}) << QString()
                                      << fileNot;
        QTest::newRow("e-mail not a text")
            << u"paste"_s << serviceAccountJson({{u"client_email"_s, 7}}) << QString() << clipNot;
        QTest::newRow("encrypted key") << u"paste"_s
                                       << serviceAccountJson(
                                              {{u"private_key"_s, u"-----BEGIN ENCRYPTED PRIVATE KEY-----"_s}})
                                       << QString() << clipNot;
        QTest::newRow("not JSON") << u"paste"_s << pem() << QString() << clipNot;
        QTest::newRow("cancelled") << u"cancel"_s << QString() << QString() << QString();
    }
    void playKeyLoads()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, account);
        QFETCH(QString, error);
        auto *page = playReady(u"com.shop.app"_s);
        QCOMPARE(chipShown(page), u"Pasted from clipboard"_s);
        QVERIFY(page->primaryButton()->isEnabled());
        if (how == u"file")
            choose(page, file(u"key.json"_s, text.toUtf8()));
        else if (how == u"cancel")
            choose(page, std::nullopt);
        else
            paste(page, text);
        QCOMPARE(m_picker.extensions, how == u"paste" ? QStringList() : QStringList{u"json"_s});
        QCOMPARE(keyErrorShown(page), error);
        QCOMPARE(page->keyChip()->serviceAccountText(), account);
        // The chip stays after a failed load, but without its e-mail Validate is off.
        QVERIFY(!chipShown(page).isEmpty());
        QCOMPARE(page->primaryButton()->isEnabled(), !account.isEmpty());
    }

    // ---- the forms ----

    void ascFormTest_data()
    {
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("19 characters") << u"  1234567890123456789 "_s << kKeyId << true << false;
        QTest::newRow("20 characters") << u"  12345678901234567890 "_s << kKeyId << true << true;
        QTest::newRow("key id of 7") << kIssuer << u"ABCDEFG "_s << true << false;
        QTest::newRow("key id of 8") << kIssuer << u"ABCDEFGH"_s << true << true;
        QTest::newRow("no key") << kIssuer << kKeyId << false << false;
    }
    void ascFormTest()
    {
        QFETCH(QString, issuer);
        QFETCH(QString, keyId);
        QFETCH(bool, key);
        QFETCH(bool, enabled);
        auto *page = open<AppStoreConnectSetupPage>();
        toCredentials(page);
        QTest::keyClicks(page->issuerIdField(), issuer);
        QTest::keyClicks(page->keyIdField(), keyId);
        if (key)
            paste(page, pem());
        QCOMPARE(page->primaryButton()->text(), u"Validate"_s);
        QCOMPARE(page->primaryButton()->isEnabled(), enabled);
    }

    void packageNames_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("com.shop.app") << u"com.shop.app"_s << true;
        QTest::newRow("Com.shop") << u"Com.shop"_s << false;
        QTest::newRow("shop") << u"shop"_s << false;
        QTest::newRow("com..x") << u"com..x"_s << false;
        QTest::newRow("com.shop_1") << u"com.shop_1"_s << true;
        QTest::newRow("later segment from a digit") << u"com.1shop._x"_s << true;
        QTest::newRow("first segment from a digit") << u"1com.shop"_s << false;
        QTest::newRow("trailing dot") << u"com.shop."_s << false;
        QTest::newRow("blanks around") << u"  com.shop.app  "_s << true;
    }
    void packageNames()
    {
        QFETCH(QString, package);
        QFETCH(bool, accepted);
        auto *page = playReady(package);
        QCOMPARE(page->primaryButton()->text(), u"Validate"_s);
        QCOMPARE(page->primaryButton()->isEnabled(), accepted);
    }

    // ---- App Store Connect ----

    void ascWalk()
    {
        DebugLines debug(QString{});
        m_switches = installStoreConnectorRoutes(m_backend, {StoreConnectorSwitches::KeyCheck::notFound});
        auto *page = open<AppStoreConnectSetupPage>();
        QCOMPARE(page->appBarTitle()->text(), u"Connect App Store Connect"_s);
        toCredentials(page);
        QTest::keyClicks(page->issuerIdField(), u" "_s + kIssuer);
        QTest::keyClicks(page->keyIdField(), kKeyId + u" "_s);
        choose(page, file(u"AuthKey.p8"_s, pem().toUtf8()));
        QCOMPARE(chipShown(page), u"AuthKey.p8"_s);
        press(page->primaryButton());
        QCOMPARE(page->step(), 3);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/oauth/asc-key-setup"_s, 1));
        const QJsonObject check = lastBodyTo(u"/oauth/asc-key-setup"_s);
        QCOMPARE(check,
                 (QJsonObject{{u"issuerId"_s, kIssuer}, {u"keyId"_s, kKeyId}, {u"privateKeyPem"_s, pem().trimmed()}}));

        // 404: the client's toast, then the route sentence under "Couldn't validate".
        QTRY_COMPARE(page->validatingView()->shown(), StoreValidatingView::Shown::failed);
        QCOMPARE(m_ui.toastsTitled(u"Resource not found."_s), 1);
        QVERIFY(page->validatingView()->errorText().startsWith(
            u"I can't reach the App Store Connect setup endpoint on our side yet"_s));
        QVERIFY(page->bottomNav()->isHidden());

        m_switches->keyCheck = StoreConnectorSwitches::KeyCheck::apps;
        press(backToCredentials(page));
        QCOMPARE(page->step(), 2);
        settled(page);
        QCOMPARE(chipShown(page), u"AuthKey.p8"_s);
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        QList<StoreAppCard *> cards = page->appCards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0)->name(), u"Shop"_s);
        QCOMPARE(cards.at(1)->name(), u"Unnamed app"_s);
        QVERIFY(cards.at(0)->isSelected() && cards.at(1)->isSelected());
        QVERIFY(accessible(cards.at(1))->state().checked);
        QCOMPARE(page->primaryButton()->text(), u"Connect 2 apps"_s);

        // Unticked: "1 app"; unticked both: nothing to connect.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QCOMPARE(page->primaryButton()->text(), u"Connect 1 app"_s);
        QVERIFY(!accessible(cards.at(1))->state().checked);
        QTest::mouseClick(cards.at(0), Qt::LeftButton);
        QCOMPARE(page->primaryButton()->text(), u"Pick at least one app"_s);
        QVERIFY(!page->primaryButton()->isEnabled());
        // Ticked again, in a new order.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QTest::mouseClick(cards.at(0), Qt::LeftButton);
        QCOMPARE(page->selectedAppIds(), (QStringList{u"222"_s, u"111"_s}));

        // A failed provisioning shows under the cards, and on the validating step after Back;
        // the next check clears it and ticks every app again.
        m_switches->provisionFails = true;
        press(page->primaryButton());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/oauth/asc-provision"_s, 1));
        auto *appsError = page->findChild<ElegantSurfaceLabel *>(u"storeAppsError"_s);
        QTRY_VERIFY(appsError->isVisibleTo(page));
        QCOMPARE(appsError->text(), u"The request failed with status code 502"_s);
        QVERIFY(!m_closedWith);
        press(page->backButton());
        QCOMPARE(page->step(), 3);
        settled(page);
        QCOMPARE(page->validatingView()->errorText(), appsError->text());
        press(backToCredentials(page));
        settled(page);
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        QVERIFY(!appsError->isVisibleTo(page));
        cards = page->appCards();
        QCOMPARE(page->primaryButton()->text(), u"Connect 2 apps"_s);
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QCOMPARE(page->primaryButton()->text(), u"Connect 1 app"_s);

        m_switches->provisionFails = false;
        press(page->primaryButton());
        QTRY_VERIFY(m_closedWith.has_value());
        QCOMPARE(*m_closedWith, std::optional<bool>(true));
        QCOMPARE(lastBodyTo(u"/oauth/asc-provision"_s),
                 (QJsonObject{{u"connectionId"_s, u"c1"_s}, {u"appIds"_s, QJsonArray{u"111"_s}}}));
        QVERIFY(!page->hasPrivateKey());
        expectNoSecretsLogged(debug);
    }

    void ascCheckAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QString route = u"I can't reach the App Store Connect setup endpoint on our side yet"_s;
        QTest::newRow("501") << 501 << QByteArray("{}") << route;
        QTest::newRow("refused with an error")
            << 200 << QByteArray(R"({"ok":false,"error":"Key revoked"})") << u"Key revoked"_s;
        QTest::newRow("ok the text true")
            << 200 << QByteArray(R"({"ok":"true","apps":[]})") << u"ASC key validation failed"_s;
        QTest::newRow("not an object") << 200 << QByteArray(R"([1,2])") << u"ASC key validation failed"_s;
        QTest::newRow("a 500") << 500 << QByteArray(R"({"error":"boom"})")
                               << u"The request failed with status code 500"_s;
    }
    void ascCheckAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_backend.on(u"POST"_s, u"/oauth/asc-key-setup"_s, FakeResponse::text(status, body, "application/json"));
        auto *page = ascReady();
        press(page->primaryButton());
        QTRY_COMPARE(page->validatingView()->shown(), StoreValidatingView::Shown::failed);
        QVERIFY2(page->validatingView()->errorText().startsWith(error),
                 qPrintable(page->validatingView()->errorText()));
        QCOMPARE(page->step(), 3);
    }

    // "Validate" and, before the check has started, "Validate and continue": one check.
    void ascDoubleValidateSendsOne()
    {
        installStoreConnectorRoutes(m_backend);
        const int hold = m_backend.holdBack(u"POST"_s, u"/oauth/asc-key-setup"_s);
        auto *page = ascReady();
        press(page->primaryButton());
        QCOMPARE(page->step(), 3);
        // The second press lands before the validating step has been drawn (and the check has
        // started), as a quick double press does: the button is there but not yet shown.
        QVERIFY(validateAndContinue(page)->isEnabled());
        validateAndContinue(page)->click();
        QVERIFY(m_backend.waitForHeld(1));
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/asc-key-setup"_s).size(), 1);
        QCOMPARE(page->validatingView()->shown(), StoreValidatingView::Shown::busy);
        m_backend.release(hold);
        QTRY_COMPARE(page->step(), 4);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/asc-key-setup"_s).size(), 1);
    }

    // The page closes by the shell's back while the check runs: its answer changes nothing.
    void answerAfterCloseIsDropped()
    {
        installStoreConnectorRoutes(m_backend);
        const int hold = m_backend.holdBack(u"POST"_s, u"/oauth/asc-key-setup"_s);
        auto *page = ascReady();
        press(page->primaryButton());
        QVERIFY(m_backend.waitForHeld(1));
        QPointer<AppStoreConnectSetupPage> guard(page);
        press(page->backControl());
        QVERIFY(m_closedWith.has_value());
        QVERIFY(!page->hasPrivateKey());
        QVERIFY(page->issuerIdField()->text().isEmpty());
        m_host.reset();
        QVERIFY(!guard);
        m_backend.release(hold);
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(*m_closedWith, std::optional<bool>());
    }

    void ascNoAppsAndNoConnection_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("cards");
        QTest::newRow("no apps") << QByteArray(R"({"ok":true,"connectionId":"c1","apps":[]})") << 0;
        QTest::newRow("apps not a list") << QByteArray(R"({"ok":true,"connectionId":"c1","apps":{"id":1}})") << 0;
        QTest::newRow("no connectionId") << QByteArray(R"({"ok":true,"apps":[{"id":"1","name":"A"},7]})") << 1;
    }
    void ascNoAppsAndNoConnection()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, cards);
        m_backend.on(u"POST"_s, u"/oauth/asc-key-setup"_s, FakeResponse::text(200, body, "application/json"));
        auto *page = ascReady();
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        QCOMPARE(page->appCards().size(), cards);
        QCOMPARE(page->findChild<QWidget *>(u"storeAppsEmpty"_s)->isVisibleTo(page), cards == 0);
        if (cards == 0) {
            QCOMPARE(page->primaryButton()->text(), u"Pick at least one app"_s);
            QVERIFY(!page->primaryButton()->isEnabled());
            return;
        }
        // Ticked and enabled, but without a connection nothing is sent.
        QCOMPARE(page->primaryButton()->text(), u"Connect 1 app"_s);
        press(page->primaryButton());
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/asc-provision"_s).size(), 0);
        QVERIFY(!m_closedWith);
    }

    // ---- Play Console ----

    void playWalk()
    {
        DebugLines debug(QString{});
        m_switches = installStoreConnectorRoutes(m_backend);
        auto *page = playReady(u"com.shop.app"_s);
        QCOMPARE(page->appBarTitle()->text(), u"Connect Google Play Console"_s);
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        QCOMPARE(lastBodyTo(u"/oauth/play-key-setup"_s),
                 (QJsonObject{{u"jsonKey"_s, serviceAccountJson().trimmed()}, {u"packageName"_s, u"com.shop.app"_s}}));
        QCOMPARE(page->confirmTitle(), u"Shop for Android"_s);
        QCOMPARE(page->confirmDetail(), u"com.shop.app"_s);
        QCOMPARE(page->primaryButton()->text(), u"Connect"_s);
        QVERIFY(!page->primaryButton()->isEnabled());
        press(page->consentBox());
        QVERIFY(page->consent());
        QVERIFY(page->primaryButton()->isEnabled());

        // A second check, failing with 403: the access sentence names the package and the account.
        m_switches->keyCheck = StoreConnectorSwitches::KeyCheck::forbidden;
        press(page->backButton());
        QCOMPARE(page->step(), 3);
        settled(page);
        press(validateAndContinue(page));
        QTRY_COMPARE(page->validatingView()->shown(), StoreValidatingView::Shown::failed);
        QCOMPARE(page->validatingView()->errorText(),
                 u"Your Service Account doesn't have access to 'com.shop.app' in Play Console. Open Play Console → "
                 u"Users and permissions → Invite new users, paste reviews@shop-reviews.iam.gserviceaccount.com, and "
                 u"give them at least 'View app information' permission."_s);

        // Another package, answered without "app": no name of the earlier one, consent kept.
        m_switches->keyCheck = StoreConnectorSwitches::KeyCheck::none;
        press(backToCredentials(page));
        settled(page);
        page->packageNameField()->selectAll();
        QTest::keyClicks(page->packageNameField(), u"com.shop.lite"_s);
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        QCOMPARE(page->confirmTitle(), u"com.shop.lite"_s);
        QCOMPARE(page->confirmDetail(), QString());
        QVERIFY(page->consentBox()->isChecked());
        QCOMPARE(accessible(page->consentBox())->text(QAccessible::Name),
                 u"Yes, start fetching reviews daily for this app"_s);

        const int hold = m_backend.holdBack(u"POST"_s, u"/oauth/play-provision"_s);
        press(page->primaryButton());
        QVERIFY(m_backend.waitForHeld(1));
        QCOMPARE(page->primaryButton()->text(), u"Connecting…"_s);
        QVERIFY(!page->primaryButton()->isEnabled());
        m_backend.release(hold);
        QTRY_VERIFY(m_closedWith.has_value());
        QCOMPARE(*m_closedWith, std::optional<bool>(true));
        QCOMPARE(lastBodyTo(u"/oauth/play-provision"_s),
                 (QJsonObject{{u"connectionId"_s, u"c2"_s}, {u"packageNames"_s, QJsonArray{u"com.shop.lite"_s}}}));
        QVERIFY(!page->hasJsonKey());
        expectNoSecretsLogged(debug);
    }

    void playCheckFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QString route = u"I can't reach the Play Console setup endpoint on our side yet"_s;
        QTest::newRow("404") << 404 << QByteArray("{}") << route;
        QTest::newRow("501") << 501 << QByteArray("{}") << route;
        QTest::newRow("403") << 403 << QByteArray("{}")
                             << u"Your Service Account doesn't have access to 'com.shop.app'"_s;
        QTest::newRow("refused with 404 and 403 in its text")
            << 200 << QByteArray(R"({"ok":false,"error":"upstream 403 after 404"})") << route;
        QTest::newRow("refused without an error") << 200 << QByteArray(R"({"ok":false})") << u"Validation failed"_s;
        QTest::newRow("app name not a text") << 200 << QByteArray(R"({"ok":true,"connectionId":"c2","app":{"name":5}})")
                                             << u"The key check answered an app name that is not a text"_s;
    }
    void playCheckFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_backend.on(u"POST"_s, u"/oauth/play-key-setup"_s, FakeResponse::text(status, body, "application/json"));
        auto *page = playReady(u" com.shop.app "_s);
        press(page->primaryButton());
        QTRY_COMPARE(page->validatingView()->shown(), StoreValidatingView::Shown::failed);
        QVERIFY2(page->validatingView()->errorText().startsWith(error),
                 qPrintable(page->validatingView()->errorText()));
    }

    // "ok" without a connectionId: the confirm step, whose "Connect" then sends nothing.
    void playWithoutConnection()
    {
        m_backend.on(u"POST"_s, u"/oauth/play-key-setup"_s, FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
        auto *page = playReady(u"com.shop.app"_s);
        press(page->primaryButton());
        QTRY_COMPARE(page->step(), 4);
        settled(page);
        press(page->consentBox());
        press(page->primaryButton());
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/play-provision"_s).size(), 0);
        QVERIFY(!m_closedWith);
        QCOMPARE(page->primaryButton()->text(), u"Connect"_s);
    }
};

QTEST_MAIN(StoreConnectorsTest)
#include "tst_store_connectors.moc"
