#pragma once

#include "kit/kit_button.h"

#include <QString>

class QVariantAnimation;

namespace solmek {

// A selectable tile of the onboarding entry pages: a glyph of the icon font or an SVG icon, a
// title, an optional line under it and an optional trailing mark ("Connected"). Assistive
// technology reads it as a check box (checked when selected, busy while its work runs).
class OnboardingChoiceTile : public KitButton {
    Q_OBJECT
public:
    OnboardingChoiceTile(const QString &title, const QString &description, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph)
    {
        m_glyph = glyph;
        update();
    }
    void setIconAsset(const QString &asset)
    {
        m_asset = asset;
        update();
    }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // While busy the tile takes no taps.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Drawn at 42% while another tile is the chosen one.
    void setDimmed(bool dimmed);
    void setMark(const QString &mark);
    // A connected account: the trailing is a round check (and the tile reads "Connected").
    void setConnected(bool connected);
    bool isConnected() const { return m_connected; }
    QString mark() const { return m_mark; }
    // A chevron at the end while not chosen (the tile leads on to something open-ended).
    void setChevron(bool chevron)
    {
        m_chevron = chevron;
        update();
    }
    void setCentered(bool centered)
    {
        m_centered = centered;
        update();
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QRectF textRect(int width) const;
    void animateTo(QVariantAnimation *&anim, qreal &value, qreal target);

    QString m_description;
    QString m_asset;
    QString m_mark;
    char32_t m_glyph = 0;
    bool m_selected = false;
    bool m_busy = false;
    bool m_dimmed = false;
    bool m_centered = false;
    bool m_connected = false;
    bool m_chevron = false;
    qreal m_selectT = 0;
    qreal m_dimT = 0;
    QVariantAnimation *m_selectAnim = nullptr;
    QVariantAnimation *m_dimAnim = nullptr;
};

} // namespace solmek
