#pragma once

#include "features/dashboard/pressable_widget.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class ElidedText;
class GlyphButton;

// One section of a tile's accordion: a header with its title (and, while closed, a one-line
// summary) over the body it shows when open.
struct TileSection {
    QString title;
    QWidget *body = nullptr;
    std::optional<QString> subtitle;
    std::optional<QColor> tint;
};

// The header of a section: title, the summary on one line, a chevron for the open state; a
// press anywhere on it runs its action.
class TileSectionHeader : public PressableWidget {
    Q_OBJECT
public:
    TileSectionHeader(const TileSection &section, bool open, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void tapped();

protected:
    void press() override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_subtitle;
    std::optional<QColor> m_tint;
    ElidedText *m_summary = nullptr;
    GlyphButton *m_chevron = nullptr;
    bool m_open = false;
};

// The sections of a tile's rich body, one open at a time, laid out in the height the tile
// gives it: each open body scrolls within what the closed headers leave.
class TileAccordionGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerBudget = 56;
    static constexpr int minimumBodyHeight = 120;

    explicit TileAccordionGroup(QWidget *parent = nullptr);

    // Takes the bodies; the previous ones are deleted. The open section stays open when it
    // still exists, else the first opens (-1 without sections).
    void setSections(QList<TileSection> sections);
    int openIndex() const { return m_open; }
    int sectionCount() const { return int(m_sections.size()); }
    // A tap on a header: the open one gives way to the first, another one opens.
    void tapHeader(int index);
    // The height an open body may take in `available`.
    static int bodyBudget(int available, int sections);
    // The next open index after a tap on `index`.
    static int openAfterTap(int open, int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Built {
        TileSectionHeader *header = nullptr;
        QScrollArea *scroll = nullptr;
        QWidget *divider = nullptr;
    };
    void rebuild();
    void applyBudget();

    QList<TileSection> m_sections;
    QList<Built> m_built;
    QVBoxLayout *m_layout = nullptr;
    int m_open = -1;
};

} // namespace solmek
