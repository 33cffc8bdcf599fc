#include "features/connections/google_play_console_setup_page.h"

#include "app/core_services.h"
#include "features/connections/store_key_loader.h"
#include "features/connections/store_wizard_parts.h"
#include "features/connections/store_wizard_style.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "models/ordered_json.h"
#include "models/store_key_check.h"
#include "platform/file_picker.h"
#include "services/auth/key_setup_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/store_key_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[GooglePlayConsoleSetup]");
// Where the service account is made, and the domain every service-account e-mail ends in.
const QString kCloudConsoleAddress = QStringLiteral("https://console.cloud.google.com");
const QString kServiceAccountDomain = QStringLiteral("iam.gserviceaccount.com");
const QString kKeySetupPath = QStringLiteral("/oauth/play-key-setup");
const QString kProvisionPath = QStringLiteral("/oauth/play-provision");

bool isServiceAccountKey(const QString &text) { return serviceAccountEmail(text).has_value(); }

StoreKeyRules jsonRules()
{
    StoreKeyRules rules;
    rules.passes = &isServiceAccountKey;
    rules.extensions = {QStringLiteral("json")};
    rules.pickTitle = QStringLiteral("Pick your Service Account JSON key");
    rules.fileNotAKey = QStringLiteral("That doesn't look like a Service Account JSON. Expected a 'type: "
                                       "service_account' object with 'client_email' and 'private_key'.");
    rules.clipboardNotAKey =
        QStringLiteral("Clipboard doesn't have a Service Account JSON. Copy the full file contents.");
    return rules;
}

QString routeNotShipped()
{
    return QStringLiteral("I can't reach the Play Console setup endpoint on our side yet — your credentials look "
                          "right, but the backend route hasn't shipped. Let support know and they'll wire it.");
}

QColor secondaryOf(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor accentOf(const QWidget *) { return AppTheme::accent(); }

} // namespace

GooglePlayConsoleSetupPage::GooglePlayConsoleSetupPage(CoreServices &services, QWidget *parent)
    : ConnectorSetupPage(services, QStringLiteral("Google Play Console"), 5, parent)
{
    setObjectName(QStringLiteral("googlePlayConsoleSetupPage"));
    buildFrame();
    // The key goes with the page, whichever way it closes.
    connect(this, &ConnectorSetupPage::finished, this, [this] { forgetSecrets(); });
}

GooglePlayConsoleSetupPage::~GooglePlayConsoleSetupPage() { forgetSecrets(); }

void GooglePlayConsoleSetupPage::forgetSecrets()
{
    m_jsonKey = QString();
    m_keySource.reset();
    if (m_keyRows.chip)
        m_keyRows.chip->setKey(std::nullopt);
}

void GooglePlayConsoleSetupPage::setClipboard(Clipboard *clipboard) { m_clipboard = clipboard; }

Clipboard *GooglePlayConsoleSetupPage::clipboard() { return m_clipboard ? m_clipboard : &m_systemClipboard; }

bool GooglePlayConsoleSetupPage::canAdvanceFromForm() const
{
    return m_serviceAccountEmail.has_value() && isAndroidPackageName(trimmed(m_packageNameController));
}

QString GooglePlayConsoleSetupPage::confirmTitle() const
{
    return m_appName ? *m_appName : trimmed(m_packageNameController);
}

QString GooglePlayConsoleSetupPage::confirmDetail() const
{
    return m_appName ? trimmed(m_packageNameController) : QString();
}

QWidget *GooglePlayConsoleSetupPage::buildStep(int index)
{
    switch (index) {
    case 0: return buildPrerequisitesStep();
    case 1: return buildGenerateKeyStep();
    case 2: return buildEnterCredentialsStep();
    case 3: return buildValidatingStep();
    case 4: return buildConfirmStep();
    default: return new QWidget;
    }
}

