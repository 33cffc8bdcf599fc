// Connector wizard shots: every step of the OpenAI wizard (instructions, entry, saving, a
// refusal, done) and the entry step of the other API-key connectors.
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

enum class Stage { instructions, entry, saving, refused, done };

FakeBackend &keyBackend(Stage stage)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(stage)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    FakeResponse answer = FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    if (stage == Stage::saving)
        answer.withDelay(60000);
    if (stage == Stage::refused)
        answer = FakeResponse::json(QJsonObject{
            {u"status"_s, u"error"_s},
            {u"message"_s, u"Incorrect API key provided. You can find your API key in your account settings."_s}});
    backend->on(u"POST"_s, u"/user-connections"_s, answer);
    backends.insert(int(stage), backend);
    return *backend;
}

template <typename Page>
QWidget *wizard(QWidget *window, Stage stage)
{
    const QString origin = keyBackend(stage).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [origin] {
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(760, 760);
    auto *page = new Page(test::services());
    if (stage == Stage::instructions)
        return page;
    QPointer<Page> guard(page);
    QTimer::singleShot(50, page, [guard, stage] {
        if (!guard)
            return;
        guard->primaryButton()->click(); // Continue
        guard->keyField()->setText(u"sk-proj-4f9a2c1e7b"_s);
        if (guard->endpointField())
            guard->endpointField()->setText(u"https://acme-images.openai.azure.com/"_s);
        if (stage != Stage::entry)
            guard->primaryButton()->click(); // Save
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

} // namespace solmek::shots
