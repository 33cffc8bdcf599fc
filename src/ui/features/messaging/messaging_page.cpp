#include "features/messaging/messaging_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/chat/api.h"
#include "features/messaging/messaging_conversation_tile.h"
#include "features/messaging/messaging_inbox_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_list_controls.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "kit/svg_asset.h"
#include "models/chat_record_json.h"
#include "platform/router/url_router.h"
#include "services/http/dio_exception.h"
#include "services/logging/console_log_service.h"
#include "services/records/sm_account_service.h"
#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"
#include "shell/setup_list_page.h"
#include "theme/app_fonts.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"
#include "view_models/messaging_inbox_list.h"

#include <QDebug>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = MessagingInboxStyle;

const QString kTag = QStringLiteral("MessagingPage");
const QString kFacebook = QStringLiteral("FACEBOOK");
const QString kInstagram = QStringLiteral("INSTAGRAM");
const QString kTwitter = QStringLiteral("TWITTER");
const QString kWhatsApp = QStringLiteral("WHATSAPP");
const QString kTelegram = QStringLiteral("TELEGRAM");

const QStringList &platformOrder()
{
    static const QStringList order{kFacebook, kInstagram, kTwitter, kWhatsApp, kTelegram};
    return order;
}

bool isSupported(const QString &code) { return code == kFacebook || code == kInstagram || code == kWhatsApp; }

// Code points of the icon font where the build carries no asset of the network.
char32_t platformGlyph(const QString &code)
{
    if (code == kFacebook)
        return Glyph::facebook;
    if (code == kInstagram)
        return Glyph::instagram;
    if (code == kTwitter)
        return Glyph::twitter;
    if (code == kWhatsApp)
        return Glyph::phone;
    if (code == kTelegram)
        return Glyph::send;
    return Glyph::messageCircle;
}

QString platformAsset(const QString &code)
{
    const std::optional<QString> icon = MessagingPage::platformIcon(code);
    if (!icon)
        return {};
    const QString asset = QStringLiteral("assets/icons/") + *icon + QStringLiteral(".svg");
    return SvgAsset::resolve(asset).isEmpty() ? QString() : asset;
}

// As a browser's encodeURIComponent: everything but the unreserved marks.
QString encodeComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!'()*")));
}

QString listOf(const QList<SMAccount> &accounts)
{
    QStringList parts;
    for (const SMAccount &a : accounts)
        parts.append(a.platform + QLatin1Char('(') + a.platformUserId.value_or(QStringLiteral("null")) +
                     QLatin1Char(')'));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString setText(const QSet<QString> &set)
{
    QStringList items;
    for (const QString &code : platformOrder()) {
        if (set.contains(code))
            items.append(code);
    }
    for (const QString &other : set) {
        if (!platformOrder().contains(other))
            items.append(other);
    }
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QLabel *textLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ElegantPopupItem popupItem(const QString &value, const QString &label, const QString &platform, bool selected)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.svgAsset = platformAsset(platform);
    item.icon = platformGlyph(platform);
    item.selected = selected;
    return item;
}

// Shows or hides many tiles with their box out of sight, so the box is laid out once.
class TilesBatch {
public:
    explicit TilesBatch(QWidget *box) : m_box(box), m_visible(box->isVisible())
    {
        if (m_visible)
            m_box->hide();
    }
    ~TilesBatch()
    {
        if (m_visible)
            m_box->show();
    }
    TilesBatch(const TilesBatch &) = delete;
    TilesBatch &operator=(const TilesBatch &) = delete;

private:
    QWidget *m_box;
    bool m_visible;
};

} // namespace

