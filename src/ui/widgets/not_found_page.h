#pragma once

#include <QString>
#include <QWidget>

namespace solmek {

// Shown for a location that matches no route: the attempted location and a way home.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const QString &location, QWidget *parent = nullptr);

    QString location() const { return m_location; }

private:
    // Replaces the location with the user's home route.
    void goHome();

    QString m_location;
};

} // namespace solmek
