#pragma once

#include "features/tasks/tasks_style.h"

#include <QLabel>

namespace solmek {

// A task's status as a small pill in its tone: the label on a light tint with a hairline of
// the tone, an optional trailing glyph after it (the cards' chevron). Read out as the label.
class TaskStatusPill : public QLabel {
    Q_OBJECT
public:
    explicit TaskStatusPill(const QString &status, char32_t trailingIcon = 0, QWidget *parent = nullptr);

    void setStatus(const QString &status);
    QString status() const { return m_status; }
    QColor tone() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_status;
    char32_t m_icon;
    TaskTextWidth m_textWidth;
};

} // namespace solmek
