/*
 * Lays out a search field, filter and sort pills and action widgets, and switches between one row
 * and a wrapped form as the width changes. The parts outlive each arrangement: arrange() parks
 * them under a hidden widget, builds new containers around them and discards the old ones.
 * rebuildPills() brings the buttons in line with the stored descriptors and has to run before
 * arrange(), which collects those buttons. A click on a pill opens a popup, whose result passes
 * through select() to the page's callback.
 */
#include "kit/elegant_list_controls.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu.h"
#include "kit/page_search_field.h"
#include "kit/readable_width_layout.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_theme.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kPillHeight = 46;
constexpr int kFilterMenuWidth = 240;
constexpr int kSortMenuWidth = 220;
const QMargins kCardPadding(24, 20, 24, 20);

QHBoxLayout *bareRow(QWidget *owner, int spacing)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}
} // namespace

void ListControlsDropdown::select(const QVariant &result) const
{
    if (!onSelected)
        return;
    // With a valueType of int a QString result is dropped, while an invalid result, meaning none,
    // or an unset valueType passes.
    if (result.isValid() && valueType.isValid() && result.metaType() != valueType)
        return; // not a value of this pill
    onSelected(result);
}

ElegantListControls::ElegantListControls(ElegantListControlsConfig config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
    // Created first because the search field and the pills take it as their parent. Being hidden,
    // it keeps parked parts off the screen.
    m_parts = new QWidget(this);
    m_parts->hide();
    if (m_config.search) {
        m_search = new PageSearchField(m_config.searchHint, {}, std::nullopt, m_parts);
        m_search->setFillColor(std::nullopt);
        connect(m_search, &PageSearchField::textChanged, this, &ElegantListControls::searchTextChanged);
    }
    m_actions = m_config.actions;
    m_primary = m_config.primaryAction;
    // Reparenting is how the controls take ownership of widgets the page created.
    for (QWidget *action : m_actions)
        action->setParent(m_parts);
    if (m_primary)
        m_primary->setParent(m_parts);
    m_filters = m_config.filters;
    m_sort = m_config.sort;
    rebuildPills();
    // The outer layout has to exist before arrange(), which adds the new root through layout().
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    arrange(true);
    // The buttons store a resolved colour, not a token, so a repaint alone would keep the old
    // theme's fill.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        // The filter pills have a fill of their own per mode.
        for (ElegantDropdownButton *b : m_filterButtons)
            b->setFillColor(AppTheme::bgSecondary(this));
        if (m_sortButton)
            m_sortButton->setFillColor(AppTheme::bgSecondary(this));
        if (m_search)
            m_search->setFillColor(AppTheme::bgSecondary(this));
    });
}

void ElegantListControls::setFilters(const QList<ListControlsDropdown> &filters)
{
    const bool sameCount = filters.size() == m_filters.size();
    m_filters = filters;
    // There is one button per filter in the same order, so with an equal count index i matches in
    // both lists. The menus need no update because openFilter() reads m_filters at click time.
    if (sameCount) {
        for (int i = 0; i < m_filters.size(); ++i) {
            m_filterButtons[i]->setLabel(m_filters[i].label);
            m_filterButtons[i]->setGlyph(m_filters[i].icon);
        }
        arrange(false); // a longer label may leave the search field too little room
        return;
    }
    rebuildPills();
    arrange(true);
}

void ElegantListControls::setSort(std::optional<ListControlsDropdown> sort)
{
    const bool had = m_sort.has_value();
    m_sort = std::move(sort);
    // A button together with unchanged presence means that both the old and the new sort exist, so
    // m_sort can be dereferenced. Going from none to none has no button and takes the path below.
    if (had == m_sort.has_value() && m_sortButton) {
        m_sortButton->setLabel(m_sort->label);
        m_sortButton->setGlyph(m_sort->icon);
        arrange(false);
        return;
    }
    rebuildPills();
    arrange(true);
}

void ElegantListControls::setCentring(int maxWidth, int sidePadding)
{
    m_maxWidth = maxWidth;
    m_sidePadding = sidePadding;
    // Forced, because arrange() compares just the wide and expanded flags and would miss a change
    // of these measures.
    arrange(true);
}

