// The views of the connection plan page: its states, the placeholder, the sections with their
// rows, the combined billing row and its menu.
#include "features/connections/onboarding_connection_plan_page.h"

#include "features/connections/onboarding_connect_style.h"
#include "features/onboarding_plan/api.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingConnectStyle;
using namespace onboarding_connect;

const QString kTag = QStringLiteral("OnboardingConnectionPlanPage");
// This value doubles as a billing choice, so m_billingChoice has three cases: unset (nothing
// picked yet), "none" (the person declined), or a provider key.
const QString kNone = QStringLiteral("none");
// The combined row is filed in m_rows under this key, because it stands for several providers at
// once.
const QString kBilling = QStringLiteral("billing");
constexpr int kBillingMenuWidth = 260;
// The highlight fades out over this fraction of a block's width on either side of its centre. With
// the animation at 0.5, the gradient runs from base at 0.2 through the highlight at 0.5 to base at
// 0.8.
constexpr qreal kShimmerSpread = 0.3;
// The placeholder's blocks: the heading's two lines, then per row a title line, a text line and
// the button.
constexpr int kHeadWidth = 260;
constexpr int kHeadHeight = 28;
constexpr int kSubWidth = 340;
constexpr int kSubHeight = 16;
constexpr int kTitleWidth = 120;
constexpr int kTitleHeight = 14;
constexpr int kTextHeight = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 36;
constexpr int kNeededRows = 3;
constexpr int kOptionalRows = 2;

// One block of the loading placeholder; the highlight sweeps with the page's animation.
class ShimmerBlock : public QWidget {
public:
    // Without a width, just the height is fixed and the layout stretches the block to the space
    // that is left.
    ShimmerBlock(QVariantAnimation *anim, std::optional<int> width, int height, QWidget *parent = nullptr)
        : QWidget(parent), m_anim(anim)
    {
        if (width)
            setFixedSize(*width, height);
        else
            setFixedHeight(height);
        // Passing the block as the context ends the connection when the block is destroyed, so a
        // running animation does not call into a block that a rebuild has thrown away.
        connect(anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The animation is held through a QPointer, so a block that outlives it paints at position
        // 0.
        const qreal v = m_anim ? m_anim->currentValue().toReal() : 0;
        QLinearGradient g(0, 0, width(), 0);
        // Gradient stops must lie between 0 and 1, hence the clamping: at v = 0.1 they fall at 0,
        // 0.1 and 0.4. Setting a stop at a position already taken replaces its colour, so the
        // order of these three calls decides what the block's edges look like.
        g.setColorAt(qBound(0.0, v - kShimmerSpread, 1.0), Style::shimmerBase(this));
        g.setColorAt(qBound(0.0, v, 1.0), Style::shimmerHighlight(this));
        g.setColorAt(qBound(0.0, v + kShimmerSpread, 1.0), Style::shimmerBase(this));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), AppTheme::radiusSmall, AppTheme::radiusSmall);
        p.fillPath(path, g);
    }

private:
    QPointer<QVariantAnimation> m_anim;
};

QLabel *sectionCaption(const QString &text)
{
    auto *label = new ElegantSectionLabel(text);
    return label;
}

} // namespace

