#include "services/auth/connector_catalogue.h"

#include "services/auth/oauth_connection_service.h"

#include <QPair>

namespace solmek {

namespace {

ConnectorEntry entry(QString icon, QString title, QString subtitle, std::optional<QString> product,
                     std::optional<QString> provider, std::optional<QString> platform, bool readOnly, QString function,
                     QString providerTag)
{
    ConnectorEntry e;
    e.icon = std::move(icon);
    e.title = std::move(title);
    e.subtitle = std::move(subtitle);
    e.product = std::move(product);
    e.provider = std::move(provider);
    e.platform = std::move(platform);
    e.readOnly = readOnly;
    e.function = std::move(function);
    e.providerTag = std::move(providerTag);
    return e;
}

using Labels = QList<QPair<QString, QString>>;

const Labels &functionLabels()
{
    static const Labels labels{
        {QStringLiteral("social"), QStringLiteral("Social")},
        {QStringLiteral("messaging"), QStringLiteral("Messaging")},
        {QStringLiteral("reviews"), QStringLiteral("Reviews")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar")},
        {QStringLiteral("files"), QStringLiteral("Files")},
        {QStringLiteral("contacts"), QStringLiteral("Contacts")},
        {QStringLiteral("ads"), QStringLiteral("Ads")},
        {QStringLiteral("payments"), QStringLiteral("Payments")},
        {QStringLiteral("books"), QStringLiteral("Books")},
        {QStringLiteral("crm"), QStringLiteral("CRM")},
        {QStringLiteral("hr"), QStringLiteral("HR")},
        {QStringLiteral("support"), QStringLiteral("Support")},
        {QStringLiteral("projects"), QStringLiteral("Projects")},
        {QStringLiteral("inventory"), QStringLiteral("Inventory")},
        {QStringLiteral("voice"), QStringLiteral("Voice")},
        {QStringLiteral("ai"), QStringLiteral("AI Models")},
    };
    return labels;
}

const Labels &providerLabels()
{
    static const Labels labels{
        {QStringLiteral("google"), QStringLiteral("Google")},
        {QStringLiteral("google_workspace"), QStringLiteral("Google Workspace")},
        {QStringLiteral("apple"), QStringLiteral("Apple")},
        {QStringLiteral("meta"), QStringLiteral("Meta")},
        {QStringLiteral("microsoft"), QStringLiteral("Microsoft 365")},
        {QStringLiteral("twitter"), QStringLiteral("Twitter / X")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("tiktok"), QStringLiteral("TikTok")},
        {QStringLiteral("snapchat"), QStringLiteral("Snapchat")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("razorpay"), QStringLiteral("Razorpay")},
        {QStringLiteral("zoho"), QStringLiteral("Zoho")},
        {QStringLiteral("jira"), QStringLiteral("Jira")},
        {QStringLiteral("salesforce"), QStringLiteral("Salesforce")},
        {QStringLiteral("hubspot"), QStringLiteral("HubSpot")},
        {QStringLiteral("twilio"), QStringLiteral("Twilio")},
        {QStringLiteral("slack"), QStringLiteral("Slack")},
        {QStringLiteral("telegram"), QStringLiteral("Telegram")},
        {QStringLiteral("mailchimp"), QStringLiteral("Mailchimp")},
        {QStringLiteral("mailgun"), QStringLiteral("Mailgun")},
        {QStringLiteral("alohaa"), QStringLiteral("Alohaa")},
        {QStringLiteral("bolna"), QStringLiteral("Bolna")},
        {QStringLiteral("azure_openai"), QStringLiteral("Azure OpenAI")},
        {QStringLiteral("openai"), QStringLiteral("OpenAI")},
        {QStringLiteral("heygen"), QStringLiteral("HeyGen")},
    };
    return labels;
}

const Labels &labelsOf(ConnectorViewMode mode)
{
    return mode == ConnectorViewMode::function ? functionLabels() : providerLabels();
}

QStringList keysOf(const Labels &labels)
{
    QStringList keys;
    for (const auto &pair : labels)
        keys.append(pair.first);
    return keys;
}

// Groups whose product titles name a settings page: Google, Meta, Razorpay and Zoho, Microsoft
// 365, Google Workspace and Social (the review sources keep their raw key).
constexpr int kLabelGroups[] = {0, 1, 2, 3, 4, 6};
constexpr int kFirstTimeGroup = 2;

} // namespace

QString ConnectorEntry::providerKey() const
{
    if (product)
        return provider.value_or(QString());
    return OAuthConnectionService::providerKey(platform.value_or(QString()));
}

QString ConnectorEntry::settingsKey() const { return product ? *product : platform.value_or(QString()).toLower(); }

namespace ConnectorCatalogue {

const QList<ConnectorGroup> &groups()
{
    static const QList<ConnectorGroup> table{
        {QStringLiteral("Google"),
         {
             entry(QStringLiteral("youtube"), QStringLiteral("YouTube"),
                   QStringLiteral("Manage channels and upload videos"), QStringLiteral("google_youtube"),
                   QStringLiteral("google"), std::nullopt, false, QStringLiteral("social"), QStringLiteral("google")),
             entry(QStringLiteral("calendar"), QStringLiteral("Google Calendar"), QStringLiteral("Linked via Google"),
                   QStringLiteral("google_calendar"), QStringLiteral("google"), std::nullopt, true,
                   QStringLiteral("calendar"), QStringLiteral("google")),
             entry(QStringLiteral("email"), QStringLiteral("Gmail"), QStringLiteral("Linked via Google"),
                   QStringLiteral("google_gmail"), QStringLiteral("google"), std::nullopt, true,
                   QStringLiteral("email"), QStringLiteral("google")),
             entry(QStringLiteral("google"), QStringLiteral("Google Ads"), QStringLiteral("Manage ad campaigns"),
                   QStringLiteral("google_ads"), QStringLiteral("google"), std::nullopt, false, QStringLiteral("ads"),
                   QStringLiteral("google")),
         }},
        {QStringLiteral("Meta"),
         {
             entry(QStringLiteral("facebook"), QStringLiteral("Facebook"), QStringLiteral("Manage pages and posts"),
                   QStringLiteral("meta_facebook"), QStringLiteral("facebook"), std::nullopt, false,
                   QStringLiteral("social"), QStringLiteral("meta")),
             entry(QStringLiteral("instagram"), QStringLiteral("Instagram"), QStringLiteral("Linked via Facebook"),
                   QStringLiteral("meta_instagram"), QStringLiteral("facebook"), std::nullopt, true,
                   QStringLiteral("social"), QStringLiteral("meta")),
             entry(QStringLiteral("whatsapp"), QStringLiteral("WhatsApp"), QStringLiteral("Business messaging"),
                   QStringLiteral("meta_whatsapp"), QStringLiteral("facebook"), std::nullopt, false,
                   QStringLiteral("messaging"), QStringLiteral("meta")),
             entry(QStringLiteral("facebook"), QStringLiteral("Meta Ads"), QStringLiteral("Manage ad campaigns"),
                   QStringLiteral("meta_ads"), QStringLiteral("facebook"), std::nullopt, false, QStringLiteral("ads"),
                   QStringLiteral("meta")),
             entry(QStringLiteral("facebook"), QStringLiteral("Pages Messaging"), QStringLiteral("Linked via Facebook"),
                   QStringLiteral("meta_pages_messaging"), QStringLiteral("facebook"), std::nullopt, true,
                   QStringLiteral("messaging"), QStringLiteral("meta")),
             entry(QStringLiteral("instagram"), QStringLiteral("IG Messaging"), QStringLiteral("Linked via Facebook"),
                   QStringLiteral("meta_ig_messaging"), QStringLiteral("facebook"), std::nullopt, true,
                   QStringLiteral("messaging"), QStringLiteral("meta")),
             entry(QStringLiteral("messenger"), QStringLiteral("Messenger"), QStringLiteral("Linked via Facebook"),
                   QStringLiteral("meta_messenger"), QStringLiteral("facebook"), std::nullopt, true,
                   QStringLiteral("messaging"), QStringLiteral("meta")),
         }},
        {QStringLiteral("Razorpay and Zoho"),
         {
             entry(QStringLiteral("wallet"), QStringLiteral("Razorpay"), QStringLiteral("Track payments and refunds"),
                   std::nullopt, std::nullopt, QStringLiteral("Razorpay"), false, QStringLiteral("payments"),
                   QStringLiteral("razorpay")),
             entry(QStringLiteral("briefcase"), QStringLiteral("Zoho Books"),
                   QStringLiteral("Track invoices, bills, expenses"), QStringLiteral("zoho_books"),
                   QStringLiteral("zoho"), std::nullopt, false, QStringLiteral("books"), QStringLiteral("zoho")),
             entry(QStringLiteral("users"), QStringLiteral("Zoho CRM"), QStringLiteral("Track customers and deals"),
                   QStringLiteral("zoho_crm"), QStringLiteral("zoho"), std::nullopt, false, QStringLiteral("crm"),
                   QStringLiteral("zoho")),
             entry(QStringLiteral("userCog"), QStringLiteral("Zoho People"), QStringLiteral("Track employees and HR"),
                   QStringLiteral("zoho_people"), QStringLiteral("zoho"), std::nullopt, false, QStringLiteral("hr"),
                   QStringLiteral("zoho")),
             entry(QStringLiteral("headphones"), QStringLiteral("Zoho Desk"), QStringLiteral("Track support tickets"),
                   QStringLiteral("zoho_desk"), QStringLiteral("zoho"), std::nullopt, false, QStringLiteral("support"),
                   QStringLiteral("zoho")),
             entry(QStringLiteral("kanban"), QStringLiteral("Zoho Projects"),
                   QStringLiteral("Track projects and milestones"), QStringLiteral("zoho_projects"),
                   QStringLiteral("zoho"), std::nullopt, false, QStringLiteral("projects"), QStringLiteral("zoho")),
             entry(QStringLiteral("package"), QStringLiteral("Zoho Inventory"),
                   QStringLiteral("Track stock and orders"), QStringLiteral("zoho_inventory"), QStringLiteral("zoho"),
                   std::nullopt, false, QStringLiteral("inventory"), QStringLiteral("zoho")),
         }},
        {QStringLiteral("Microsoft 365"),
         {
             entry(QStringLiteral("mail"), QStringLiteral("Outlook Mail"),
                   QStringLiteral("I will read and send mail on your behalf"), QStringLiteral("microsoft_outlook"),
                   QStringLiteral("microsoft"), std::nullopt, false, QStringLiteral("email"),
                   QStringLiteral("microsoft")),
             entry(QStringLiteral("calendar"), QStringLiteral("Outlook Calendar"),
                   QStringLiteral("I will watch your meetings and book new ones"), QStringLiteral("microsoft_calendar"),
                   QStringLiteral("microsoft"), std::nullopt, false, QStringLiteral("calendar"),
                   QStringLiteral("microsoft")),
             entry(QStringLiteral("cloud"), QStringLiteral("OneDrive"),
                   QStringLiteral("I will keep an eye on your files"), QStringLiteral("microsoft_onedrive"),
                   QStringLiteral("microsoft"), std::nullopt, false, QStringLiteral("files"),
                   QStringLiteral("microsoft")),
             entry(QStringLiteral("contactRound"), QStringLiteral("Outlook Contacts"),
                   QStringLiteral("So I know who is who in your network"), QStringLiteral("microsoft_contacts"),
                   QStringLiteral("microsoft"), std::nullopt, false, QStringLiteral("contacts"),
                   QStringLiteral("microsoft")),
         }},
        {QStringLiteral("Google Workspace"),
         {
             entry(QStringLiteral("mail"), QStringLiteral("Gmail (Workspace)"),
                   QStringLiteral("I will read and send mail on your behalf"), QStringLiteral("google_workspace_gmail"),
                   QStringLiteral("google_workspace"), std::nullopt, false, QStringLiteral("email"),
                   QStringLiteral("google_workspace")),
             entry(QStringLiteral("calendar"), QStringLiteral("Google Calendar (Workspace)"),
                   QStringLiteral("I will watch your meetings and book new ones"),
                   QStringLiteral("google_workspace_calendar"), QStringLiteral("google_workspace"), std::nullopt, false,
                   QStringLiteral("calendar"), QStringLiteral("google_workspace")),
             entry(QStringLiteral("cloud"), QStringLiteral("Google Drive"),
                   QStringLiteral("I will keep an eye on your files"), QStringLiteral("google_workspace_drive"),
                   QStringLiteral("google_workspace"), std::nullopt, false, QStringLiteral("files"),
                   QStringLiteral("google_workspace")),
             entry(QStringLiteral("contactRound"), QStringLiteral("Google Contacts"),
                   QStringLiteral("So I know who is who in your network"), QStringLiteral("google_workspace_contacts"),
                   QStringLiteral("google_workspace"), std::nullopt, false, QStringLiteral("contacts"),
                   QStringLiteral("google_workspace")),
         }},
        {QStringLiteral("Review sources"),
         {
             entry(QStringLiteral("mapPin"), QStringLiteral("Google Business Profile"),
                   QStringLiteral("Reviews on your Google Maps / Business listing"),
                   QStringLiteral("google_business_profile"), QStringLiteral("google_business_profile"), std::nullopt,
                   false, QStringLiteral("reviews"), QStringLiteral("google")),
             entry(QStringLiteral("smartphone"), QStringLiteral("App Store Connect"),
                   QStringLiteral("Reviews on your iOS app"), QStringLiteral("app_store_connect"),
                   QStringLiteral("app_store_connect"), std::nullopt, false, QStringLiteral("reviews"),
                   QStringLiteral("apple")),
             entry(QStringLiteral("play"), QStringLiteral("Google Play Console"),
                   QStringLiteral("Reviews on your Android app"), QStringLiteral("google_play_console"),
                   QStringLiteral("google_play_console"), std::nullopt, false, QStringLiteral("reviews"),
                   QStringLiteral("google")),
         }},
        {QStringLiteral("Social"),
         {
             entry(QStringLiteral("x"), QStringLiteral("Twitter / X"), QStringLiteral("Post and schedule tweets"),
                   std::nullopt, std::nullopt, QStringLiteral("Twitter"), false, QStringLiteral("social"),
                   QStringLiteral("twitter")),
             entry(QStringLiteral("linkedin"), QStringLiteral("LinkedIn"), QStringLiteral("Share professional updates"),
                   std::nullopt, std::nullopt, QStringLiteral("LinkedIn"), false, QStringLiteral("social"),
                   QStringLiteral("linkedin")),
             entry(QStringLiteral("linkedin"), QStringLiteral("LinkedIn Community"),
                   QStringLiteral("Manage community posts"), std::nullopt, std::nullopt,
                   QStringLiteral("LinkedInCommunity"), false, QStringLiteral("social"), QStringLiteral("linkedin")),
             entry(QStringLiteral("tiktok"), QStringLiteral("TikTok"), QStringLiteral("Share short-form videos"),
                   std::nullopt, std::nullopt, QStringLiteral("TikTok"), false, QStringLiteral("social"),
                   QStringLiteral("tiktok")),
             entry(QStringLiteral("snapchat"), QStringLiteral("Snapchat"),
                   QStringLiteral("Connect your Snapchat account"), std::nullopt, std::nullopt,
                   QStringLiteral("Snapchat"), false, QStringLiteral("social"), QStringLiteral("snapchat")),
             entry(QStringLiteral("reddit"), QStringLiteral("Reddit"), QStringLiteral("Engage with communities"),
                   std::nullopt, std::nullopt, QStringLiteral("Reddit"), false, QStringLiteral("social"),
                   QStringLiteral("reddit")),
         }},
        {QStringLiteral("Voice"),
         {
             entry(QStringLiteral("phone"), QStringLiteral("Alohaa"),
                   QStringLiteral("AI-powered calling and voice IVR"), std::nullopt, std::nullopt,
                   QStringLiteral("alohaa"), false, QStringLiteral("voice"), QStringLiteral("alohaa")),
             entry(QStringLiteral("mic"), QStringLiteral("Bolna"), QStringLiteral("AI voice agent builder"),
                   std::nullopt, std::nullopt, QStringLiteral("bolna"), false, QStringLiteral("voice"),
                   QStringLiteral("bolna")),
         }},
        {QStringLiteral("AI models"),
         {
             entry(QStringLiteral("cpu"), QStringLiteral("Azure OpenAI"),
                   QStringLiteral("Image generation with your Azure key"), std::nullopt, std::nullopt,
                   QStringLiteral("azure_openai"), false, QStringLiteral("ai"), QStringLiteral("azure_openai")),
             entry(QStringLiteral("bot"), QStringLiteral("OpenAI"),
                   QStringLiteral("Sora video generation with your OpenAI key"), std::nullopt, std::nullopt,
                   QStringLiteral("openai"), false, QStringLiteral("ai"), QStringLiteral("openai")),
             entry(QStringLiteral("video"), QStringLiteral("HeyGen"), QStringLiteral("AI avatar video generation"),
                   std::nullopt, std::nullopt, QStringLiteral("heygen"), false, QStringLiteral("ai"),
                   QStringLiteral("heygen")),
         }},
        {QStringLiteral("Business tools"),
         {
             entry(QStringLiteral("ticket"), QStringLiteral("Jira"), QStringLiteral("Track issues and project work"),
                   std::nullopt, std::nullopt, QStringLiteral("jira"), false, QStringLiteral("projects"),
                   QStringLiteral("jira")),
             entry(QStringLiteral("handshake"), QStringLiteral("Salesforce"),
                   QStringLiteral("Track deals and customer records"), std::nullopt, std::nullopt,
                   QStringLiteral("salesforce"), false, QStringLiteral("crm"), QStringLiteral("salesforce")),
             entry(QStringLiteral("magnet"), QStringLiteral("HubSpot"), QStringLiteral("Track contacts and deals"),
                   std::nullopt, std::nullopt, QStringLiteral("hubspot"), false, QStringLiteral("crm"),
                   QStringLiteral("hubspot")),
             entry(QStringLiteral("messageSquare"), QStringLiteral("Twilio"), QStringLiteral("Track SMS and calls"),
                   std::nullopt, std::nullopt, QStringLiteral("twilio"), false, QStringLiteral("messaging"),
                   QStringLiteral("twilio")),
             entry(QStringLiteral("hash"), QStringLiteral("Slack"), QStringLiteral("Track team messages"), std::nullopt,
                   std::nullopt, QStringLiteral("slack"), false, QStringLiteral("messaging"), QStringLiteral("slack")),
             entry(QStringLiteral("send"), QStringLiteral("Telegram"),
                   QStringLiteral("Connect a Telegram bot to track messages"), std::nullopt, std::nullopt,
                   QStringLiteral("telegram"), false, QStringLiteral("messaging"), QStringLiteral("telegram")),
             entry(QStringLiteral("megaphone"), QStringLiteral("Mailchimp"),
                   QStringLiteral("Track campaigns and audiences"), std::nullopt, std::nullopt,
                   QStringLiteral("mailchimp"), false, QStringLiteral("email"), QStringLiteral("mailchimp")),
             entry(QStringLiteral("atSign"), QStringLiteral("Mailgun"),
                   QStringLiteral("Track inbound and delivered email"), std::nullopt, std::nullopt,
                   QStringLiteral("mailgun"), false, QStringLiteral("email"), QStringLiteral("mailgun")),
         }},
    };
    return table;
}

QList<ConnectorEntry> entries()
{
    QList<ConnectorEntry> all;
    for (const ConnectorGroup &group : groups())
        all.append(group.entries);
    return all;
}

const QStringList &sectionOrder(ConnectorViewMode mode)
{
    static const QStringList byFunction = keysOf(functionLabels());
    static const QStringList byProvider = keysOf(providerLabels());
    return mode == ConnectorViewMode::function ? byFunction : byProvider;
}

QString sectionLabel(ConnectorViewMode mode, const QString &key)
{
    for (const auto &pair : labelsOf(mode)) {
        if (pair.first == key)
            return pair.second;
    }
    return key;
}

QList<ConnectorSection> sections(ConnectorViewMode mode)
{
    QList<ConnectorSection> result;
    const QList<ConnectorEntry> all = entries();
    for (const QString &key : sectionOrder(mode)) {
        ConnectorSection section{key, sectionLabel(mode, key), {}};
        for (const ConnectorEntry &e : all) {
            const QString &value = mode == ConnectorViewMode::function ? e.function : e.providerTag;
            if (!value.isEmpty() && value == key)
                section.entries.append(e);
        }
        if (!section.entries.isEmpty())
            result.append(section);
    }
    return result;
}

std::optional<ConnectorViewMode> viewModeFromName(const QString &name)
{
    if (name == QLatin1String("function"))
        return ConnectorViewMode::function;
    if (name == QLatin1String("provider"))
        return ConnectorViewMode::provider;
    return std::nullopt;
}

QString viewModeName(ConnectorViewMode mode)
{
    return mode == ConnectorViewMode::function ? QStringLiteral("function") : QStringLiteral("provider");
}

const QStringList &glyphIconKeys()
{
    static const QStringList keys{
        QStringLiteral("wallet"),       QStringLiteral("briefcase"),     QStringLiteral("users"),
        QStringLiteral("userCog"),      QStringLiteral("headphones"),    QStringLiteral("kanban"),
        QStringLiteral("package"),      QStringLiteral("mail"),          QStringLiteral("cloud"),
        QStringLiteral("contactRound"), QStringLiteral("calendar"),      QStringLiteral("mapPin"),
        QStringLiteral("smartphone"),   QStringLiteral("play"),          QStringLiteral("phone"),
        QStringLiteral("mic"),          QStringLiteral("cpu"),           QStringLiteral("bot"),
        QStringLiteral("video"),        QStringLiteral("ticket"),        QStringLiteral("handshake"),
        QStringLiteral("magnet"),       QStringLiteral("messageSquare"), QStringLiteral("hash"),
        QStringLiteral("send"),         QStringLiteral("megaphone"),     QStringLiteral("atSign"),
    };
    return keys;
}

bool isGlyphIcon(const QString &key) { return glyphIconKeys().contains(key); }

const QStringList &settingsCapableKeys()
{
    static const QStringList keys{
        QStringLiteral("razorpay"),
        QStringLiteral("zoho_books"),
        QStringLiteral("zoho_crm"),
        QStringLiteral("zoho_people"),
        QStringLiteral("zoho_desk"),
        QStringLiteral("zoho_projects"),
        QStringLiteral("zoho_inventory"),
        QStringLiteral("meta_whatsapp"),
        QStringLiteral("meta_pages_messaging"),
        QStringLiteral("meta_ig_messaging"),
        QStringLiteral("meta_messenger"),
        QStringLiteral("microsoft_outlook"),
        QStringLiteral("microsoft_calendar"),
        QStringLiteral("microsoft_onedrive"),
        QStringLiteral("microsoft_contacts"),
        QStringLiteral("google_workspace_gmail"),
        QStringLiteral("google_workspace_calendar"),
        QStringLiteral("google_workspace_drive"),
        QStringLiteral("google_workspace_contacts"),
        QStringLiteral("google_business_profile"),
        QStringLiteral("app_store_connect"),
        QStringLiteral("google_play_console"),
    };
    return keys;
}

bool isSettingsCapable(const QString &key) { return settingsCapableKeys().contains(key); }

QString labelForProductKey(const QString &product)
{
    const QList<ConnectorGroup> &all = groups();
    for (const int index : kLabelGroups) {
        for (const ConnectorEntry &e : all.at(index).entries) {
            if (e.product && *e.product == product)
                return e.title;
        }
    }
    return product;
}

QString firstTimeTitle(const QString &provider, const std::optional<QString> &product)
{
    const QString key = product && !product->isEmpty() ? *product : provider;
    for (const ConnectorEntry &e : groups().at(kFirstTimeGroup).entries) {
        // An entry without a product matches by its "provider" field, which the platform
        // entries lack: Razorpay keeps its raw key.
        const std::optional<QString> &own = e.product ? e.product : e.provider;
        if (own && *own == key)
            return e.title;
    }
    return key;
}

} // namespace ConnectorCatalogue

} // namespace solmek
