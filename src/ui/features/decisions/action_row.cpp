/*
 * Shows one response option and turns menu choices into signals. The constructor builds the prose,
 * the relevance chip and, for a managing user, the menu button; without that right m_menu stays
 * null, and the methods that touch the button test for it. withReorder stores the flags that
 * openMenu and menuLabels read when they run, so it can be called at some point after
 * construction. A choice travels from the popup callback to one signal, and the list itself is
 * changed by whoever listens.
 */
#include "features/decisions/action_row.h"

#include "features/decisions/decisions_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// These values link the two halves of openMenu: entry puts one into each item, and the callback
// compares the chosen value with the same constants. A new entry needs a constant, an item and a
// branch.
const QString kEdit = QStringLiteral("edit");
const QString kMoveUp = QStringLiteral("moveUp");
const QString kMoveDown = QStringLiteral("moveDown");
const QString kDelete = QStringLiteral("delete");

ElegantPopupItem entry(const QString &value, const QString &label, char32_t icon, bool destructive = false)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = icon;
    item.destructive = destructive;
    return item;
}

} // namespace

QString ActionRow::relevanceText(int score)
{
    return QStringLiteral("Relevance ") + QString::number(score) + QStringLiteral("/10");
}

// The option is moved into m_option first, so the body reads m_option; the parameter is left
// moved-from.
ActionRow::ActionRow(DecisionAction option, bool canManage, QWidget *parent)
    : QWidget(parent), m_option(std::move(option)), m_canManage(canManage)
{
    setObjectName(QStringLiteral("decisionActionRow"));
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    row->setSpacing(AppTheme::space12);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    m_prose = new ElidedText(m_option.prose, style.prose, AppTheme::txtPrimary, 0, this);
    m_prose->setObjectName(QStringLiteral("decisionActionProse"));
    column->addWidget(m_prose);
    m_chip = new ElegantToneChip(relevanceText(m_option.relevanceScore), ElegantTone::neutral, false, this);
    m_chip->setObjectName(QStringLiteral("decisionActionRelevance"));
    column->addWidget(m_chip, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    setAccessibleName(m_option.prose + QStringLiteral(", ") + relevanceText(m_option.relevanceScore));

    if (m_canManage) {
        m_menu = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("Edit or remove"), this);
        m_menu->setObjectName(QStringLiteral("decisionActionMenu"));
        m_menu->setToolTip(QStringLiteral("Edit or remove"));
        m_menu->setAccessibleDescription(m_option.prose);
        connect(m_menu, &QAbstractButton::clicked, this, &ActionRow::openMenu);
        row->addWidget(m_menu, 0, Qt::AlignTop);
    }
}

// Until this is called m_reorder is false and the move entries stay out, whatever the first and
// last flags say. For the middle one of three options both flags are false and both moves appear;
// for a single option both are true and neither does.
void ActionRow::withReorder(bool first, bool last)
{
    m_reorder = true;
    m_first = first;
    m_last = last;
    if (m_menu) {
        const QString name = QStringLiteral("Edit, reorder, or remove");
        m_menu->setAccessibleName(name);
        m_menu->setToolTip(name);
    }
}

void ActionRow::setMenuEnabled(bool enabled)
{
    if (m_menu)
        m_menu->setEnabled(enabled);
}

// Repeats the conditions and order of openMenu without opening a popup, so the two must change
// together. With reordering on and first set, the result is Edit, Move down, Remove.
QStringList ActionRow::menuLabels() const
{
    QStringList labels{QStringLiteral("Edit")};
    if (m_reorder && !m_first)
        labels << QStringLiteral("Move up");
    if (m_reorder && !m_last)
        labels << QStringLiteral("Move down");
    labels << QStringLiteral("Remove");
    return labels;
}

void ActionRow::openMenu()
{
    // The button already ignores clicks while disabled, but openMenu is public and can be called
    // directly, so the state is tested here too.
    if (!m_menu || !m_menu->isEnabled())
        return;
    QList<ElegantPopupItem> items{entry(kEdit, QStringLiteral("Edit"), Glyph::pencil)};
    if (m_reorder && !m_first)
        items << entry(kMoveUp, QStringLiteral("Move up"), Glyph::arrowUp);
    if (m_reorder && !m_last)
        items << entry(kMoveDown, QStringLiteral("Move down"), Glyph::arrowDown);
    items << entry(kDelete, QStringLiteral("Remove"), Glyph::trash2, true);
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = DecisionsStyle::menuWidth;
    // The popup's callback runs later, when the row may have been deleted by a rebuild of its
    // page. The guarded pointer turns null in that case and the choice is dropped.
    QPointer<ActionRow> guard(this);
    showElegantPopup(m_menu, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard || !value.isValid())
                             return;
                         // Exactly one signal goes out per choice, and nothing touches the row
                         // afterwards, because a listener may remove it in response.
                         const QString choice = value.toString();
                         if (choice == kEdit)
                             Q_EMIT guard->editRequested();
                         else if (choice == kMoveUp)
                             Q_EMIT guard->moveUpRequested();
                         else if (choice == kMoveDown)
                             Q_EMIT guard->moveDownRequested();
                         else if (choice == kDelete)
                             Q_EMIT guard->removeRequested();
                     }),
                     options);
}

} // namespace solmek
