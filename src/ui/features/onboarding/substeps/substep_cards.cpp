#include "features/onboarding/substeps/substep_cards.h"

#include "kit/elegant_button_text_action.h"
#include "theme/app_theme.h"

#include <QJsonValue>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

SubstepCard::SubstepCard(const char *name, SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : QWidget(parent), m_descriptor(std::move(descriptor)), m_onCommit(std::move(onCommit))
{
    setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(AppTheme::space12);
    const QString question = m_descriptor.config.value(QLatin1String("question")).toString();
    m_question = new QLabel(question, this);
    m_question->setObjectName(QStringLiteral("substepQuestion"));
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    m_question->setFont(AppTheme::headlineSmall().font());
    m_question->setVisible(!question.isEmpty());
    column->addWidget(m_question);
    m_skip = new TextActionButton(
        QStringLiteral("Skip for now"), [this] { commit(SubstepResult::skipped()); }, this);
    m_skip->setObjectName(QStringLiteral("substepSkip"));
    column->addWidget(m_skip, 0, Qt::AlignRight);
    setAccessibleName(question.isEmpty() ? m_descriptor.substepId : question);
}

void SubstepCard::commit(const SubstepResult &result)
{
    if (m_committed)
        return;
    m_committed = true;
    m_skip->setEnabled(false);
    if (m_onCommit)
        m_onCommit(result);
}

void SubstepCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrNeutral(this));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, AppTheme::radiusControl);
}

} // namespace solmek
