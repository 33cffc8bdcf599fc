#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace solmek {

// The 32 px glyph button of the panel's bars: the tooltip is its label (and its accessible
// name); without a callback it is disabled and drawn in the tertiary colour.
class PanelIconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kBox = 32;
    static constexpr int kGlyph = 20;
    static constexpr int kRadius = 6;
    static constexpr int kTooltipDelayMs = 400;

    PanelIconButton(const QString &tooltip, char32_t glyph, std::function<void()> onTap,
                    std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    void setLabel(const QString &tooltip);
    void setGlyphColor(std::optional<QColor> color);
    void setGlyph(char32_t glyph);
    // Off: enabled but inert to the pointer (basic cursor, no hover tint); the identity glyph
    // of a document without a link.
    void setInteractive(bool interactive);
    char32_t glyph() const { return m_glyph; }
    bool hovered() const { return m_hovered; }
    // The colour the glyph is drawn in now.
    QColor glyphColor() const;

    QSize sizeHint() const override { return {kBox, kBox}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    char32_t m_glyph;
    std::function<void()> m_onTap;
    std::optional<QColor> m_color;
    bool m_hovered = false;
    bool m_interactive = true;
};

// The short vertical line between groups of buttons.
class PanelChromeDivider : public QWidget {
    Q_OBJECT
public:
    explicit PanelChromeDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// An indeterminate ring of the given size and colour.
class PanelBusySpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 17;
    static constexpr qreal kStroke = 1.5;

    explicit PanelBusySpinner(int size = kSize, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_color;
    QVariantAnimation *m_spin = nullptr;
    qreal m_angle = 0;
};

// Stands in for a button while its work runs, at the button's size so the bar does not move.
class PanelBusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PanelBusyIndicator(const QString &accessibleName = {}, QWidget *parent = nullptr);
};

} // namespace solmek
