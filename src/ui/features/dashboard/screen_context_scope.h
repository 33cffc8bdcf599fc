#pragma once

#include "models/home_widget.h"

#include <QString>
#include <QWidget>

namespace solmek {

class ScreenContextRegistry;

// Wraps one dashboard tile: while it stands, the registry (the "dashboard" one unless given)
// holds a module for its card under its key. A new card or key registers again, dropping an
// old key; going away unregisters. The child is shown unchanged.
class ScreenContextScope : public QWidget {
    Q_OBJECT
public:
    ScreenContextScope(HomeWidget card, QString key, QWidget *child, QWidget *parent = nullptr,
                       ScreenContextRegistry *registry = nullptr);
    ~ScreenContextScope() override;

    void setCard(HomeWidget card, QString key);
    const QString &key() const { return m_key; }
    QWidget *child() const { return m_child; }

private:
    void registerCard();

    HomeWidget m_card;
    QString m_key;
    QWidget *m_child = nullptr;
    ScreenContextRegistry *m_registry = nullptr;
};

} // namespace solmek
