#pragma once

#include <QObject>

namespace solmek {

// Root model of the workspace's operated subjects and the current subject. (Start-up stand-in.)
class ScopeContextViewModel : public QObject {
    Q_OBJECT
public:
    explicit ScopeContextViewModel(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace solmek