MessagingPage::MessagingPage(CoreServices &services, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs in;
              in.title = QStringLiteral("Messaging");
              in.body = new QWidget;
              in.introCard = new PageIntroCard(QStringLiteral("messaging"), QStringLiteral("Messages"),
                                               QStringLiteral("DMs, WhatsApp, email — everything one-to-one in "
                                                              "one place."),
                                               QStringLiteral("Where are your"),
                                               QStringLiteral("the 14 messages waiting for a reply from your "
                                                              "supporter base."));
              in.showBack = true;
              in.scrollable = false;
              in.fullBleed = true;
              in.maxContentWidth = AppScaffold::unlimitedWidth;
              return in;
          }(),
          parent),
      m_list(new MessagingInboxList(this))
{
    setObjectName(QStringLiteral("messagingPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    m_pages = new QStackedWidget;
    ContextualListInputs<SocialConversation> snapshot;
    snapshot.source = QStringLiteral("messaging.list");
    snapshot.moduleId = QStringLiteral("messaging.list");
    snapshot.title = QStringLiteral("Messages");
    snapshot.envelopeKey = QStringLiteral("conversations");
    snapshot.emptySummary = QStringLiteral("No conversations to show.");
    snapshot.itemToJson = [](const SocialConversation &c) {
        QJsonObject json{{QStringLiteral("id"), c.id},
                         {QStringLiteral("platform"), c.platform},
                         {QStringLiteral("unread"), c.unreadCount}};
        if (!c.participants.isEmpty()) {
            QJsonArray names;
            for (const SocialParticipant &p : c.participants)
                names.append(p.name);
            json.insert(QStringLiteral("with"), names);
        }
        if (c.snippet && !c.snippet->trimmed().isEmpty())
            json.insert(QStringLiteral("lastMessage"), *c.snippet);
        return json;
    };
    snapshot.summaryBuilder = [](const QList<SocialConversation> &items) -> std::optional<QString> {
        int unread = 0;
        for (const SocialConversation &c : items)
            unread += c.unreadCount;
        QString text = QString::number(items.size()) + QStringLiteral(" conversations");
        if (unread > 0)
            text += QStringLiteral(", ") + QString::number(unread) + QStringLiteral(" unread");
        return text;
    };
    m_contextual = new ContextualListView<SocialConversation>(std::move(snapshot), m_pages, body);
    bodyLayout->addWidget(m_contextual);

    m_accountsSkeleton = buildSkeleton(m_pages);
    m_pages->addWidget(m_accountsSkeleton);
    m_errorView = buildErrorView();
    m_pages->addWidget(m_errorView);

    // The list: its line, the filters, then one of the conversation states.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("messagingList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    const QMargins padding = SetupListPage::listPadding();
    column->setContentsMargins(padding);
    column->setSpacing(AppTheme::space12);
    const Style style = Style::forWidget(this);
    auto *intro = textLabel(QStringLiteral("Direct messages across your connected accounts"), style.intro,
                            style.secondary, content);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(intro);
    ElegantListControlsConfig config;
    m_controls = new ElegantListControls(config, content);
    m_controls->setObjectName(QStringLiteral("messagingControls"));
    column->addWidget(m_controls);
    m_conversationsSkeleton = buildSkeleton(content);
    column->addWidget(m_conversationsSkeleton);
    m_comingSoon = buildStateView(QString());
    m_comingSoonText = m_comingSoon->findChild<QLabel *>(QStringLiteral("messagingStateText"));
    column->addWidget(m_comingSoon);
    m_emptyView = buildStateView(QStringLiteral("No conversations yet"));
    column->addWidget(m_emptyView);
    m_tilesBox = new QWidget(content);
    m_tilesBox->setObjectName(QStringLiteral("messagingTiles"));
    m_tilesLayout = new QVBoxLayout(m_tilesBox);
    m_tilesLayout->setContentsMargins(0, 0, 0, 0);
    m_tilesLayout->setSpacing(0);
    column->addWidget(m_tilesBox);
    column->addStretch(1);
    m_scroll->setWidget(content);
    QPointer<MessagingPage> self(this);
    m_refresh = new PullToRefreshArea(m_scroll, [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto reload = self->loadAccounts(true);
        co_await std::move(reload);
    });
    m_pages->addWidget(m_refresh);

    connect(m_list, &MessagingInboxList::rowsInserted, this, &MessagingPage::onRowsInserted);
    connect(m_list, &MessagingInboxList::rowsRemoved, this, &MessagingPage::onRowsRemoved);
    // A draft decided in a thread changes its row (the reply is its last message, nothing is
    // unread): the cached answers are stale, so the threads are read again.
    services.feeds().pendingActions.onUpserted(this, [this](const QJsonObject &action) {
        if (!action.contains(QLatin1String("threadId")))
            return;
        m_cache.clear();
        if (!m_accountsLoading && !m_accountsError)
            loadConversationsForPlatform();
    });

    refreshFilters();
    updateView();
    runDetached(loadAccounts(false), this, kTag);
}

MessagingPage::~MessagingPage() = default;

// ---- names and keys ----

QString MessagingPage::platformLabel(const QString &code)
{
    if (code == kFacebook)
        return QStringLiteral("Messenger");
    if (code == kInstagram)
        return QStringLiteral("Instagram");
    if (code == kTwitter)
        return QStringLiteral("Twitter");
    if (code == kWhatsApp)
        return QStringLiteral("WhatsApp");
    if (code == kTelegram)
        return QStringLiteral("Telegram");
    return code;
}

std::optional<QString> MessagingPage::platformIcon(const QString &code)
{
    if (code == kFacebook)
        return QStringLiteral("facebook");
    if (code == kInstagram)
        return QStringLiteral("instagram");
    if (code == kTwitter)
        return QStringLiteral("x");
    if (code == kWhatsApp)
        return QStringLiteral("whatsapp");
    if (code == kTelegram)
        return QStringLiteral("telegram");
    return std::nullopt;
}

QString MessagingPage::formatRelativeTime(const QDateTime &time, const QDateTime &now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7)
        return QString::number(days) + QStringLiteral("d ago");
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = time.toLocalTime().date();
    return QStringLiteral("%1 %2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[date.month() - 1]));
}

std::optional<QString> MessagingPage::threadAddress(const SocialConversation &c)
{
    // An empty or dot-segment id would name another page.
    if (!messagingIdPathSegment(c.id))
        return std::nullopt;
    QString address = QStringLiteral("/messaging/") + encodeComponent(c.id) + QStringLiteral("?platform=") +
                      encodeComponent(c.platform) + QStringLiteral("&pageId=") + encodeComponent(c.pageId);
    if (const std::optional<QString> recipient = c.recipientId())
        address += QStringLiteral("&recipientId=") + encodeComponent(*recipient);
    if (c.sourceIgAccountId)
        address += QStringLiteral("&igAccountId=") + encodeComponent(*c.sourceIgAccountId);
    address += QStringLiteral("&name=") + encodeComponent(c.displayName());
    return address;
}

QString MessagingPage::cacheKeyOf(const SMAccount &account)
{
    return account.platform + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

QString MessagingPage::accountKeyOf(const SMAccount &account)
{
    if (account.platform.toUpper() == kWhatsApp)
        return whatsappKey;
    return account.platform.toLower() + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

QDateTime MessagingPage::now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }

// ---- loading ----

QCoro::Task<std::optional<QList<SMAccount>>> MessagingPage::fetchAccounts(QString category)
{
    try {
        auto request = SMAccountService::getAccounts(this, category);
        QList<SMAccount> accounts = co_await std::move(request);
        std::optional<QList<SMAccount>> out = std::move(accounts);
        co_return out;
    } catch (const std::exception &) {
        co_return std::nullopt; // the service logged it
    }
}

QCoro::Task<void> MessagingPage::loadAccounts(bool refresh)
{
    QPointer<MessagingPage> guard(this);
    if (refresh) {
        m_cache.clear();
        m_accountsLoading = true;
        m_accountsError.reset();
        updateView();
    }
    // Both at once; the answers are awaited one after the other.
    auto socialRequest = fetchAccounts(QStringLiteral("SOCIAL"));
    auto whatsappRequest = fetchAccounts(QStringLiteral("WHATSAPP"));
    const std::optional<QList<SMAccount>> social = co_await std::move(socialRequest);
    const std::optional<QList<SMAccount>> whatsapp = co_await std::move(whatsappRequest);
    if (!guard)
        co_return;
    if (!social || !whatsapp) {
        m_accountsError = loadError;
        m_accountsLoading = false;
        updateView();
        co_return;
    }
    const QList<SMAccount> all = *social + *whatsapp;
    ConsoleLogService::instance().info(QStringLiteral("All accounts: ") + listOf(all));
    QList<SMAccount> kept;
    for (const SMAccount &a : all) {
        const QString platform = a.platform.toUpper();
        if (!isSupported(platform))
            continue;
        // A Facebook login that lists its Pages is not itself an inbox.
        if (platform == kFacebook && a.metadata && a.metadata->contains(QStringLiteral("pages")))
            continue;
        kept.append(a);
    }
    ConsoleLogService::instance().info(QStringLiteral("Filtered messaging accounts: ") + listOf(kept));
    m_accounts = kept;
    m_accountsLoading = false;
    refreshFilters();
    updateView();
    loadConversationsForPlatform();
}

bool MessagingPage::isUnsupportedSelected() const
{
    if (m_selectedPlatforms.isEmpty())
        return false;
    for (const QString &code : m_selectedPlatforms) {
        if (isSupported(code))
            return false;
    }
    return true;
}

void MessagingPage::loadConversationsForPlatform()
{
    const int generation = ++m_generation;
    const bool unsupported = isUnsupportedSelected();
    ConsoleLogService::instance().info(QStringLiteral("Loading conversations for platforms: ") +
                                       setText(m_selectedPlatforms) + QStringLiteral(", isUnsupported: ") +
                                       (unsupported ? QStringLiteral("true") : QStringLiteral("false")) +
                                       QStringLiteral(" (gen=") + QString::number(generation) + QLatin1Char(')'));
    m_pendingFetches = 0;
    if (unsupported) {
        ConsoleLogService::instance().warn(
            QStringLiteral("All selected platforms are unsupported, showing coming soon"));
        m_list->clear();
        m_conversationsLoading = false;
        updateView();
        return;
    }
    QList<SMAccount> toLoad;
    for (const SMAccount &a : std::as_const(m_accounts)) {
        if (m_selectedPlatforms.isEmpty() || m_selectedPlatforms.contains(a.platform.toUpper()))
            toLoad.append(a);
    }
    const bool withWhatsApp = m_selectedPlatforms.isEmpty() || m_selectedPlatforms.contains(kWhatsApp);
    m_list->clear();
    if (toLoad.isEmpty() && !withWhatsApp) {
        m_conversationsLoading = false;
        updateView();
        return;
    }
    QList<Fetch> fetches;
    for (const SMAccount &a : std::as_const(toLoad)) {
        if (a.platform.toUpper() != kWhatsApp && a.platformUserId)
            fetches.append({a, cacheKeyOf(a)});
    }
    if (withWhatsApp)
        fetches.append({std::nullopt, whatsappKey});
    bool allFresh = true;
    for (const Fetch &f : std::as_const(fetches))
        allFresh = allFresh && m_cache.isFresh(f.cacheKey);
    m_conversationsLoading = !allFresh;
    m_pendingFetches = int(fetches.size());
    updateView();
    // Answers from the cache come back at once, the others as the network answers.
    for (const Fetch &f : std::as_const(fetches))
        runDetached(runFetch(f, generation), this, kTag);
}

QCoro::Task<void> MessagingPage::runFetch(Fetch fetch, int generation)
{
    QPointer<MessagingPage> guard(this);
    QList<SocialConversation> answer;
    try {
        if (fetch.account) {
            auto request = fetchForAccount(*fetch.account);
            answer = co_await std::move(request);
        } else {
            auto request = fetchWhatsAppConversations();
            answer = co_await std::move(request);
        }
    } catch (const std::exception &e) {
        if (fetch.account)
            ConsoleLogService::instance().error(QStringLiteral("Error loading conversations for ") +
                                                fetch.account->platform + QStringLiteral(": ") + failureMessage(e));
        else
            ConsoleLogService::instance().error(QStringLiteral("Error loading WhatsApp conversations: ") +
                                                failureMessage(e));
        answer.clear();
    }
    if (!guard)
        co_return;
    mergeAndUpdate(answer, generation);
}

QCoro::Task<QList<SocialConversation>> MessagingPage::fetchForAccount(SMAccount account)
{
    const QString key = cacheKeyOf(account);
    if (std::optional<QList<SocialConversation>> cached = m_cache.fresh(key)) {
        QList<SocialConversation> out = std::move(*cached);
        co_return out;
    }
    const QString platform = account.platform.toLower();
    const QString userId = account.platformUserId.value_or(QString());
    QPointer<MessagingPage> guard(this);
    SocialConversationsResponse response;
    if (account.platform.toUpper() == kInstagram) {
        const QString pageId = account.metadataText(QStringLiteral("linkedFacebookPageId")).value_or(QString());
        if (pageId.isEmpty()) {
            qDebug().noquote() << QStringLiteral("[MessagingPage] IG account ") + userId +
                                      QStringLiteral(" has no linkedFacebookPageId — skipping");
            co_return QList<SocialConversation>();
        }
        auto request = SocialMessagingService::getConversations(this, pageId, platform, userId);
        response = co_await std::move(request);
    } else {
        auto request = SocialMessagingService::getConversations(this, userId, platform);
        response = co_await std::move(request);
    }
    QList<SocialConversation> out = response.data;
    // Whatever reload is current now: the answer is good for the next one too.
    if (guard)
        m_cache.store(key, out);
    co_return out;
}

QCoro::Task<QList<SocialConversation>> MessagingPage::fetchWhatsAppConversations()
{
    if (std::optional<QList<SocialConversation>> cached = m_cache.fresh(whatsappKey)) {
        QList<SocialConversation> out = std::move(*cached);
        co_return out;
    }
    QPointer<MessagingPage> guard(this);
    auto request = WhatsAppMessagingService::getConversations(this);
    const SocialConversationsResponse response = co_await std::move(request);
    QList<SocialConversation> out = response.data;
    if (guard)
        m_cache.store(whatsappKey, out);
    co_return out;
}

void MessagingPage::mergeAndUpdate(const QList<SocialConversation> &answer, int generation)
{
    // An overtaken reload shows nothing, its last answer included.
    if (generation != m_generation)
        return;
    m_pendingFetches = std::max(0, m_pendingFetches - 1);
    m_list->merge(answer);
    m_conversationsLoading = false;
    updateView();
}

// ---- filters ----

const SMAccount *MessagingPage::firstWhatsAppAccount() const
{
    for (const SMAccount &a : m_accounts) {
        if (a.platform.toUpper() == kWhatsApp)
            return &a;
    }
    return nullptr;
}

QList<SocialConversation> MessagingPage::filteredConversations() const
{
    QList<SocialConversation> out;
    out.reserve(m_list->size());
    for (int i = 0; i < m_list->size(); ++i) {
        const MessagingInboxList::Row &row = m_list->at(i);
        if (m_selectedAccounts.isEmpty() || m_selectedAccounts.contains(row.accountKey))
            out.append(row.conversation);
    }
    return out;
}

QList<MessagingPage::AccountOption> MessagingPage::accountOptions() const
{
    const QSet<QString> effective =
        m_selectedPlatforms.isEmpty() ? QSet<QString>{kFacebook, kInstagram, kWhatsApp} : m_selectedPlatforms;
    QList<AccountOption> out;
    bool whatsapp = false;
    for (const SMAccount &a : m_accounts) {
        const QString platform = a.platform.toUpper();
        if (!effective.contains(platform) || !a.platformUserId)
            continue;
        if (platform != kWhatsApp) {
            out.append({accountKeyOf(a), a.displayName.value_or(*a.platformUserId), platform});
            continue;
        }
        if (whatsapp)
            continue;
        whatsapp = true;
        const std::optional<QString> phone = a.firstDisplayPhoneNumber();
        out.append({whatsappKey, phone ? *phone : a.displayName.value_or(QStringLiteral("WhatsApp")), kWhatsApp});
    }
    if (effective.contains(kWhatsApp) && !whatsapp)
        out.append({whatsappKey, QStringLiteral("WhatsApp"), kWhatsApp});
    return out;
}

QString MessagingPage::platformFilterLabel() const
{
    if (m_selectedPlatforms.isEmpty())
        return QStringLiteral("All platforms");
    if (m_selectedPlatforms.size() == 1)
        return platformLabel(*m_selectedPlatforms.cbegin());
    return QString::number(m_selectedPlatforms.size()) + QStringLiteral(" platforms");
}

QString MessagingPage::accountFilterLabel() const
{
    if (m_selectedAccounts.isEmpty())
        return QStringLiteral("All accounts");
    if (m_selectedAccounts.size() == 1)
        return accountLabelForKey(*m_selectedAccounts.cbegin()).value_or(QStringLiteral("All accounts"));
    return QString::number(m_selectedAccounts.size()) + QStringLiteral(" accounts");
}

std::optional<QString> MessagingPage::accountLabelForKey(const QString &key) const
{
    if (key == whatsappKey) {
        const SMAccount *wa = firstWhatsAppAccount();
        if (!wa)
            return QStringLiteral("WhatsApp");
        if (const std::optional<QString> phone = wa->firstDisplayPhoneNumber())
            return phone;
        return wa->displayName.value_or(QStringLiteral("WhatsApp"));
    }
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QString id = key.mid(colon + 1);
    for (const SMAccount &a : m_accounts) {
        if (a.platformUserId == id)
            return a.displayName ? a.displayName : a.username;
    }
    return std::nullopt;
}

std::optional<QString> MessagingPage::resolveAccountLabel(const SocialConversation &c) const
{
    if (c.platform.toUpper() == kWhatsApp) {
        const SMAccount *wa = firstWhatsAppAccount();
        if (!wa)
            return std::nullopt;
        if (const std::optional<QString> phone = wa->firstDisplayPhoneNumber())
            return phone;
        return wa->displayName;
    }
    const QString id = c.sourceIgAccountId.value_or(c.pageId);
    for (const SMAccount &a : m_accounts) {
        if (a.platformUserId == id)
            return a.displayName ? a.displayName : a.username;
    }
    return std::nullopt;
}

QString MessagingPage::comingSoonText() const
{
    QStringList labels;
    for (const QString &code : platformOrder()) {
        if (m_selectedPlatforms.contains(code) && !isSupported(code))
            labels.append(platformLabel(code));
    }
    return labels.join(QStringLiteral(" and ")) + QStringLiteral(" messaging coming soon");
}

void MessagingPage::togglePlatform(const QString &code)
{
    if (m_selectedPlatforms.contains(code))
        m_selectedPlatforms.remove(code);
    else
        m_selectedPlatforms.insert(code);
    if (!m_selectedPlatforms.isEmpty()) {
        // Accounts of a network no longer chosen leave the account selection.
        for (auto it = m_selectedAccounts.begin(); it != m_selectedAccounts.end();) {
            bool keep = true;
            if (*it == whatsappKey) {
                keep = m_selectedPlatforms.contains(kWhatsApp);
            } else if (const qsizetype colon = it->indexOf(QLatin1Char(':')); colon >= 0) {
                keep = m_selectedPlatforms.contains(it->left(colon).toUpper());
            }
            it = keep ? std::next(it) : m_selectedAccounts.erase(it);
        }
    }
    refreshFilters();
    applyTileFilter();
    loadConversationsForPlatform();
}

void MessagingPage::toggleAccount(const QString &key)
{
    if (m_selectedAccounts.contains(key))
        m_selectedAccounts.remove(key);
    else
        m_selectedAccounts.insert(key);
    refreshFilters();
    applyTileFilter();
    updateView();
}

void MessagingPage::refreshFilters()
{
    QList<ElegantPopupItem> platforms;
    for (const QString &code : platformOrder())
        platforms.append(popupItem(code, platformLabel(code), code, m_selectedPlatforms.contains(code)));
    QList<ElegantPopupItem> accounts;
    for (const AccountOption &option : accountOptions())
        accounts.append(popupItem(option.key, option.label, option.platform, m_selectedAccounts.contains(option.key)));
    QPointer<MessagingPage> self(this);
    m_controls->setFilters({
        ListControlsDropdown::of<QString>(
            platformFilterLabel(), platforms,
            [self](std::optional<QString> code) {
                if (self && code)
                    self->togglePlatform(*code);
            },
            std::nullopt, true),
        ListControlsDropdown::of<QString>(
            accountFilterLabel(), accounts,
            [self](std::optional<QString> key) {
                if (self && key)
                    self->toggleAccount(*key);
            },
            std::nullopt, true),
    });
}

// ---- the view ----

MessagingPage::Shown MessagingPage::shown() const
{
    if (m_accountsLoading)
        return Shown::accountsLoading;
    if (m_accountsError)
        return Shown::accountsError;
    if (m_conversationsLoading && m_list->isEmpty())
        return Shown::conversationsLoading;
    if (isUnsupportedSelected())
        return Shown::comingSoon;
    bool anyShown = m_selectedAccounts.isEmpty() && !m_list->isEmpty();
    for (int i = 0; !anyShown && i < m_list->size(); ++i)
        anyShown = m_selectedAccounts.contains(m_list->at(i).accountKey);
    if (anyShown || m_pendingFetches > 0)
        return Shown::conversations;
    return Shown::empty;
}

QWidget *MessagingPage::stateView() const
{
    switch (shown()) {
    case Shown::accountsLoading: return m_accountsSkeleton;
    case Shown::accountsError: return m_errorView;
    case Shown::conversationsLoading: return m_conversationsSkeleton;
    case Shown::comingSoon: return m_comingSoon;
    case Shown::conversations: return m_tilesBox;
    case Shown::empty: return m_emptyView;
    }
    return nullptr;
}

QList<MessagingConversationTile *> MessagingPage::tiles() const
{
    // What the list holds now, also before the queued sync ran.
    const_cast<MessagingPage *>(this)->syncTiles();
    QList<MessagingConversationTile *> out;
    if (shown() != Shown::conversations)
        return out;
    for (MessagingConversationTile *tile : m_tiles) {
        if (!tile->isHidden())
            out.append(tile);
    }
    return out;
}

void MessagingPage::updateView()
{
    const Shown now = shown();
    if (now == Shown::accountsLoading)
        m_pages->setCurrentWidget(m_accountsSkeleton);
    else if (now == Shown::accountsError)
        m_pages->setCurrentWidget(m_errorView);
    else
        m_pages->setCurrentWidget(m_refresh);
    if (m_errorText)
        m_errorText->setText(m_accountsError.value_or(QStringLiteral("Something went wrong")));
    m_conversationsSkeleton->setVisible(now == Shown::conversationsLoading);
    m_comingSoon->setVisible(now == Shown::comingSoon);
    if (now == Shown::comingSoon && m_comingSoonText)
        m_comingSoonText->setText(comingSoonText());
    m_tilesBox->setVisible(now == Shown::conversations);
    m_emptyView->setVisible(now == Shown::empty);
    // Answers come in bursts (every cached account at once): the snapshot is built once after.
    if (!m_snapshotQueued) {
        m_snapshotQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_snapshotQueued = false;
            m_contextual->setItems(filteredConversations());
        });
    }
}

void MessagingPage::applyTileFilter()
{
    syncTiles();
    const TilesBatch batch(m_tilesBox);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const bool keep = m_selectedAccounts.isEmpty() || m_selectedAccounts.contains(m_list->at(i).accountKey);
        m_tiles.at(i)->setHidden(!keep);
    }
}