// Discards everything shown and builds the page anew from the members and the frame's state, so
// whoever changes one of them has to call this for the change to be seen. The order of the
// branches is the priority of the states: loading hides all others, then missing goals, then a
// load error, then the confirmation, and last the plan itself.
void OnboardingConnectionPlanPage::rebuild()
{
    // Declared first so that it spans the whole rebuild: it is constructed while the old widgets
    // still exist and destroyed once the new ones are in place.
    const FocusKeeper focus(this, m_frame->content());
    // m_rows holds bare pointers to the widgets about to be cleared, so it is emptied first and
    // row() cannot hand out one of them. It fills again only through buildRow() and
    // buildBillingRow(), and stays empty in the states that show no rows.
    m_rows.clear();
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    m_frame->setShimmerWanted(m_frame->isLoading());
    if (m_frame->isLoading()) {
        column->addWidget(buildShimmer());
    } else if (m_noGoals) {
        column->addWidget(m_frame->notice({QStringLiteral("Pick your goals first"),
                                           QStringLiteral("Once you have chosen your goals, I can tell you exactly "
                                                          "what I need to work on them."),
                                           QStringLiteral("noticeCard")}));
    } else if (m_frame->hasLoadError() && !m_plan) {
        // Reached only when no plan is held. If a plan is already there, a load error leaves it in
        // place and falls through to the branches below.
        column->addWidget(m_frame->loadErrorCard(QStringLiteral("I had trouble loading your access list.")));
    } else if (m_frame->isDone()) {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        auto *check = new QLabel;
        // The tick is rendered here, at the present colour and pixel ratio, so it takes on a new
        // theme or screen only with the next rebuild.
        check->setPixmap(
            LucideIcon::pixmap(Glyph::circleCheck, Style::glyphIcon, Style::connectedGreen(), devicePixelRatioF()));
        row->addWidget(check, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        QLabel *noted = plainLabel(QStringLiteral("Noted."));
        noted->setObjectName(QStringLiteral("notedText"));
        texts->addWidget(noted);
        texts->addWidget(plainLabel(QStringLiteral("You can connect these anytime from Settings."), true));
        row->addLayout(texts, 1);
        QWidget *frame = card(box);
        frame->setObjectName(QStringLiteral("confirmedCard"));
        column->addWidget(frame);
    } else {
        column->addWidget(buildContent());
    }
    // The stretch takes up the spare height, which keeps short states such as a single notice at
    // the top of the page.
    column->addStretch(1);
}

// Follows the outline of buildContent(), two heading lines and then two cards, so that the page
// shifts little when the plan arrives. The blocks share the frame's one animation and therefore
// sweep in step, each across its own width.
QWidget *OnboardingConnectionPlanPage::buildShimmer()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("planShimmer"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ShimmerBlock(m_frame->shimmer(), kHeadWidth, kHeadHeight));
    column->addWidget(new ShimmerBlock(m_frame->shimmer(), kSubWidth, kSubHeight));
    // The section captions are real text even while loading, because they do not depend on the
    // plan. Only the rows beneath them are placeholder blocks.
    const auto placeholderCard = [this](const QString &caption, int rows) {
        auto *inner = new QWidget;
        auto *list = new QVBoxLayout(inner);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(AppTheme::space12);
        list->addWidget(sectionCaption(caption));
        for (int i = 0; i < rows; ++i) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppTheme::space12);
            row->addWidget(new ShimmerBlock(m_frame->shimmer(), Style::glyphBox, Style::glyphBox));
            auto *lines = new QVBoxLayout;
            lines->setSpacing(AppTheme::space6);
            lines->addWidget(new ShimmerBlock(m_frame->shimmer(), kTitleWidth, kTitleHeight));
            // No width is given, so this line fills the room between the glyph and the button
            // block.
            lines->addWidget(new ShimmerBlock(m_frame->shimmer(), std::nullopt, kTextHeight));
            row->addLayout(lines, 1);
            row->addWidget(new ShimmerBlock(m_frame->shimmer(), kButtonWidth, kButtonHeight));
            list->addLayout(row);
        }
        return card(inner);
    };
    column->addWidget(placeholderCard(QStringLiteral("Needed for your goals"), kNeededRows));
    column->addWidget(placeholderCard(QStringLiteral("Helpful but optional"), kOptionalRows));
    return box;
}

