#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

namespace solmek {

// The first-use notice at the top of a chat that the assistant can make mistakes, in the
// approval cards' colours. Hidden it takes no height and is transparent; a switch slides the
// height and fades over 300 ms.
class ChatWarningBanner : public QWidget {
    Q_OBJECT
public:
    static inline const QString tail =
        QStringLiteral(" AI can make mistakes. Please review all actions carefully before approving.");

    explicit ChatWarningBanner(bool visible, QWidget *parent = nullptr);

    // The brand's assistant: "Solmek Ivra" for the solmek brand, "Velsaron" otherwise.
    static QString assistantNameFor(const QString &brand);
    static QString assistantName();
    static QString bannerText() { return assistantName() + tail; }

    // Animated unless the banner is not on screen yet.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // 0 (collapsed) .. 1 (open).
    qreal openness() const { return m_openness; }
    QLabel *textLabel() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The banner reached its open or closed end.
    void settled(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(qreal openness);
    int fullHeight() const;

    bool m_shown;
    qreal m_openness;
    QLabel *m_text = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace solmek
