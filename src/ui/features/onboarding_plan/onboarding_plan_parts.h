#pragma once

#include "kit/elegant_surface_label.h"

#include <QElapsedTimer>
#include <QLayout>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace solmek {

class PrimaryButton;

// Small pieces the plan pages share.
namespace plan_parts {

// A container whose size hint is its layout's alone. Qt's own also measures the height at the
// preferred width, a width a plan's column never gets: every change of one row would then lay
// out each row around it at two widths, each pushing the other out of the layouts' caches.
template <typename Base>
class LayoutHinted : public Base {
public:
    using Base::Base;
    QSize sizeHint() const override
    {
        const QLayout *layout = this->layout();
        if (!layout)
            return Base::sizeHint();
        const QMargins m = this->contentsMargins();
        return layout->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
};

// Server words are shown as they came, never as markup, and a snack holds at most this many.
inline constexpr int snackLimit = 200;

// A short, non-persistent note at the bottom of the window (4 s); no host, no note.
void snack(const QString &text);
// The same as an error toast.
void errorToast(const QString &text);
QString capped(const QString &text);

// A wrapping label that shows its text as plain text.
ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style,
                           ElegantSurfaceLabel::ColorFn color = AppTheme::txtPrimary);
QLabel *glyphLabel(char32_t glyph, const QColor &color, int size);
// A row of a card's list in its own box, under a divider unless it is the first.
QWidget *rowEntry(QWidget *row, bool divided);
// The green card of a step that is done: the check, then `title` (over `detail`, when given).
QWidget *doneCard(const QString &name, QWidget *title, QWidget *detail = nullptr);
// A step's button at work: a ring at the width of `label` in the label's place, told as
// `description`.
void ringInPlaceOfLabel(PrimaryButton *button, const QString &label, const QString &description);

// How a placeholder block is swept: from the secondary background to the same at 40 % and
// back, or from a warm grey to white and back (in dark mode the theme's shimmer colours).
enum class Sweep { faded, light };

// One block of a loading placeholder, swept by the frame's animation.
class ShimmerBlock : public QWidget {
public:
    ShimmerBlock(QVariantAnimation *anim, int height, std::optional<int> width, qreal radius,
                 Sweep sweep = Sweep::faded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QVariantAnimation> m_anim;
    qreal m_radius;
    Sweep m_sweep;
};

// A row that can be kept or dropped: tinted while kept (the tint follows a change over 150 ms),
// faintly striped when `striped` and dropped; a short tap anywhere runs `onTap` (a long press
// belongs to the row editor). Without `onTap` taps do nothing.
class TickRow : public QWidget {
public:
    using TintFn = std::function<QColor(const QWidget *)>;
    TickRow(bool selected, bool wasSelected, bool striped, TintFn tint, std::function<void()> onTap);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
    bool m_striped;
    TintFn m_tint;
    std::function<void()> m_onTap;
    QVariantAnimation *m_mix = nullptr;
    QElapsedTimer m_press;
};

// A column of rows inside a scroll area that builds a row only once it comes within a view's
// height below the visible part; a built row stays (its focus, an open editor and what is typed
// in it live on). Rows not yet built count at the height of the first one measured. A built row
// takes its place in the tab order, and Tab from the last built row builds the next one.
class LazyRowColumn : public QWidget {
public:
    using Builder = std::function<QWidget *(int index)>;
    LazyRowColumn(int count, Builder builder, QWidget *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    // The row, or null while it is not built.
    QWidget *row(int index) const { return m_rows.value(index); }
    // Builds the rows as far as `index`.
    QWidget *ensureBuilt(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void watchScrollArea();
    void fill();
    void build(int index);
    void remeasure();
    void place();
    int measure(QWidget *row) const;
    QList<QWidget *> focusables(QWidget *row) const;
    QWidget *focusAnchorBefore(int index) const;

    Builder m_builder;
    QList<QWidget *> m_rows;
    QList<int> m_heights;
    int m_estimate = 0;
    int m_minWidth = 0;
    int m_measuredWidth = -1;
    bool m_busy = false;
    bool m_remeasureQueued = false;
    QPointer<QScrollArea> m_area;
};

} // namespace plan_parts
} // namespace solmek
