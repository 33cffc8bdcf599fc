#pragma once

#include "config/vendor_tracking_surfaces.h"

#include <QCheckBox>
#include <QColor>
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

// One watchable surface: the whole row is the check box.
class ConnectionSurfaceRow : public QCheckBox {
public:
    ConnectionSurfaceRow(const TrackingSurface &surface, bool on, QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
};

// One delivery choice: a small card with a round marker, a radio button underneath.
class ConnectionModeOption : public QRadioButton {
public:
    ConnectionModeOption(const QString &name, const QString &title, const QString &description, bool selected,
                         QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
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
