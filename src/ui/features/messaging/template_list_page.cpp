/*
 * Shows one channel's message templates as a list that can be searched, filtered and sorted, and
 * whose entries can be edited or removed. The templates stay in load order; m_order holds their
 * indexes sorted, and m_shown those that pass search and filter. Data runs through load,
 * applyLoaded, reorder, refilter and refreshList, and each control enters that chain at the step
 * it affects. A change of m_templates must be followed by applyLoaded, since the search keys and
 * both index lists refer to it by position. The coroutines check a guard after each wait, because
 * the page may be gone by then.
 */
#include "features/messaging/template_list_page.h"

#include "features/messaging/template_list_row.h"
#include "features/messaging/template_pages_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_search_field.h"
#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "utils/text_cut.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <numeric>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("TemplateListPage");

// The holder's bottom margin makes the space between rows. A built row is therefore the holder,
// and the TemplateListRow has to be looked up inside it.
QWidget *gapBelow(QWidget *child, int gap)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, gap);
    layout->addWidget(child);
    return holder;
}

ElegantPopupItem option(const QVariant &value, const QString &label, bool selected)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.selected = selected;
    return item;
}

// An empty optional equals no string, so without a filter the loop finds nothing and the text is
// "All statuses". A filter outside the channel's entries ends there too.
QString filterLabel(const TemplateListChannel &channel, const std::optional<QString> &filter)
{
    for (const auto &[wire, label] : channel.statusFilters) {
        if (filter == wire)
            return label;
    }
    return QStringLiteral("All statuses");
}

} // namespace

TemplateListPage::TemplateListPage(TemplateListChannel channel, QList<QWidget *> actions, QWidget *parent)
    : SetupListPage(
          [&] {
              // The base class is built before the members, so channel is still whole here and
              // moves into m_channel only afterwards. The callbacks use members through this and
              // must not run until those exist.
              Inputs in;
              in.title = channel.title;
              in.introId = channel.introId;
              in.introKicker = QStringLiteral("What are");
              in.introTitle = channel.introTitle;
              in.introDescription = channel.introText;
              in.onRefresh = [this] { return load(); };
              // Matches the initial m_loading. applyLoaded later compares its state with these
              // inputs to see what has to change.
              in.isLoading = true;
              in.itemBuilder = [this](QWidget *, int index) { return buildItem(index); };
              in.skeletonCount = 3;
              ElegantListControlsConfig config;
              config.search = true;
              config.searchHint = QStringLiteral("Search templates");
              config.actions = actions;
              config.primaryAction = new PrimaryButton(QStringLiteral("New template"), [this] { openForm({}); });
              config.primaryAction->setObjectName(QStringLiteral("templatesNewTemplate"));
              in.controls = new ElegantListControls(config);
              in.showControls = false;
              return in;
          }(),
          parent),
      m_channel(std::move(channel)),
      m_service(this)
{
    setObjectName(QStringLiteral("templateListPage"));
    m_controls = listInputs().controls;
    m_controls->setObjectName(QStringLiteral("templatesControls"));
    m_controls->searchField()->lineEdit()->setObjectName(QStringLiteral("templatesSearch"));
    updatePills();
    connect(m_controls, &ElegantListControls::searchTextChanged, this,
            [this](const QString &text) { applySearch(text); });
    runDetached(load(), this, kTag);
}

TemplateListPage::~TemplateListPage() = default;

QString TemplateListPage::shortened(const QString &text)
{
    return shortenAtCodePoints(text, TemplatePagesStyle::subtitleLength);
}

QList<MessageTemplate> TemplateListPage::displayedTemplates() const
{
    QList<MessageTemplate> out;
    out.reserve(m_shown.size());
    for (const int i : m_shown)
        out.append(m_templates.at(i));
    return out;
}

QList<TemplateListRow *> TemplateListPage::rows() const
{
    QList<TemplateListRow *> out;
    if (shown() != Shown::list || !shownList())
        return out;
    // The empty card and the no-match line are built items too, but they hold no TemplateListRow
    // and are left out.
    for (QWidget *built : shownList()->builtRows()) {
        if (auto *row = built->findChild<TemplateListRow *>())
            out.append(row);
    }
    return out;
}

