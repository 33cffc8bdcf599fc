/*
 * Connects App Store Connect in five steps: prerequisites, making the key, entering it, checking
 * it and picking apps. The credentials step fills two inputs and m_privateKey; validate() moves to
 * step 3 and submitKeyCheck() posts them. A good answer leaves m_connectionId, m_apps and
 * m_selectedAppIds behind and opens step 4, where provisionPickedApps() sends the ticked ids with
 * that connection id. The busy flag and the error text are shared by these calls, and
 * stateRefreshed() carries them into the checking and picking views. Waiting work holds the page
 * by QPointer, because it can close at any moment.
 */
#include "features/connections/app_store_connect_setup_page.h"

#include "app/core_services.h"
#include "features/connections/store_key_loader.h"
#include "features/connections/store_wizard_parts.h"
#include "kit/elegant_surface_label.h"
#include "models/ordered_json.h"
#include "platform/file_picker.h"
#include "services/auth/key_setup_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/store_key_texts.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[AppStoreConnectSetup]");
// Where the key is made; the detail of the first row of the key step.
const QString kConsoleAddress = QStringLiteral("https://appstoreconnect.apple.com");
const QString kKeySetupPath = QStringLiteral("/oauth/asc-key-setup");
const QString kProvisionPath = QStringLiteral("/oauth/asc-provision");

StoreKeyRules p8Rules()
{
    // One set of rules for both ways in, handed to the file picker and to the paste, so the two
    // cannot drift apart in what they accept. Only the refusal texts differ.
    StoreKeyRules rules;
    rules.passes = &isPkcs8PrivateKey;
    rules.extensions = {QStringLiteral("p8"), QStringLiteral("pem"), QStringLiteral("txt")};
    rules.pickTitle = QStringLiteral("Pick your App Store Connect .p8 file");
    rules.fileNotAKey =
        QStringLiteral("That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers.");
    rules.clipboardNotAKey =
        QStringLiteral("Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END.");
    return rules;
}

QString routeNotShipped()
{
    return QStringLiteral("I can't reach the App Store Connect setup endpoint on our side yet — your credentials look "
                          "right, but the backend route hasn't shipped. Let support know and they'll wire it.");
}

QString connectLabel(qsizetype count)
{
    // The count is of ticked ids: 0 gives "Pick at least one app", 1 gives "Connect 1 app", 3
    // gives "Connect 3 apps".
    if (count == 0)
        return QStringLiteral("Pick at least one app");
    return QStringLiteral("Connect ") + QString::number(count) +
           (count == 1 ? QStringLiteral(" app") : QStringLiteral(" apps"));
}

} // namespace

AppStoreConnectSetupPage::AppStoreConnectSetupPage(CoreServices &services, QWidget *parent)
    : ConnectorSetupPage(services, QStringLiteral("App Store Connect"), 5, parent)
{
    setObjectName(QStringLiteral("appStoreConnectSetupPage"));
    buildFrame();
    // The key goes with the page, whichever way it closes.
    connect(this, &ConnectorSetupPage::finished, this, [this] { forgetSecrets(); });
}

// Covers a page destroyed without having sent finished(). Child widgets still exist at this point,
// as Qt deletes them later, in the base destructors.
AppStoreConnectSetupPage::~AppStoreConnectSetupPage() { forgetSecrets(); }

void AppStoreConnectSetupPage::forgetSecrets()
{
    // Usually runs twice, on finished() and again on destruction, so each line here has to bear
    // being repeated.
    m_privateKey = QString();
    m_keySource.reset();
    if (m_keyRows.chip)
        m_keyRows.chip->setKey(std::nullopt);
}

void AppStoreConnectSetupPage::setClipboard(Clipboard *clipboard) { m_clipboard = clipboard; }

// A clipboard lent through setClipboard() wins, and null goes back to the page's own. Only the
// pointer is kept, so a lent one has to outlive its use here.
Clipboard *AppStoreConnectSetupPage::clipboard() { return m_clipboard ? m_clipboard : &m_systemClipboard; }

