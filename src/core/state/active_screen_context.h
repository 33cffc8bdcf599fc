#pragma once

#include <QObject>

namespace solmek {

// Where the page in front registers what it shows for the assistant. (Start-up stand-in.)
class ActiveScreenContext : public QObject {
    Q_OBJECT
public:
    explicit ActiveScreenContext(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace solmek
