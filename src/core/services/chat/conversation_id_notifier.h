#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// A conversation id (or none) that tells its listeners when it changes.
class ConversationIdNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString> &value() const { return m_value; }
    // Tells the listeners only when the value differs.
    void setValue(const std::optional<QString> &value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_value;
};

} // namespace solmek