// Requires m_plan to hold a value. Goes through the plan's buckets in order of use: accounts that
// work, accounts needed, accounts that would help, and goals that need nothing. An empty bucket
// adds no widget, so no caption stands over an empty list.
QWidget *OnboardingConnectionPlanPage::buildContent()
{
    const ConnectionPlanResponse &plan = *m_plan;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);
    // A goal that appears in several rows counts once. A count of 1 gives "You picked 1 goal.",
    // while 0 or 3 take the plural.
    const int count = goalCount(plan);
    const QString picked = count == 1
                               ? QStringLiteral("You picked 1 goal.")
                               : QStringLiteral("You picked ") + QString::number(count) + QStringLiteral(" goals.");
    column->addWidget(heroHeader(QStringLiteral("What I need access to"),
                                 picked + QStringLiteral(" Here's what I need to work on them.")));
    // A degraded plan still lists its rows; the card merely tells the person that they are
    // defaults.
    if (plan.degraded) {
        column->addWidget(new ElegantAdvisoryCard(QStringLiteral("Note"),
                                                  QStringLiteral("I could not personalise this list just now. These "
                                                                 "are sensible defaults based on your goals."),
                                                  ElegantTone::warning));
    }
    // Connected accounts appear as pills with nothing to press. They are not entered in m_rows, so
    // row() does not find them.
    if (!plan.connected.isEmpty()) {
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("connectedStrip"));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space8);
        row->addWidget(plainLabel(QStringLiteral("Already working with:"), true));
        for (const ConnectionPlanRow &r : plan.connected)
            row->addWidget(new OnboardingStatusPill(capped(r.displayName), Style::connectedGreen(), true));
        row->addStretch(1);
        column->addWidget(strip);
    }
    if (!plan.needed.isEmpty())
        column->addWidget(buildSection(QStringLiteral("Needed for your goals"), plan.needed, false));
    if (!plan.optional.isEmpty())
        column->addWidget(buildSection(QStringLiteral("Helpful but optional"), plan.optional, true));
    if (!plan.noConnectionNeeded.isEmpty()) {
        auto *inner = new QWidget;
        auto *list = new QVBoxLayout(inner);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(AppTheme::space8);
        list->addWidget(sectionCaption(QStringLiteral("Already covered, nothing to connect")));
        for (const NoConnectionNeededEntry &entry : plan.noConnectionNeeded) {
            auto *line = new QHBoxLayout;
            line->setSpacing(AppTheme::space8);
            // Without a known name for the goal, the chip is left out and the note stands alone,
            // so a raw id is not shown.
            if (m_goalNames.contains(entry.goalId))
                line->addWidget(new ElegantToneChip(capped(m_goalNames.value(entry.goalId)), ElegantTone::neutral));
            line->addWidget(plainLabel(capped(entry.note), true), 1);
            list->addLayout(line);
        }
        QWidget *frame = card(inner);
        frame->setObjectName(QStringLiteral("nothingNeededCard"));
        column->addWidget(frame);
    }
    // All four buckets must be empty. A plan with nothing but connected accounts shows the strip
    // above and not this card.
    if (plan.connected.isEmpty() && plan.needed.isEmpty() && plan.optional.isEmpty() &&
        plan.noConnectionNeeded.isEmpty()) {
        QWidget *frame = card(plainLabel(QStringLiteral("Everything I need is already connected. You are set.")));
        frame->setObjectName(QStringLiteral("allCoveredCard"));
        column->addWidget(frame);
    }
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("continueFooter"));
    auto *footColumn = new QVBoxLayout(footer);
    footColumn->setContentsMargins(0, 0, 0, 0);
    footColumn->setSpacing(AppTheme::space8);
    QLabel *note = plainLabel(
        QStringLiteral("You can connect these anytime from Settings. Skipping now does not block anything."), true);
    note->setAlignment(Qt::AlignRight);
    footColumn->addWidget(note);
    // While the acknowledgement is being written, the button gets an empty handler, so a press
    // cannot start a second onContinue(). Label and handler are both fixed at build time, so
    // leaving this state takes a rebuild.
    auto *next = new PrimaryButton(m_frame->isWriting() ? QStringLiteral("Saving...") : QStringLiteral("Continue"),
                                   m_frame->isWriting() ? std::function<void()>() : std::function<void()>([this] {
                                       runDetached(onContinue(), this, kTag);
                                   }));
    next->setObjectName(QStringLiteral("continueButton"));
    footColumn->addWidget(next, 0, Qt::AlignRight);
    column->addWidget(footer);
    return box;
}