void MessagingPage::onRowsInserted(int, int) { queueTileSync(); }

void MessagingPage::onRowsRemoved(int, int) { queueTileSync(); }

void MessagingPage::queueTileSync()
{
    // The answers of a reload often come in one burst (every cached account at once): the tiles
    // follow the list once after it instead of once per answer.
    if (m_tilesDirty)
        return;
    m_tilesDirty = true;
    QPointer<MessagingPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->syncTiles();
    });
}

void MessagingPage::syncTiles()
{
    if (!m_tilesDirty)
        return;
    m_tilesDirty = false;
    const TilesBatch batch(m_tilesBox);
    // Tiles are kept for the next rows: making and styling one costs more than filling one.
    for (MessagingConversationTile *tile : std::as_const(m_tiles)) {
        m_tilesLayout->removeWidget(tile);
        tile->hide();
        m_spareTiles.append(tile);
    }
    m_tiles.clear();
    for (int row = 0; row < m_list->size(); ++row) {
        MessagingConversationTile *tile = buildTile(row);
        m_tiles.append(tile);
        m_tilesLayout->addWidget(tile);
        tile->setHidden(!m_selectedAccounts.isEmpty() && !m_selectedAccounts.contains(m_list->at(row).accountKey));
    }
}

MessagingConversationTile *MessagingPage::buildTile(int row)
{
    const SocialConversation &c = m_list->at(row).conversation;
    MessagingConversationTile::Inputs in;
    in.name = c.displayName();
    in.accountLabel = resolveAccountLabel(c);
    if (c.updatedTime) {
        if (const std::optional<QDateTime> at = chat_json::parseIsoDateTime(*c.updatedTime))
            in.time = formatRelativeTime(*at, now());
    }
    in.snippet = c.snippet.value_or(QStringLiteral("No messages yet"));
    in.unreadCount = c.unreadCount;
    const QString platform = c.platform.toUpper();
    in.iconAsset = platformAsset(platform);
    in.iconGlyph = platformGlyph(platform);
    in.showIcon = m_selectedPlatforms.size() != 1;
    if (!m_spareTiles.isEmpty()) {
        MessagingConversationTile *tile = m_spareTiles.takeLast();
        tile->setInputs(std::move(in));
        return tile;
    }
    auto *tile = new MessagingConversationTile(std::move(in), m_tilesBox);
    tile->setObjectName(QStringLiteral("messagingTile"));
    connect(tile, &QAbstractButton::clicked, this, [this, tile] {
        const qsizetype index = m_tiles.indexOf(tile);
        if (index >= 0)
            openConversation(m_list->at(int(index)).conversation);
    });
    return tile;
}

