/*
 * Builds the setup pages for five vendors whose pasted keys are checked on the auth host, all
 * driven by one shared page class. Each vendor constructor hands that class a table of texts,
 * fields and error codes, and calls buildFrame() last. The fields table yields the line edits,
 * which then feed the entry rows, the submit gate and the request body, so a field's key ties all
 * of them together. save() posts the body, and messageFor() turns a failure code into a sentence.
 * Vendors override only what differs: the region, stricter gates or the closing sentence.
 */
#include "app/core_services.h"
#include "features/connections/connector_setup_pages.h"
#include "kit/elegant_segmented_control.h"
#include "services/auth/key_setup_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace solmek {

namespace {

// Has no vendor prefix because the same code stands for a blank value on every page; only the
// sentence shown for it differs.
const QString kBlank = QStringLiteral("missing_credentials");

// Serves both the unreachable and the upstream error code, so the user reads the same advice to
// retry in either case.
QString unreachable(const QString &vendor)
{
    return QStringLiteral("I couldn't reach ") + vendor + QStringLiteral(" right now. Try again in a minute.");
}

// The codes every vendor shares after its own: unreachable, an upstream error, a blank value.
QList<AuthHostSetupPage::ErrorCode> vendorCodes(const QString &prefix, const QString &vendor,
                                                QList<AuthHostSetupPage::ErrorCode> rejected, const QString &blank)
{
    // The vendor's own codes stay in front. messageFor() takes the first code found in the text,
    // so this order decides which sentence wins if a text holds several codes.
    QList<AuthHostSetupPage::ErrorCode> codes = std::move(rejected);
    codes.append({prefix + QStringLiteral("_unreachable"), unreachable(vendor)});
    codes.append({prefix + QStringLiteral("_upstream_error"), unreachable(vendor)});
    codes.append({kBlank, blank});
    return codes;
}

// These guide an input method or on-screen keyboard and do not validate. Pasted text can still
// hold anything, which is why the values are trimmed and tested separately.
constexpr Qt::InputMethodHints kUrl = Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
constexpr Qt::InputMethodHints kEmail = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;

} // namespace

// ---- the shared page

AuthHostSetupPage::AuthHostSetupPage(CoreServices &services, Texts texts, QWidget *parent)
    : ConnectorSetupPage(services, texts.vendor, 3, parent), m_texts(std::move(texts))
{
    // Reads m_texts, since the parameter has been moved from by now. The base class is initialised
    // before the member, so its read of texts.vendor comes ahead of that move. The frame is not
    // built here: a virtual call made from this constructor would not reach a vendor's override of
    // entryRows() or body().
    for (const Field &f : std::as_const(m_texts.fields)) {
        QLineEdit *edit = inputField(f.label, f.hint, f.secret);
        // setInputMethodHints() replaces the whole set, so a field without hints of its own keeps
        // whatever inputField() gave it.
        if (f.hints != Qt::ImhNone)
            edit->setInputMethodHints(f.hints);
        // The key travels with the widget as a dynamic property. field() searches by it and body()
        // uses it as the JSON name, so renaming a key in a vendor's table also changes the
        // request.
        edit->setProperty("bodyKey", f.key);
        m_fields.append(edit);
    }
}

// Finds an edit by its body key. The vendor pages pass the result straight to trimmed(), so the
// literals they use must match the keys in their own tables exactly; an unknown key gives null.
QLineEdit *AuthHostSetupPage::field(const QString &key) const
{
    for (QLineEdit *edit : m_fields) {
        if (edit->property("bodyKey").toString() == key)
            return edit;
    }
    return nullptr;
}

// Matches by substring, so a code is found even inside a longer error text. For Mailgun, a text
// containing "mailgun_unreachable" becomes the "couldn't reach Mailgun" sentence. A code that is
// part of another code must be listed after it, and an empty code would match every text.
QString AuthHostSetupPage::messageFor(const QList<ErrorCode> &codes, const QString &text)
{
    for (const ErrorCode &code : codes) {
        if (text.contains(code.code, Qt::CaseSensitive))
            return code.message;
    }
    // An unknown code is shown as it came, so the user still sees something for a failure the
    // table does not list.
    return text;
}

QList<ConnectorSetupPage::LabelledRow> AuthHostSetupPage::entryRows() const
{
    QList<LabelledRow> rows;
    // The row label is read back from the accessible name, which keeps the visible label and the
    // one for screen readers the same. Rows follow the order of the fields table.
    for (QLineEdit *edit : m_fields)
        rows.append({edit->accessibleName(), edit});
    return rows;
}

