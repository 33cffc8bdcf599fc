#pragma once

#include "kit/kit_button.h"

#include <QColor>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace solmek {

enum class ChoiceCardLayout { horizontal, vertical };

// A large tappable option of the onboarding choice pages: an icon in a round accent bubble, a
// title and a description, with hover and press feedback eased over 220 ms. A press that is
// dragged off and released elsewhere runs nothing.
class ChoiceCard : public KitButton {
    Q_OBJECT
public:
    ChoiceCard(const QString &title, const QString &description, char32_t icon, QColor accent, ChoiceCardLayout layout,
               std::function<void()> onTap, QWidget *parent = nullptr);

    ChoiceCardLayout cardLayout() const { return m_layout; }
    bool isPressedState() const { return m_pressed; }
    // The chevron of the horizontal layout; none in the vertical one.
    QWidget *chevron() const { return m_chevron; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *descriptionLabel() const { return m_description; }
    qreal hoverProgress() const { return m_hoverT; }
    qreal pressProgress() const { return m_pressT; }
    QColor accent() const { return m_accent; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void stateChanged() override;
    void changeEvent(QEvent *event) override;

private:
    void setPressedState(bool pressed);
    void restyle();

    ChoiceCardLayout m_layout;
    QColor m_accent;
    bool m_pressed = false;
    qreal m_hoverT = 0;
    qreal m_pressT = 0;
    QVariantAnimation *m_hoverAnim = nullptr;
    QVariantAnimation *m_pressAnim = nullptr;
    QWidget *m_bubble = nullptr;
    QWidget *m_chevron = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
};

} // namespace solmek
