/*
 * Builds a sheet body of check boxes and closes it with the lists newly chosen for a contact. The
 * boxes hold the only selection state: each carries its list id as a property, and newSelection()
 * reads them afresh both for the button's caption and for the result. Lists the contact is already
 * in start ticked but never count as a choice.
 */
#include "features/contacts/add_to_lists_sheet.h"

#include "features/contacts/contacts_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_surface_label.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace solmek {

AddToListsSheet::AddToListsSheet(QList<ContactList> lists, QSet<QString> already, QWidget *parent)
    : QWidget(parent), m_lists(std::move(lists)), m_already(std::move(already))
{
    setObjectName(QStringLiteral("addToListsSheet"));
    const ContactsStyle style = ContactsStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(ContactsStyle::rowGap);
    for (const ContactList &list : std::as_const(m_lists)) {
        const bool inList = m_already.contains(list.id);
        auto *row = new QWidget(this);
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space2);
        auto *box = new QCheckBox(list.name, row);
        box->setObjectName(QStringLiteral("addToListsBox"));
        box->setFont(style.rowValue.font());
        box->setChecked(inList);
        box->setProperty("listId", list.id);
        const QString detail = list.memberCountText() + (inList ? QStringLiteral(" - Already added") : QString());
        box->setAccessibleDescription(detail);
        lines->addWidget(box);
        auto *count = new ElegantSurfaceLabel(detail, style.rowLabel, &AppTheme::txtSecondary, row);
        count->setAccessibleName(detail);
        count->setIndent(AppTheme::space24);
        lines->addWidget(count);
        column->addWidget(row);
        // Connected after setChecked(), because a toggle during construction would reach
        // refreshButton() while m_add is still null.
        connect(box, &QCheckBox::toggled, this, &AddToListsSheet::refreshButton);
        m_boxes.append(box);
    }
    // The selection is read at the click, not captured here. With nothing new ticked the sheet
    // closes with an empty list, which differs from a dismissal.
    m_add = new PrimaryButton(
        QStringLiteral("Add"), [this] { popElegantSheet(this, newSelection()); }, this);
    m_add->setObjectName(QStringLiteral("addToListsButton"));
    m_add->setFillWidth(true);
    column->addWidget(m_add);
    refreshButton();
}

QStringList AddToListsSheet::newSelection() const
{
    QStringList ids;
    for (QCheckBox *box : m_boxes) {
        const QString id = box->property("listId").toString();
        // With the contact already in A, ticking B gives [B]. Unticking A still gives [B], so this
        // sheet never reports a removal.
        if (box->isChecked() && !m_already.contains(id))
            ids.append(id);
    }
    return ids;
}

void AddToListsSheet::refreshButton()
{
    const qsizetype count = newSelection().size();
    m_add->setText(count == 0 ? QStringLiteral("Add") : QStringLiteral("Add (") + QString::number(count) + u')');
}

QCoro::Task<std::optional<QStringList>> showAddToListsSheet(QWidget *context, QList<ContactList> lists,
                                                            QSet<QString> already)
{
    // Both arguments are moved into the body before the first suspension, so nothing here depends
    // on the caller's copies while the sheet is open.
    auto *body = new AddToListsSheet(std::move(lists), std::move(already));
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add to Lists");
    options.scrollable = true;
    auto sheet = showElegantSheet<QStringList>(context, body, options);
    const std::optional<QStringList> chosen = co_await std::move(sheet);
    co_return chosen;
}

} // namespace solmek
