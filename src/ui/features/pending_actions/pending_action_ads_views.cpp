// The ads views of the detail page: a budget moved between ad sets or campaigns, and one ad
// set's new daily budget.
#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_style.h"
#include "features/pending_actions/pending_action_typed_views.h"
#include "features/pending_actions/pending_action_view_parts.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elided_text.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>

namespace solmek::PendingActionTypedViews {

namespace B = PendingActionBlocks;
namespace F = PendingActionFormat;
namespace P = PendingActionViewParts;

namespace {

// One-key shorthand for F::firstText with no fallback given; the builders below test the result
// with isEmpty() and choose their own default wording.
QString text(const QJsonObject &map, const char *key) { return F::firstText(map, {key}); }

// Empty parts are dropped before joining, so a payload without an account name leaves no doubled
// separator in the meta line: {"A", "", "Budget shift"} becomes "A · Budget shift". If all parts
// are empty the result is empty.
QString joinNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts) {
        if (!p.isEmpty())
            kept.append(p);
    }
    return kept.join(QStringLiteral(" \u00B7 "));
}

// One line of a budget move: who it concerns, "current → proposed", and a chip worked out from the
// same two numbers. Both kinds of shift use it, so they look alike. The row has no parent yet; the
// caller has to place it in a layout.
QWidget *shiftRow(const QString &label, const QString &currency, double current, double proposed)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("pendingActionShiftRow"));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    const PendingActionStyle style = PendingActionStyle::forWidget(nullptr);
    // The stretch of 3 here against 4 for the amounts splits the width left beside the chip, which
    // has no stretch of its own. With about 700 px to share, the label gets roughly 300 and the
    // amounts 400.
    l->addWidget(new ElidedText(label, style.body, &AppTheme::txtPrimary, 1, row), 3);
    l->addWidget(new ElidedText(F::formatBudget(currency, current) + QStringLiteral(" \u2192 ") +
                                    F::formatBudget(currency, proposed),
                                style.meta, &AppTheme::txtSecondary, 1, row),
                 4);
    // The chip is derived from the raw numbers, not from the formatted texts, so rounding in the
    // display can't change it.
    const F::ToneText chip = F::shiftChip(current, proposed);
    l->addWidget(P::toneChip(chip.text, chip.tone, false, row));
    return row;
}

// Gives one row per entry of withinCampaign.shifts, in payload order. A missing list, a value that
// is not an array and an empty array all reach the same muted note, because toArray() returns an
// empty array for anything else.
QList<QWidget *> withinCampaignShifts(const QJsonObject &payload, const QString &currency)
{
    const QJsonArray shifts =
        F::mapOf(payload.value(QStringLiteral("withinCampaign"))).value(QStringLiteral("shifts")).toArray();
    if (shifts.isEmpty())
        return {B::textLabel(QStringLiteral("No shifts in payload."), false, true)};
    QList<QWidget *> rows;
    for (const QJsonValue &entry : shifts) {
        // An entry that is not an object becomes an empty one here, so it still yields a row
        // instead of being skipped.
        const QJsonObject shift = entry.toObject();
        rows.append(shiftRow(F::adSetLabel(text(shift, "adSetName"), text(shift, "adSetId")), currency,
                             F::toDouble(shift.value(QStringLiteral("currentDailyBudget"))),
                             F::toDouble(shift.value(QStringLiteral("proposedDailyBudget")))));
    }
    return rows;
}

// The name is tried before the id, and each key is read on its own so that an empty name moves on
// to the id: an empty campaignName with campaignId "42" gives "42". With neither, the caller's
// wording stands in.
QString campaignOf(const QJsonObject &side, const QString &fallback)
{
    for (const char *key : {"campaignName", "campaignId"}) {
        const QString value = text(side, key);
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

// Returns exactly two rows, the source first and the destination second. A missing side does not
// remove its row: the row then reads "a campaign" or "another campaign".
QList<QWidget *> crossCampaignShifts(const QJsonObject &payload, const QString &currency)
{
    const QJsonObject cross = F::mapOf(payload.value(QStringLiteral("crossCampaign")));
    const QJsonObject from = F::mapOf(cross.value(QStringLiteral("from")));
    const QJsonObject to = F::mapOf(cross.value(QStringLiteral("to")));
    // Capturing by reference is fine because the lambda is only called in the return statement,
    // while `currency` is still alive.
    const auto row = [&](const QString &prefix, const QJsonObject &side, const QString &fallback) {
        return shiftRow(prefix + campaignOf(side, fallback), currency,
                        F::toDouble(side.value(QStringLiteral("currentDailyBudget"))),
                        F::toDouble(side.value(QStringLiteral("proposedDailyBudget"))));
    };
    return {row(QStringLiteral("Pull from \u00B7 "), from, QStringLiteral("a campaign")),
            row(QStringLiteral("Send to \u00B7 "), to, QStringLiteral("another campaign"))};
}

QWidget *ruleChip(const QString &description)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(P::toneChip(QStringLiteral("From rule: ") + F::truncate(description), ElegantTone::neutral, false));
    // The stretch takes up the rest of the row, so the chip stays at the left instead of being
    // spread over the card's width.
    l->addStretch(1);
    return row;
}

// The skeleton both ads builders end in: header with the status as its badge, meta line, card with
// the body, then a footer chosen by the status alone. The body widgets are handed on to the card,
// so a caller must not place them anywhere else.
QWidget *frame(const QString &objectName, const QString &title, const QString &status, const QString &meta,
               QList<QWidget *> body, const Handlers &h)
{
    QVBoxLayout *layout = nullptr;
    // viewColumn sets `layout` through the pointer, so it has to run before the first addWidget.
    QWidget *view = P::viewColumn(objectName, &layout);
    layout->addWidget(B::actionTypeHeader(title, Glyph::target, {}, status));
    QWidget *metaLine = B::textLabel(meta, false, true);
    metaLine->setObjectName(QStringLiteral("pendingActionAdsMeta"));
    layout->addWidget(metaLine);
    layout->addWidget(P::elegantCard(body));
    if (B::isFinal(status))
        layout->addWidget(B::processedCard(status));
    else
        layout->addWidget(B::approveRejectRow(QStringLiteral("Approve"), QStringLiteral("Sending..."), h.approve,
                                              h.showRejectDialog, h.tracker));
    return view;
}

} // namespace