QList<StoreAppCard *> AppStoreConnectSetupPage::appCards() const
{
    QList<StoreAppCard *> cards;
    for (const QPointer<StoreAppCard> &card : m_appCards) {
        // A card may have been deleted since it was listed; its QPointer is then null and it is
        // left out.
        if (card)
            cards << card;
    }
    return cards;
}

bool AppStoreConnectSetupPage::canAdvanceFromForm() const
{
    // The lengths are lower bounds taken after trimming, not exact sizes: the sample Issuer ID has
    // 36 characters and the sample Key ID 10, against floors of 20 and 8. This only holds back
    // input that is plainly incomplete; the posted check gives the real verdict.
    return trimmed(m_issuerIdController).size() >= 20 && trimmed(m_keyIdController).size() >= 8 &&
           hasPkcs8BeginLine(m_privateKey);
}

QWidget *AppStoreConnectSetupPage::buildStep(int index)
{
    switch (index) {
    case 0: return buildPrerequisitesStep();
    case 1: return buildGenerateKeyStep();
    case 2: return buildEnterCredentialsStep();
    case 3: return buildValidatingStep();
    case 4: return buildPickAppsStep();
    default: return new QWidget;
    }
}

QWidget *AppStoreConnectSetupPage::buildPrerequisitesStep()
{
    // scrollingStep() returns the whole step and hands back, through `column`, the layout to fill.
    QVBoxLayout *column = nullptr;
    QWidget *step = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(
        column, QStringLiteral("Before we start"),
        QStringLiteral(
            "Two things have to be in place on your Apple Developer account before I can pull your reviews."));
    column->addWidget(StoreWizard::prereqRow(
        Glyph::badgeCheck, QStringLiteral("Active Apple Developer Program membership"),
        QStringLiteral("The membership has to be in good standing for App Store Connect to issue API keys.")));
    column->addWidget(StoreWizard::prereqRow(
        Glyph::userCheck, QStringLiteral("Account Holder or Admin role"),
        QStringLiteral("Only the Account Holder or an Admin can create API keys. If that's not you, ask your account "
                       "holder to walk through these steps.")));
    column->addSpacing(AppTheme::space8);
    column->addWidget(StoreWizard::noteCard(
        QStringLiteral("We'll need the Issuer ID, Key ID, and the .p8 private key file. The .p8 file is only "
                       "downloadable once — keep it somewhere safe.")));
    column->addStretch(1);
    return step;
}

QWidget *AppStoreConnectSetupPage::buildGenerateKeyStep()
{
    return buildInstructionsList(
        QStringLiteral("Generate the API key"),
        QStringLiteral("Walk through these in App Store Connect. Keep this screen open — you'll come back to enter "
                       "the IDs."),
        {
            {QStringLiteral("Sign in to App Store Connect"), kConsoleAddress},
            {QStringLiteral("Open Users and Access"),
             QStringLiteral("From the top nav. Pick the Integrations tab → API Keys.")},
            {QStringLiteral("Generate an API key"),
             QStringLiteral("Click the + button. Give it a name (e.g. \"Solmek Ivra reviews\"). Set Access to Admin "
                            "so we can read review responses.")},
            {QStringLiteral("Download the .p8 file"),
             QStringLiteral("Right after creation — this is your one chance to download it. Lose it and you have to "
                            "generate a new key.")},
            {QStringLiteral("Copy the Issuer ID and Key ID"),
             QStringLiteral("Issuer ID is at the top of the API Keys page. Key ID is on the row of the key you just "
                            "created.")},
        },
        QString());
}

