// Connector wizard shots: every step of the OpenAI wizard (instructions, entry, saving, a
// refusal, done), the entry step of the other API-key connectors, and the entry (idle, refused)
// and done steps of the key set-ups on the auth host.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/connections/connector_setup_pages.h"
#include "kit/elegant_button_primary.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// The stage decides two things: how far wizard() clicks through the page and what keyBackend()
// answers.
enum class Stage { instructions, entry, saving, refused, done };

// One backend per answer: the API-key saves and the auth host's set-ups answer alike.
FakeBackend &keyBackend(Stage stage)
{
    // The route handler below keeps the stage it was made with, so every stage needs a backend of
    // its own. Each is made on first use, found again by its number and owned by the application
    // object, so it outlives the single shots.
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(stage)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    // A failure to listen is only logged; the backend is still stored and returned.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // The wildcard takes a POST to any path. Success is the starting answer, which the done stage
    // uses unchanged; saving delays it and refused replaces it.
    backend->on(u"POST"_s, u"*"_s, [stage](const solmek::test::FakeRequest &request) {
        FakeResponse answer = FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        // A minute is far beyond the 600 ms after which the saving shot is taken, so the page is
        // still waiting then.
        if (stage == Stage::saving)
            answer.withDelay(60000);
        if (stage == Stage::refused) {
            // The vendor's own words for a user connection; a code on the auth host.
            const bool userConnection = request.path == u"/user-connections";
            // Takes the second path segment up to its first dash. For a path of the form /x/jira-y
            // the segments are empty, x and jira-y, which gives jira and so the message
            // jira_invalid_credentials.
            const QString vendor = request.path.section(u'/', 2, 2).section(u'-', 0, 0);
            // The refusal lies in the body's status and message; no HTTP error code is passed.
            answer = FakeResponse::json(QJsonObject{
                {u"status"_s, u"error"_s},
                {u"message"_s,
                 userConnection ? u"Incorrect API key provided. You can find your API key in your account settings."_s
                 : vendor == u"telegram" ? u"telegram_invalid_token"_s
                 : vendor == u"razorpay" ? u"razorpay_invalid_keys"_s
                                         : vendor + u"_invalid_credentials"_s}});
        }
        return answer;
    });
    backends.insert(int(stage), backend);
    return *backend;
}

// What a person would have typed into each wizard.
void fill(ConnectorSetupPage *page)
{
    // API-key pages have one key field and sometimes an endpoint. The endpoint field is null on
    // pages without one, hence the check.
    if (auto *keyed = qobject_cast<ApiKeySetupPage *>(page)) {
        keyed->keyField()->setText(u"sk-proj-4f9a2c1e7b"_s);
        if (keyed->endpointField())
            keyed->endpointField()->setText(u"https://acme-images.openai.azure.com/"_s);
        return;
    }
    // A page of neither type is left as it is.
    auto *checked = qobject_cast<AuthHostSetupPage *>(page);
    if (!checked)
        return;
    // One list serves all the auth-host pages. It is the union of their fields, and each page
    // picks out those it has: field() gives null for an unknown key and the loop skips it. A new
    // connector needs its own keys added here, or its fields stay blank.
    const QList<std::pair<QString, QString>> values{
        {u"apiKey"_s, u"key-3f9e1c"_s},           {u"domain"_s, u"mg.hearthclay.com"_s},
        {u"webhookSigningKey"_s, u"whk-77a1"_s},  {u"siteUrl"_s, u"https://hearthclay.atlassian.net"_s},
        {u"email"_s, u"ops@hearthclay.com"_s},    {u"apiToken"_s, u"ATATT3x"_s},
        {u"accountSid"_s, u"AC5f2e9d0c1b"_s},     {u"authToken"_s, u"f00dcafe"_s},
        {u"botToken"_s, u"123456:ABCdef"_s},      {u"keyId"_s, u"rzp_live_Hc81kQ"_s},
        {u"keySecret"_s, u"s3xv8sriditokm7077"_s}};
    for (const auto &[key, text] : values) {
        if (QLineEdit *field = checked->field(key))
            field->setText(text);
    }
}