QWidget *AuthHostSetupPage::buildStep(int index)
{
    // Step 0 is the instructions, step 1 the entry form, and any other index the closing step;
    // this matches the count of 3 given to the base constructor.
    switch (index) {
    case 0: return buildInstructionsList(m_texts.heading, m_texts.lead, m_texts.rows, m_texts.note);
    case 1:
        // entryRows() is virtual, so a vendor can add rows that are not line edits. Whatever it
        // returns must already exist when this step is built.
        return buildEntryList(m_texts.entryHeading, m_texts.entryLead, entryRows(),
                              QStringLiteral("Checking with ") + m_texts.vendor + QStringLiteral("…"));
    default: {
        QWidget *done = buildDoneStep(m_texts.doneSentence);
        // The label is found by object name, and the pointer is null if no label bears it. It is
        // kept so that a page can rewrite the sentence after the step is built.
        m_doneSentence = done->findChild<QLabel *>(QStringLiteral("wizardDoneSentence"));
        return done;
    }
    }
}

bool AuthHostSetupPage::canSubmit() const
{
    // Every field is required, and one holding only spaces counts as empty. Pages that need more
    // either add to this test or replace it.
    for (QLineEdit *edit : m_fields) {
        if (trimmed(edit).isEmpty())
            return false;
    }
    return true;
}

OrderedJson AuthHostSetupPage::body() const
{
    OrderedJson out = OrderedJson::object();
    // Sends the trimmed values, the same ones canSubmit() tested, so spaces picked up while
    // copying a key do not reach the host.
    for (QLineEdit *edit : m_fields)
        out.insert(edit->property("bodyKey").toString(), trimmed(edit));
    return out;
}

QCoro::Task<void> AuthHostSetupPage::save()
{
    // The check belongs to the session: leaving the page does not cut it, its answer is dropped.
    auto checking = services().keySetup().checkOnAuthHost(nullptr, m_texts.path, body(), m_texts.fallbackCode);
    // The body was put together when the call was made, so edits during the wait do not change
    // what is sent. A failure thrown by the check comes out of this co_await to whoever awaits
    // save().
    co_await std::move(checking);
}

// ---- Mailgun

MailgunSetupPage::MailgunSetupPage(CoreServices &services, QWidget *parent)
    : AuthHostSetupPage(
          services,
          Texts{QStringLiteral("Mailgun"),
                QStringLiteral("/oauth/mailgun-key-setup"),
                QStringLiteral("mailgun_key_setup_failed"),
                QStringLiteral("Get your Mailgun details"),
                QStringLiteral("Walk through these in your Mailgun dashboard. Keep this screen open, you'll come back "
                               "to paste the details."),
                {{QStringLiteral("Sign in to your Mailgun dashboard"), QStringLiteral("app.mailgun.com")},
                 {QStringLiteral("Open Sending → API Keys"), QStringLiteral("Copy your Private API key.")},
                 {QStringLiteral("Open Sending → Domains"),
                  QStringLiteral("Copy the sending domain you want me to use, and note whether it lives in the US or "
                                 "EU region.")},
                 {QStringLiteral("Open Sending → Webhooks → HTTP webhook signing key"),
                  QStringLiteral("Copy that key too, then come back here and paste everything.")}},
                QStringLiteral("Your keys are stored encrypted in your account. Revoke them anytime from your Mailgun "
                               "dashboard."),
                QStringLiteral("Paste your details"),
                QStringLiteral("I'll test them against Mailgun before saving."),
                {{QStringLiteral("apiKey"), QStringLiteral("API Key"), QStringLiteral("your mailgun private api key"),
                  true},
                 {QStringLiteral("domain"), QStringLiteral("Sending Domain"), QStringLiteral("mg.example.com"), false,
                  kUrl},
                 {QStringLiteral("webhookSigningKey"), QStringLiteral("Webhook Signing Key"),
                  QStringLiteral("your http webhook signing key"), true}},
                vendorCodes(QStringLiteral("mailgun"), QStringLiteral("Mailgun"),
                            {{QStringLiteral("mailgun_invalid_credentials"),
                              QStringLiteral("Those details didn't authenticate against Mailgun. Double-check your API "
                                             "key, domain, and region.")}},
                            QStringLiteral("API key, domain, or webhook signing key was blank.")),
                QStringLiteral("I can now send and track email through your Mailgun domain.")},
          parent)
{
    // The callback holds a guarded pointer instead of a bare this, so a call arriving after the
    // page is destroyed finds null and returns.
    QPointer<MailgunSetupPage> self(this);
    // The control starts from m_region, so the selection shown and the value sent agree even if
    // the user never touches it.
    m_regionControl = new ElegantSegmentedControl(
        {{QStringLiteral("us"), QStringLiteral("US")}, {QStringLiteral("eu"), QStringLiteral("EU")}}, m_region,
        [self](const QVariant &value) {
            if (!self)
                return;
            // The member is what body() sends, so it is set before the control is updated and the
            // page refreshed.
            self->m_region = value.toString();
            self->m_regionControl->setValue(value);
            self->refresh();
        });
    m_regionControl->setObjectName(QStringLiteral("mailgunRegion"));
    m_regionControl->setAccessibleName(QStringLiteral("Region"));
    // Has to come after the region control is made, since entryRows() puts m_regionControl into
    // the form.
    buildFrame();
}