QWidget *AppStoreConnectSetupPage::buildEnterCredentialsStep()
{
    QVBoxLayout *column = nullptr;
    QWidget *step = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(column, QStringLiteral("Paste the credentials"),
                            QStringLiteral("I'll encrypt and store these. They never leave your tenant."));

    // Kept as members because canAdvanceFromForm() and submitKeyCheck() read the inputs long after
    // this step is built.
    m_issuerIdController =
        inputField(QStringLiteral("Issuer ID"), QStringLiteral("57246542-96fe-1a63-e053-0824d011072a"), false);
    column->addWidget(buildFieldLabel(QStringLiteral("Issuer ID")));
    column->addWidget(m_issuerIdController);
    column->addSpacing(AppTheme::space8);
    m_keyIdController = inputField(QStringLiteral("Key ID"), QStringLiteral("2X9R4HXF34"), false);
    column->addWidget(buildFieldLabel(QStringLiteral("Key ID")));
    column->addWidget(m_keyIdController);
    column->addSpacing(AppTheme::space8);

    column->addWidget(buildFieldLabel(QStringLiteral(".p8 private key")));
    column->addWidget(StoreWizard::helpLine(
        QStringLiteral("Pick the .p8 file you downloaded from App Store Connect — I'll read it locally on your device. "
                       "Or paste the contents if you've already opened it.")));
    // The callbacks hold a QPointer instead of `this`, so one that fires after the page is gone
    // does nothing.
    QPointer<AppStoreConnectSetupPage> self(this);
    m_keyRows = StoreWizard::addKeyRows(
        column, QStringLiteral("Choose .p8 file"),
        [self] {
            if (self)
                self->pickP8File();
        },
        [self] {
            if (self)
                self->pasteP8FromClipboard();
        },
        [self] {
            if (self)
                self->clearKey();
        });
    column->addStretch(1);
    return step;
}

QWidget *AppStoreConnectSetupPage::buildValidatingStep()
{
    QPointer<AppStoreConnectSetupPage> self(this);
    // The first callback sends the check again with the credentials as they stand; the second goes
    // back to step 2, where they can be changed. The view is kept so that stateRefreshed() can
    // pass it the busy flag and the error.
    m_validating = new StoreValidatingView(
        QStringLiteral("Checking with App Store Connect…"),
        QStringLiteral("Signing a test request and pulling your app list."),
        [self] {
            if (self)
                self->submitKeyCheck();
        },
        [self] {
            if (self)
                self->go(2);
        });
    return m_validating;
}

QWidget *AppStoreConnectSetupPage::buildPickAppsStep()
{
    auto *holder = new QWidget;
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    QVBoxLayout *column = nullptr;
    m_appsList = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(column, QStringLiteral("Pick which apps to track"),
                            QStringLiteral("I'll fetch reviews daily for each app you check. You can change this "
                                           "later from the connector's gear icon."));
    // The cards get a layout of their own, so that cards appended later still land between the
    // heading and the error line.
    m_appsColumn = new QVBoxLayout;
    m_appsColumn->setSpacing(AppTheme::space8);
    column->addLayout(m_appsColumn);
    m_appsError = StoreWizard::errorLine();
    m_appsError->setObjectName(QStringLiteral("storeAppsError"));
    column->addWidget(m_appsError);
    column->addStretch(1);
    stack->addWidget(m_appsList);

    m_appsEmpty = new QWidget;
    m_appsEmpty->setObjectName(QStringLiteral("storeAppsEmpty"));
    auto *empty = new QVBoxLayout(m_appsEmpty);
    empty->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    empty->setSpacing(AppTheme::space12);
    empty->addStretch(1);
    empty->addWidget(new ThemedGlyph(Glyph::packageSearch, AppTheme::space24 * 2,
                                     [](const QWidget *w) { return AppTheme::txtTertiary(w); }),
                     0, Qt::AlignHCenter);
    auto *title = new ElegantSurfaceLabel(QStringLiteral("No apps found on this account"), AppTheme::headlineSmall(),
                                          AppTheme::txtPrimary);
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    empty->addWidget(title);
    ElegantSurfaceLabel *hint = StoreWizard::helpLine(
        QStringLiteral("Make sure the API key has Access set to Admin (or higher) and that there's at least one "
                       "published app."));
    hint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(hint);
    empty->addStretch(1);
    stack->addWidget(m_appsEmpty);
    // Has to come last: it shows either m_appsList or m_appsEmpty and needs both to exist. It also
    // picks up apps that arrived before this step was built.
    rebuildAppList();
    return holder;
}