ElegantCard *TemplateListPage::emptyCard() const
{
    if (shown() != Shown::list || !shownList() || !m_templates.isEmpty())
        return nullptr;
    return shownList()->findChild<ElegantCard *>(QStringLiteral("templatesEmptyCard"));
}

// ---- loading ----

QCoro::Task<void> TemplateListPage::load()
{
    QPointer<TemplateListPage> guard(this);
    try {
        auto request = m_service.listTemplates(m_channel.channel, m_channel.vendor);
        QList<MessageTemplate> loaded = co_await std::move(request);
        if (!guard)
            co_return;
        m_templates = std::move(loaded);
        m_loading = false;
        m_error.reset();
    } catch (const std::exception &) {
        if (!guard)
            co_return;
        // What was loaded before stays in memory behind the error.
        m_loading = false;
        m_error = m_channel.loadError;
    }
    // Reached after success and failure alike. A failure has left m_templates alone, so the keys
    // and indexes are rebuilt from the same list and only the error is new.
    applyLoaded();
}

void TemplateListPage::replaceTemplates(QList<MessageTemplate> templates)
{
    m_templates = std::move(templates);
    applyLoaded();
}

void TemplateListPage::applyLoaded()
{
    // Position i in both key lists belongs to template i. A channel without a search text gets
    // empty keys, which keep the positions in step and match no query.
    m_nameKeys.clear();
    m_textKeys.clear();
    m_nameKeys.reserve(m_templates.size());
    m_textKeys.reserve(m_templates.size());
    for (const MessageTemplate &t : std::as_const(m_templates)) {
        m_nameKeys.append(t.templateName.toLower());
        m_textKeys.append(m_channel.searchText ? m_channel.searchText(t).value_or(QString()).toLower() : QString());
    }
    reorder();
    const bool controls = !m_templates.isEmpty();
    // A new state rebuilds the page's body: the focus stays inside it.
    std::optional<FocusKeeper> keep;
    // Made only when one of the three inputs will change, and before the setters run, as the
    // focused widget may not survive them. It lives to the end of the method, so refreshList is
    // covered as well.
    if (listInputs().isLoading != m_loading || listInputs().error != m_error || listInputs().showControls != controls)
        keep.emplace(this, AppScaffold::inputs().body);
    if (listInputs().isLoading != m_loading)
        setLoading(m_loading);
    if (listInputs().error != m_error)
        setError(m_error);
    if (listInputs().showControls != controls)
        setShowControls(controls);
    refreshList();
}

void TemplateListPage::reorder()
{
    // Sorts indexes, so m_templates and its keys keep their positions. With Welcome, Alert and
    // Bill loaded in that order, sortAz turns 0, 1, 2 into 1, 2, 0.
    m_order.resize(m_templates.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sort == sortAz) {
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](int a, int b) { return m_nameKeys.at(a) < m_nameKeys.at(b); });
    } else {
        // Newest first; the stable sort leaves templates with the same createdAt in the order they
        // were loaded.
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](int a, int b) { return m_templates.at(a).createdAt > m_templates.at(b).createdAt; });
    }
    refilter();
}

// Walks m_order, so the sorting survives: with m_order 1, 2, 0 and a query found in templates 0
// and 1, m_shown becomes 1, 0. The query may match the name or the channel's text, but the status
// filter must match as well.
void TemplateListPage::refilter()
{
    m_shown.clear();
    m_shown.reserve(m_order.size());
    for (const int i : std::as_const(m_order)) {
        if (!m_query.isEmpty() && !m_nameKeys.at(i).contains(m_query) && !m_textKeys.at(i).contains(m_query))
            continue;
        if (m_filter && toWire(m_templates.at(i).status) != *m_filter)
            continue;
        m_shown.append(i);
    }
}

void TemplateListPage::applySearch(const QString &text)
{
    // Lower-cased like the keys, so case does not matter. A space typed after "alert" gives the
    // same query and leaves the list alone.
    const QString query = text.trimmed().toLower();
    if (query == m_query)
        return;
    m_query = query;
    refilter();
    refreshList();
}

