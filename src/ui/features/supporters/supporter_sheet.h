#pragma once

#include "models/supporter/supporter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace solmek {

class SupporterTagChip;
class ElidedText;

// The body of a supporter's sheet: the avatar, name and e-mail, the level and status chips,
// the tags with "Add" and a remove mark on each, the message, the skills and the date they
// joined. It only says what was asked; the page does the calls.
class SupporterSheet : public QWidget {
    Q_OBJECT
public:
    explicit SupporterSheet(supporter::EnrichedSupporter row, QWidget *parent = nullptr);

    const supporter::EnrichedSupporter &row() const { return m_row; }
    QAbstractButton *addButton() const { return m_add; }
    QList<SupporterTagChip *> tagChips() const { return m_chips; }
    // The line under the tags when there are none; null otherwise.
    ElidedText *noTagsText() const { return m_noTags; }
    ElidedText *messageText() const { return m_message; }
    QWidget *skillsBox() const { return m_skills; }
    ElidedText *joinedText() const { return m_joined; }

    static QString joinedLine(const QDateTime &createdAt);

Q_SIGNALS:
    void addRequested();
    void removeRequested(const QString &tag);

private:
    supporter::EnrichedSupporter m_row;
    QAbstractButton *m_add = nullptr;
    QList<SupporterTagChip *> m_chips;
    ElidedText *m_noTags = nullptr;
    ElidedText *m_message = nullptr;
    QWidget *m_skills = nullptr;
    ElidedText *m_joined = nullptr;
};

// The leader's tags that contain `text` (trimmed, any case) and that `held` does not carry;
// none for an empty text.
QStringList tagSuggestions(const QString &text, const QStringList &allTags, const QStringList &held);

// "Add Tag": a field with suggestions from `allTags`; the trimmed text on "Add" (which does
// nothing while it is blank), nothing on "Cancel" or a dismissal.
QCoro::Task<std::optional<QString>> askTagName(QWidget *context, QStringList allTags, QStringList held);

} // namespace solmek