AppStoreConnectSetupPage::BarState AppStoreConnectSetupPage::barState() const
{
    BarState bar = ConnectorSetupPage::barState();
    // The other steps keep the bar of the base class; only the app step counts its ticks and sends
    // them itself.
    if (step() != 4)
        return bar;
    bar.primaryLabel = connectLabel(m_selectedAppIds.size());
    bar.primaryEnabled = !m_selectedAppIds.isEmpty() && !isBusy();
    // The method is const but the action changes the page when pressed, hence the cast.
    QPointer<AppStoreConnectSetupPage> self(const_cast<AppStoreConnectSetupPage *>(this));
    bar.primaryAction = [self] {
        if (self)
            self->provisionPickedApps();
    };
    return bar;
}

void AppStoreConnectSetupPage::stateRefreshed()
{
    // Either view may not have been built yet, so each pointer is tested on its own.
    if (m_validating)
        m_validating->follow(isBusy(), error());
    if (m_appsError) {
        m_appsError->setText(error().value_or(QString()));
        m_appsError->setVisible(error().has_value());
    }
}

// ---- the key

void AppStoreConnectSetupPage::showKey()
{
    StoreWizard::showKey(m_keyRows, m_keySource, m_keyError);
    // m_privateKey is part of canAdvanceFromForm(), so a change of key has to refresh the page
    // along with the key rows.
    refresh();
}

void AppStoreConnectSetupPage::pickP8File()
{
    // Cleared before the picker opens, so that an old refusal does not stay on screen during the
    // new choice.
    m_keyError.reset();
    showKey();
    QPointer<AppStoreConnectSetupPage> self(this);
    // The lambda captures nothing and takes `self` as a parameter: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first wait.
    runDetached(
        [](QPointer<AppStoreConnectSetupPage> self) -> QCoro::Task<void> {
            auto picking = pickStoreKeyFile(self.data(), FilePicker::instance(), p8Rules());
            StoreKeyLoad load = co_await std::move(picking);
            // A finished page has already dropped its key, and storing a late pick would bring one
            // back.
            if (!self || self->isFinished())
                co_return;
            // A failed pick leaves an earlier key in place.
            if (load.loaded()) {
                self->m_privateKey = *load.text;
                self->m_keySource = load.source;
            }
            self->m_keyError = load.error;
            self->showKey();
        }(self),
        this, kTag);
}

void AppStoreConnectSetupPage::pasteP8FromClipboard()
{
    m_keyError.reset();
    const StoreKeyLoad load = pasteStoreKey(*clipboard(), p8Rules());
    // As with a file, text that is refused leaves the earlier key in place and only sets the
    // error.
    if (load.loaded()) {
        m_privateKey = *load.text;
        m_keySource = load.source;
    }
    m_keyError = load.error;
    showKey();
}

void AppStoreConnectSetupPage::clearKey()
{
    // Only the key goes; the Issuer ID and Key ID stay as typed.
    m_privateKey.clear();
    m_keySource.reset();
    showKey();
}

// ---- the key check

void AppStoreConnectSetupPage::validate()
{
    go(3);
    // The check starts once the validating step has been drawn.
    QTimer::singleShot(0, this, [this] { submitKeyCheck(); });
}

