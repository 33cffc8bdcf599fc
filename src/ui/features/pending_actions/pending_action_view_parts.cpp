/*
 * Builds the small layout pieces from which the typed views are put together. The functions keep
 * no state: each creates a new widget and returns it, and the caller must give it an owner through
 * the parent argument or a layout. The two card builders arrange their content with stack() and so
 * share its spacing and its handling of null entries.
 */
#include "features/pending_actions/pending_action_view_parts.h"

#include "features/pending_actions/pending_action_blocks.h"
#include "features/pending_actions/pending_action_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_surface_label.h"
#include "kit/wrap_row_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek::PendingActionViewParts {

namespace B = PendingActionBlocks;

// The view is created without a parent, so the caller has to place it. The layout is written
// through the pointer unconditionally, so the pointer must not be null.
QWidget *viewColumn(const QString &objectName, QVBoxLayout **layout)
{
    auto *view = new QWidget;
    view->setObjectName(objectName);
    auto *l = new QVBoxLayout(view);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(PendingActionStyle::gap);
    *layout = l;
    return view;
}

QWidget *stack(const QList<QWidget *> &widgets, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    for (QWidget *w : widgets) {
        // Null entries are skipped, which lets callers list optional pieces inline: a, null, b
        // gives two rows.
        if (w)
            l->addWidget(w);
    }
    return box;
}

QWidget *titledBox(const QString &title, const QList<QWidget *> &widgets, QWidget *parent)
{
    // The title becomes the first entry of the same stack, so it gets the same gap as the rows
    // below it.
    QList<QWidget *> all{B::textLabel(title, true, false)};
    all.append(widgets);
    const int inset = PendingActionStyle::cardInset;
    return new CleanContainer(stack(all), QMargins(inset, inset, inset, inset), AppTheme::radiusCard, parent);
}

QWidget *elegantCard(const QList<QWidget *> &widgets, QWidget *parent) { return B::card(stack(widgets), parent); }

QWidget *placeholderText(const QString &text, QWidget *parent)
{
    auto *label =
        new ElegantSurfaceLabel(text, PendingActionStyle::forWidget(parent).body, AppTheme::txtTertiary, parent);
    label->setWordWrap(true);
    // Plain text is set explicitly because a label otherwise guesses the format, and text that
    // looks like markup would be rendered as such.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

QWidget *heading(const QString &text, QWidget *parent)
{
    auto *label =
        new ElegantSurfaceLabel(text, PendingActionStyle::forWidget(parent).title, AppTheme::txtPrimary, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget *chipFlow(const QList<QWidget *> &chips, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *flow = new WrapRowLayout(box, AppTheme::space8, AppTheme::space8);
    // Entries go to the layout unchecked, here and in equalRow(), so they must not be null.
    for (QWidget *chip : chips)
        flow->addWidget(chip);
    return box;
}

QWidget *toneChip(const QString &label, ElegantTone tone, bool solid, QWidget *parent)
{
    return new ElegantToneChip(label, tone, solid, parent);
}

QWidget *equalRow(const QList<QWidget *> &widgets, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space12);
    // Equal stretch divides what the spacing leaves: 312 wide with two widgets and a gap of 12
    // gives 150 each, as far as their minimum widths allow. Vertical alignment alone lets each
    // fill its width but keep its own height.
    for (QWidget *w : widgets)
        l->addWidget(w, 1, Qt::AlignVCenter);
    return row;
}

} // namespace solmek::PendingActionViewParts
