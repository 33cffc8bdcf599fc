/*
 * Connects an outside service by a pasted API key, in three steps: instructions, entry and done.
 * ApiKeySetupPage holds the behaviour, and the five classes after it only hand it a Texts value
 * with their wording and the identifiers to save under. One part of that value changes the
 * behaviour: an endpointHint adds a second input, and buildStep, canSubmit, saveLabel and save all
 * go by whether m_endpointController exists. What is typed stays in the inputs until save() passes
 * it to the key set-up service.
 */
#include "app/core_services.h"
#include "features/connections/connector_setup_pages.h"
#include "services/auth/key_setup_service.h"

#include <QLineEdit>

namespace solmek {

namespace {

const QString kComeBack = QStringLiteral("Come back here and paste it");
const QString kCopyPaste = QStringLiteral("Copy the key and paste it on the next screen.");
// Serves twice on the Azure page: as the example in its instructions and as the endpointHint,
// which makes the second input appear.
const QString kAzureEndpointHint = QStringLiteral("https://your-resource.openai.azure.com/");

} // namespace

// The base is built before m_texts, so texts.vendor is read while `texts` is still whole. In the
// body only m_texts may be used, as `texts` has been moved from.
ApiKeySetupPage::ApiKeySetupPage(CoreServices &services, Texts texts, QWidget *parent)
    : ConnectorSetupPage(services, texts.vendor, 3, parent), m_texts(std::move(texts))
{
    m_keyController = inputField(QStringLiteral("API Key"), m_texts.keyHint, true);
    if (m_texts.endpointHint)
        m_endpointController = inputField(QStringLiteral("Resource Endpoint"), *m_texts.endpointHint, false);
    // Comes after the inputs, whose pointers buildStep(1) needs, and is called here because
    // virtual calls made during the base constructor would not reach this class's overrides.
    buildFrame();
}

QWidget *ApiKeySetupPage::buildStep(int index)
{
    switch (index) {
    case 0: return buildInstructionsList(m_texts.heading, m_texts.lead, m_texts.rows, m_texts.note);
    case 1: {
        // Key first, endpoint second. Alohaa gives a list of one, Azure a list of two.
        QList<QLineEdit *> fields{m_keyController};
        if (m_endpointController)
            fields.append(m_endpointController);
        return buildEntryList(m_texts.entryHeading, m_texts.entryLead, fields, busyLabel());
    }
    // Index 2 is the done step, and any other index lands here too. A new step needs its own case
    // and a higher count than the 3 given to the base.
    default: return buildDoneStep(m_texts.doneSentence);
    }
}

bool ApiKeySetupPage::canSubmit() const
{
    // Surrounding blanks do not count, so a key of three spaces is refused. Only presence is
    // tested: the "sk-..." hint of the OpenAI page is not enforced here.
    if (trimmed(m_keyController).isEmpty())
        return false;
    // Without an endpoint input the first half is already true, so trimmed() is not given a null
    // pointer. On the Azure page a key of "abc" with a blank endpoint gives false || false, and
    // the page cannot submit yet.
    return !m_endpointController || !trimmed(m_endpointController).isEmpty();
}

QString ApiKeySetupPage::saveLabel() const
{
    return m_endpointController ? QStringLiteral("Save credentials") : QStringLiteral("Save key");
}

QCoro::Task<void> ApiKeySetupPage::save()
{
    UserConnectionKey key;
    key.provider = m_texts.provider;
    key.purpose = m_texts.purpose;
    // Trimmed as in canSubmit, so what is saved is the same text that was found not to be empty.
    key.apiKey = trimmed(m_keyController);
    if (m_endpointController)
        key.baseUrl = trimmed(m_endpointController);
    key.fallbackCode = m_texts.fallbackCode;
    // The save belongs to the session: leaving the page does not cut it, its answer is dropped.
    auto saving = services().keySetup().saveUserConnection(nullptr, std::move(key));
    // The page's values are all in `key` by now and nothing after this line touches a member. A
    // failure thrown by the service comes out of this await and goes on to whoever awaits save().
    co_await std::move(saving);
}

// The Texts values are matched by position and nearly all are strings, so two swapped ones still
// compile. The order is vendor, provider, purpose, fallbackCode, heading, lead, rows, note,
// entryHeading, entryLead, keyHint, endpointHint, doneSentence. The std::nullopt for endpointHint
// gives one input and the label "Save key".
AlohaaSetupPage::AlohaaSetupPage(CoreServices &services, QWidget *parent)
    : ApiKeySetupPage(
          services,
          Texts{QStringLiteral("Alohaa"),
                QStringLiteral("alohaa"),
                QStringLiteral("VOICE"),
                QStringLiteral("alohaa_save_failed"),
                QStringLiteral("Get your Alohaa API key"),
                QStringLiteral("Walk through these in your Alohaa dashboard. Keep this screen open — you'll come back "
                               "to paste the key."),
                {{QStringLiteral("Sign in to your Alohaa dashboard"), QStringLiteral("app.alohaa.ai")},
                 {QStringLiteral("Open Settings → Integrations → API Keys"),
                  QStringLiteral("Find the API Keys section under Integrations.")},
                 {QStringLiteral("Click Generate API Key"), QStringLiteral("A new key will be created for you.")},
                 {kComeBack, kCopyPaste}},
                QStringLiteral("Your key is stored encrypted in your account. Revoke it anytime from the Alohaa "
                               "dashboard."),
                QStringLiteral("Paste your API key"),
                QStringLiteral("Paste the API key you generated in your Alohaa dashboard."),
                QStringLiteral("your alohaa api key"),
                std::nullopt,
                QStringLiteral("I can now make and receive voice calls on your behalf.")},
          parent)
{
}

// Shares the purpose "VOICE" with the Alohaa page, so the provider is what tells the two saved
// keys apart.
BolnaSetupPage::BolnaSetupPage(CoreServices &services, QWidget *parent)
    : ApiKeySetupPage(
          services,
          Texts{QStringLiteral("Bolna"),
                QStringLiteral("bolna"),
                QStringLiteral("VOICE"),
                QStringLiteral("bolna_save_failed"),
                QStringLiteral("Get your Bolna API key"),
                QStringLiteral("Walk through these in your Bolna dashboard. Keep this screen open — you'll come back "
                               "to paste the key."),
                {{QStringLiteral("Sign in to your Bolna dashboard"), QStringLiteral("platform.bolna.ai")},
                 {QStringLiteral("Click your profile → API Keys"),
                  QStringLiteral("Open your profile menu to find the API Keys section.")},
                 {QStringLiteral("Create a new API key"), QStringLiteral("Generate a new key for Solmek Ivra.")},
                 {kComeBack, kCopyPaste}},
                QStringLiteral("Your key is stored encrypted in your account."),
                QStringLiteral("Paste your API key"),
                QStringLiteral("Paste the API key you generated in your Bolna dashboard."),
                QStringLiteral("your bolna api key"),
                std::nullopt,
                QStringLiteral("I can now run AI voice agents on your behalf.")},
          parent)
{
}

// The wording says token where the other pages say key, but the value goes through the same input
// and is saved as apiKey.
HeygenSetupPage::HeygenSetupPage(CoreServices &services, QWidget *parent)
    : ApiKeySetupPage(
          services,
          Texts{QStringLiteral("HeyGen"),
                QStringLiteral("heygen"),
                QStringLiteral("VIDEO_GEN"),
                QStringLiteral("heygen_save_failed"),
                QStringLiteral("Get your HeyGen API token"),
                QStringLiteral("Walk through these in your HeyGen account. Keep this screen open — you'll come back "
                               "to paste the key."),
                {{QStringLiteral("Sign in to HeyGen"), QStringLiteral("app.heygen.com")},
                 {QStringLiteral("Click your profile → API Token"),
                  QStringLiteral("Open your profile menu and navigate to the API Token section.")},
                 {QStringLiteral("Copy your API token"), QStringLiteral("Copy the token shown on that page.")},
                 {kComeBack, QStringLiteral("Paste your API token on the next screen.")}},
                QStringLiteral("Your key is stored encrypted. Revoke it from the HeyGen dashboard anytime."),
                QStringLiteral("Paste your API token"),
                QStringLiteral("Paste the API token you copied from your HeyGen profile."),
                QStringLiteral("your heygen api token"),
                std::nullopt,
                QStringLiteral("I can now create AI avatar videos using your account.")},
          parent)
{
}

// Has five rows where the other pages have four, since copying a key that is shown once gets a row
// of its own. buildStep passes the list on as it is, so the number of rows is free.
OpenAiSetupPage::OpenAiSetupPage(CoreServices &services, QWidget *parent)
    : ApiKeySetupPage(
          services,
          Texts{QStringLiteral("OpenAI"),
                QStringLiteral("openai"),
                QStringLiteral("VIDEO_GEN"),
                QStringLiteral("openai_save_failed"),
                QStringLiteral("Get your OpenAI API key"),
                QStringLiteral("Walk through these on the OpenAI platform. Keep this screen open — you'll come back "
                               "to paste the key."),
                {{QStringLiteral("Sign in to platform.openai.com"),
                  QStringLiteral("Use your OpenAI account credentials.")},
                 {QStringLiteral("Open API Keys in the left navigation"),
                  QStringLiteral("Find the API Keys section in the sidebar.")},
                 {QStringLiteral("Click Create new secret key"),
                  QStringLiteral("Give it a name so you can identify it later.")},
                 {QStringLiteral("Copy the key — you can only see it once"),
                  QStringLiteral("OpenAI shows the key only once. Copy it before closing the dialog.")},
                 {kComeBack, QStringLiteral("Paste your secret key on the next screen.")}},
                QStringLiteral("Your key is stored encrypted. If you ever need to revoke it, do so from the OpenAI "
                               "platform."),
                QStringLiteral("Paste your API key"),
                QStringLiteral("Paste the secret key you generated on the OpenAI platform."),
                QStringLiteral("sk-..."),
                std::nullopt,
                QStringLiteral("I can now generate Sora videos using your OpenAI key.")},
          parent)
{
}

// The one page with an endpointHint, and so with two required inputs, the label "Save credentials"
// and a baseUrl in what is saved. Its lead, last row and entry texts speak of both values and have
// to change together with that hint.
AzureOpenAiSetupPage::AzureOpenAiSetupPage(CoreServices &services, QWidget *parent)
    : ApiKeySetupPage(
          services,
          Texts{QStringLiteral("Azure OpenAI"),
                QStringLiteral("azure_openai"),
                QStringLiteral("IMAGE_GEN"),
                QStringLiteral("azure_openai_save_failed"),
                QStringLiteral("Get your Azure OpenAI credentials"),
                QStringLiteral("Walk through these in the Azure portal. Keep this screen open — you'll come back to "
                               "paste both values."),
                {{QStringLiteral("Sign in to the Azure portal"), QStringLiteral("portal.azure.com")},
                 {QStringLiteral("Open your Azure OpenAI resource → Keys and Endpoint"),
                  QStringLiteral("Navigate to your Azure OpenAI resource and find the Keys and Endpoint section.")},
                 {QStringLiteral("Copy KEY 1 (or KEY 2) and the Endpoint URL"),
                  QStringLiteral("The endpoint looks like ") + kAzureEndpointHint},
                 {QStringLiteral("Come back here and paste both"),
                  QStringLiteral("Paste your API key and endpoint URL on the next screen.")}},
                QStringLiteral("Your key is stored encrypted. The endpoint URL is stored in plaintext as it is not a "
                               "secret."),
                QStringLiteral("Paste your credentials"),
                QStringLiteral("Paste the API key and endpoint URL from your Azure OpenAI resource."),
                QStringLiteral("your azure openai api key"),
                kAzureEndpointHint,
                QStringLiteral("I can now use your Azure OpenAI key for image generation.")},
          parent)
{
}

} // namespace solmek
