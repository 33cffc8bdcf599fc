#pragma once

#include "features/tasks/tasks_style.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace solmek {

// One tag: a chip tinted with the tag's own colour, a dot of the full colour and the text.
// Read out as the tag.
class TaskTagChip : public QLabel {
    Q_OBJECT
public:
    explicit TaskTagChip(const QString &tag, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tag;
    TaskTextWidth m_tagWidth;
};

// The first `maxChips` tags as chips, wrapping, then "+N" for the rest; nothing for no tags.
class TaskTagChipRow : public QWidget {
    Q_OBJECT
public:
    TaskTagChipRow(const QStringList &tags, int maxChips, QWidget *parent = nullptr);

    QList<TaskTagChip *> chips() const { return m_chips; }
    // "+2", or empty when every tag shows.
    QString moreText() const;

private:
    QList<TaskTagChip *> m_chips;
    QLabel *m_more = nullptr;
};

} // namespace solmek
