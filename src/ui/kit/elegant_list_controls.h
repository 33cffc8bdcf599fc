#pragma once

#include "kit/elegant_popup_menu_item.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElegantCard;
class ElegantDropdownButton;
class PageSearchField;
class PrimaryButton;

// One pill of the list controls and its menu.
struct ListControlsDropdown {
    QString label;
    QList<ElegantPopupItem> items;
    // Called with the chosen entry's value; an invalid QVariant stands for none.
    std::function<void(const QVariant &)> onSelected;
    std::optional<char32_t> icon;
    bool multiSelect = false;
    // The value type the entries carry; results of another type are ignored. Unknown: any.
    QMetaType valueType;

    // Hands a popup result to onSelected when it is a value of valueType or none.
    void select(const QVariant &result) const;

    // A pill whose entries carry values of T.
    template <typename T>
    static ListControlsDropdown of(const QString &label, const QList<ElegantPopupItem> &items,
                                   std::function<void(std::optional<T>)> onSelected,
                                   std::optional<char32_t> icon = std::nullopt, bool multiSelect = false)
    {
        ListControlsDropdown d;
        d.label = label;
        d.items = items;
        d.icon = icon;
        d.multiSelect = multiSelect;
        d.valueType = QMetaType::fromType<T>();
        d.onSelected = [cb = std::move(onSelected)](const QVariant &v) {
            if (!cb)
                return;
            if (!v.isValid())
                cb(std::nullopt);
            else
                cb(v.template value<T>());
        };
        return d;
    }
};

struct ElegantListControlsConfig {
    bool search = false; // a search field is shown
    QString searchHint;
    QList<ListControlsDropdown> filters;
    std::optional<ListControlsDropdown> sort;
    QList<QWidget *> actions;               // the controls take ownership
    PrimaryButton *primaryAction = nullptr; // the controls take ownership
};

// The header bar above list pages: search field, filter pills, sort pill, the page's
// actions and its primary action, in one row when there is room (640 px, and the search field
// keeps at least 280 px beside the rest) and wrapped below the search field otherwise; in a
// centred card on an expanded window. Every choice goes straight back to the page.
class ElegantListControls : public QWidget {
    Q_OBJECT
public:
    explicit ElegantListControls(ElegantListControlsConfig config, QWidget *parent = nullptr);

    // New pills keep their buttons (the popup anchors) unless the number of filters changed.
    void setFilters(const QList<ListControlsDropdown> &filters);
    void setSort(std::optional<ListControlsDropdown> sort);

    PageSearchField *searchField() const { return m_search; }
    QList<ElegantDropdownButton *> filterButtons() const { return m_filterButtons; }
    ElegantDropdownButton *sortButton() const { return m_sortButton; }
    bool isWideLayout() const { return m_wide; }
    bool isCarded() const { return m_card != nullptr; }
    ElegantCard *card() const { return m_card; }

    // Opens the menu of filter `index` / of the sort under its pill.
    void openFilter(int index);
    void openSort();

    // The card's centring on an expanded window; a page whose rows keep other measures gives
    // them here, so the card is as wide as its rows.
    void setCentring(int maxWidth, int sidePadding);

    static constexpr int kWideMinWidth = 640;
    static constexpr int kMinSearchWidth = 280;

Q_SIGNALS:
    void searchTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildPills();
    void arrange(bool force);
    QWidget *buildWide();
    QWidget *buildNarrow();
    QWidget *pillsRow() const;
    QWidget *actionsRow() const;
    bool hasPills() const { return !m_filters.isEmpty() || m_sort.has_value(); }
    bool hasActions() const { return !m_actions.isEmpty() || !m_primary.isNull(); }
    QList<QWidget *> pillWidgets() const;
    QList<QWidget *> actionWidgets() const;
    // What the wide row gives the pills, the actions and their gaps beside the search field.
    int widthBesideSearch() const;

    ElegantListControlsConfig m_config;
    QList<ListControlsDropdown> m_filters;
    std::optional<ListControlsDropdown> m_sort;
    QList<QWidget *> m_actions;
    QPointer<PrimaryButton> m_primary;
    PageSearchField *m_search = nullptr;
    QList<ElegantDropdownButton *> m_filterButtons;
    ElegantDropdownButton *m_sortButton = nullptr;
    QWidget *m_parts = nullptr; // keeps the parts while they are between layouts
    QWidget *m_body = nullptr;
    ElegantCard *m_card = nullptr;
    int m_maxWidth = 1376;
    int m_sidePadding = 48;
    bool m_wide = false;
    bool m_expanded = false;
    bool m_arranged = false;
};

} // namespace solmek
