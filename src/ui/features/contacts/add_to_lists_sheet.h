#pragma once

#include "models/contact_list.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;

namespace solmek {

class PrimaryButton;

// The body of the "Add to Lists" sheet: one check row per list, the lists the contact is in
// ticked from the start, and a button that closes the sheet with the ids of the ticked lists the
// contact is not yet in, in the order of the lists.
class AddToListsSheet : public QWidget {
    Q_OBJECT
public:
    AddToListsSheet(QList<ContactList> lists, QSet<QString> already, QWidget *parent = nullptr);

    QList<QCheckBox *> boxes() const { return m_boxes; }
    PrimaryButton *addButton() const { return m_add; }
    // The ids the button would close with.
    QStringList newSelection() const;

private:
    void refreshButton();

    QList<ContactList> m_lists;
    QSet<QString> m_already;
    QList<QCheckBox *> m_boxes;
    PrimaryButton *m_add = nullptr;
};

// Opens the sheet; the ids chosen, or none when it was dismissed.
QCoro::Task<std::optional<QStringList>> showAddToListsSheet(QWidget *context, QList<ContactList> lists,
                                                            QSet<QString> already);

} // namespace solmek
