#pragma once

#include <QObject>

namespace solmek {

// Root model of the ads pages. (Start-up stand-in: the ads pages fill it.)
class AdsViewModel : public QObject {
    Q_OBJECT
public:
    explicit AdsViewModel(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace solmek