// The payload's `kind` decides two things that must stay in step: the wording at the end of the
// meta line and which reader fills the card.
QWidget *buildBudgetShiftContent(const QJsonObject &action, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString kind = text(payload, "kind");
    const QString currency = F::firstText(payload, {"currency"}, QStringLiteral("USD"));
    // An unknown or missing kind is not an error: it reads "Budget shift", and the card then holds
    // no rows, only the next step and, if given, the rule.
    const QString kindLabel = kind == QLatin1String("within-campaign")  ? QStringLiteral("Within-campaign reallocation")
                              : kind == QLatin1String("cross-campaign") ? QStringLiteral("Cross-campaign shift")
                                                                        : QStringLiteral("Budget shift");
    // The platform is upper-cased first so that the label lookup gets the same key whatever case
    // the payload uses.
    const QString meta = joinNonEmpty(
        {F::adPlatformLabel(text(payload, "platform").toUpper()), text(payload, "adAccountName"), kindLabel});
    QList<QWidget *> body;
    if (kind == QLatin1String("within-campaign"))
        body.append(withinCampaignShifts(payload, currency));
    else if (kind == QLatin1String("cross-campaign"))
        body.append(crossCampaignShifts(payload, currency));
    body.append(new ElegantSectionLabel(QStringLiteral("What I would do next")));
    const QString reason = text(payload, "reason");
    body.append(B::textLabel(reason.isEmpty() ? QStringLiteral("Approve the proposed budget reallocation.") : reason));
    // The chip is left out for an empty description; otherwise it would show "From rule: " with
    // nothing after it.
    const QString rule = text(payload, "mandateDescription");
    if (!rule.isEmpty())
        body.append(ruleChip(rule));
    return frame(QStringLiteral("pendingActionBudgetShiftView"), QStringLiteral("Budget shift"), status, meta, body, h);
}

// Concerns a single ad set, so the two budgets are read from the top level of the payload, not
// from a list or a nested side as in the budget shift.
QWidget *buildAdSpendChangeContent(const QJsonObject &action, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString currency = F::firstText(payload, {"currency"}, QStringLiteral("USD"));
    const double current = F::toDouble(payload.value(QStringLiteral("currentDailyBudget")));
    const double proposed = F::toDouble(payload.value(QStringLiteral("proposedDailyBudget")));
    // The last part names the ad set, where the budget shift view names the kind of move.
    const QString meta =
        joinNonEmpty({F::adPlatformLabel(text(payload, "platform").toUpper()), text(payload, "adAccountName"),
                      F::adSetLabel(text(payload, "adSetName"), text(payload, "adSetId"))});
    QList<QWidget *> body;
    auto *today = new ElegantStatTile(F::formatBudget(currency, current), QStringLiteral("Today"));
    auto *next = new ElegantStatTile(F::formatBudget(currency, proposed), QStringLiteral("Proposed"));
    body.append(P::equalRow({today, next}));
    // Uses the same pair of numbers as the two tiles above, so chip and tiles can't disagree.
    const F::ToneText delta = F::adSpendDeltaChip(current, proposed);
    auto *chipRow = new QWidget;
    auto *chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->addWidget(P::toneChip(delta.text, delta.tone, false));
    chipLayout->addStretch(1);
    body.append(chipRow);
    body.append(new ElegantSectionLabel(QStringLiteral("What I would do next")));
    const QString reason = text(payload, "reason");
    body.append(B::textLabel(reason.isEmpty() ? QStringLiteral("Adjust the daily budget on this ad set.") : reason));
    const QString rule = text(payload, "mandateDescription");
    if (!rule.isEmpty())
        body.append(ruleChip(rule));
    return frame(QStringLiteral("pendingActionAdSpendView"), QStringLiteral("Ad spend change"), status, meta, body, h);
}

} // namespace solmek::PendingActionTypedViews
