#pragma once

#include "kit/kit_button.h"
#include "shell/menu_data.h"

namespace solmek {

class AssetIcon;
class ElidedText;
class PaintedGlyph;

// One entry of the setup page: its icon, its label, its count chip (or own trailing view) and a
// chevron. Named by its label and, when a chip shows, its count.
class SetupMenuRow : public KitButton {
    Q_OBJECT
public:
    // `count` above 0 shows a chip unless the entry brings its own trailing view.
    SetupMenuRow(const MenuItem &item, int count, QWidget *parent = nullptr);

    const MenuItem &item() const { return m_item; }
    // The chip's count, 0 when none shows.
    int badgeCount() const { return m_count; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void stateChanged() override;

private:
    void activate();
    void refreshLook();

    MenuItem m_item;
    int m_count = 0;
    AssetIcon *m_icon = nullptr;
    ElidedText *m_label = nullptr;
    PaintedGlyph *m_chevron = nullptr;
};

} // namespace solmek