// Sorts the rows first and lays them out afterwards, which moves billing providers to the end of
// the section. For example, billing A, a calendar and billing B become the calendar row followed
// by one "A or B" row. The grouping is per section: one billing provider in each of two sections
// gives two ordinary rows.
QWidget *OnboardingConnectionPlanPage::buildSection(const QString &caption, const QList<ConnectionPlanRow> &rows,
                                                    bool optional)
{
    auto *inner = new QWidget;
    auto *list = new QVBoxLayout(inner);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(AppTheme::space12);
    list->addWidget(sectionCaption(caption));
    QList<QWidget *> shown;
    QList<ConnectionPlanRow> billing;
    for (const ConnectionPlanRow &row : rows) {
        if (isBillingProvider(row.provider))
            billing.append(row);
        else
            shown.append(buildRow(row, optional));
    }
    // Two or more billing providers are alternatives, so they share one row with a menu. A single
    // one leaves nothing to choose and gets the ordinary row under its own provider key.
    if (billing.size() >= 2)
        shown.append(buildBillingRow(billing, optional));
    else if (billing.size() == 1)
        shown.append(buildRow(billing.first(), optional));
    // Dividers go between rows only: three rows get two, and a single row gets none.
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            list->addWidget(new ElegantDivider);
        list->addWidget(shown.at(i));
    }
    QWidget *frame = card(inner);
    frame->setObjectName(optional ? QStringLiteral("optionalSection") : QStringLiteral("neededSection"));
    return frame;
}

// Returns nullptr when none of the ids has a known name, so callers must test the result before
// adding it. Ids without a name are skipped: of two goals with one known name, "For:" is followed
// by one chip. Repeated ids are not merged here; buildBillingRow() does that before it calls.
QWidget *OnboardingConnectionPlanPage::buildForChips(const QStringList &goalIds)
{
    QStringList names;
    for (const QString &id : goalIds) {
        if (m_goalNames.contains(id))
            names.append(m_goalNames.value(id));
    }
    if (names.isEmpty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("forGoalChips"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space6);
    row->addWidget(plainLabel(QStringLiteral("For:"), true));
    for (const QString &name : std::as_const(names))
        row->addWidget(new ElegantToneChip(capped(name), ElegantTone::neutral));
    row->addStretch(1);
    return box;
}

// The right-hand side shows exactly one of four things: the "On it." pill, the "Ask my team"
// button, a spinner, or the "Connect" button. The chosen state is also given as the row's
// accessible description, which stays empty while the row offers a button.
QWidget *OnboardingConnectionPlanPage::buildRow(const ConnectionPlanRow &planRow, bool optional)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new OnboardingProviderGlyph(planChrome(planRow.provider)), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    const QString name = capped(planRow.displayName.isEmpty() ? fallbackName(planRow.provider) : planRow.displayName);
    // The visible title is cut to one line, so the accessible name carries the text as it was
    // before that cut.
    auto *title =
        new ElidedText(name, AppTheme::labelLarge(), optional ? AppTheme::txtSecondary : AppTheme::txtPrimary, 1);
    title->setAccessibleName(name);
    texts->addWidget(title);
    if (!planRow.why.isEmpty())
        texts->addWidget(plainLabel(capped(planRow.why), true));
    if (QWidget *chips = buildForChips(planRow.forGoalIds))
        texts->addWidget(chips);
    row->addLayout(texts, 1);
    QString state;
    // Assisted rows are decided first, so they never show a spinner or a "Connect" button,
    // whatever m_connecting holds.
    if (planRow.assisted) {
        const std::optional<QString> category = assistedCategoryOf(planRow);
        // A request counts if the plan reports it or if its category is in m_requested. The second
        // case lets the pill appear before a newer plan says so, and it covers other assisted rows
        // of the same category too.
        const bool requested = planRow.requested || m_requested.contains(category.value_or(QString()));
        if (requested) {
            state = QStringLiteral("On it.");
            row->addWidget(new OnboardingStatusPill(state, Style::connectedGreen(), false), 0, Qt::AlignVCenter);
        } else {
            // The handler runs long after this method returns, when planRow may refer to a
            // replaced plan or to a list local to buildSection(). It therefore keeps its own copy.
            const ConnectionPlanRow copy = planRow;
            auto *ask = new PrimaryButton(QStringLiteral("Ask my team"),
                                          [this, copy] { runDetached(handleAssistedRequest(copy), this, kTag); });
            ask->setObjectName(QStringLiteral("askTeamButton"));
            ask->setAccessibleDescription(name);
            row->addWidget(ask, 0, Qt::AlignVCenter);
        }
    } else if (m_connecting && *m_connecting == planRow.provider) {
        state = QStringLiteral("Connecting");
        auto *ring = new CircularLoader;
        ring->setFixedSize(Style::spinnerSize, Style::spinnerSize);
        ring->setAccessibleName(QStringLiteral("Connecting ") + name);
        row->addWidget(ring, 0, Qt::AlignVCenter);
    } else {
        const ConnectionPlanRow copy = planRow;
        // m_connecting names a single provider. While it is set, the other rows keep their button
        // but with an empty handler, so a second connection cannot be started from them.
        auto *connect = new PrimaryButton(
            QStringLiteral("Connect"),
            m_connecting ? std::function<void()>() : [this, copy] { runDetached(handleConnect(copy), this, kTag); });
        connect->setObjectName(QStringLiteral("connectButton"));
        connect->setAccessibleDescription(name);
        row->addWidget(connect, 0, Qt::AlignVCenter);
    }
    box->setObjectName(QStringLiteral("planRow:") + planRow.provider);
    box->setAccessibleName(name);
    box->setAccessibleDescription(state);
    // Inserting replaces an earlier entry with the same key. Should a provider appear in two
    // sections, row() returns the one built last.
    m_rows.insert(planRow.provider, box);
    return box;
}