void ElegantListControls::rebuildPills()
{
    // Anchors are made anew only when the number of filters changes.
    if (m_filterButtons.size() != m_filters.size()) {
        // Later: a pill's own menu choice may be what changed the filters.
        for (ElegantDropdownButton *old : m_filterButtons) {
            old->hide();
            old->deleteLater();
        }
        m_filterButtons.clear();
        for (int i = 0; i < m_filters.size(); ++i) {
            // The handler captures the index rather than the descriptor, so a button that is kept
            // opens the current items of its filter.
            auto *button = new ElegantDropdownButton(
                m_filters[i].label, [this, i] { openFilter(i); }, m_parts);
            m_filterButtons.append(button);
        }
    }
    for (int i = 0; i < m_filters.size(); ++i) {
        ElegantDropdownButton *button = m_filterButtons[i];
        button->setLabel(m_filters[i].label);
        button->setGlyph(m_filters[i].icon);
        button->setPillHeight(kPillHeight);
        button->setFillColor(AppTheme::bgSecondary(this));
    }
    // After this step and the next, the sort button exists exactly when m_sort has a value, which
    // the dereferences further down rely on.
    if (m_sort && !m_sortButton)
        m_sortButton = new ElegantDropdownButton(
            m_sort->label, [this] { openSort(); }, m_parts);
    if (!m_sort && m_sortButton) {
        m_sortButton->hide();
        m_sortButton->deleteLater();
        m_sortButton = nullptr;
    }
    if (m_sortButton) {
        m_sortButton->setLabel(m_sort->label);
        m_sortButton->setGlyph(m_sort->icon);
        m_sortButton->setPillHeight(kPillHeight);
        m_sortButton->setFillColor(AppTheme::bgSecondary(this));
    }
}

void ElegantListControls::openFilter(int index)
{
    if (index < 0 || index >= m_filters.size())
        return;
    // The callback keeps its own copy, so a choice that makes the page call setFilters() cannot
    // replace the descriptor while it is in use.
    const ListControlsDropdown dropdown = m_filters[index];
    ElegantPopupOptions options;
    options.menuWidth = kFilterMenuWidth;
    options.multiSelect = dropdown.multiSelect;
    showElegantPopup(m_filterButtons[index], dropdown.items,
                     std::function<void(const QVariant &)>([dropdown](const QVariant &v) { dropdown.select(v); }),
                     options);
}

void ElegantListControls::openSort()
{
    if (!m_sort || !m_sortButton)
        return;
    const ListControlsDropdown dropdown = *m_sort;
    ElegantPopupOptions options;
    options.menuWidth = kSortMenuWidth;
    options.multiSelect = dropdown.multiSelect;
    showElegantPopup(m_sortButton, dropdown.items,
                     std::function<void(const QVariant &)>([dropdown](const QVariant &v) { dropdown.select(v); }),
                     options);
}

QList<QWidget *> ElegantListControls::pillWidgets() const
{
    QList<QWidget *> out;
    for (ElegantDropdownButton *b : m_filterButtons)
        out.append(b);
    if (m_sortButton)
        out.append(m_sortButton);
    return out;
}

QList<QWidget *> ElegantListControls::actionWidgets() const
{
    QList<QWidget *> out = m_actions;
    if (m_primary)
        out.append(m_primary);
    return out;
}

// Adds up size hints, which are available even while the parts are parked. Pills of 100 and 120
// give 220 + space8 + space12, and one action of 90 adds 90 + space12.
int ElegantListControls::widthBesideSearch() const
{
    const auto rowWidth = [](const QList<QWidget *> &parts) {
        int sum = 0;
        for (QWidget *w : parts)
            sum += w->sizeHint().width();
        // Gaps lie between parts, so three parts have two; the clamp covers an empty list.
        return sum + AppTheme::space8 * std::max(0, int(parts.size()) - 1);
    };
    int width = 0;
    if (hasPills())
        width += AppTheme::space12 + rowWidth(pillWidgets());
    if (hasActions())
        width += AppTheme::space12 + rowWidth(actionWidgets());
    return width;
}

// Adding a pill to the layout moves it from its parking place into the new row. The row then owns
// it until arrange() parks it again.
QWidget *ElegantListControls::pillsRow() const
{
    auto *row = new QWidget;
    QHBoxLayout *layout = bareRow(row, AppTheme::space8);
    for (QWidget *pill : pillWidgets())
        layout->addWidget(pill);
    return row;
}

QWidget *ElegantListControls::actionsRow() const
{
    auto *row = new QWidget;
    QHBoxLayout *layout = bareRow(row, AppTheme::space8);
    for (QWidget *action : actionWidgets())
        layout->addWidget(action);
    return row;
}

