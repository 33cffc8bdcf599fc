// Ads shots: the budget dialog (empty, with its check failed, busy saving) and the rejection
// mark with its tooltip and its detail dialog.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/ads/api.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "test_tokens.h"
#include "theme/app_theme.h"
#include "view_models/ads_view_model.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

FakeBackend *g_slow = nullptr;

AdCampaignMetrics springSale()
{
    AdCampaignMetrics campaign;
    campaign.id = u"cmp-spring"_s;
    campaign.name = u"Spring tasting menu"_s;
    campaign.platform = u"meta"_s;
    campaign.adAccountId = u"act_101"_s;
    campaign.metrics.currency = u"INR"_s;
    return campaign;
}

// A page-like backdrop for the barrier to cover.
QWidget *backdrop(QWidget *window)
{
    auto *page = new QWidget(window);
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new ElidedText(u"Campaign row %1 of the ad spend page beneath the dialog."_s.arg(i + 1),
                                         AppTheme::bodyLarge(), &AppTheme::txtPrimary, 1));
    layout->addStretch();
    window->layout()->addWidget(page);
    window->resize(760, 600);
    window->show();
    QCoreApplication::processEvents();
    return page;
}

QWidget *topDialog(QWidget *window)
{
    OverlayHost *host = OverlayHost::of(window);
    return host ? host->topEntry() : nullptr;
}

void pressNamed(QWidget *root, const QString &name)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == name || b->accessibleName() == name) {
            b->click();
            return;
        }
    }
}

// Opens the budget dialog; `typed` goes into the amount field and `save` presses Save.
QWidget *budget(QWidget *window, const QString &typed, bool save)
{
    backdrop(window);
    // A model of its own, so a change still out from an earlier picture refuses nothing here.
    auto *ads = new AdsViewModel(window);
    auto opened = showBudgetDialog(window, *ads, springSale());
    Q_UNUSED(opened);
    QWidget *dialog = topDialog(window);
    if (!dialog)
        return nullptr;
    if (auto *field = dialog->findChild<ElegantTextField *>())
        field->lineEdit()->setText(typed);
    if (save)
        pressNamed(dialog, u"Save"_s);
    return nullptr;
}

AdRejection imageRejection()
{
    return {u"IMAGE_TEXT_RATIO_TOO_HIGH"_s,
            u"Meta held this ad back: the picture carries more text than its placements allow."_s,
            u"Swap in a photo of the dish with the offer written in the caption instead."_s};
}

} // namespace

SOLMEK_SHOT(
    "ads-budget-dialog", [](QWidget *window) { return budget(window, QString(), false); }, QSize(760, 600), 300);

SOLMEK_SHOT(
    "ads-budget-dialog-error", [](QWidget *window) { return budget(window, u"0"_s, true); }, QSize(760, 600), 300);

// The change is still out: the controls rest and Save turns.
SOLMEK_SHOT(
    "ads-budget-dialog-busy",
    [](QWidget *window) -> QWidget * {
        if (!g_slow) {
            pointedBackend(g_slow);
            FakeResponse late = FakeResponse::json(QJsonObject{{u"success"_s, true}});
            late.delayMs = 60'000;
            g_slow->on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, late);
        }
        pointedBackend(g_slow);
        test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
        return budget(window, u"2500"_s, true);
    },
    QSize(760, 600), 300);

// The mark beside a campaign's name, its tooltip shown.
SOLMEK_SHOT(
    "ads-rejection-mark",
    [](QWidget *window) -> QWidget * {
        auto *row = new QWidget(window);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(24, 140, 24, 24);
        layout->addWidget(
            new ElidedText(u"Spring tasting menu"_s, AppTheme::bodyMedium(), &AppTheme::txtPrimary, 1, row));
        auto *mark = new RejectionIndicator(imageRejection(), row);
        layout->addWidget(mark);
        layout->addStretch();
        // Once laid out, so the tooltip sits above the mark.
        QTimer::singleShot(60, mark, [mark] { mark->showTooltipNow(); });
        return row;
    },
    QSize(420, 240), 200);

SOLMEK_SHOT(
    "ads-rejection-dialog",
    [](QWidget *window) -> QWidget * {
        backdrop(window);
        auto opened = showRejectionDetails(window, imageRejection());
        Q_UNUSED(opened);
        return nullptr;
    },
    QSize(760, 600), 300);

SOLMEK_SHOT(
    "ads-rejection-dialog-bare",
    [](QWidget *window) -> QWidget * {
        backdrop(window);
        auto opened = showRejectionDetails(window, {QString(), u"LinkedIn paused this ad for review."_s, {}});
        Q_UNUSED(opened);
        return nullptr;
    },
    QSize(760, 600), 300);

} // namespace solmek::shots
