#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace solmek {

// Root model of the local onboarding selections ("role" holds the picked persona role id).
// (Start-up stand-in: held in memory only; the pick page that fills it comes later.)
class VerticalOnboardingProvider : public QObject {
    Q_OBJECT
public:
    explicit VerticalOnboardingProvider(QObject *parent = nullptr);

    const QVariantMap &selections() const { return m_selections; }
    void setSelection(const QString &key, const QVariant &value);

Q_SIGNALS:
    void changed();

private:
    QVariantMap m_selections;
};

} // namespace solmek
