#include "features/chat/multi_item_hitl_card.h"

#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "models/ordered_json.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QStringList kChoices{QStringLiteral("approve"), QStringLiteral("reject"), QStringLiteral("rework")};
const QStringList kChoiceLabels{QStringLiteral("Approve"), QStringLiteral("Reject"), QStringLiteral("Rework")};

QString textOf(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString() && !v.toString().trimmed().isEmpty())
            return v.toString().trimmed();
    }
    return {};
}

} // namespace

QString MultiItemHitlCard::itemId(const QJsonObject &item)
{
    const QJsonValue id = item.value(QStringLiteral("id"));
    if (id.isDouble())
        return QString::number(id.toInteger());
    return id.toString();
}

MultiItemHitlCard::MultiItemHitlCard(QString interruptId, QList<QJsonObject> items, QString header,
                                     std::optional<QJsonObject> mandateContext, OnSubmit onSubmit, QWidget *parent)
    : ElegantHitlCard(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                      parent),
      m_interruptId(std::move(interruptId)),
      m_items(std::move(items)),
      m_onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("multiItemHitlCard"));
    setAccessibleName(header);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ElidedText(header, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 0, content));
    if (mandateContext) {
        const QString rule = textOf(*mandateContext, {"description", "name", "title"});
        if (!rule.isEmpty())
            column->addWidget(new ElidedText(rule, AppTheme::labelSmall(), &AppTheme::txtSecondary, 0, content));
    }
    for (const QJsonObject &item : m_items) {
        const QString id = itemId(item);
        if (id.isEmpty())
            continue;
        const QString title = textOf(item, {"title", "label", "name", "summary"});
        column->addWidget(
            new ElidedText(title.isEmpty() ? id : title, AppTheme::labelMedium(), &AppTheme::txtPrimary, 0, content));
        const QString detail = textOf(item, {"description", "detail"});
        if (!detail.isEmpty())
            column->addWidget(new ElidedText(detail, AppTheme::labelSmall(), &AppTheme::txtSecondary, 0, content));
        auto *choices = new QHBoxLayout;
        choices->setSpacing(AppTheme::space8);
        for (qsizetype c = 0; c < kChoices.size(); ++c) {
            auto *button = new CleanButton(
                kChoiceLabels.at(c), [this, id, choice = kChoices.at(c)] { setDecision(id, choice); },
                CleanButtonVariant::outline, content);
            button->setCheckable(true);
            button->setAccessibleName(kChoiceLabels.at(c) + QStringLiteral(": ") + (title.isEmpty() ? id : title));
            choices->addWidget(button);
            m_choiceButtons[id].append(button);
        }
        choices->addStretch(1);
        column->addLayout(choices);
        auto *feedback = new QLineEdit(content);
        feedback->setPlaceholderText(QStringLiteral("What should change?"));
        feedback->setAccessibleName(QStringLiteral("Feedback: ") + (title.isEmpty() ? id : title));
        feedback->hide();
        column->addWidget(feedback);
        m_feedback.insert(id, feedback);
    }
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_submit = new CleanButton(
        QStringLiteral("Submit"), [this] { submit(); }, CleanButtonVariant::primary, content);
    actions->addWidget(m_submit);
    column->addLayout(actions);
    setContent(content);
}

void MultiItemHitlCard::setDecision(const QString &id, const QString &decision)
{
    m_decisions.insert(id, decision);
    const QList<CleanButton *> buttons = m_choiceButtons.value(id);
    for (qsizetype c = 0; c < buttons.size(); ++c)
        buttons.at(c)->setChecked(kChoices.at(c) == decision);
    if (QLineEdit *line = m_feedback.value(id))
        line->setVisible(decision == u"rework");
}

void MultiItemHitlCard::setFeedback(const QString &id, const QString &feedback)
{
    if (QLineEdit *line = m_feedback.value(id))
        line->setText(feedback);
}

QString MultiItemHitlCard::command() const
{
    OrderedJson decisions = OrderedJson::object();
    for (const QJsonObject &item : m_items) {
        const QString id = itemId(item);
        if (!m_decisions.contains(id))
            continue;
        OrderedJson entry = OrderedJson::object();
        const QString decision = m_decisions.value(id);
        entry.insert(QStringLiteral("decision"), decision);
        const QLineEdit *line = m_feedback.value(id);
        if (decision == u"rework" && line && !line->text().trimmed().isEmpty())
            entry.insert(QStringLiteral("feedback"), line->text().trimmed());
        decisions.insert(id, entry);
    }
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("type"), QStringLiteral("multi_item_decisions"));
    out.insert(QStringLiteral("decisions"), decisions);
    return QString::fromUtf8(out.toByteArray());
}

void MultiItemHitlCard::submit()
{
    if (m_onSubmit)
        m_onSubmit(m_interruptId, command());
}

} // namespace solmek