// Requires at least two rows, since the glyph is made from the first two. The states are tested in
// the order connecting, declined, not yet chosen, chosen, so a running connection shows its
// spinner even if a choice is already recorded.
QWidget *OnboardingConnectionPlanPage::buildBillingRow(const QList<ConnectionPlanRow> &rows, bool optional)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new OnboardingProviderGlyph(planChrome(rows.at(0).provider), planChrome(rows.at(1).provider)), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    QStringList names;
    QStringList goalIds;
    QString why;
    // Merges the rows into one text: all names, the first reason that is not empty, and the goals
    // without repeats in order of first appearance. Row A with no reason and goals 1 and 2, plus
    // row B with "Invoices" and goals 2 and 3, gives "A or B", "Invoices" and goals 1, 2, 3.
    for (const ConnectionPlanRow &r : rows) {
        names.append(r.displayName);
        if (why.isEmpty())
            why = r.why;
        for (const QString &id : r.forGoalIds) {
            if (!goalIds.contains(id))
                goalIds.append(id);
        }
    }
    const QString title = capped(names.join(QStringLiteral(" or ")));
    auto *name =
        new ElidedText(title, AppTheme::labelLarge(), optional ? AppTheme::txtSecondary : AppTheme::txtPrimary, 1);
    name->setAccessibleName(title);
    texts->addWidget(name);
    if (!why.isEmpty())
        texts->addWidget(plainLabel(capped(why), true));
    const bool declined = m_billingChoice && *m_billingChoice == kNone;
    if (declined)
        texts->addWidget(plainLabel(QStringLiteral("No problem. I will keep a simple list with you instead."), true));
    if (QWidget *chips = buildForChips(goalIds))
        texts->addWidget(chips);
    row->addLayout(texts, 1);

    // One row stands for all these providers, so a connection to any of them turns its button into
    // the spinner.
    bool connecting = false;
    for (const ConnectionPlanRow &r : rows)
        connecting = connecting || (m_connecting && *m_connecting == r.provider);
    QString state;
    if (connecting) {
        state = QStringLiteral("Connecting");
        auto *ring = new CircularLoader;
        ring->setFixedSize(Style::spinnerSize, Style::spinnerSize);
        ring->setAccessibleName(QStringLiteral("Connecting ") + title);
        row->addWidget(ring, 0, Qt::AlignVCenter);
    } else if (declined) {
        state = QStringLiteral("Skipped");
        row->addWidget(new OnboardingStatusPill(state, AppTheme::txtSecondary(this), false), 0, Qt::AlignVCenter);
    } else if (!m_billingChoice) {
        auto *choose = new PrimaryButton(QStringLiteral("Choose"));
        choose->setObjectName(QStringLiteral("chooseButton"));
        choose->setAccessibleDescription(title);
        // As with "Connect", the button stays without a handler while some other account is being
        // connected.
        if (!m_connecting) {
            const QList<ConnectionPlanRow> copy = rows;
            // The handler belongs to the button it points at, so it holds a guarded pointer and
            // opens no menu on a button that is gone.
            QPointer<PrimaryButton> anchor(choose);
            choose->setOnPressed([this, anchor, copy] {
                if (anchor)
                    openBillingMenu(anchor, copy);
            });
        }
        row->addWidget(choose, 0, Qt::AlignVCenter);
    } else {
        // The first row's name stands in when the recorded choice matches none of the rows.
        QString chosen = rows.first().displayName;
        for (const ConnectionPlanRow &r : rows) {
            if (r.provider == *m_billingChoice)
                chosen = r.displayName;
        }
        state = capped(chosen);
        row->addWidget(new OnboardingStatusPill(state, Style::connectedGreen(), true), 0, Qt::AlignVCenter);
    }
    box->setObjectName(QStringLiteral("planRow:billing"));
    box->setAccessibleName(title);
    box->setAccessibleDescription(state);
    // Filed under "billing" and not under the providers' own keys, so look-ups for this row have
    // to use that key.
    m_rows.insert(kBilling, box);
    return box;
}

