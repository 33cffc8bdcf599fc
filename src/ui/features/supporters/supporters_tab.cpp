/*
 * Shows the supporters as a list of cards that status chips and a search field narrow on the
 * client. Rows come from the service through supportersFetch() into the list model, whose row
 * filter asks keeps(); the frame then shows cards, or the loading, empty or error view. Chips and
 * typing only change m_statusFilter and m_query and refilter the loaded rows, while a pull, a
 * retry or a finished removal loads again through refreshData(). A removal is a detached coroutine
 * that may outlive the tab, so it checks a guard after each wait before it touches the tab's
 * members.
 */
#include "features/supporters/supporters_tab.h"

#include "app/core_services.h"
#include "features/supporters/associate_supporter_card.h"
#include "features/supporters/associates_style.h"
#include "kit/asset_icon.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/page_search_field.h"
#include "kit/selectable_button_accessible.h"
#include "kit/shimmer_loader.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/poll_clock.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

using supporter::EnrichedSupporter;
using supporter::SupporterStatus;

namespace {

const QString kTag = QStringLiteral("SupportersTab");
const QString kAll = QStringLiteral("all");

// One status chip: filled with the accent and a white semi-bold label when it is the filter,
// else bordered on the secondary background.
class FilterChip : public KitButton {
public:
    FilterChip(const QString &label, const QString &value, QWidget *parent) : KitButton(parent), m_value(value)
    {
        SelectableButtonAccessible::mark(this);
        setText(label);
        setObjectName(QStringLiteral("associatesChip"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    const QString &value() const { return m_value; }
    void setSelected(bool selected)
    {
        // An unchanged value is skipped only once the "kitSelected" property exists. Without that
        // second test a first setSelected(false) would return early, as m_selected already starts
        // as false, and the accessible state would not be set.
        if (selected == m_selected && property("kitSelected").isValid())
            return;
        m_selected = selected;
        SelectableButtonAccessible::setSelected(this, selected);
        // The selected label uses another font, so the width in sizeHint() can change. The row's
        // layout has to ask for it again, or the text may not fit the old box.
        updateGeometry();
        update();
    }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override
    {
        const AssociatesStyle style = AssociatesStyle::forWidget(this);
        // Measures with the font that paintEvent() will use for the same state; the two choices
        // must stay alike. The size policy is fixed, so a label 40 px wide gives a chip of 40 + 2
        // * chipPadX.
        const QFontMetrics metrics((m_selected ? style.chipSelected : style.chip).font());
        return {metrics.horizontalAdvance(text()) + 2 * AssociatesStyle::chipPadX, AssociatesStyle::chipHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AssociatesStyle style = AssociatesStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the 1 px border on pixel centres, so it stays sharp and inside
        // the widget. For a chip 22 px high the box is 21 and the radius 10.5, which makes the
        // ends half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(AssociatesStyle::accent());
        } else {
            p.setPen(QPen(AppTheme::bdrLight(this), 1));
            p.setBrush(AppTheme::bgSecondary(this));
        }
        p.drawRoundedRect(box, radius, radius);
        // The hover overlay goes over the fill but under the label, so it does not dull the text.
        // A selected chip has none, since clicking it again changes nothing.
        if (!m_selected)
            paintHoverOverlay(p, radius);
        p.setFont((m_selected ? style.chipSelected : style.chip).font());
        p.setPen(m_selected ? AppTheme::onAccent() : AppTheme::txtPrimary(this));
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box.adjusted(1, 1, -1, -1), radius, this);
    }

private:
    QString m_value;
    bool m_selected = false;
};

// A red alert glyph beside the words that say what failed.
class AlertMark : public QWidget {
public:
    explicit AlertMark(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(AssociatesStyle::emptyIcon, AssociatesStyle::emptyIcon);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::circleAlert, AssociatesStyle::emptyIcon, AppTheme::schemeError());
    }
};

// "Remove Supporter" with two text buttons: true for "Remove", false for "Cancel", none when
// dismissed (or with no window to show it in).
QCoro::Task<std::optional<bool>> askRemove(QWidget *context, QString name)
{
    // A local of the coroutine lives until co_return, so the modal scope covers the whole wait for
    // an answer.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    // Checked before the dialog is created, so this early return leaves no frame behind that
    // nobody owns.
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Remove Supporter"));
    frame->setObjectName(QStringLiteral("associatesRemoveDialog"));
    // The button callbacks are stored in the dialog and may run when it is already being torn
    // down; the QPointer turns null once the frame is destroyed.
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBodyText(QStringLiteral("Are you sure you want to remove ") + name + u'?', AppTheme::space12);
    frame->setSafeButton(frame->addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(false);
    }));
    frame->addButtonGap(AppTheme::space8);
    frame->addSecondaryButton(QStringLiteral("Remove"), [guard] {
        if (guard)
            guard->finish(true);
    });
    // The result is asked for before the dialog is pushed, so the wait is in place before a button
    // can be pressed. After push() the coroutine no longer uses the frame itself.
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    // An empty optional means dismissed. "Cancel" arrives as a present QVariant holding false, so
    // it passes this test and comes back as false, not as none.
    if (!value)
        co_return std::nullopt;
    co_return value->toBool();
}

} // namespace

