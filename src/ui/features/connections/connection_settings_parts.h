#pragma once

#include "config/vendor_tracking_surfaces.h"

#include <QCheckBox>
#include <QColor>
#include <QLayout>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class ElegantCard;
struct TextStyle;

// The small pieces the connection settings page builds its cards from.
namespace ConnectionSettingsParts {

inline constexpr int iconSize = 18;

// The accent of the form and the colour of a healthy account.
extern const QColor orange;
extern const QColor green;

// A plain text label in the primary or the secondary text colour.
QLabel *textLabel(const QString &text, const TextStyle &style, bool secondary, QWidget *parent = nullptr);
QLabel *iconLabel(char32_t glyph, const QColor &color, QWidget *parent);
// A card of the form: the caption, then the given rows.
ElegantCard *sectionCard(const QString &caption, const QList<QWidget *> &rows, QWidget *parent,
                         std::optional<QColor> accent = std::nullopt);

} // namespace ConnectionSettingsParts

// A stock check or radio button the page paints itself: its layout of texts gives its size,
// and the whole of it takes the press.
template <typename Button>
class ConnectionLaidOutButton : public Button {
public:
    using Button::Button;
    QSize sizeHint() const override { return this->layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return this->layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return this->layout()->totalHeightForWidth(width); }

protected:
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

// One watchable surface: the whole row is the check box.
class ConnectionSurfaceRow : public ConnectionLaidOutButton<QCheckBox> {
public:
    ConnectionSurfaceRow(const TrackingSurface &surface, bool on, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One delivery choice: a small card with a round marker, a radio button underneath.
class ConnectionModeOption : public ConnectionLaidOutButton<QRadioButton> {
public:
    ConnectionModeOption(const QString &name, const QString &title, const QString &description, bool selected,
                         QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The white ring a save button shows while it works.
class ConnectionProgressRing : public QWidget {
public:
    explicit ConnectionProgressRing(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
