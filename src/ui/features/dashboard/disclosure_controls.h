#pragma once

#include "features/dashboard/pressable_widget.h"
#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// The chevron that opens and closes what sits under it; it turns half a turn when open and
// reports expanded or collapsed.
class DisclosureChevron : public PressableWidget {
    Q_OBJECT
public:
    explicit DisclosureChevron(const QString &name, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void press() override;

private:
    bool m_open = false;
    qreal m_turn = 0;
    QVariantAnimation *m_anim = nullptr;
};

// "2 more suggestions" with a chevron: a line that opens and closes what sits under it, as
// tall and wide as its text, reported expanded or collapsed.
class DisclosureLine : public PressableWidget {
    Q_OBJECT
public:
    DisclosureLine(const QString &label, QColor colour, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void press() override;

private:
    QString m_text;
    QColor m_colour;
    bool m_open = false;
};

} // namespace solmek