int TemplateListPage::shownCount() const
{
    // The empty card and the no-match line each take one item, so the count is 1 when there is no
    // row to show. buildItem tells the cases apart by the same two lists.
    if (m_templates.isEmpty() || m_shown.isEmpty())
        return 1;
    return int(m_shown.size());
}

void TemplateListPage::refreshList()
{
    if (shown() != Shown::list) {
        setItemCount(shownCount());
        return;
    }
    const QList<QWidget *> built = shownList()->builtRows();
    const bool rowsNow = !m_templates.isEmpty() && !m_shown.isEmpty();
    if (rowsNow && !built.isEmpty() && built.first()->findChild<TemplateListRow *>()) {
        // Rows stay rows: the built ones show their new templates, the list adds or drops the rest.
        for (int i = 0; i < built.size() && i < m_shown.size(); ++i)
            built.at(i)->findChild<TemplateListRow *>()->setInputs(rowInputs(i));
        // With five built rows and three templates shown, the loop has refreshed three, and the
        // count of 3 drops the other two.
        setItemCount(shownCount());
        return;
    }
    // The list changes kind (rows, the empty card, the no-match line): it is built again, and a
    // control that had the focus hands it on.
    FocusKeeper keep(this, shownList());
    // Goes through 0 because the count alone may hide the change: from the no-match line to a
    // single row it is 1 before and after.
    setItemCount(0);
    setItemCount(shownCount());
}

// ---- rows ----

QWidget *TemplateListPage::buildItem(int index)
{
    // Tested first, because without templates m_shown is empty too and would pass for a search
    // that found nothing.
    if (m_templates.isEmpty())
        return buildEmpty();
    if (m_shown.isEmpty()) {
        auto *line = new ElidedText(noMatchText, TemplatePagesStyle::forWidget(this).noMatch, &AppTheme::txtSecondary);
        line->setObjectName(QStringLiteral("templatesNoMatch"));
        return line;
    }
    if (index < 0 || index >= m_shown.size())
        return nullptr;
    return gapBelow(new TemplateListRow(rowInputs(index)), TemplatePagesStyle::rowGap);
}

TemplateListRow::Inputs TemplateListPage::rowInputs(int index)
{
    const MessageTemplate &t = m_templates.at(m_shown.at(index));
    TemplateListRow::Inputs in;
    in.messageTemplate = t;
    in.striped = index % 2 == 1;
    in.subtitle = m_channel.subtitle ? m_channel.subtitle(t) : QString();
    QPointer<TemplateListPage> guard(this);
    // Each action holds its own copy of the template and not an index, as a reload, sort or search
    // can shift the positions before it runs.
    in.onEdit = [guard, t] {
        if (guard)
            guard->openForm(t);
    };
    in.onDelete = [guard, t] {
        if (guard)
            runDetached(guard->deleteTemplate(t), guard.data(), kTag);
    };
    // The channel's functions are optional, and calling an empty std::function throws, so each is
    // tested first.
    if (m_channel.statusLabel)
        in.statusLabel = m_channel.statusLabel(t.status);
    if (m_channel.statusTooltip)
        in.statusTooltip = m_channel.statusTooltip(t.status);
    return in;
}

