// Shots of the kit's surfaces, buttons and popup menu.
#include "shot_layout.h"
#include "shot_registry.h"

#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elegant_stats_row.h"
#include "kit/elegant_surface_label.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace solmek;

namespace {

// These wrappers give the shots below short names and a common spacing of 12, as this file's code
// sits outside the solmek::shots namespace.
QWidget *column(std::initializer_list<QWidget *> children, int spacing = 12)
{
    return shots::shotColumn(children, spacing);
}

QWidget *row(std::initializer_list<QWidget *> children, int spacing = 12) { return shots::shotRow(children, spacing); }

QWidget *text(const QString &s)
{
    // The colour is passed as a function of the widget rather than as a value, so the label can
    // look it up for itself when it needs it. Wrapping lets a long text break at the column's
    // width instead of widening the column.
    auto *label =
        new ElegantSurfaceLabel(s, AppTheme::bodyMedium(), [](const QWidget *c) { return AppTheme::txtPrimary(c); });
    label->setWordWrap(true);
    return label;
}

QWidget *card(ElegantElevation e, const QString &s, std::optional<QColor> accent = std::nullopt, bool tappable = false)
{
    auto *c = new ElegantCard(text(s), QMargins(16, 12, 16, 12), e);
    c->setAccentColor(accent);
    // Having a handler is what makes the card tappable, so an empty one is enough. A plain card
    // must get none at all.
    if (tappable)
        c->setOnTap([] {});
    return c;
}

} // namespace

SOLMEK_SHOT(
    "kit-elegant-cards",
    [](QWidget *) {
        return column({card(ElegantElevation::flat, QStringLiteral("Flat card")),
                       card(ElegantElevation::standard, QStringLiteral("Standard card")),
                       card(ElegantElevation::lifted, QStringLiteral("Lifted card")),
                       card(ElegantElevation::standard, QStringLiteral("Accent border"), AppTheme::accent()),
                       card(ElegantElevation::standard, QStringLiteral("Tappable card"), std::nullopt, true)},
                      16);
    },
    QSize(420, 400));

SOLMEK_SHOT(
    "kit-elegant-tones",
    [](QWidget *) {
        // Builds a new set of chips on each call. A widget can have one parent, so the outlined
        // and solid rows cannot share theirs.
        auto chips = [](bool solid) {
            return row({new ElegantToneChip(QStringLiteral("NEUTRAL"), ElegantTone::neutral, solid),
                        new ElegantToneChip(QStringLiteral("INFO"), ElegantTone::info, solid),
                        new ElegantToneChip(QStringLiteral("SUCCESS"), ElegantTone::success, solid),
                        new ElegantToneChip(QStringLiteral("WARNING"), ElegantTone::warning, solid),
                        new ElegantToneChip(QStringLiteral("CRITICAL"), ElegantTone::critical, solid)},
                       8);
        };
        auto *stats = new ElegantStatsRow(
            {new ElegantStatTile(QStringLiteral("12"), QStringLiteral("Open tasks")),
             new ElegantStatTile(QStringLiteral("4"), QStringLiteral("Done today"), ElegantTone::success),
             new ElegantStatTile(QStringLiteral("2"), QStringLiteral("Overdue"), ElegantTone::critical)});
        // A row with a single tile, to set against the row of three above it.
        auto *single = new ElegantStatsRow(
            {new ElegantStatTile(QStringLiteral("87%"), QStringLiteral("Reach"), ElegantTone::info)});
        return column(
            {chips(false), chips(true), stats, single,
             new ElegantAdvisoryCard(
                 QStringLiteral("Note"),
                 QStringLiteral("Drafts are kept for 30 days. After that they are removed for good."),
                 ElegantTone::info),
             new ElegantAdvisoryCard(QStringLiteral("Error"), QStringLiteral("The report could not be generated."),
                                     ElegantTone::critical)},
            14);
    },
    QSize(560, 480));

