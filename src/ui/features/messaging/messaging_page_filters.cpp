/*
 * Turns networks, accounts and threads into labels, keys and addresses, and runs the two filters.
 * An account key joins the lower-cased network and the account id with a colon, while all WhatsApp
 * accounts share one fixed key; menu entries, the selection and the list's rows are matched by
 * these keys. Picking a menu entry calls a toggle, which changes the selection, rebuilds both
 * menus and filters the tiles. A network change then also reloads the threads, whereas an account
 * change only updates the view.
 */
#include "features/messaging/messaging_page.h"

#include "features/messaging/messaging_page_parts.h"
#include "kit/elegant_list_controls.h"
#include "utils/link_classifier.h"
#include "view_models/messaging_inbox_list.h"

#include <QPointer>
#include <QUrl>

// The inbox's names and keys, and its two filters: by network and by account.

namespace solmek {

using namespace messaging_page_parts;

namespace {

// As a browser's encodeURIComponent: everything but the unreserved marks.
QString encodeComponent(const QString &value)
{
    // The second argument lists marks to leave alone besides letters, digits and "-._~", which Qt
    // never encodes: "a b/c" becomes "a%20b%2Fc". The result is plain ASCII, so reading it as
    // Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!'()*")));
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

} // namespace

// ---- names and keys ----

QString MessagingPage::platformLabel(const QString &code)
{
    // The comparison is exact, case included, so codes must be spelled as the constants are.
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
    // A time ahead of now gives a negative difference and lands here too.
    if (seconds < 60)
        return QStringLiteral("Just now");
    // Each division drops the remainder: 7300 seconds are 121 minutes, then 2 hours, shown as "2h
    // ago".
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7)
        return QString::number(days) + QStringLiteral("d ago");
    // English names whatever the system's locale; month() counts from 1, hence the - 1 below.
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day is the user's local one, which near midnight can differ from the day in the stored
    // time.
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
    // With no recipient and no Instagram account, thread "t1" of page "9" with "Ann Lee" ends up
    // as "/messaging/t1?platform=facebook&pageId=9&name=Ann%20Lee".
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
    // Unlike accountKeyOf(), this keeps the letter case and does not fold WhatsApp accounts into
    // one key. A missing id leaves nothing after the colon.
    return account.platform + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

QString MessagingPage::accountKeyOf(const SMAccount &account)
{
    // One key stands for all WhatsApp accounts, so choosing it covers them together.
    if (account.platform.toUpper() == kWhatsApp)
        return whatsappKey;
    // A platform "Facebook" with id "12" gives "facebook:12"; togglePlatform() reads the network
    // back from the part before the colon.
    return account.platform.toLower() + QLatin1Char(':') + account.platformUserId.value_or(QString());
}

// ---- filters ----

const SMAccount *MessagingPage::firstWhatsAppAccount() const
{
    // The pointer goes into m_accounts, so it must not be kept once that list changes. Null means
    // there is no WhatsApp account.
    for (const SMAccount &a : m_accounts) {
        if (a.platform.toUpper() == kWhatsApp)
            return &a;
    }
    return nullptr;
}

bool MessagingPage::isUnsupportedSelected() const
{
    // No selection means all networks, never an unsupported choice.
    if (m_selectedPlatforms.isEmpty())
        return false;
    for (const QString &code : m_selectedPlatforms) {
        // One supported network among the chosen ones is enough to keep the list on show.
        if (isSupported(code))
            return false;
    }
    return true;
}

QList<SocialConversation> MessagingPage::filteredConversations() const
{
    QList<SocialConversation> out;
    out.reserve(m_list->size());
    for (int i = 0; i < m_list->size(); ++i) {
        const MessagingInboxList::Row &row = m_list->at(i);
        // The same test as for the tiles, so the snapshot and the visible tiles follow one rule.
        if (m_selectedAccounts.isEmpty() || m_selectedAccounts.contains(row.accountKey))
            out.append(row.conversation);
    }
    return out;
}

QList<MessagingPage::AccountOption> MessagingPage::accountOptions() const
{
    // With no network chosen, accounts of these three are offered; those of another network appear
    // only once it is chosen.
    const QSet<QString> effective =
        m_selectedPlatforms.isEmpty() ? QSet<QString>{kFacebook, kInstagram, kWhatsApp} : m_selectedPlatforms;
    QList<AccountOption> out;
    bool whatsapp = false;
    for (const SMAccount &a : m_accounts) {
        const QString platform = a.platform.toUpper();
        // Without an id no distinct key could be made, so such accounts are not offered.
        if (!effective.contains(platform) || !a.platformUserId)
            continue;
        if (platform != kWhatsApp) {
            out.append({accountKeyOf(a), a.displayName.value_or(*a.platformUserId), platform});
            continue;
        }
        // WhatsApp gets a single entry, labelled from its first account with an id: the phone
        // number, else the display name, else the plain word.
        if (whatsapp)
            continue;
        whatsapp = true;
        const std::optional<QString> phone = a.firstDisplayPhoneNumber();
        out.append({whatsappKey, phone ? *phone : a.displayName.value_or(QStringLiteral("WhatsApp")), kWhatsApp});
    }
    // The entry is offered even when no WhatsApp account with an id was found.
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
    // For "instagram:17" this is "17"; the network part plays no role in the search below.
    const QString id = key.mid(colon + 1);
    for (const SMAccount &a : m_accounts) {
        // An account without an id never equals the string. The username stands in for a missing
        // display name and may be missing itself.
        if (a.platformUserId == id)
            return a.displayName ? a.displayName : a.username;
    }
    return std::nullopt;
}

std::optional<QString> MessagingPage::resolveAccountLabel(const SocialConversation &c) const
{
    if (c.platform.toUpper() == kWhatsApp) {
        const SMAccount *wa = firstWhatsAppAccount();
        // Unlike accountLabelForKey(), there is no fallback word here; the tile simply gets no
        // account label.
        if (!wa)
            return std::nullopt;
        if (const std::optional<QString> phone = wa->firstDisplayPhoneNumber())
            return phone;
        return wa->displayName;
    }
    // A thread that came through an Instagram account is matched by that account's id, any other
    // by its page's id.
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
    // Goes through the fixed order, because a QSet has no stable one and the text would vary.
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
    // An emptied selection means all networks again, so every chosen account may stay.
    if (!m_selectedPlatforms.isEmpty()) {
        // Accounts of a network no longer chosen leave the account selection.
        for (auto it = m_selectedAccounts.begin(); it != m_selectedAccounts.end();) {
            bool keep = true;
            if (*it == whatsappKey) {
                keep = m_selectedPlatforms.contains(kWhatsApp);
            } else if (const qsizetype colon = it->indexOf(QLatin1Char(':')); colon >= 0) {
                // Account keys hold the network in lower case: "instagram:17" is cut to
                // "instagram" and upper-cased before the look-up.
                keep = m_selectedPlatforms.contains(it->left(colon).toUpper());
            }
            // erase() returns the next position; stepping on from an erased iterator would be
            // invalid.
            it = keep ? std::next(it) : m_selectedAccounts.erase(it);
        }
    }
    refreshFilters();
    applyTileFilter();
    // Comes last, when both selections are settled and the stale accounts are gone.
    loadConversationsForPlatform();
}

// Nothing is fetched here: the rows are already in the list and only their visibility changes.
void MessagingPage::toggleAccount(const QString &key)
{
    if (m_selectedAccounts.contains(key))
        m_selectedAccounts.remove(key);
    else
        m_selectedAccounts.insert(key);
    refreshFilters();
    applyTileFilter();
    // The filter may have hidden the last visible tile or brought one back, so the state is worked
    // out anew.
    updateView();
}

void MessagingPage::refreshFilters()
{
    // Both menus are rebuilt whole, since labels, entries and ticks depend on the accounts and on
    // both selections. m_controls must exist by now.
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
                // A callback without a value, or one that comes after the page is gone, changes
                // nothing.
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

} // namespace solmek
