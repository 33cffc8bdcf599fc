#include "features/onboarding/research_confirm_card.h"

#include "features/onboarding/onboarding_skeleton.h"

#include <QVBoxLayout>

namespace solmek {

ResearchConfirmCard::ResearchConfirmCard(QString moduleId, QString substepId, QString title,
                                         std::optional<QString> description, std::function<void()> onDone,
                                         QWidget *parent)
    : QWidget(parent),
      m_moduleId(std::move(moduleId)),
      m_substepId(std::move(substepId)),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("research-") + m_moduleId + QLatin1Char('-') + m_substepId);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OnboardingSkeleton(this));
}

} // namespace solmek