// Page must be constructible from test::services(), offer primaryButton() and convert to
// ConnectorSetupPage for fill().
template <typename Page>
QWidget *wizard(QWidget *window, Stage stage)
{
    const QString origin = keyBackend(stage).origin();
    // The base URLs are shared by the whole process, so they are set before the page is built and
    // stay set after this function returns.
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Puts the URLs back after 2500 ms, well past the longest settle time used here, 1000 ms. The
    // check leaves them alone if a later shot has moved on: when a done shot follows a refused
    // one, the refused timer finds the other origin and does nothing.
    QTimer::singleShot(2500, qApp, [origin] {
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(760, 760);
    auto *page = new Page(test::services());
    // The first step needs no clicks, so the timer below is never set.
    if (stage == Stage::instructions)
        return page;
    QPointer<Page> guard(page);
    // The clicks wait 50 ms, so they run from the event loop after the page has been returned to
    // the caller. The page is also the timer's context, so nothing fires if it is gone by then.
    QTimer::singleShot(50, page, [guard, stage] {
        if (!guard)
            return;
        guard->primaryButton()->click(); // Continue
        // The fields are filled between the two clicks: the first leads to the entry step and the
        // second submits what stands there.
        fill(guard);
        // Entry stops with filled fields. Saving, refused and done all press the button again and
        // differ only in what the backend answers.
        if (stage != Stage::entry)
            guard->primaryButton()->click(); // Save, or Test and save
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "wizard-openai-instructions", [](QWidget *w) { return wizard<OpenAiSetupPage>(w, Stage::instructions); },
    QSize(760, 760), 400);
SOLMEK_SHOT(
    "wizard-openai-entry", [](QWidget *w) { return wizard<OpenAiSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-openai-saving", [](QWidget *w) { return wizard<OpenAiSetupPage>(w, Stage::saving); }, QSize(760, 760), 600);
// Refused and done shots settle for 1000 ms instead of 600, as the clicks start at 50 ms and the
// answer must then arrive and be drawn.
SOLMEK_SHOT(
    "wizard-openai-error", [](QWidget *w) { return wizard<OpenAiSetupPage>(w, Stage::refused); }, QSize(760, 760),
    1000);
SOLMEK_SHOT(
    "wizard-openai-done", [](QWidget *w) { return wizard<OpenAiSetupPage>(w, Stage::done); }, QSize(760, 760), 1000);
SOLMEK_SHOT(
    "wizard-alohaa-entry", [](QWidget *w) { return wizard<AlohaaSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-bolna-entry", [](QWidget *w) { return wizard<BolnaSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-heygen-entry", [](QWidget *w) { return wizard<HeygenSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-azure-openai-entry", [](QWidget *w) { return wizard<AzureOpenAiSetupPage>(w, Stage::entry); },
    QSize(760, 760), 600);

// The entry and refused shots of this connector are 900 high, while its done shot returns to 760.
SOLMEK_SHOT(
    "wizard-mailgun-entry", [](QWidget *w) { return wizard<MailgunSetupPage>(w, Stage::entry); }, QSize(760, 900), 600);
SOLMEK_SHOT(
    "wizard-mailgun-error", [](QWidget *w) { return wizard<MailgunSetupPage>(w, Stage::refused); }, QSize(760, 900),
    1000);
SOLMEK_SHOT(
    "wizard-mailgun-done", [](QWidget *w) { return wizard<MailgunSetupPage>(w, Stage::done); }, QSize(760, 760), 1000);
SOLMEK_SHOT(
    "wizard-jira-entry", [](QWidget *w) { return wizard<JiraSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-jira-error", [](QWidget *w) { return wizard<JiraSetupPage>(w, Stage::refused); }, QSize(760, 860), 1000);
SOLMEK_SHOT(
    "wizard-jira-done", [](QWidget *w) { return wizard<JiraSetupPage>(w, Stage::done); }, QSize(760, 760), 1000);
SOLMEK_SHOT(
    "wizard-twilio-entry", [](QWidget *w) { return wizard<TwilioSetupPage>(w, Stage::entry); }, QSize(760, 760), 600);
SOLMEK_SHOT(
    "wizard-twilio-error", [](QWidget *w) { return wizard<TwilioSetupPage>(w, Stage::refused); }, QSize(760, 760),
    1000);
SOLMEK_SHOT(
    "wizard-twilio-done", [](QWidget *w) { return wizard<TwilioSetupPage>(w, Stage::done); }, QSize(760, 760), 1000);
SOLMEK_SHOT(
    "wizard-telegram-entry", [](QWidget *w) { return wizard<TelegramSetupPage>(w, Stage::entry); }, QSize(760, 760),
    600);
SOLMEK_SHOT(
    "wizard-telegram-error", [](QWidget *w) { return wizard<TelegramSetupPage>(w, Stage::refused); }, QSize(760, 760),
    1000);
SOLMEK_SHOT(
    "wizard-telegram-done", [](QWidget *w) { return wizard<TelegramSetupPage>(w, Stage::done); }, QSize(760, 760),
    1000);
SOLMEK_SHOT(
    "wizard-razorpay-entry", [](QWidget *w) { return wizard<RazorpayByokSetupPage>(w, Stage::entry); }, QSize(760, 760),
    600);
SOLMEK_SHOT(
    "wizard-razorpay-error", [](QWidget *w) { return wizard<RazorpayByokSetupPage>(w, Stage::refused); },
    QSize(760, 760), 1000);
SOLMEK_SHOT(
    "wizard-razorpay-done", [](QWidget *w) { return wizard<RazorpayByokSetupPage>(w, Stage::done); }, QSize(760, 760),
    1000);

} // namespace solmek::shots