void MessagingPage::openConversation(const SocialConversation &conversation)
{
    const std::optional<QString> address = threadAddress(conversation);
    if (!address)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(*address);
}

QWidget *MessagingPage::buildSkeleton(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("messagingSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(SetupListPage::listPadding());
    column->setSpacing(AppTheme::space8);
    for (int i = 0; i < Style::skeletonRows; ++i)
        column->addWidget(new ShimmerListItem(1, box));
    column->addStretch(1);
    return box;
}

QWidget *MessagingPage::buildStateView(const QString &text)
{
    const Style style = Style::forWidget(this);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppTheme::space16, AppTheme::space24, AppTheme::space16, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    auto *icon =
        new AssetIcon(QStringLiteral("assets/icons/messaging.svg"), Style::stateIcon, &AppTheme::txtTertiary, box);
    if (SvgAsset::resolve(icon->asset()).isEmpty()) {
        delete icon;
        auto *glyph = new QLabel(box);
        glyph->setPixmap(
            LucideIcon::pixmap(Glyph::messageCircle, Style::stateIcon, style.stateIconColor, devicePixelRatioF()));
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setAccessibleName(QStringLiteral("Messaging"));
        column->addWidget(glyph, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(icon, 0, Qt::AlignHCenter);
    }
    auto *label = textLabel(text, style.stateText, style.secondary, box);
    label->setObjectName(QStringLiteral("messagingStateText"));
    column->addWidget(label);
    return box;
}

QWidget *MessagingPage::buildErrorView()
{
    const Style style = Style::forWidget(this);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("messagingError"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    auto *icon = new QLabel(box);
    icon->setPixmap(LucideIcon::pixmap(Glyph::circleAlert, Style::stateIcon, style.errorColor, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(QStringLiteral("Error"));
    column->addWidget(icon);
    m_errorText = textLabel(QStringLiteral("Something went wrong"), style.stateText, style.secondary, box);
    m_errorText->setObjectName(QStringLiteral("messagingErrorText"));
    column->addWidget(m_errorText);
    QPointer<MessagingPage> self(this);
    m_retry = new TextActionButton(
        QStringLiteral("Retry"),
        [self] {
            if (self)
                runDetached(self->loadAccounts(true), self, kTag);
        },
        box);
    m_retry->setObjectName(QStringLiteral("messagingRetry"));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace solmek
