#pragma once

#include "kit/kit_button.h"
#include "models/update_info.h"

#include <QWidget>

namespace solmek {

// The pill's tile: the version icon with a dot (purple when the update is forced, indigo when it
// is optional), a deeper tint while hovered; its tooltip and name "Update available: v" + the
// version. A tap starts the update's download.
class PillBody : public KitButton {
    Q_OBJECT
public:
    explicit PillBody(QWidget *parent = nullptr);

    void setInfo(const UpdateInfo &info);
    const UpdateInfo &info() const { return m_info; }
    static QString tooltipFor(const UpdateInfo &info);
    QColor dotColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTap();

    UpdateInfo m_info;
};

// The rail's update button, shown while the update service knows of an update; with none it
// takes no room.
class UpdatePill : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePill(QWidget *parent = nullptr);

    PillBody *body() const { return m_body; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // The pill appeared or went (the rail's gap below it follows).
    void presenceChanged(bool present);

private:
    void follow();

    PillBody *m_body = nullptr;
};

} // namespace solmek
