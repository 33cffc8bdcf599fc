#pragma once

#include "models/supporter/supporter.h"

#include <QString>
#include <QWidget>

namespace solmek {

class CleanButton;
class ElidedText;

// One supporter of the associates page's Supporters tab: the initials, the name and e-mail with
// the status badge, the level, the skills, when they joined, and "Edit" and "Remove".
class AssociateSupporterCard : public QWidget {
    Q_OBJECT
public:
    // `nowMs`: the clock's time the join date is measured to.
    AssociateSupporterCard(const supporter::EnrichedSupporter &row, qint64 nowMs, QWidget *parent = nullptr);

    const supporter::EnrichedSupporter &row() const { return m_row; }
    QString initials() const { return m_initials; }
    ElidedText *levelText() const { return m_level; }
    // Null when the supporter lists no skills.
    ElidedText *skillsText() const { return m_skills; }
    ElidedText *joinedText() const { return m_joined; }
    CleanButton *editButton() const { return m_edit; }
    CleanButton *removeButton() const { return m_remove; }

    // The first characters of the first two non-empty pieces of `name` split at each blank,
    // case kept; "?" when there is none.
    static QString initialsOf(const QString &name);
    // "Level: " + the level's label + " (" + the subcategory, or "General", + ")".
    static QString levelLine(const supporter::EnrichedSupporter &row);
    // Whole days ago (" days ago"), else whole hours (" hours ago"), else "Just now".
    static QString formatDate(const QDateTime &date, qint64 nowMs);

Q_SIGNALS:
    void editRequested();
    void removeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    supporter::EnrichedSupporter m_row;
    QString m_initials;
    ElidedText *m_level = nullptr;
    ElidedText *m_skills = nullptr;
    ElidedText *m_joined = nullptr;
    CleanButton *m_edit = nullptr;
    CleanButton *m_remove = nullptr;
};

// The small pill of a supporter's status: its wire word in capitals in the status's colours.
class AssociateStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit AssociateStatusBadge(supporter::SupporterStatus status, QWidget *parent = nullptr);

    supporter::SupporterStatus status() const { return m_status; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    supporter::SupporterStatus m_status;
    QString m_text;
};

} // namespace solmek
