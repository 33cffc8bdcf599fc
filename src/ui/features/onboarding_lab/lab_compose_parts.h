#pragma once

#include "kit/box_painter.h"
#include "kit/kit_button.h"
#include "theme/app_theme.h"

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace solmek {

// The painted pieces that the lab's composing and dashboard steps share. Every colour is read
// when painted, so a switch of mode repaints them right.
namespace lab_compose {

using ColorFn = std::function<QColor(const QWidget *context)>;

// `from` turned into `to` by `t` (0..1), alpha included.
QColor mix(const QColor &from, const QColor &to, qreal t);

// A pill with a glyph and a label that can be the selected one (the phase picker's chips, the
// state toggle's segments); the change of look is animated.
class LabPill : public KitButton {
    Q_OBJECT
public:
    enum class Kind { phaseChip, stateSegment };

    LabPill(Kind kind, char32_t glyph, const QString &label, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // 0 at the unselected look, 1 at the selected one.
    qreal selection() const { return m_selection; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle labelStyle() const;

    Kind m_kind;
    char32_t m_glyph;
    bool m_selected = false;
    qreal m_selection = 0;
    QVariantAnimation *m_change = nullptr;
};

// An underlined text link; `onTap` may do nothing at all.
class LabLink : public KitButton {
    Q_OBJECT
public:
    LabLink(const QString &label, const TextStyle &style, ColorFn color, ColorFn underline, std::function<void()> onTap,
            QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
    ColorFn m_color;
    ColorFn m_underline;
};

// The assistant's round sparkles mark: the soft one of the composing step, or the full gradient
// of the dashboard (with a green check badge once the report has landed).
class SparklesAvatar : public QWidget {
public:
    enum class Tone { soft, full };
    SparklesAvatar(Tone tone, bool badge, QWidget *parent = nullptr);
    bool hasBadge() const { return m_badge; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
    bool m_badge;
};

} // namespace lab_compose

} // namespace solmek
