#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace solmek {

// A label shown to the right of a widget once the pointer has rested on it for 400 ms, drawn
// above everything in the window and transparent to the pointer; leaving the widget hides it at
// once. The label is also the widget's accessible description.
class RightTooltip : public QObject {
    Q_OBJECT
public:
    static constexpr int delayMs = 400;
    static constexpr int gap = 8; // from the widget's right edge to the bubble

    // Annotates `target` (the tooltip belongs to it); a second call changes the label.
    static RightTooltip *attach(QWidget *target, const QString &label);
    static RightTooltip *of(const QWidget *target);
    ~RightTooltip() override;

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPending() const { return m_timer.isActive(); }
    bool isShowing() const;
    // The bubble while shown (for tests and pictures), else null.
    QWidget *bubble() const;
    // Shows the bubble now (pictures).
    void showNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RightTooltip(QWidget *target, const QString &label);
    void hide();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_bubble;
    QString m_label;
    QTimer m_timer;
};

} // namespace solmek
