#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class PictureLoad;

// What the members list, a member's page and the team choice draw alike.
namespace TeamMemberParts {

// "/team/member/" + the id as one encoded segment, or none for an id that cannot be one.
std::optional<QString> memberLocation(const QString &userId);
// The first character upper-cased, "?" for an empty name.
QString initialOf(const QString &name);

} // namespace TeamMemberParts

// A small text on its colour at 10 %: the role, status and primary tags, the selector's badges.
class TeamTag : public QLabel {
    Q_OBJECT
public:
    enum class Kind { tag, badge };

    TeamTag(const QString &text, QColor color, Kind kind = Kind::tag, QWidget *parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColor();

    QColor m_color;
    Kind m_kind;
};

// A member's circle: a picture when the address loads, else the initial in the role colour.
class TeamAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Look { flat, gradient };

    TeamAvatar(const QString &name, const std::optional<QString> &avatarUrl, QColor roleColor, int size, Look look,
               QWidget *parent = nullptr);

    // The initial shows (no picture, or one that failed or is still loading).
    bool showsInitial() const { return m_image.isNull(); }
    QString initial() const { return m_initial; }

    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
    QColor m_color;
    int m_size;
    Look m_look;
    QImage m_image;
    QPointer<PictureLoad> m_load;
};

// A count above its label, in its colour, on the card background with a faint border.
class TeamStatCard : public QWidget {
    Q_OBJECT
public:
    TeamStatCard(const QString &label, const QString &value, QColor color, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_color;
};

} // namespace solmek