QWidget *ElegantListControls::buildWide()
{
    auto *body = new QWidget;
    QHBoxLayout *row = bareRow(body, 0);
    if (m_search) {
        m_search->setFillColor(AppTheme::bgSecondary(this));
        row->addWidget(m_search, 1);
        if (hasPills()) {
            row->addSpacing(AppTheme::space12);
            row->addWidget(pillsRow());
        }
        if (hasActions()) {
            row->addSpacing(AppTheme::space12);
            row->addWidget(actionsRow());
        }
        return body;
    }
    if (hasPills())
        row->addWidget(pillsRow());
    // The gap belongs between the two groups, so a lone group starts flush left, and the stretch
    // after it takes the remaining width.
    if (hasPills() && hasActions())
        row->addSpacing(AppTheme::space12);
    if (hasActions())
        row->addWidget(actionsRow());
    row->addStretch(1);
    return body;
}

QWidget *ElegantListControls::buildNarrow()
{
    auto *body = new QWidget;
    const auto wrapRow = [this] {
        auto *wrap = new QWidget;
        auto *layout = new WrapRowLayout(wrap, AppTheme::space8, AppTheme::space8);
        for (QWidget *w : pillWidgets())
            layout->addWidget(w);
        for (QWidget *w : actionWidgets())
            layout->addWidget(w);
        return wrap;
    };
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_search) {
        // With nothing to show, the body gets a fixed zero size instead of an empty wrapped row.
        if (!hasPills() && !hasActions()) {
            body->setFixedSize(0, 0);
            return body;
        }
        column->addWidget(wrapRow());
        return body;
    }
    m_search->setFillColor(AppTheme::bgSecondary(this));
    column->addWidget(m_search);
    if (hasPills() || hasActions()) {
        column->addSpacing(AppTheme::space8);
        column->addWidget(wrapRow());
    }
    return body;
}

// Chooses the form and rebuilds if it changed. With 900 px available, 600 px of pills and actions
// leave 300 for the search field, so one row is used; 640 px would leave 260, below the minimum of
// 280, and the search field gets its own row.
void ElegantListControls::arrange(bool force)
{
    const bool expanded = WidgetContext::isExpanded(this);
    int available = width();
    // On an expanded window the room is the readable width less the card's 24 px on either side:
    // 700 leaves 652 and can be wide, 680 leaves 632 and cannot.
    if (expanded) {
        available = readableContentWidth(this, width(), m_maxWidth, m_sidePadding).value_or(width()) -
                    kCardPadding.left() - kCardPadding.right();
    }
    // A search field squeezed to a sliver beside the pills is worse than one on a row of its own.
    const bool wide = available >= kWideMinWidth && (!m_search || available - widthBesideSearch() >= kMinSearchWidth);
    // Resizing calls this for every new width, so the widgets are rebuilt just when a flag flips,
    // or when the caller forces it after changing the parts or measures.
    if (!force && m_arranged && wide == m_wide && expanded == m_expanded)
        return;
    m_arranged = true;
    m_wide = wide;
    m_expanded = expanded;

    // Park the parts, then drop the old arrangement around them.
    for (QWidget *w : pillWidgets() + actionWidgets())
        w->setParent(m_parts);
    // Parts still inside the old root would be destroyed along with it, so parking has to come
    // before the deletion at the end.
    if (m_search)
        m_search->setParent(m_parts);
    QWidget *oldRoot = m_card ? static_cast<QWidget *>(m_card) : m_body;
    // In the carded form the outermost widget is the centring wrapper, not the card, so this steps
    // up one level to remove the wrapper too.
    if (oldRoot && oldRoot->parentWidget() != this)
        oldRoot = oldRoot->parentWidget();
    m_card = nullptr;
    m_body = wide ? buildWide() : buildNarrow();
    // QWidget::setParent() hides the widget it moves, so the parts have to be shown again once
    // they are in place.
    for (QWidget *w : pillWidgets() + actionWidgets())
        w->show();
    if (m_search)
        m_search->show();

    QWidget *root = m_body;
    if (expanded) {
        m_card = new ElegantCard(m_body, kCardPadding, ElegantElevation::standard);
        auto *centre = new QWidget;
        auto *centreLayout = new ReadableWidthLayout(centre, m_maxWidth, m_sidePadding);
        centreLayout->setWidget(m_card);
        root = centre;
    }
    layout()->addWidget(root);
    // Hidden at once but deleted later, since this can run inside an event or a menu choice that
    // still has to return through the old widgets.
    if (oldRoot) {
        oldRoot->hide();
        oldRoot->deleteLater();
    }
}

void ElegantListControls::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(false);
}

void ElegantListControls::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The constructor arranged the parts before a layout had given this widget its width, so the
    // choice is checked again when it is shown.
    arrange(false);
}

} // namespace solmek
