/*
 * Turns campaigns into what their table rows show and carries out the commands of a row's menu.
 * The CampaignRows functions read a campaign and return links, menu items, labels or a sorted
 * list, and leave the caller's data as it was. runCampaignAction() takes one of the actions that
 * the menu items carry as values and opens the platform's own editor, opens a dialog or asks the
 * view model for the change. Since it waits for answers, it holds the page and the view model
 * through guarded pointers, and its messages go through tell(), which stays silent once the page
 * is gone.
 */
#include "features/ads/campaign_actions.h"

#include "features/ads/budget_dialog.h"
#include "features/ads/dayparting_dialog.h"
#include "features/ads/schedule_dialog.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "models/analytics/ads_platform.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"
#include "view_models/ads_view_model.h"

#include <QWidget>

#include <algorithm>
#include <numeric>
#include <variant>
#include <vector>

namespace solmek {

namespace {

// Encodes all but letters, digits and "-._~", so a separator inside an id is not read as part of
// the address: "a/b&c" becomes "a%2Fb%26c". The result is plain ASCII, which makes fromLatin1()
// lossless.
QString encoded(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// A row's sort key: none, a text or a number.
using SortKey = std::variant<std::monostate, QString, double>;

// Campaign and account keys are lower-cased, so "Zeta" comes after "alpha". A missing account or
// date becomes an empty text rather than no key, which puts it first in ascending order and keeps
// one kind of key per column, as compareKeys() needs. Dates are compared as text.
SortKey keyOf(const AdCampaignMetrics &c, CampaignColumn column)
{
    switch (column) {
    case CampaignColumn::campaign: return c.name.toLower();
    case CampaignColumn::account:
        return c.adAccountName ? c.adAccountName->toLower() : c.adAccountId ? c.adAccountId->toLower() : QString();
    case CampaignColumn::platform: return c.platform;
    case CampaignColumn::created: return c.createdAt.value_or(QString());
    case CampaignColumn::impressions: return double(c.metrics.impressions);
    case CampaignColumn::spend: return c.metrics.spend;
    case CampaignColumn::ctr: return c.metrics.ctr;
    case CampaignColumn::actions: break;
    }
    return std::monostate{};
}

// Negative, zero or positive as a before b, ascending; keys of one column share a kind.
int compareKeys(const SortKey &a, const SortKey &b)
{
    // Only the kind of `a` is tested: std::get throws when `b` holds another kind, and also on a
    // key of none, so sorted() deals with rows without a key before it calls this.
    if (const auto *ta = std::get_if<QString>(&a)) {
        const QString &tb = std::get<QString>(b);
        return *ta < tb ? -1 : (tb < *ta ? 1 : 0);
    }
    const double na = std::get<double>(a);
    const double nb = std::get<double>(b);
    return na < nb ? -1 : (nb < na ? 1 : 0);
}

QString accountText(const AdCampaignMetrics &c)
{
    if (c.adAccountName)
        return *c.adAccountName;
    return c.adAccountId.value_or(QString());
}

void tell(const QPointer<QWidget> &page, ToastVariant variant, const QString &text)
{
    if (!page)
        return;
    switch (variant) {
    case ToastVariant::success: showSuccess(page, text); break;
    case ToastVariant::warning: showWarning(page, text); break;
    default: showError(page, text); break;
    }
}

} // namespace

namespace CampaignRows {

std::optional<QUrl> externalEditUrl(const AdCampaignMetrics &c)
{
    QString address;
    if (c.platform == QLatin1String("meta"))
        address =
            QStringLiteral("https://www.facebook.com/adsmanager/manage/campaigns/edit?campaign_ids=") + encoded(c.id);
    else if (c.platform == QLatin1String("google"))
        address = QStringLiteral("https://ads.google.com/aw/campaigns?campaignId=") + encoded(c.id);
    else if (c.platform == QLatin1String("linkedin"))
        // Both ids are single path segments: a slash or a dot in either stays inside its segment.
        address = QStringLiteral("https://www.linkedin.com/campaignmanager/accounts/") +
                  encoded(c.adAccountId.value_or(QString())) + QStringLiteral("/campaigns/") + encoded(c.id) +
                  QStringLiteral("/edit");
    else
        return std::nullopt;
    // StrictMode turns a malformed address into an invalid URL instead of repairing it. Such a URL
    // has no scheme, so the https test in runCampaignAction() keeps it from being opened.
    return QUrl(address, QUrl::StrictMode);
}

bool isLocked(const AdCampaignMetrics &c) { return c.accountLocked.value_or(false); }

// Dormant means no delivery so far and no sign of it in the status. A single click is enough to
// say no. With all numbers at zero, an active campaign or one in review is still not dormant,
// while one without a status is.
bool isDormant(const AdCampaignMetrics &c)
{
    if (c.metrics.impressions >= 1 || c.metrics.clicks >= 1 || c.metrics.spend > 0)
        return false;
    if (!c.status)
        return true;
    const CampaignStatusBucket b = bucket(*c.status);
    return b != CampaignStatusBucket::active && b != CampaignStatusBucket::inReview;
}

QList<ElegantPopupItem> menuItems(const AdCampaignMetrics &c)
{
    const bool open = !isLocked(c);
    // A campaign without a status is taken as not running, so it offers Resume. Pause and Resume
    // need opposite values of `running`, so at most one of them is enabled, and neither on a
    // locked account.
    const bool running = c.status && bucket(*c.status) == CampaignStatusBucket::active;
    const auto item = [](CampaignAction action, const QString &label, char32_t icon, bool enabled) {
        ElegantPopupItem i;
        i.value = int(action);
        i.label = label;
        i.icon = icon;
        i.enabled = enabled;
        i.destructive = action == CampaignAction::remove;
        return i;
    };
    return {
        item(CampaignAction::edit, QStringLiteral("Edit in Ads Manager"), Glyph::externalLink, true),
        item(CampaignAction::pause, QStringLiteral("Pause"), Glyph::pause, running && open),
        item(CampaignAction::resume, QStringLiteral("Resume"), Glyph::play, !running && open),
        item(CampaignAction::adjustBudget, QStringLiteral("Adjust budget"), Glyph::banknote, open),
        item(CampaignAction::changeSchedule, QStringLiteral("Change schedule"), Glyph::calendar, open),
        item(CampaignAction::setDayparting, QStringLiteral("Time-of-day windows"), Glyph::clock, open),
        item(CampaignAction::remove, QStringLiteral("Delete"), Glyph::trash2, open),
    };
}

QString lockTooltip(const AdCampaignMetrics &c)
{
    if (c.accountLockReason)
        return *c.accountLockReason;
    if (c.platform == QLatin1String("meta"))
        return QStringLiteral("Meta isn't accepting edits on this ad account right now. Open Business Manager → "
                              "Account Settings to check.");
    if (c.platform == QLatin1String("google"))
        return QStringLiteral("Google has this Ads account in a non-editable state. Open Google Ads → Tools → "
                              "Account Status to check.");
    if (c.platform == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn has this ad account in a non-editable state. Open Campaign Manager to check.");
    return QStringLiteral("The ad account is in a non-editable state on ") + c.platform + QLatin1Char('.');
}

QString rowLabel(const AdCampaignMetrics &c)
{
    const QString account = accountText(c);
    return (c.name.isEmpty() ? QStringLiteral("Untitled campaign") : c.name) + QStringLiteral(", ") +
           (account.isEmpty() ? QStringLiteral("unknown account") : account) + QStringLiteral(", ") + c.platform +
           QStringLiteral(", ") + QString::number(c.metrics.impressions) + QStringLiteral(" impressions");
}

bool isSortable(CampaignColumn column) { return column != CampaignColumn::actions; }

QList<AdCampaignMetrics> sorted(QList<AdCampaignMetrics> rows, std::optional<ElegantTableSort> sort)
{
    // The index is a plain int, so its range is checked before the cast to the enum. An index
    // outside it, the actions column or no sort at all returns the rows in the order they came.
    if (!sort || sort->columnIndex < 0 || sort->columnIndex > int(CampaignColumn::actions))
        return rows;
    const auto column = CampaignColumn(sort->columnIndex);
    if (!isSortable(column))
        return rows;
    const bool descending = sort->direction == ElegantSortDirection::descending;
    // Keys are built once per row, not in each comparison, and the sort moves indices instead of
    // whole campaigns. With spends of 5, 20 and 10, descending, `order` goes from 0, 1, 2 to 1, 2,
    // 0, and the rows come out as 20, 10, 5.
    std::vector<SortKey> keys;
    keys.reserve(size_t(rows.size()));
    for (const AdCampaignMetrics &row : std::as_const(rows))
        keys.push_back(keyOf(row, column));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const SortKey &ka = keys[size_t(a)];
        const SortKey &kb = keys[size_t(b)];
        const bool noneA = std::holds_alternative<std::monostate>(ka);
        const bool noneB = std::holds_alternative<std::monostate>(kb);
        // Settled before the direction is looked at, so a row without a key goes last either way.
        // Two such rows count as equal: the answer is false both ways round, as std::sort
        // requires.
        if (noneA || noneB)
            return !noneA && noneB;
        const int c = compareKeys(ka, kb);
        // Swapping < for > reverses the order and still gives false for equal keys. Negating the
        // ascending answer would give true for them, which breaks the strict ordering std::sort
        // depends on.
        return descending ? c > 0 : c < 0;
    });
    QList<AdCampaignMetrics> out;
    out.reserve(rows.size());
    // Each index occurs once in `order`, so no row is moved from twice. `rows` is the function's
    // own value, and the non-const access detaches it from a list the caller may still share.
    for (int i : order)
        out.append(std::move(rows[i]));
    return out;
}

QString detailLocation(const AdCampaignMetrics &c)
{
    return QStringLiteral("/ads/") + c.platform + QLatin1Char('/') + encoded(c.id);
}

} // namespace CampaignRows

QCoro::Task<void> runCampaignAction(QPointer<QWidget> page, QPointer<AdsViewModel> ads, AdCampaignMetrics campaign,
                                    CampaignAction action)
{
    // The coroutine can keep running after its caller has returned, so it owns its campaign and
    // only guards the two objects. This check holds up to the first wait; after that they need
    // testing again.
    if (!page || !ads)
        co_return;
    const QString p = campaign.platform;
    const std::optional<QString> account = campaign.adAccountId;
    switch (action) {
    case CampaignAction::edit: {
        const std::optional<QUrl> url = CampaignRows::externalEditUrl(campaign);
        if (!url) {
            tell(page, ToastVariant::warning, QStringLiteral("No external editor wired for this platform yet."));
            co_return;
        }
        // Only a web address goes to the browser; one it cannot open shows nothing.
        UiHost *host = UiHost::instance();
        if (host && url->scheme() == QLatin1String("https") && host->canOpenExternalUrl(*url))
            host->openExternalUrl(*url);
        co_return;
    }
    // Both directions share one path, and `resume` is the state asked for: true for an active
    // campaign, false for a paused one.
    case CampaignAction::pause:
    case CampaignAction::resume: {
        const bool resume = action == CampaignAction::resume;
        if (!account) {
            tell(page, ToastVariant::error,
                 resume ? QStringLiteral("I can't resume this — the ad account context didn't come through.")
                        : QStringLiteral("I can't pause this — the ad account context didn't come through."));
            co_return;
        }
        auto change = ads->setCampaignActive(p, *account, campaign.id, resume);
        const AdsMutationResult result = co_await std::move(change);
        if (result.ok)
            tell(page, ToastVariant::success,
                 (resume ? QStringLiteral("Live again on ") : QStringLiteral("Paused on ")) + p + QLatin1Char('.'));
        else
            tell(page, ToastVariant::error,
                 result.reason.value_or(resume
                                            ? QStringLiteral("Couldn't resume this campaign. Try again in a moment.")
                                            : QStringLiteral("Couldn't pause this campaign. Try again in a moment.")));
        co_return;
    }
    case CampaignAction::adjustBudget: {
        if (!account) {
            tell(page, ToastVariant::error,
                 QStringLiteral("I can't update the budget — the ad account context didn't come through."));
            co_return;
        }
        // The dialog sends the change and shows its own toast, so there is no outcome to report
        // here. `ads` can be dereferenced because nothing has been awaited since the check at the
        // top.
        auto dialog = showBudgetDialog(page, *ads, campaign);
        co_await std::move(dialog);
        co_return;
    }
    case CampaignAction::changeSchedule: {
        if (!account) {
            tell(page, ToastVariant::error,
                 QStringLiteral("I can't change the schedule — the ad account context didn't come through."));
            co_return;
        }
        auto dialog = showScheduleDialog(page, *ads, campaign);
        co_await std::move(dialog);
        co_return;
    }
    case CampaignAction::setDayparting: {
        if (!account) {
            tell(page, ToastVariant::error,
                 QStringLiteral("I can't set the dayparting — the ad account context didn't come through."));
            co_return;
        }
        auto dialog = showDaypartingDialog(page, *ads, campaign);
        co_await std::move(dialog);
        co_return;
    }
    case CampaignAction::remove: {
        ElegantConfirmOptions options;
        options.body = QStringLiteral("I'll archive ") +
                       (campaign.name.isEmpty() ? QStringLiteral("this campaign")
                                                : QLatin1Char('"') + campaign.name + QLatin1Char('"')) +
                       QStringLiteral(" on ") + p +
                       QStringLiteral(". The platforms don't allow hard deletion, so the campaign stays in their "
                                      "records — but it stops running and falls out of your list.");
        auto asking =
            showElegantConfirm(page, QStringLiteral("Delete this campaign?"), QStringLiteral("Delete"), options);
        const std::optional<bool> confirmed = co_await std::move(asking);
        // Goes on only after an explicit yes: an empty answer and a refusal both end here. The
        // page and the view model are tested again because either may have been destroyed while
        // the question was open.
        if (confirmed != true || !page || !ads)
            co_return;
        if (!account) {
            tell(page, ToastVariant::error,
                 QStringLiteral("I can't delete this — the ad account context didn't come through."));
            co_return;
        }
        auto change = ads->deleteCampaign(p, *account, campaign.id);
        const AdsMutationResult result = co_await std::move(change);
        if (result.ok)
            tell(page, ToastVariant::success, QStringLiteral("Deleted. The platform keeps a soft-archive copy."));
        else
            tell(page, ToastVariant::error,
                 result.reason.value_or(QStringLiteral("Couldn't delete this campaign. Try again in a moment.")));
        co_return;
    }
    }
}

} // namespace solmek