QList<ConnectorSetupPage::LabelledRow> MailgunSetupPage::entryRows() const
{
    // The base gives API key 0, domain 1 and webhook key 2. Inserting at 2 moves the webhook key
    // to 3. The index is fixed, so reordering the fields table means changing it too.
    QList<LabelledRow> rows = AuthHostSetupPage::entryRows();
    // The region stands between the domain and the webhook key.
    rows.insert(2, {QStringLiteral("Region"), m_regionControl});
    return rows;
}

// Replaces the shared body because the region is not a line edit and the shared loop would miss
// it. The keys are written out by hand: a field added to the table would be shown and required,
// but not sent until it is added here as well.
OrderedJson MailgunSetupPage::body() const
{
    OrderedJson out = OrderedJson::object();
    // The domain is lower-cased, so "MG.Example.com" goes out as "mg.example.com". The two keys
    // are case-sensitive text and are only trimmed.
    out.insert(QStringLiteral("apiKey"), trimmed(field(QStringLiteral("apiKey"))))
        .insert(QStringLiteral("domain"), trimmed(field(QStringLiteral("domain"))).toLower())
        .insert(QStringLiteral("region"), m_region)
        .insert(QStringLiteral("webhookSigningKey"), trimmed(field(QStringLiteral("webhookSigningKey"))));
    return out;
}

// ---- Jira

JiraSetupPage::JiraSetupPage(CoreServices &services, QWidget *parent)
    : AuthHostSetupPage(
          services,
          Texts{
              QStringLiteral("Jira"),
              QStringLiteral("/oauth/jira-key-setup"),
              QStringLiteral("jira_key_setup_failed"),
              QStringLiteral("Get your Jira API token"),
              QStringLiteral("Walk through these in your Atlassian account. Keep this screen open, you'll come back "
                             "to paste the details."),
              {{QStringLiteral("Sign in to your Atlassian account"), QStringLiteral("id.atlassian.com")},
               {QStringLiteral("Open Account settings → Security → API tokens"),
                QStringLiteral("Find the API tokens section under Security.")},
               {QStringLiteral("Click Create API token"),
                QStringLiteral("Give it a name and copy the token. Atlassian only shows it once.")},
               {QStringLiteral("Come back here and paste your details"),
                QStringLiteral("Your Jira site URL, the email on your Atlassian account, and the token.")}},
              QStringLiteral("Your token is stored encrypted in your account. Revoke it anytime from your Atlassian "
                             "account settings."),
              QStringLiteral("Paste your details"),
              QStringLiteral("I'll test them against Jira before saving."),
              {{QStringLiteral("siteUrl"), QStringLiteral("Site URL"),
                QStringLiteral("https://your-company.atlassian.net"), false, kUrl},
               {QStringLiteral("email"), QStringLiteral("Email"), QStringLiteral("you@example.com"), false, kEmail},
               {QStringLiteral("apiToken"), QStringLiteral("API Token"), QStringLiteral("your jira api token"), true}},
              vendorCodes(QStringLiteral("jira"), QStringLiteral("Jira"),
                          {{QStringLiteral("jira_invalid_credentials"),
                            QStringLiteral("Those details didn't authenticate against Jira. Double-check your site "
                                           "URL, email, and API token.")}},
                          QStringLiteral("Site URL, email, or API token was blank.")),
              QStringLiteral("I can now create and track issues in your Jira account.")},
          parent)
{
    buildFrame();
}

