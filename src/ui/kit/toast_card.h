#pragma once

#include "kit/elegant_toast.h"
#include "kit/kit_button.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QTimer;
class QVariantAnimation;

namespace solmek {

class ElidedText;
class GlyphButton;

// The text button of one toast action: label in the variant colour (its readable form).
class ToastActionButton : public KitButton {
    Q_OBJECT
public:
    ToastActionButton(const QString &label, const QColor &color, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QColor labelColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// One animated toast: its card, its timer and its entrance and exit.
class ToastCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 220;
    static constexpr int radius = 6;

    ToastCard(std::shared_ptr<ToastItem> item, QWidget *parent = nullptr);
    ~ToastCard() override;

    const ToastItem *item() const { return m_item.get(); }
    // 0 (off screen) .. 1 (in place).
    qreal progress() const { return m_progress; }
    bool isLeaving() const { return m_leaving; }
    // Starts the exit (timer, close button, action); a second call continues the same exit.
    void dismiss();

    QList<ToastActionButton *> actionButtons() const { return m_actionButtons; }
    GlyphButton *closeButton() const { return m_close; }
    ElidedText *titleText() const { return m_title; }
    ElidedText *messageText() const { return m_message; }
    // The variant's glyph (or icon asset) in the form that reads on the card; the bar and the
    // circle keep the variant's own colour.
    QColor iconColor() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void progressChanged(qreal progress);
    // The exit finished: the queue removes the item.
    void left(const ToastItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onActionPressed(int index);

    std::shared_ptr<ToastItem> m_item;
    QColor m_color;
    ElidedText *m_title = nullptr;
    ElidedText *m_message = nullptr;
    GlyphButton *m_close = nullptr;
    QList<ToastActionButton *> m_actionButtons;
    QTimer *m_timer = nullptr;
    QVariantAnimation *m_animation = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    qreal m_progress = 0;
    bool m_leaving = false;
    bool m_left = false;
};

} // namespace solmek
