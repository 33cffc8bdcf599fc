#pragma once

#include <QObject>

namespace solmek {

// The counter that makes the root application rebuild itself from scratch: each raise gives a
// fresh router and fresh root models.
class AppRestart : public QObject {
    Q_OBJECT
public:
    // The process-wide counter, 0 at start.
    static AppRestart &notifier();

    int value() const { return m_value; }
    // Notifies only when the value changes.
    void setValue(int value);
    void restart() { setValue(m_value + 1); }

Q_SIGNALS:
    void valueChanged(int value);

private:
    explicit AppRestart(QObject *parent = nullptr) : QObject(parent) {}
    int m_value = 0;
};

} // namespace solmek