QWidget *TemplateListPage::buildEmpty()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    auto *inside = new QWidget;
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(TemplatePagesStyle::emptyPadding, TemplatePagesStyle::emptyPadding,
                               TemplatePagesStyle::emptyPadding, TemplatePagesStyle::emptyPadding);
    column->setSpacing(TemplatePagesStyle::fieldGap);
    auto *icon = new QLabel(inside);
    icon->setPixmap(
        LucideIcon::pixmap(Glyph::fileText, TemplatePagesStyle::emptyIconSize, style.emptyIcon, devicePixelRatioF()));
    icon->setAccessibleName(QStringLiteral("Templates"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new ElidedText(m_channel.emptyTitle, style.emptyTitle, &AppTheme::txtPrimary);
    title->setObjectName(QStringLiteral("templatesEmptyTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = new ElidedText(m_channel.emptyText, style.emptyText, &AppTheme::txtSecondary);
    text->setObjectName(QStringLiteral("templatesEmptyText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto *create = new PrimaryButton(QStringLiteral("New template"), [this] { openForm({}); });
    create->setObjectName(QStringLiteral("templatesEmptyCreate"));
    column->addWidget(create, 0, Qt::AlignHCenter);
    auto *card = new ElegantCard(inside, QMargins());
    // emptyCard finds the card by this name.
    card->setObjectName(QStringLiteral("templatesEmptyCard"));
    return card;
}

// ---- controls ----

void TemplateListPage::updatePills()
{
    // The pills are made anew after each change, since their label and selected marks are worked
    // out here from m_sort and m_filter.
    QList<ElegantPopupItem> sorts{option(sortNewest, QStringLiteral("Newest"), m_sort != sortAz),
                                  option(sortAz, QStringLiteral("Name A to Z"), m_sort == sortAz)};
    m_controls->setSort(ListControlsDropdown::of<QString>(
        m_sort == sortAz ? QStringLiteral("Name A to Z") : QStringLiteral("Newest"), sorts,
        [this](std::optional<QString> value) { setSort(value.value_or(sortNewest)); }));
    if (m_channel.statusFilters.isEmpty())
        return;
    QList<ElegantPopupItem> statuses{option(QVariant(), QStringLiteral("All statuses"), !m_filter)};
    for (const auto &[wire, label] : std::as_const(m_channel.statusFilters))
        statuses.append(option(wire, label, m_filter == wire));
    m_controls->setFilters({ListControlsDropdown::of<QString>(
        filterLabel(m_channel, m_filter), statuses, [this](std::optional<QString> value) { setStatusFilter(value); })});
}

void TemplateListPage::setSort(const QString &key)
{
    // A key other than sortAz counts as sortNewest, so m_sort holds one of the two.
    m_sort = key == sortAz ? sortAz : sortNewest;
    updatePills();
    reorder();
    refreshList();
}

void TemplateListPage::setStatusFilter(const std::optional<QString> &filter)
{
    // The order does not depend on the status, so filtering the present m_order again is enough.
    m_filter = filter;
    updatePills();
    refilter();
    refreshList();
}

// ---- forms and removal ----

void TemplateListPage::openForm(const std::optional<MessageTemplate> &messageTemplate)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Read before the push, which leads away from this location. The form's own location differs
    // and is ignored by the watch; the return to m_ownLocation starts one load and clears
    // m_formOpen, so later changes back to it start none until a form is opened again.
    m_ownLocation = router->location();
    m_formOpen = true;
    // One connection serves each form opened; a second would start two loads on the same return.
    if (!m_routerWatch) {
        // Back from the form, whatever it did: the list is read again.
        m_routerWatch = connect(router, &UrlRouter::locationChanged, this, [this](const QString &now) {
            if (!m_formOpen || now != m_ownLocation)
                return;
            m_formOpen = false;
            runDetached(load(), this, kTag);
        });
    }
    router->push(m_channel.formRoute, messageTemplate ? QVariant::fromValue(*messageTemplate) : QVariant());
}

// The template comes by value, so the coroutine keeps its own copy across the waits, whatever
// happens to the row it came from.
QCoro::Task<void> TemplateListPage::deleteTemplate(MessageTemplate messageTemplate)
{
    QPointer<TemplateListPage> guard(this);
    ElegantConfirmOptions options;
    options.body = m_channel.removeBody;
    auto asking = showElegantConfirm(this, m_channel.removeTitle, QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Stops on a plain no and on an empty optional alike.
    if (!guard || confirmed != true)
        co_return;
    bool removed = false;
    try {
        auto request = m_service.deleteTemplate(messageTemplate.id);
        removed = co_await std::move(request);
    } catch (const std::exception &) {
        removed = false;
    }
    if (!guard)
        co_return;
    if (!removed) {
        showError(this, QStringLiteral("I had trouble removing that template. Please try again."));
        co_return;
    }
    // Removed by id, since a load that finished during the waits may have replaced m_templates and
    // moved the positions. applyLoaded must follow at once, as the index lists still describe the
    // longer list.
    m_templates.removeIf([&](const MessageTemplate &t) { return t.id == messageTemplate.id; });
    applyLoaded();
    showSuccess(this, QStringLiteral("Template removed."));
}

} // namespace solmek
