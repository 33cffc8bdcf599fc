#pragma once

#include "kit/elegant_tone.h"

#include <QList>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace solmek {

// Small pieces the typed views of the detail page share.
namespace PendingActionViewParts {

// The scrolling column of a view (the page scrolls it), its layout through `layout`.
QWidget *viewColumn(const QString &objectName, QVBoxLayout **layout);
// A vertical stack of `widgets` with the views' inner spacing.
QWidget *stack(const QList<QWidget *> &widgets, QWidget *parent = nullptr);
// A box of the kit (CleanContainer) opened by a bold title, then `widgets`.
QWidget *titledBox(const QString &title, const QList<QWidget *> &widgets, QWidget *parent = nullptr);
// An ElegantCard holding `widgets`.
QWidget *elegantCard(const QList<QWidget *> &widgets, QWidget *parent = nullptr);
// A placeholder text: italic, in the tertiary colour.
QWidget *placeholderText(const QString &text, QWidget *parent = nullptr);
// A heading of a card.
QWidget *heading(const QString &text, QWidget *parent = nullptr);
// Chips flowing in lines.
QWidget *chipFlow(const QList<QWidget *> &chips, QWidget *parent = nullptr);
QWidget *toneChip(const QString &label, ElegantTone tone, bool solid, QWidget *parent = nullptr);
// A row of `widgets` sharing its width equally.
QWidget *equalRow(const QList<QWidget *> &widgets, QWidget *parent = nullptr);

} // namespace PendingActionViewParts

} // namespace solmek
