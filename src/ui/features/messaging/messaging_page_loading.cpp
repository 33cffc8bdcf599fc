#include "features/messaging/messaging_page.h"

#include "features/messaging/messaging_page_parts.h"
#include "services/http/dio_exception.h"
#include "services/logging/console_log_service.h"
#include "services/records/sm_account_service.h"
#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"
#include "utils/run_detached.h"
#include "view_models/messaging_inbox_list.h"

#include <QDebug>
#include <QPointer>

// The inbox's reads: the accounts, then every chosen account's threads at once, each answer
// merged as it comes unless a newer reload overtook it.

namespace solmek {

using namespace messaging_page_parts;

namespace {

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

} // namespace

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

} // namespace solmek