// Adds a rough shape test to the shared one: "your-company" keeps the button off,
// "your-company.atlassian.net" passes. The scheme is not required here, and whether the site
// exists is left to the check on the host.
bool JiraSetupPage::canSubmit() const
{
    return AuthHostSetupPage::canSubmit() && trimmed(field(QStringLiteral("siteUrl"))).contains(QLatin1Char('.'));
}

// ---- Twilio

TwilioSetupPage::TwilioSetupPage(CoreServices &services, QWidget *parent)
    : AuthHostSetupPage(
          services,
          Texts{QStringLiteral("Twilio"),
                QStringLiteral("/oauth/twilio-key-setup"),
                QStringLiteral("twilio_key_setup_failed"),
                QStringLiteral("Get your Twilio credentials"),
                QStringLiteral("Walk through these in your Twilio Console. Keep this screen open, you'll come back to "
                               "paste the details."),
                {{QStringLiteral("Sign in to the Twilio Console"), QStringLiteral("console.twilio.com")},
                 {QStringLiteral("Find the Account Info card on the dashboard"),
                  QStringLiteral("It's right on the console home page.")},
                 {QStringLiteral("Copy the Account SID and Auth Token"),
                  QStringLiteral("The Account SID starts with ") + accountSidPrefix +
                      QStringLiteral(". Click to reveal the Auth Token.")},
                 {QStringLiteral("Come back here and paste both"),
                  QStringLiteral("Both values are needed to connect your account.")}},
                QStringLiteral("Your credentials are stored encrypted in your account. Regenerate the Auth Token "
                               "anytime from your Twilio Console if you need to revoke access."),
                QStringLiteral("Paste your credentials"),
                QStringLiteral("I'll test them against Twilio before saving."),
                {{QStringLiteral("accountSid"), QStringLiteral("Account SID"),
                  accountSidPrefix + QString(32, QLatin1Char('x')), false, Qt::ImhNoAutoUppercase},
                 {QStringLiteral("authToken"), QStringLiteral("Auth Token"), QStringLiteral("your twilio auth token"),
                  true}},
                vendorCodes(QStringLiteral("twilio"), QStringLiteral("Twilio"),
                            {{QStringLiteral("twilio_invalid_credentials"),
                              QStringLiteral("Those details didn't authenticate against Twilio. Double-check you "
                                             "copied the Account SID and Auth Token exactly.")}},
                            QStringLiteral("Account SID or Auth Token was blank.")),
                QStringLiteral("I can now send and receive texts and calls through your Twilio account.")},
          parent)
{
    buildFrame();
}

// Stands in for the shared test and covers both fields itself: a SID that starts with the prefix
// cannot be empty, and the token must not be blank. The prefix is case-sensitive, and the SID's
// length is not tested, so a wrong one is reported by the host.
bool TwilioSetupPage::canSubmit() const
{
    return trimmed(field(QStringLiteral("accountSid"))).startsWith(accountSidPrefix, Qt::CaseSensitive) &&
           !trimmed(field(QStringLiteral("authToken"))).isEmpty();
}

// ---- Telegram

TelegramSetupPage::TelegramSetupPage(CoreServices &services, QWidget *parent)
    : AuthHostSetupPage(
          services,
          Texts{QStringLiteral("Telegram"),
                QStringLiteral("/oauth/telegram-key-setup"),
                QStringLiteral("telegram_key_setup_failed"),
                QStringLiteral("Get your Telegram bot token"),
                QStringLiteral("Walk through these in Telegram. Keep this screen open, you'll come back to paste the "
                               "token."),
                {{QStringLiteral("Open Telegram and search for @BotFather"),
                  QStringLiteral("Telegram's official bot for creating other bots.")},
                 {QStringLiteral("Send /newbot"),
                  QStringLiteral("Already have a bot? Send /mybots to reuse it instead.")},
                 {QStringLiteral("Follow the prompts to name your bot"),
                  QStringLiteral("BotFather will reply with a token once you're done.")},
                 {QStringLiteral("Come back here and paste it"),
                  QStringLiteral("It looks like ") + sampleToken + QLatin1Char('.')}},
                QStringLiteral("Your token is stored encrypted in your account. Revoke it anytime by asking @BotFather "
                               "to /revoke it."),
                QStringLiteral("Paste your bot token"),
                QStringLiteral("I'll test it against Telegram before saving."),
                {{QStringLiteral("botToken"), QStringLiteral("Bot Token"), sampleToken, true}},
                [] {
                    // Two codes share this sentence, so it is built once in a lambda called on the
                    // spot, which lets a local variable stand inside the initialiser list.
                    const QString rejected =
                        QStringLiteral("That token didn't authenticate against Telegram. Double-check you copied the "
                                       "whole token from BotFather.");
                    // Both Telegram codes come first, followed by the shared ones that
                    // vendorCodes() appends, five entries in all.
                    return vendorCodes(QStringLiteral("telegram"), QStringLiteral("Telegram"),
                                       {{QStringLiteral("telegram_invalid_credentials"), rejected},
                                        {QStringLiteral("telegram_invalid_token"), rejected}},
                                       QStringLiteral("Bot token was blank."));
                }(),
                QStringLiteral("I can now send and receive messages through your Telegram bot.")},
          parent)
{
    buildFrame();
}

