#pragma once

#include "kit/kit_button.h"
#include "models/conversation_source.h"
#include "platform/overlay_host.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QVBoxLayout;

namespace solmek {

// One source the sidebar's filter offers, with its icon asset and label.
struct SidebarFilterOption {
    ConversationSource source;
    QString asset;
    QString label;
};

// One option of the filter dropdown: icon, label, a check when chosen, a hover fill.
class SidebarFilterItem : public KitButton {
    Q_OBJECT
public:
    SidebarFilterItem(const SidebarFilterOption &option, bool selected, QColor accent, QWidget *parent = nullptr);

    ConversationSource source() const { return m_option.source; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    SidebarFilterOption m_option;
    bool m_selected;
    QColor m_accent;
};

// The source-filter dropdown over the window: the options in a fixed order with their marks,
// an "Active Filters" row with "Clear All" while any is chosen. A click outside closes it;
// choosing keeps it open.
class SidebarFilterDropdown : public OverlayEntry {
    Q_OBJECT
public:
    // The options offered, in display order.
    static const QList<SidebarFilterOption> &options();
    // Top-left of the dropdown under a control (window coordinates): right-aligned to it, at
    // least 8 from the left edge, and lifted to stay 400 above the window's bottom edge.
    static QPoint place(const QRect &control, QSize window);

    SidebarFilterDropdown(QRect control, QList<ConversationSource> selected,
                          std::function<void(ConversationSource)> onToggle, std::function<void()> onClearAll,
                          QWidget *parent = nullptr);

    // Redraws the marks for a new selection.
    void setSelected(const QList<ConversationSource> &selected);
    // The option rows now shown, in display order.
    const QList<SidebarFilterItem *> &items() const { return m_items; }
    KitButton *clearAllButton() const { return m_clearAll; }

protected:
    void layoutContent() override;

private:
    void fill();

    QRect m_control;
    QList<ConversationSource> m_selected;
    std::function<void(ConversationSource)> m_onToggle;
    std::function<void()> m_onClearAll;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    KitButton *m_clearAll = nullptr;
    QList<SidebarFilterItem *> m_items;
};

} // namespace solmek
