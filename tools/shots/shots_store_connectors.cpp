// The app-store wizards, every step: App Store Connect's prerequisites, key steps, credentials
// (empty, with a pasted key, with a refused paste), validating (busy, ready, failed), the app
// pick (two apps, one unticked, none, a failed provisioning); Play Console's the same up to its
// confirm step (with the app's name and consent, without a name, a failed provisioning).
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "features/connections/app_store_connect_setup_page.h"
#include "features/connections/google_play_console_setup_page.h"
#include "features/connections/store_wizard_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "store_connector_routes.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::StoreConnectorSwitches;

namespace solmek::shots {
namespace {

using KeyCheck = StoreConnectorSwitches::KeyCheck;

// One backend per way of answering, kept for the run.
enum class Backend { apps, none, notFound, forbidden, provisionFails, holding };

void pointAt(Backend kind)
{
    static QHash<int, FakeBackend *> backends;
    FakeBackend *&b = backends[int(kind)];
    if (!b) {
        b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        StoreConnectorSwitches switches;
        switches.keyCheck = kind == Backend::none        ? KeyCheck::none
                            : kind == Backend::notFound  ? KeyCheck::notFound
                            : kind == Backend::forbidden ? KeyCheck::forbidden
                                                         : KeyCheck::apps;
        switches.provisionFails = kind == Backend::provisionFails;
        solmek::test::installStoreConnectorRoutes(*b, switches);
        if (kind == Backend::holding) {
            b->holdBack(u"POST"_s, u"/oauth/asc-key-setup"_s);
            b->holdBack(u"POST"_s, u"/oauth/play-key-setup"_s);
        }
    }
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = b->origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

test::FakeClipboard &clipboard()
{
    static test::FakeClipboard held;
    return held;
}

QString samplePem()
{
    return u"-----BEGIN PRIVATE KEY-----\nMIGTAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBHkwdwIBAQQgc2FtcGxla2V5\n"
           u"-----END PRIVATE KEY-----"_s;
}

QString sampleServiceAccount()
{
    const QJsonObject key{{u"type"_s, u"service_account"_s},
                          {u"private_key"_s, samplePem()},
                          {u"client_email"_s, u"reviews@shop-reviews.iam.gserviceaccount.com"_s}};
    return QString::fromUtf8(QJsonDocument(key).toJson());
}

void paste(ConnectorSetupPage *page, const QString &text)
{
    clipboard().copied = QStringList{text};
    if (auto *button = page->findChild<TextActionButton *>(u"storePaste"_s))
        button->click();
}

void pressPrimary(ConnectorSetupPage *page)
{
    if (page->primaryButton()->isEnabled())
        page->primaryButton()->click();
}

// Runs `then` once the page has come to `step` and its slide has ended.
void atStep(ConnectorSetupPage *page, int step, std::function<void(ConnectorSetupPage *)> then)
{
    QPointer<ConnectorSetupPage> guard(page);
    QObject::connect(page, &ConnectorSetupPage::stepChanged, page, [guard, step, then](int now) {
        if (now != step)
            return;
        QTimer::singleShot(300, guard, [guard, then] {
            if (guard)
                then(guard);
        });
    });
}

enum class Asc {
    prerequisites,
    generateKey,
    credentials,
    credentialsFilled,
    keyError,
    validating,
    ready,
    failed,
    apps,
    oneUnticked,
    noApps,
    provisionFailed
};

QWidget *asc(Asc stage)
{
    const Backend kind = stage == Asc::validating        ? Backend::holding
                         : stage == Asc::failed          ? Backend::notFound
                         : stage == Asc::noApps          ? Backend::none
                         : stage == Asc::provisionFailed ? Backend::provisionFails
                                                         : Backend::apps;
    pointAt(kind);
    auto *page = new AppStoreConnectSetupPage(test::services());
    page->setClipboard(&clipboard());
    const int step = stage == Asc::prerequisites ? 0 : stage == Asc::generateKey ? 1 : stage == Asc::ready ? 3 : 2;
    page->go(step);
    if (step == 2) {
        if (stage != Asc::credentials) {
            page->issuerIdField()->setText(u"69a6de70-03db-47e3-e053-5b8c7c11a4d1"_s);
            page->keyIdField()->setText(u"2X9R4HXF34"_s);
            paste(page, samplePem());
        }
        if (stage == Asc::keyError)
            paste(page, u"-----BEGIN PRIVATE KEY-----\nonly the first half"_s);
        if (stage >= Asc::validating)
            pressPrimary(page);
    }
    if (stage == Asc::oneUnticked)
        atStep(page, 4, [](ConnectorSetupPage *p) {
            const QList<StoreAppCard *> cards = static_cast<AppStoreConnectSetupPage *>(p)->appCards();
            if (cards.size() > 1)
                cards.at(1)->activate();
        });
    if (stage == Asc::provisionFailed)
        atStep(page, 4, pressPrimary);
    return new ShotPageFrame(page, true);
}

enum class Play {
    prerequisites,
    generateKey,
    credentials,
    credentialsFilled,
    keyError,
    validating,
    failed,
    confirm,
    confirmNoName,
    provisionFailed
};

QWidget *play(Play stage)
{
    const Backend kind = stage == Play::validating        ? Backend::holding
                         : stage == Play::failed          ? Backend::forbidden
                         : stage == Play::confirmNoName   ? Backend::none
                         : stage == Play::provisionFailed ? Backend::provisionFails
                                                          : Backend::apps;
    pointAt(kind);
    auto *page = new GooglePlayConsoleSetupPage(test::services());
    page->setClipboard(&clipboard());
    const int step = stage == Play::prerequisites ? 0 : stage == Play::generateKey ? 1 : 2;
    page->go(step);
    if (step == 2 && stage != Play::credentials) {
        paste(page, sampleServiceAccount());
        page->packageNameField()->setText(u"com.shop.app"_s);
        if (stage == Play::keyError)
            paste(page, u"{\"type\":\"authorized_user\"}"_s);
        if (stage >= Play::validating)
            pressPrimary(page);
    }
    if (stage == Play::confirm || stage == Play::provisionFailed)
        atStep(page, 4, [stage](ConnectorSetupPage *p) {
            static_cast<GooglePlayConsoleSetupPage *>(p)->consentBox()->click();
            if (stage == Play::provisionFailed)
                pressPrimary(p);
        });
    return new ShotPageFrame(page, true);
}

const QSize kSize(900, 780);

} // namespace

SOLMEK_SHOT(
    "asc-wizard-prerequisites", [](QWidget *) { return asc(Asc::prerequisites); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-generate-key", [](QWidget *) { return asc(Asc::generateKey); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-credentials", [](QWidget *) { return asc(Asc::credentials); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-credentials-filled", [](QWidget *) { return asc(Asc::credentialsFilled); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-key-error", [](QWidget *) { return asc(Asc::keyError); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-validating", [](QWidget *) { return asc(Asc::validating); }, kSize, 700);
SOLMEK_SHOT(
    "asc-wizard-validate-ready", [](QWidget *) { return asc(Asc::ready); }, kSize, 500);
SOLMEK_SHOT(
    "asc-wizard-failed", [](QWidget *) { return asc(Asc::failed); }, kSize, 900);
SOLMEK_SHOT(
    "asc-wizard-apps", [](QWidget *) { return asc(Asc::apps); }, kSize, 900);
SOLMEK_SHOT(
    "asc-wizard-apps-one-unticked", [](QWidget *) { return asc(Asc::oneUnticked); }, kSize, 1200);
SOLMEK_SHOT(
    "asc-wizard-no-apps", [](QWidget *) { return asc(Asc::noApps); }, kSize, 900);
SOLMEK_SHOT(
    "asc-wizard-provision-failed", [](QWidget *) { return asc(Asc::provisionFailed); }, kSize, 1400);

SOLMEK_SHOT(
    "play-wizard-prerequisites", [](QWidget *) { return play(Play::prerequisites); }, kSize, 500);
SOLMEK_SHOT(
    "play-wizard-generate-key", [](QWidget *) { return play(Play::generateKey); }, kSize, 500);
SOLMEK_SHOT(
    "play-wizard-credentials", [](QWidget *) { return play(Play::credentials); }, kSize, 500);
SOLMEK_SHOT(
    "play-wizard-credentials-filled", [](QWidget *) { return play(Play::credentialsFilled); }, kSize, 500);
SOLMEK_SHOT(
    "play-wizard-key-error", [](QWidget *) { return play(Play::keyError); }, kSize, 500);
SOLMEK_SHOT(
    "play-wizard-validating", [](QWidget *) { return play(Play::validating); }, kSize, 700);
SOLMEK_SHOT(
    "play-wizard-failed", [](QWidget *) { return play(Play::failed); }, kSize, 900);
SOLMEK_SHOT(
    "play-wizard-confirm", [](QWidget *) { return play(Play::confirm); }, kSize, 1200);
SOLMEK_SHOT(
    "play-wizard-confirm-no-name", [](QWidget *) { return play(Play::confirmNoName); }, kSize, 900);
SOLMEK_SHOT(
    "play-wizard-provision-failed", [](QWidget *) { return play(Play::provisionFailed); }, kSize, 1500);

} // namespace solmek::shots