QWidget *GooglePlayConsoleSetupPage::buildPrerequisitesStep()
{
    QVBoxLayout *column = nullptr;
    QWidget *step = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(column, QStringLiteral("Before we start"),
                            QStringLiteral("Two things have to be in place under your Google account before I can "
                                           "pull your Play reviews."));
    column->addWidget(StoreWizard::prereqRow(
        Glyph::badgeCheck, QStringLiteral("Google Play Console developer account"),
        QStringLiteral("The account that owns the app you want to pull reviews for. You'll need owner or admin "
                       "permission to invite a Service Account.")));
    column->addWidget(StoreWizard::prereqRow(
        Glyph::folderKey, QStringLiteral("Google Cloud project"),
        QStringLiteral("Most Play developers already have one — if not, you'll create one in the next step. We use "
                       "it to issue the Service Account that fetches reviews.")));
    column->addSpacing(AppTheme::space8);
    column->addWidget(StoreWizard::noteCard(
        QStringLiteral("We'll need the Service Account JSON key file and the package name of your app (e.g. "
                       "com.example.myapp). The JSON file is only downloadable when you create the key — keep it "
                       "somewhere safe.")));
    column->addStretch(1);
    return step;
}

QWidget *GooglePlayConsoleSetupPage::buildGenerateKeyStep()
{
    return buildInstructionsList(
        QStringLiteral("Create the Service Account"),
        QStringLiteral("Walk through these in Google Cloud + Play Console. Keep this screen open — you'll come back "
                       "to upload the JSON."),
        {
            {QStringLiteral("Open Google Cloud Console"),
             kCloudConsoleAddress + QStringLiteral(" — sign in with the same account that owns your Play Console.")},
            {QStringLiteral("Pick or create a project"),
             QStringLiteral("Use any existing project, or click \"New Project\" if you don't have one. Note the "
                            "project name — you'll need to enable an API on it next.")},
            {QStringLiteral("Enable the Google Play Developer API"),
             QStringLiteral("In the project, open APIs & Services → Library → search \"Google Play Android "
                            "Developer API\" → click Enable.")},
            {QStringLiteral("Create a Service Account"),
             QStringLiteral("IAM & Admin → Service Accounts → Create. Name it something like \"Solmek Ivra "
                            "reviews\". Don't need to grant project roles — Play Console handles permissions "
                            "separately.")},
            {QStringLiteral("Generate a JSON key"),
             QStringLiteral("On the new Service Account → Keys tab → Add Key → Create new key → JSON. Download the "
                            "file. Treat it like a password — anyone with it can act as the Service Account.")},
            {QStringLiteral("Grant access in Play Console"),
             QStringLiteral("Open Play Console → Users and permissions → Invite new users. Paste the Service "
                            "Account email (ends in ") +
                 kServiceAccountDomain +
                 QStringLiteral("). Grant at least 'View app information and download bulk reports' for the "
                                "app(s) you want reviews on.")},
        },
        QString());
}

QWidget *GooglePlayConsoleSetupPage::buildEnterCredentialsStep()
{
    QVBoxLayout *column = nullptr;
    QWidget *step = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(column, QStringLiteral("Upload the credentials"),
                            QStringLiteral("I'll encrypt and store these. The file stays on your device — only the "
                                           "contents travel over HTTPS to our backend."));

    column->addWidget(buildFieldLabel(QStringLiteral("Service Account JSON key")));
    column->addWidget(StoreWizard::helpLine(
        QStringLiteral("Pick the JSON file you downloaded from Google Cloud, or paste its contents.")));
    QPointer<GooglePlayConsoleSetupPage> self(this);
    m_keyRows = StoreWizard::addKeyRows(
        column, QStringLiteral("Choose JSON file"),
        [self] {
            if (self)
                self->pickJsonFile();
        },
        [self] {
            if (self)
                self->pasteJsonFromClipboard();
        },
        [self] {
            if (self)
                self->clearKey();
        });
    column->addSpacing(AppTheme::space8);

    m_packageNameController =
        inputField(QStringLiteral("App package name"), QStringLiteral("com.example.myapp"), false);
    column->addWidget(buildFieldLabel(QStringLiteral("App package name")));
    column->addWidget(StoreWizard::helpLine(
        QStringLiteral("The dotted identifier of your app in Play Console — for example com.solmek.app.")));
    column->addWidget(m_packageNameController);
    column->addStretch(1);
    return step;
}