void AppStoreConnectSetupPage::submitKeyCheck()
{
    // One check at a time: "Validate" and "Validate and continue" pressed together send one.
    if (isBusy() || !canAdvanceFromForm())
        return;
    setError(std::nullopt);
    setBusy(true);
    OrderedJson body = OrderedJson::object();
    // The values are taken now, so edits made while the check runs do not alter it. Trimming the
    // key removes blanks at its two ends and keeps the line breaks inside.
    body.insert(QStringLiteral("issuerId"), trimmed(m_issuerIdController))
        .insert(QStringLiteral("keyId"), trimmed(m_keyIdController))
        .insert(QStringLiteral("privateKeyPem"), m_privateKey.trimmed());
    QPointer<AppStoreConnectSetupPage> self(this);
    runDetached(
        [](QPointer<AppStoreConnectSetupPage> self, KeySetupService *service, OrderedJson body) -> QCoro::Task<void> {
            std::optional<AscKeyCheck> check;
            std::optional<StoreCallFailure> failure;
            try {
                // The check hands out a connection: it belongs to the session, not the page.
                auto posting = service->postToAuthHost(nullptr, kKeySetupPath, std::move(body));
                const std::optional<QJsonObject> answer = co_await std::move(posting);
                // No answer at all is read as a JSON null.
                check = AscKeyCheck::read(answer ? QJsonValue(*answer) : QJsonValue());
            } catch (const std::exception &e) {
                // Only noted here, so that the test for a closed page below comes first for
                // failures and answers alike.
                failure = StoreCallFailure::of(e);
            }
            // An answer for a page that has closed is dropped.
            if (!self || self->isFinished())
                co_return;
            if (failure) {
                // The page stays on step 3 with the error. Busy has to be cleared, or the view's
                // retry would return at the first test of submitKeyCheck().
                self->setBusy(false);
                // A 404 or 501 gets the text about the missing endpoint; any other failure, such
                // as a 500, shows its own.
                self->setError(failure->isAny({404, 501}) ? routeNotShipped() : failure->text);
                co_return;
            }
            // Past the failure branch the try block has run to its end, so `check` is set.
            self->m_connectionId = check->connectionId;
            self->m_apps = check->apps;
            // Every app starts ticked; apps sharing an id share one entry.
            self->m_selectedAppIds.clear();
            for (const AscApp &app : std::as_const(self->m_apps)) {
                // Apps with ids A, B, A give the list A, B: three cards, but "Connect 2 apps", and
                // each id is sent once.
                if (!self->m_selectedAppIds.contains(app.id))
                    self->m_selectedAppIds << app.id;
            }
            // Does nothing if step 4 has not been built; buildPickAppsStep() then fills the list
            // itself.
            self->rebuildAppList();
            self->setBusy(false);
            self->go(4);
        }(self, &services().keySetup(), std::move(body)),
        this, kTag);
}

// ---- the apps

void AppStoreConnectSetupPage::rebuildAppList()
{
    if (!m_appsColumn)
        return;
    for (const QPointer<StoreAppCard> &card : std::as_const(m_appCards)) {
        if (card) {
            // deleteLater() waits for the event loop, so without hide() the old cards could still
            // show beside the new ones.
            card->hide();
            card->deleteLater();
        }
    }
    m_appCards.clear();
    QPointer<AppStoreConnectSetupPage> self(this);
    for (const AscApp &app : std::as_const(m_apps)) {
        // Copied for the callback, since m_apps is replaced by a later check.
        const QString id = app.id;
        auto *card = new StoreAppCard(app.name, app.bundleId, [self, id] {
            if (self)
                self->toggleApp(id);
        });
        card->setSelected(m_selectedAppIds.contains(id));
        m_appsColumn->addWidget(card);
        m_appCards << card;
    }
    m_appsList->setVisible(!m_apps.isEmpty());
    m_appsEmpty->setVisible(m_apps.isEmpty());
}

void AppStoreConnectSetupPage::toggleApp(const QString &id)
{
    // Unticked and ticked again goes to the end of the order.
    if (!m_selectedAppIds.removeOne(id))
        m_selectedAppIds << id;
    // Cards and apps were listed in the same order, so index i means the same app in both. All
    // cards are gone through, not just the one pressed, because two cards with one id have to
    // change together.
    for (int i = 0; i < m_appCards.size() && i < m_apps.size(); ++i) {
        if (m_appCards.at(i))
            m_appCards.at(i)->setSelected(m_selectedAppIds.contains(m_apps.at(i).id));
    }
    refresh();
}

void AppStoreConnectSetupPage::provisionPickedApps()
{
    // Without a connection id from a successful check there is nothing to attach the apps to, and
    // a second press while busy sends nothing.
    if (!m_connectionId || m_selectedAppIds.isEmpty() || isBusy())
        return;
    OrderedJson ids = OrderedJson::array();
    // Sent in the order of ticking: from A, B, C, unticking A and ticking it again sends B, C, A.
    for (const QString &id : std::as_const(m_selectedAppIds))
        ids.append(id);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("connectionId"), *m_connectionId).insert(QStringLiteral("appIds"), ids);
    provision(kProvisionPath, std::move(body));
}

} // namespace solmek