SupportersTab::SupportersTab(CoreServices &services, const PollClock &clock, QWidget *parent)
    : QWidget(parent), m_service(services.supporters()), m_clock(clock)
{
    setObjectName(QStringLiteral("supportersTab"));
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    // The model has to exist before the frame is built, because the frame takes it and the row
    // callbacks read from it. The filter below reads the tab's fields each time it runs, so a
    // changed filter needs only refilter().
    m_model = new ListModel<EnrichedSupporter>(supportersFetch(), this);
    m_model->setRowKey([](const EnrichedSupporter &row) { return row.id; });
    m_model->setRowFilter([this](const EnrichedSupporter &row) { return keeps(row); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space16, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *heading =
        new ElidedText(QStringLiteral("Supporters (Category II)"), style.heading, AppTheme::txtPrimary, 0, this);
    heading->setObjectName(QStringLiteral("supportersTabHeading"));
    auto *intro = new QVBoxLayout;
    intro->setSpacing(AppTheme::space4);
    intro->addWidget(heading);
    intro->addWidget(new ElidedText(QStringLiteral("Campaign-specific supporters with focused involvement."),
                                    style.line, AppTheme::txtSecondary, 0, this));
    column->addLayout(intro);
    column->addWidget(buildSearchAndFilters());
    // Built after the search field, since the empty view calls syncEmpty(), which reads m_search.
    m_frame = buildSupportersList();
    column->addWidget(m_frame, 1);

    // Connected before the first reload, so that the changes of that load reach the empty view's
    // text as well.
    connect(m_model, &ListModelBase::changed, this, [this] { syncEmpty(); });
    syncChips();
    m_model->reload();
}

SupportersTab::~SupportersTab() = default;

std::optional<SupporterStatus> SupportersTab::statusFromFilterString(const QString &value)
{
    // Case does not matter: "Confirmed" and "confirmed" give the same status. "all" and unknown
    // words give none, which keeps() takes as no limit on status. Declined and terminated have no
    // word here, so such rows can only show while no status is chosen.
    const QString lower = value.toLower();
    if (lower == QLatin1String("confirmed"))
        return SupporterStatus::confirmed;
    if (lower == QLatin1String("pending"))
        return SupporterStatus::pending;
    if (lower == QLatin1String("suspended"))
        return SupporterStatus::suspended;
    return std::nullopt;
}

ListModel<EnrichedSupporter>::Fetch SupportersTab::supportersFetch()
{
    // Points at the tab's own member, so the fetch must not be started after the tab is gone. The
    // service is used only before the wait; afterwards the coroutine reads just its local
    // response.
    SupporterService *service = &m_service;
    // Page 1 only: the tab has no paging.
    return [service](ListQuery, QObject *owner) -> QCoro::Task<ListPage<EnrichedSupporter>> {
        auto call = service->getSupporters(owner);
        PaginatedResponse<EnrichedSupporter> got = co_await std::move(call);
        ListPage<EnrichedSupporter> page;
        page.items = std::move(got.items);
        co_return page;
    };
}

// ---- building ----

QWidget *SupportersTab::buildSearchAndFilters()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("supportersTabFilters"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    m_search = new PageSearchField(QStringLiteral("Search supporters..."), {}, std::nullopt, holder);
    m_search->setObjectName(QStringLiteral("supportersTabSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search supporters"));
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) { onSearch(text); });
    column->addWidget(m_search);

    auto *scroller = new QScrollArea(holder);
    scroller->setObjectName(QStringLiteral("supportersTabChips"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->viewport()->setAutoFillBackground(false);
    // The height is fixed at one chip plus a small allowance, so the scroll area cannot take
    // vertical room from the list, which has the stretch in the outer column.
    scroller->setFixedHeight(AssociatesStyle::chipHeight + AppTheme::space4);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(AssociatesStyle::chipGap);
    // Each value must be kAll or a word that statusFromFilterString() knows. Another word would
    // highlight its chip but keep rows of every status.
    const struct {
        const char *label;
        const char *value;
    } choices[] = {{"All", "all"}, {"Confirmed", "confirmed"}, {"Pending", "pending"}, {"Suspended", "suspended"}};
    for (const auto &choice : choices) {
        QAbstractButton *chip = buildFilterChip(QString::fromLatin1(choice.label), QString::fromLatin1(choice.value));
        chips->addWidget(chip, 0, Qt::AlignTop);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    scroller->setWidget(row);
    column->addWidget(scroller);
    return holder;
}

QAbstractButton *SupportersTab::buildFilterChip(const QString &label, const QString &value)
{
    auto *chip = new FilterChip(label, value, this);
    // The value is captured by copy, because the parameter is a reference that may no longer be
    // valid when the click comes.
    connect(chip, &QAbstractButton::clicked, this, [this, value] { setStatusFilter(value); });
    return chip;
}

ListPageFrame *SupportersTab::buildSupportersList()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Supporters");
    texts.loading = QStringLiteral("Loading supporters");
    texts.empty = QStringLiteral("No supporters yet");
    // A failed load shows the error view (ours, with the failure's text).
    texts.error = QStringLiteral("Failed to load supporters");
    texts.retry = QStringLiteral("Try Again");
    ListPageFrame::Options options;
    options.padding = QMargins(0, AppTheme::space4, 0, AppTheme::space24);
    options.onPull = [this] { refreshData(); };
    options.skeleton = [this] { return buildLoadingState(); };
    options.emptyView = [this] { return buildEmptyState(); };
    // The frame's own retry callback is ignored: the button in our view calls refreshData(), the
    // same path as a pull.
    options.errorView = [this](const QString &failure, std::function<void()>) { return buildErrorState(failure); };
    // A search or chip only narrows or widens the loaded rows: the cards that stay are kept.
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, this);
    frame->setObjectName(QStringLiteral("supportersTabList"));
    frame->viewport()->setObjectName(QStringLiteral("supportersTabRows"));
    return frame;
}

QWidget *SupportersTab::buildRow(int index)
{
    // A copy, which the handlers below keep as well. An index or a reference could mean another
    // supporter, or nothing, after a reload or a new filter.
    const EnrichedSupporter row = m_model->rowAt(index);
    auto *card = new AssociateSupporterCard(row, m_clock.nowMs());
    QPointer<SupportersTab> guard(this);
    connect(card, &AssociateSupporterCard::editRequested, this, [guard, row] {
        if (guard)
            guard->editSupporter(row);
    });
    connect(card, &AssociateSupporterCard::removeRequested, this, [guard, row] {
        if (guard)
            runDetached(guard->removeSupporter(row), guard.data(), kTag);
    });
    auto *holder = new QWidget;
    auto *c = new QVBoxLayout(holder);
    // The gap is part of each row as a bottom margin, as rows are built one at a time and know
    // nothing of their neighbours. The last card has it too.
    c->setContentsMargins(0, 0, 0, AssociatesStyle::cardGap);
    c->addWidget(card);
    return holder;
}

QWidget *SupportersTab::buildLoadingState()
{
    // Returned without a parent, like the rows and the other views, so the caller must take
    // ownership.
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("supportersTabLoading"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, AppTheme::space4, 0, 0);
    column->setSpacing(AssociatesStyle::cardGap);
    for (int i = 0; i < AssociatesStyle::skeletonCards; ++i)
        column->addWidget(
            new ShimmerLoader(std::nullopt, AssociatesStyle::listSkeletonCard, AssociatesStyle::cardRadius));
    column->addStretch(1);
    return list;
}

QWidget *SupportersTab::buildEmptyState()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("supportersTabEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new AssetIcon(QStringLiteral("assets/icons/team.svg"), AssociatesStyle::emptyIcon,
                                    &AppTheme::txtTertiary, view),
                      0, Qt::AlignHCenter);
    // Both labels start empty and are kept in fields, so syncEmpty() can change the words later
    // without rebuilding the view.
    m_emptyTitle = new ElidedText({}, style.emptyTitle, AppTheme::txtPrimary, 0, view);
    m_emptyTitle->setObjectName(QStringLiteral("supportersTabEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    m_emptyLine = new ElidedText({}, style.emptyLine, AppTheme::txtSecondary, 0, view);
    m_emptyLine->setObjectName(QStringLiteral("supportersTabEmptyLine"));
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    // With a stretch of 1 above and 2 below, the content sits a little above the middle: 300 px to
    // spare become 100 above and 200 below.
    column->addStretch(2);
    // Must follow the creation of both labels: syncEmpty() tests only m_emptyTitle and then writes
    // to m_emptyLine too.
    syncEmpty();
    return view;
}

QWidget *SupportersTab::buildErrorState(const QString &failure)
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("supportersTabError"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new AlertMark(view), 0, Qt::AlignHCenter);
    auto *text = new ElidedText(QStringLiteral("Failed to load supporters: ") + failure, style.body,
                                AppTheme::txtPrimary, 0, view);
    text->setObjectName(QStringLiteral("supportersTabErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    QPointer<SupportersTab> guard(this);
    auto *retry = new CleanButton(
        QStringLiteral("Try Again"),
        [guard] {
            if (guard)
                guard->refreshData();
        },
        CleanButtonVariant::primary, view);
    retry->setObjectName(QStringLiteral("supportersTabRetry"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

// ---- state ----

QList<AssociateSupporterCard *> SupportersTab::cards() const { return m_frame->builtRowsOf<AssociateSupporterCard>(); }

// A row has to pass both the status and the search. With "pending" chosen and "ann" typed, a
// pending Joanna stays, while a confirmed Ann is hidden.
bool SupportersTab::keeps(const EnrichedSupporter &row) const
{
    if (m_statusFilter != kAll) {
        const std::optional<SupporterStatus> status = statusFromFilterString(m_statusFilter);
        if (status && row.status != *status)
            return false;
    }
    if (m_query.isEmpty())
        return true;
    // m_query is already in lower case from onSearch(), so only the row's side is converted. The
    // match may be anywhere in the name or the e-mail; spaces typed around the text count.
    return row.supporter.name.toLower().contains(m_query) || row.supporter.email.toLower().contains(m_query);
}

void SupportersTab::setStatusFilter(const QString &value)
{
    if (value == m_statusFilter)
        return;
    m_statusFilter = value;
    syncChips();
    m_model->refilter();
    // Called directly so the words do not depend on the model reporting a change. With no rows
    // loaded, choosing "Pending" leaves the list empty, yet the title must go from "No supporters
    // yet" to "No supporters match your filters".
    syncEmpty();
}

void SupportersTab::onSearch(const QString &text)
{
    const QString query = text.toLower();
    // Compared in lower case, so changing "Ann" to "ann" does not filter again.
    if (query == m_query)
        return;
    m_query = query;
    m_model->refilter();
    syncEmpty();
}

void SupportersTab::syncChips()
{
    for (QAbstractButton *button : std::as_const(m_chips)) {
        // The cast is unchecked, so m_chips may hold nothing but FilterChip objects;
        // buildFilterChip() is what creates them.
        auto *chip = static_cast<FilterChip *>(button);
        chip->setSelected(chip->value() == m_statusFilter);
    }
}

void SupportersTab::syncEmpty()
{
    // The model can report changes before an empty view was ever built; then there is nothing to
    // write to.
    if (!m_emptyTitle)
        return;
    const bool filtered = !m_search->text().isEmpty() || m_statusFilter != kAll;
    m_emptyTitle->setText(filtered ? QStringLiteral("No supporters match your filters")
                                   : QStringLiteral("No supporters yet"));
    m_emptyLine->setText(filtered ? QStringLiteral("Try adjusting your search or filters")
                                  : QStringLiteral("Share your Solmek Card to get supporters"));
    // The frame can ask for the empty view while it is still being constructed, before m_frame is
    // assigned. Otherwise it gets the same words as the visible title.
    if (m_frame)
        m_frame->setEmptyText(m_emptyTitle->text());
}

void SupportersTab::refreshData() { m_model->reload(); }

void SupportersTab::dismissKeyboard()
{
    // isAncestorOf() is false for the tab itself, so only a child's focus is cleared.
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void SupportersTab::mousePressEvent(QMouseEvent *event)
{
    // A press that no control took, anywhere in the tab, takes the focus away from the search.
    dismissKeyboard();
    QWidget::mousePressEvent(event);
}

// ---- actions ----

void SupportersTab::editSupporter(const EnrichedSupporter &row)
{
    showInfo(this, QStringLiteral("Edit ") + row.supporter.name + QStringLiteral(" coming soon"));
}

// The row is taken by value: the coroutine's frame then holds its own copy across both waits,
// while a reference could dangle once the card that asked is rebuilt.
QCoro::Task<void> SupportersTab::removeSupporter(EnrichedSupporter row)
{
    QPointer<SupportersTab> guard(this);
    const QString name = row.supporter.name;
    auto asking = askRemove(this, name);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // An empty optional differs from true just as false does, so a dismissal and "Cancel" both end
    // here. The guard is tested first because the next step reads m_service from the tab.
    if (!guard || confirmed != true)
        co_return;
    // The change belongs to the session: the service is held here, not by the tab, so leaving
    // the page does not cut it, and a failure still says so.
    SupporterService service = m_service;
    auto call = service.terminateSupporter(row.id);
    const bool removed = co_await std::move(call);
    if (!removed) {
        showError(guard.data(), QStringLiteral("Failed to remove ") + name);
        co_return;
    }
    // Unlike the failure above, success is reported only while the tab exists, since both calls
    // below use it. The list is loaded again instead of dropping the row locally, so it shows what
    // the service now returns.
    if (!guard)
        co_return;
    showSuccess(this, name + QStringLiteral(" removed"));
    refreshData();
}

} // namespace solmek
