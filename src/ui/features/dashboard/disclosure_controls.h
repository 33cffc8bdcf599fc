#pragma once

#include "features/dashboard/pressable_widget.h"
#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// What opens and closes what sits under it: a press asks for the toggle, and it reports itself
// expanded or collapsed.
class DisclosureControl : public PressableWidget {
    Q_OBJECT
public:
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void toggled();

protected:
    DisclosureControl(const QString &name, QWidget *parent);
    void press() override;
    // Keeps the open state and reports it.
    void storeOpen(bool open);

private:
    bool m_open = false;
};

// The chevron that opens and closes what sits under it; it turns half a turn when open and
// reports expanded or collapsed.
class DisclosureChevron : public DisclosureControl {
    Q_OBJECT
public:
    explicit DisclosureChevron(const QString &name, QWidget *parent = nullptr);
    void setOpen(bool open);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_turn = 0;
    QVariantAnimation *m_anim = nullptr;
};

// "2 more suggestions" with a chevron: a line that opens and closes what sits under it, as
// tall and wide as its text, reported expanded or collapsed.
class DisclosureLine : public DisclosureControl {
    Q_OBJECT
public:
    DisclosureLine(const QString &label, QColor colour, QWidget *parent = nullptr);
    void setOpen(bool open);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
};

} // namespace solmek