// ---- Razorpay

RazorpayByokSetupPage::RazorpayByokSetupPage(CoreServices &services, QWidget *parent)
    : AuthHostSetupPage(
          services,
          Texts{
              QStringLiteral("Razorpay"),
              QStringLiteral("/oauth/razorpay/byok"),
              QStringLiteral("razorpay_byok_failed"),
              QStringLiteral("Generate an API key"),
              QStringLiteral("Walk through these in your Razorpay dashboard. Keep this screen open — you'll come "
                             "back to paste the keys."),
              {{QStringLiteral("Sign in to your Razorpay dashboard"), QStringLiteral("https://dashboard.razorpay.com")},
               {QStringLiteral("Open Account & Settings → API Keys"),
                QStringLiteral("Left nav. The page lists any keys you've already generated.")},
               {QStringLiteral("Generate a new key"),
                QStringLiteral("Click Generate Key (Live mode if you want real-money data; Test mode is fine for "
                               "trial). Razorpay shows the Key ID + Key Secret once — copy both before closing the "
                               "dialog.")},
               {QStringLiteral("Come back here and paste them"),
                QStringLiteral("Key ID looks like ") + keyIdPrefix + QStringLiteral("live_xxxx or ") + keyIdPrefix +
                    QStringLiteral("test_xxxx. Key Secret is the longer string next to it.")}},
              QStringLiteral("I store the key pair encrypted in your tenant. Revoke them anytime from your Razorpay "
                             "dashboard — Solmek Ivra will surface the failure on next call."),
              QStringLiteral("Paste the keys"),
              QStringLiteral("I'll test them against Razorpay before saving."),
              {{QStringLiteral("keyId"), QStringLiteral("Key ID"),
                keyIdPrefix + QStringLiteral("live_") + QString(12, QLatin1Char('x')), false, Qt::ImhNoAutoUppercase},
               {QStringLiteral("keySecret"), QStringLiteral("Key Secret"), QStringLiteral("your razorpay key secret"),
                true}},
              vendorCodes(QStringLiteral("razorpay"), QStringLiteral("Razorpay"),
                          {{QStringLiteral("razorpay_invalid_keys"),
                            QStringLiteral("Those keys didn't authenticate against Razorpay. Double-check you copied "
                                           "both the Key ID and the Key Secret exactly.")}},
                          QStringLiteral("Key ID or Key Secret was blank.")),
              QStringLiteral("I'll start sweeping payments on cadence. Key ID: -")},
          parent)
{
    buildFrame();
}

// Replaces the shared test. The minimum length is counted after trimming, so padding with spaces
// does not help a short secret pass; an empty key id fails on the prefix.
bool RazorpayByokSetupPage::canSubmit() const
{
    return trimmed(field(QStringLiteral("keyId"))).startsWith(keyIdPrefix, Qt::CaseSensitive) &&
           trimmed(field(QStringLiteral("keySecret"))).size() >= minimumSecretLength;
}

// Keeps only the key id, for the closing sentence; the secret is not copied out of its field.
// Until this runs, m_connectedKeyId has no value and the sentence shows "-".
void RazorpayByokSetupPage::saved() { m_connectedKeyId = trimmed(field(QStringLiteral("keyId"))); }

// Rewrites the closing sentence on each refresh, because the text given to the constructor was
// fixed before any key was entered. The wording appears in both places, so a change to one must be
// made to the other.
void RazorpayByokSetupPage::stateRefreshed()
{
    // The label may not exist yet when a refresh comes, as it is found only while the closing step
    // is being built.
    if (QLabel *sentence = doneSentenceLabel())
        sentence->setText(QStringLiteral("I'll start sweeping payments on cadence. Key ID: ") +
                          m_connectedKeyId.value_or(QStringLiteral("-")));
}

} // namespace solmek