// Offers the providers under their own keys plus "none", and acts on the answer once control is
// back in the event loop. The menu itself changes nothing on the page.
void OnboardingConnectionPlanPage::openBillingMenu(QWidget *anchor, const QList<ConnectionPlanRow> &rows)
{
    QList<ElegantPopupItem> items;
    for (const ConnectionPlanRow &r : rows) {
        ElegantPopupItem item;
        item.value = r.provider;
        item.label = capped(r.displayName);
        items.append(item);
    }
    ElegantPopupItem neither;
    neither.value = kNone;
    neither.label = QStringLiteral("Neither, keep a simple list with you");
    items.append(neither);
    ElegantPopupOptions options;
    options.menuWidth = kBillingMenuWidth;
    // The menu's callback may run after the page has been destroyed, so it goes through a guarded
    // pointer and not through `this`.
    QPointer<OnboardingConnectionPlanPage> self(this);
    showElegantPopup(
        anchor, items,
        [self](const QVariant &value) {
            if (!self)
                return;
            // Copied out of the variant now, because the reference is no longer valid when the
            // queued call runs.
            const QString choice = value.toString();
            // After the menu has closed: the row that opened it is rebuilt.
            QMetaObject::invokeMethod(
                self,
                [self, choice] {
                    if (!self)
                        return;
                    // Declining needs no connection, so it is recorded right here, and the rebuild
                    // swaps the "Choose" button for the "Skipped" pill. A provider goes to
                    // handleBillingConnect(), and this method leaves m_billingChoice alone.
                    if (choice == kNone) {
                        self->m_billingChoice = kNone;
                        self->rebuild();
                    } else {
                        self->handleBillingConnect(choice);
                    }
                },
                Qt::QueuedConnection);
        },
        options);
}

} // namespace solmek
