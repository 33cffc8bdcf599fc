#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

// "How I keep an eye on this": the stream settings of one connection, and in first-time mode the
// set-up step after a fresh connect. Opened as the page route "wizard:connection-settings".
class ConnectionSettingsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("wizard:connection-settings");

    struct Inputs {
        QString title;
        std::optional<QString> connectionId;
        std::optional<QString> providerKey;
        std::optional<QString> productKey;
        bool firstTime = false;
    };

    explicit ConnectionSettingsPage(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

    // Pushes the page over the router of `from` under routeName and completes with the value
    // it closes with (true after a save), or none when it was left otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, Inputs inputs);

private:
    Inputs m_inputs;
};

} // namespace solmek
