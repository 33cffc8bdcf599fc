#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

// The research substep shown inline for the frame before the walker hands it to the research
// page. (Least form: the onboarding skeleton; it makes no request.)
class ResearchConfirmCard : public QWidget {
    Q_OBJECT
public:
    ResearchConfirmCard(QString moduleId, QString substepId, QString title, std::optional<QString> description,
                        std::function<void()> onDone, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }

private:
    QString m_moduleId;
    QString m_substepId;
    QString m_title;
    std::optional<QString> m_description;
    std::function<void()> m_onDone;
};

} // namespace solmek
