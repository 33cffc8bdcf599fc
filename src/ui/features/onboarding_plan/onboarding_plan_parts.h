#pragma once

#include "kit/elegant_surface_label.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

// Small pieces the plan pages share.
namespace plan_parts {

// Server words are shown as they came, never as markup, and a snack holds at most this many.
inline constexpr int snackLimit = 200;

// A short, non-persistent note at the bottom of the window (4 s); no host, no note.
void snack(const QString &text);
// The same as an error toast.
void errorToast(const QString &text);
QString capped(const QString &text);

// A wrapping label that shows its text as plain text.
ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style,
                           ElegantSurfaceLabel::ColorFn color = AppTheme::txtPrimary);
QLabel *glyphLabel(char32_t glyph, const QColor &color, int size);

// How a placeholder block is swept: from the secondary background to the same at 40 % and
// back, or from a warm grey to white and back (in dark mode the theme's shimmer colours).
enum class Sweep { faded, light };

// One block of a loading placeholder, swept by the frame's animation.
class ShimmerBlock : public QWidget {
public:
    ShimmerBlock(QVariantAnimation *anim, int height, std::optional<int> width, qreal radius,
                 Sweep sweep = Sweep::faded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QVariantAnimation> m_anim;
    qreal m_radius;
    Sweep m_sweep;
};

} // namespace plan_parts
} // namespace solmek
