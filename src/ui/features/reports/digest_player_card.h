#pragma once

#include "kit/kit_button.h"
#include "theme/app_theme.h"

#include <QSlider>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// One line of text on the card, cut with an ellipsis. A new text repaints the line and asks
// for no layout: the card around it keeps its place whatever the text.
class DigestPlayerLine : public QWidget {
    Q_OBJECT
public:
    DigestPlayerLine(const TextStyle &style, const QColor &color, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    TextStyle m_style;
    QColor m_color;
};

// The round play button of the brief's player: a spinner while busy, else play or pause.
class DigestAudioButton : public KitButton {
    Q_OBJECT
public:
    explicit DigestAudioButton(QWidget *parent = nullptr);

    void setView(bool busy, bool playing, const QString &position);
    bool isBusy() const { return m_busy; }
    bool isPlaying() const { return m_playing; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
    bool m_playing = false;
    qreal m_angle = 0;
    QVariantAnimation *m_turn = nullptr;
};

// The player's position bar: white on the card's gradient; moving it asks for a seek.
class DigestSeekSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int steps = 10000;

    explicit DigestSeekSlider(QWidget *parent = nullptr);

    // The position as a share of the length, without a seek.
    void setProgress(qreal progress);
    qreal progress() const { return qreal(value()) / steps; }

Q_SIGNALS:
    void seekRequested(qreal progress);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The audio card of a brief: the play button, two lines beside it and the position bar. A
// player tick changes only what this card paints; its height never moves, so the page
// around it is not laid out again.
class DigestPlayerCard : public QWidget {
    Q_OBJECT
public:
    struct View {
        bool busy = false;
        bool playing = false;
        QString title;
        QString line;
        qreal progress = 0;
    };

    explicit DigestPlayerCard(QWidget *parent = nullptr);

    void setView(const View &view);
    const View &view() const { return m_view; }
    DigestAudioButton *button() const { return m_button; }
    DigestSeekSlider *slider() const { return m_slider; }
    DigestPlayerLine *titleText() const { return m_title; }
    DigestPlayerLine *lineText() const { return m_line; }
    // Repaints since it was made (a benchmark counts them).
    int paints() const { return m_paints; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void playPressed();
    void seekRequested(qreal progress);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int cardHeight() const;

    View m_view;
    DigestAudioButton *m_button;
    DigestSeekSlider *m_slider;
    DigestPlayerLine *m_title;
    DigestPlayerLine *m_line;
    int m_paints = 0;
};

} // namespace solmek
