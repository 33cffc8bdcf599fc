#pragma once

#include "kit/kit_button.h"
#include "models/contact_list.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QHBoxLayout;

namespace solmek {

class GlyphButton;

// The id a member stands for everywhere on the list page (opening, de-duplication, selection,
// removal): its embedded contact's id, else its contactId. One rule, so that what is ticked is
// what is removed.
QString memberContactId(const ContactListMember &member);

// The column heads of the members table: "Name", "Title / Organization", "Email", "Phone"
// (3 : 3 : 3 : 2) and an empty action column.
class ContactListMembersHeader : public QWidget {
    Q_OBJECT
public:
    explicit ContactListMembersHeader(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One member of the list as a table row. A tap opens the contact or, while selecting, ticks
// the row (a check box to assistive technology then, checked when selected); a held press or
// the context menu's "Select" starts the selection; the red ✕ removes the member.
class ContactListMemberRow : public KitButton {
    Q_OBJECT
public:
    ContactListMemberRow(const ContactListMember &member, int index, bool last, bool selectionMode, bool selected,
                         QWidget *parent = nullptr);

    const QString &contactId() const { return m_contactId; }
    bool isSelected() const { return m_selected; }
    bool inSelectionMode() const { return m_selectionMode; }
    GlyphButton *removeButton() const { return m_remove; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(const QString &contactId);
    void selectRequested(const QString &contactId);
    void removeRequested(const QString &contactId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_contactId;
    int m_index;
    bool m_last;
    bool m_selectionMode;
    bool m_selected;
    bool m_held = false;
    QTimer m_hold;
    QWidget *m_marker = nullptr;
    GlyphButton *m_remove = nullptr;
};

} // namespace solmek
