#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace solmek {

// One button of the footer: a page number, "Prev" or "Next".
class PaginationPageButton : public KitButton {
    Q_OBJECT
public:
    PaginationPageButton(const QString &label, bool enabled, bool selected, std::function<void()> onTap,
                         QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    bool isActionable() const { return m_enabled && !m_selected; }
    QColor textColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_enabled;
    bool m_selected;
    std::function<void()> m_onTap;
    QVariantAnimation *m_fillAnim = nullptr;
    qreal m_fill = 0;
};

// "Prev", windowed page numbers with gaps and "Next", for lists that page by number. It
// reports the page to go to and waits to be rebuilt with the new current page.
class PaginationFooter : public QWidget {
    Q_OBJECT
public:
    PaginationFooter(int currentPage, int totalPages, std::function<void(int)> onPageChanged,
                     QWidget *parent = nullptr);

    // Page numbers with gaps (0 stands for a gap).
    static QList<int> windowedPages(int currentPage, int totalPages);

    QList<PaginationPageButton *> buttons() const { return m_buttons; }
    PaginationPageButton *prevButton() const { return m_buttons.value(0); }
    PaginationPageButton *nextButton() const { return m_buttons.isEmpty() ? nullptr : m_buttons.last(); }
    // The entries as shown: "Prev", numbers, "…", "Next".
    QStringList labels() const;

    QSize sizeHint() const override;

private:
    QList<PaginationPageButton *> m_buttons;
    QStringList m_labels;
};

} // namespace solmek