SOLMEK_SHOT(
    "kit-elegant-buttons",
    [](QWidget *) {
        auto *hovered = new PrimaryButton(QStringLiteral("Hovered"), [] {});
        auto *withIcon = new PrimaryButton(QStringLiteral("Delete"), [] {});
        withIcon->setGlyph(Glyph::trash2);
        // With an empty label, the "Close" passed along with the glyph is the one piece of text
        // this button has.
        auto *glyphOnly = new TextActionButton(QString(), [] {});
        glyphOnly->setGlyph(Glyph::x, QStringLiteral("Close"));
        auto *loading = new CleanButton(
            QStringLiteral("Saving"), [] {}, CleanButtonVariant::primary);
        loading->setLoading(true);
        auto *wide = new PrimaryButton(QStringLiteral("Continue"), [] {});
        wide->setFillWidth(true);
        auto *focused = new CleanButton(
            QStringLiteral("Focused"), [] {}, CleanButtonVariant::secondary);
        // The button is in no window yet, so focus has to wait until the event loop runs, after
        // the page has been returned. The Tab reason makes it count as keyboard focus, which
        // matters for a focus mark that a mouse click would not bring up.
        QTimer::singleShot(0, focused, [focused] { focused->setFocus(Qt::TabFocusReason); });
        Q_UNUSED(hovered);
        // The buttons labelled "Disabled" are those with no handler, either left out or passed as
        // {}. That is why the others take an empty lambda although nothing in the shot clicks
        // them.
        return column(
            {row({new PrimaryButton(QStringLiteral("Primary"), [] {}), new PrimaryButton(QStringLiteral("Disabled")),
                  withIcon}),
             wide,
             row({new TextActionButton(QStringLiteral("Cancel"), [] {}),
                  new TextActionButton(QStringLiteral("Disabled")), glyphOnly}),
             row({new CleanButton(
                      QStringLiteral("Primary"), [] {}, CleanButtonVariant::primary),
                  new CleanButton(
                      QStringLiteral("Secondary"), [] {}, CleanButtonVariant::secondary),
                  new CleanButton(
                      QStringLiteral("Outline"), [] {}, CleanButtonVariant::outline),
                  new CleanButton(
                      QStringLiteral("Ghost"), [] {}, CleanButtonVariant::ghost)}),
             row({loading, new CleanButton(QStringLiteral("Disabled"), {}, CleanButtonVariant::outline), focused})},
            16);
    },
    QSize(620, 380), 300);

SOLMEK_SHOT(
    "kit-elegant-popup",
    [](QWidget *window) {
        auto *anchor = new TextActionButton(QStringLiteral("Status"), [] {});
        auto *page = column({row({anchor}), text(QStringLiteral("The page under the menu."))});
        // The menu is placed by its anchor, which has no position on screen until the page has
        // been returned and shown. The zero timer puts the opening off until the event loop runs,
        // and is dropped if the anchor is destroyed first.
        QTimer::singleShot(0, anchor, [anchor] {
            // The three flags that end each item go by position, and since all are bool a swapped
            // pair would still compile. "Blocked" alone has the first one false, "Delete" alone
            // has the second one true, and "Done" alone has the third one true.
            QList<ElegantPopupItem> items{
                {QStringLiteral("open"), QStringLiteral("Open"), Glyph::info, {}, true, false, false},
                {QStringLiteral("done"), QStringLiteral("Done"), Glyph::check, {}, true, false, true},
                {QStringLiteral("blocked"),
                 QStringLiteral("Blocked (not allowed)"),
                 Glyph::triangleAlert,
                 {},
                 false,
                 false,
                 false},
                {QStringLiteral("delete"), QStringLiteral("Delete"), Glyph::trash2, {}, true, true, false},
            };
            showElegantPopup(anchor, items, [](const QVariant &) {});
        });
        Q_UNUSED(window);
        return page;
    },
    QSize(420, 320), 400);

SOLMEK_SHOT(
    "kit-elegant-popup-capped",
    [](QWidget *) {
        // Fourteen items in a window 300 high would get about 21 pixels each even without the
        // header, so the menu cannot show them all at once and its height has to be capped.
        auto *anchor = new TextActionButton(QStringLiteral("Cadence"), [] {});
        auto *page = column({row({anchor})});
        QTimer::singleShot(0, anchor, [anchor] {
            QList<ElegantPopupItem> items;
            // The loop starts at 1 because i is both the item's value and its number of days. 1
            // has its own wording, as the pattern would give "Every 1 days"; 2 gives "Every 2
            // days". The item for 3 is the one with its last flag set.
            for (int i = 1; i <= 14; ++i)
                items.append({i,
                              i == 1 ? QStringLiteral("Every day") : QStringLiteral("Every %1 days").arg(i),
                              0,
                              {},
                              true,
                              false,
                              i == 3});
            // The side margins take 32 of the menu's width of 200, which leaves the header at most
            // 168 for its text; anything longer wraps, as text() turns word wrap on.
            auto *header = text(QStringLiteral("Pick a cadence"));
            header->setContentsMargins(16, 8, 16, 8);
            ElegantPopupOptions options;
            options.header = header;
            options.multiSelect = true;
            options.menuWidth = 200;
            showElegantPopup(
                anchor, items, [](const QVariant &) {}, options);
        });
        return page;
    },
    QSize(320, 300), 400);