QWidget *GooglePlayConsoleSetupPage::buildValidatingStep()
{
    QPointer<GooglePlayConsoleSetupPage> self(this);
    m_validating = new StoreValidatingView(
        QStringLiteral("Checking with Google Play…"),
        QStringLiteral("Signing a JWT, exchanging it for an access token, and confirming the Service Account can see "
                       "this app."),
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

QWidget *GooglePlayConsoleSetupPage::buildConfirmStep()
{
    QVBoxLayout *column = nullptr;
    QWidget *step = StoreWizard::scrollingStep(&column);
    StoreWizard::addHeading(column, QStringLiteral("Confirm and connect"),
                            QStringLiteral("Here's what I'll start watching. You can connect more Play apps later from "
                                           "the gear icon on this connector."));
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ThemedGlyph(Glyph::smartphone, AppTheme::space20, accentOf), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    m_confirmTitle = new ElegantSurfaceLabel(QString(), StoreWizardStyle::cardTitle(), AppTheme::txtPrimary);
    m_confirmTitle->setObjectName(QStringLiteral("storeConfirmTitle"));
    m_confirmTitle->setWordWrap(true);
    texts->addWidget(m_confirmTitle);
    m_confirmDetail = StoreWizard::helpLine(QString());
    m_confirmDetail->setObjectName(QStringLiteral("storeConfirmDetail"));
    texts->addWidget(m_confirmDetail);
    row->addLayout(texts, 1);
    m_confirmMark = new ThemedGlyph(Glyph::circle, AppTheme::space20, secondaryOf);
    row->addWidget(m_confirmMark, 0, Qt::AlignVCenter);
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
    card->setObjectName(QStringLiteral("storeConfirmCard"));
    column->addWidget(card);

    const QString consentText = QStringLiteral("Yes, start fetching reviews daily for this app");
    auto *consentRow = new QHBoxLayout;
    consentRow->setSpacing(AppTheme::space8);
    m_consentBox = new StoreConsentBox(consentText);
    connect(m_consentBox, &QCheckBox::toggled, this, [this](bool checked) {
        m_consent = checked;
        showConfirm();
        refresh();
    });
    consentRow->addWidget(m_consentBox, 0, Qt::AlignVCenter);
    ElegantSurfaceLabel *consentLabel = StoreWizard::helpLine(consentText);
    consentLabel->setTextStyle(AppTheme::bodyMedium());
    consentLabel->setColorFn(AppTheme::txtPrimary);
    consentRow->addWidget(consentLabel, 1);
    column->addLayout(consentRow);

    m_confirmError = StoreWizard::errorLine();
    m_confirmError->setObjectName(QStringLiteral("storeConfirmError"));
    column->addWidget(m_confirmError);
    column->addStretch(1);
    showConfirm();
    return step;
}

GooglePlayConsoleSetupPage::BarState GooglePlayConsoleSetupPage::barState() const
{
    BarState bar = ConnectorSetupPage::barState();
    if (step() != 4)
        return bar;
    bar.primaryLabel = isBusy() ? QStringLiteral("Connecting…") : QStringLiteral("Connect");
    bar.primaryEnabled = m_consent && !isBusy();
    QPointer<GooglePlayConsoleSetupPage> self(const_cast<GooglePlayConsoleSetupPage *>(this));
    bar.primaryAction = [self] {
        if (self)
            self->provisionApp();
    };
    return bar;
}

void GooglePlayConsoleSetupPage::stateRefreshed()
{
    if (m_validating)
        m_validating->follow(isBusy(), error());
    if (m_confirmError) {
        m_confirmError->setText(error().value_or(QString()));
        m_confirmError->setVisible(error().has_value());
    }
}

void GooglePlayConsoleSetupPage::showConfirm()
{
    if (!m_confirmTitle)
        return;
    m_confirmTitle->setText(confirmTitle());
    m_confirmDetail->setText(confirmDetail());
    m_confirmDetail->setVisible(m_appName.has_value());
    if (m_consent)
        m_confirmMark->setGlyph(Glyph::circleCheck, accentOf);
    else
        m_confirmMark->setGlyph(Glyph::circle, secondaryOf);
    if (m_consentBox->isChecked() != m_consent)
        m_consentBox->setChecked(m_consent);
}

// ---- the key

void GooglePlayConsoleSetupPage::showKey()
{
    StoreWizard::showKey(m_keyRows, m_keySource, m_keyError, m_serviceAccountEmail);
    refresh();
}

void GooglePlayConsoleSetupPage::takeKey(const StoreKeyLoad &load)
{
    // A failed pick or paste leaves the earlier key and its chip, without its e-mail.
    if (load.loaded()) {
        m_jsonKey = *load.text;
        m_keySource = load.source;
        m_serviceAccountEmail = solmek::serviceAccountEmail(m_jsonKey);
    }
    m_keyError = load.error;
    showKey();
}

void GooglePlayConsoleSetupPage::pickJsonFile()
{
    m_keyError.reset();
    m_serviceAccountEmail.reset();
    showKey();
    QPointer<GooglePlayConsoleSetupPage> self(this);
    runDetached(
        [](QPointer<GooglePlayConsoleSetupPage> self) -> QCoro::Task<void> {
            auto picking = pickStoreKeyFile(self.data(), FilePicker::instance(), jsonRules());
            StoreKeyLoad load = co_await std::move(picking);
            if (!self || self->isFinished())
                co_return;
            self->takeKey(load);
        }(self),
        this, kTag);
}

void GooglePlayConsoleSetupPage::pasteJsonFromClipboard()
{
    m_keyError.reset();
    m_serviceAccountEmail.reset();
    takeKey(pasteStoreKey(*clipboard(), jsonRules()));
}

void GooglePlayConsoleSetupPage::clearKey()
{
    m_jsonKey.clear();
    m_keySource.reset();
    m_serviceAccountEmail.reset();
    showKey();
}

// ---- the key check

void GooglePlayConsoleSetupPage::validate()
{
    go(3);
    // The check starts once the validating step has been drawn.
    QTimer::singleShot(0, this, [this] { submitKeyCheck(); });
}

QString GooglePlayConsoleSetupPage::accessSentence() const
{
    return QStringLiteral("Your Service Account doesn't have access to '") + trimmed(m_packageNameController) +
           QStringLiteral("' in Play Console. Open Play Console → Users and permissions → Invite new users, paste ") +
           m_serviceAccountEmail.value_or(QString()) +
           QStringLiteral(", and give them at least 'View app information' permission.");
}

void GooglePlayConsoleSetupPage::submitKeyCheck()
{
    // One check at a time: "Validate" and "Validate and continue" pressed together send one.
    if (isBusy() || !canAdvanceFromForm())
        return;
    // The name of an earlier package must not stand for this one.
    m_appName.reset();
    setError(std::nullopt);
    setBusy(true);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("jsonKey"), m_jsonKey.trimmed())
        .insert(QStringLiteral("packageName"), trimmed(m_packageNameController));
    QPointer<GooglePlayConsoleSetupPage> self(this);
    runDetached(
        [](QPointer<GooglePlayConsoleSetupPage> self, KeySetupService *service, OrderedJson body) -> QCoro::Task<void> {
            std::optional<PlayKeyCheck> check;
            std::optional<StoreCallFailure> failure;
            try {
                // The check hands out a connection: it belongs to the session, not the page.
                auto posting = service->postToAuthHost(nullptr, kKeySetupPath, std::move(body));
                const std::optional<QJsonObject> answer = co_await std::move(posting);
                check = PlayKeyCheck::read(answer ? QJsonValue(*answer) : QJsonValue());
            } catch (const std::exception &e) {
                failure = StoreCallFailure::of(e);
            }
            if (!self || self->isFinished())
                co_return;
            if (failure) {
                self->setBusy(false);
                if (failure->isAny({404, 501}))
                    self->setError(routeNotShipped());
                else if (failure->isAny({403}))
                    self->setError(self->accessSentence());
                else
                    self->setError(failure->text);
                co_return;
            }
            self->m_connectionId = check->connectionId;
            self->m_appName = check->appName;
            self->showConfirm();
            self->setBusy(false);
            self->go(4);
        }(self, &services().keySetup(), std::move(body)),
        this, kTag);
}

void GooglePlayConsoleSetupPage::provisionApp()
{
    if (!m_connectionId || isBusy())
        return;
    OrderedJson packages = OrderedJson::array();
    packages.append(trimmed(m_packageNameController));
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("connectionId"), *m_connectionId).insert(QStringLiteral("packageNames"), packages);
    provision(kProvisionPath, std::move(body));
}

} // namespace solmek
