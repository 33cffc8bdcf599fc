#include "features/onboarding/onboarding_qa_card.h"

#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/wrap_row_layout.h"
#include "services/records/onboarding_repository.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {
const QString kTag = QStringLiteral("OnboardingQACard");
} // namespace

OnboardingQACard::OnboardingQACard(QString stepId, QString substepId,
                                   std::function<void(const QANextResponse &)> onDone, QWidget *parent)
    : QWidget(parent), m_stepId(std::move(stepId)), m_substepId(std::move(substepId)), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("onboardingQACard"));
    m_column = new QVBoxLayout(this);
    const int pad = research_style::cardPadding;
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(AppTheme::space12);
    rebuild();
    runDetached(fetchNext(), this, kTag);
}

QCoro::Task<void> OnboardingQACard::fetchNext()
{
    QPointer<OnboardingQACard> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QANextResponse> next;
    try {
        auto read = OnboardingRepository::getQANext(this, m_stepId, m_substepId);
        next = co_await std::move(read);
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    m_loading = false;
    if (!next) {
        m_error = QStringLiteral("Couldn't load the next question. Tap to retry.");
        rebuild();
        co_return;
    }
    m_current = next;
    m_picked.clear();
    m_tellMeOpen = false;
    m_tellMe.clear();
    rebuild();
    if (next->isDone && m_onDone)
        m_onDone(*next);
}

QCoro::Task<void> OnboardingQACard::submit(QJsonValue answer, QString mode, std::optional<QString> rawContent)
{
    if (m_submitting)
        co_return;
    QPointer<OnboardingQACard> self(this);
    m_submitting = true;
    rebuild();
    bool failed = false;
    try {
        auto post = OnboardingRepository::submitQAAnswer(this, answer, mode, rawContent, m_stepId, m_substepId);
        co_await std::move(post);
    } catch (const std::exception &) {
        failed = true;
    }
    if (!self)
        co_return;
    m_submitting = false;
    if (failed) {
        m_error = QStringLiteral("Couldn't submit your answer. Try again.");
        rebuild();
        co_return;
    }
    auto next = fetchNext();
    co_await std::move(next);
}

void OnboardingQACard::submitCurrent()
{
    if (!m_current)
        return;
    if (m_current->isSelect() && !m_current->optionList().isEmpty()) {
        if (m_picked.isEmpty())
            return;
        const QJsonValue answer = m_current->answerType == QAAnswerType::multiSelect
                                      ? QJsonValue(QJsonArray::fromStringList(m_picked))
                                      : QJsonValue(m_picked.first());
        runDetached(submit(answer, QStringLiteral("answer"), std::nullopt), this, kTag);
        return;
    }
    const QString text = m_field ? m_field->toPlainText().trimmed() : QString();
    if (text.isEmpty())
        return;
    runDetached(submit(text, QStringLiteral("answer"), std::nullopt), this, kTag);
}

void OnboardingQACard::rebuild()
{
    const FocusKeeper focus(this, this);
    const QString typed = m_field ? m_field->toPlainText() : QString();
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_field = nullptr;
    m_continue = nullptr;
    if (m_loading) {
        QLabel *wait = research_ui::plain(QStringLiteral("Looking you up first. This takes about twenty seconds."),
                                          research_style::body(), this);
        research_ui::setMuted(wait, &AppTheme::txtSecondary);
        m_column->addWidget(wait);
        m_column->addWidget(new OnboardingSkeleton(this));
        return;
    }
    if (m_error) {
        m_column->addWidget(research_ui::plain(*m_error, research_style::body(), this));
        m_column->addWidget(new PrimaryButton(
                                QStringLiteral("Retry"), [this] { runDetached(fetchNext(), this, kTag); }, this),
                            0, Qt::AlignRight);
        return;
    }
    if (!m_current)
        return;
    if (m_current->isDone) {
        m_column->addWidget(research_ui::plain(QStringLiteral("All set"), research_style::title(), this));
        if (m_current->summary && !m_current->summary->isEmpty()) {
            QLabel *summary = research_ui::plain(*m_current->summary, research_style::body(), this);
            research_ui::setMuted(summary, &AppTheme::txtSecondary);
            m_column->addWidget(summary);
        }
        return;
    }
    m_column->addWidget(research_ui::plain(m_current->question.value_or(QString()), research_style::title(), this));
    if (m_current->rationale && !m_current->rationale->isEmpty()) {
        QLabel *why = research_ui::plain(*m_current->rationale, research_style::small(), this);
        research_ui::setMuted(why, &AppTheme::txtTertiary);
        m_column->addWidget(why);
    }
    if (m_current->isSelect() && !m_current->optionList().isEmpty()) {
        auto *chips = new QWidget(this);
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
        const bool multi = m_current->answerType == QAAnswerType::multiSelect;
        for (const QString &option : m_current->optionList()) {
            auto *chip = new CandidateChip(option, m_picked.contains(option), chips);
            chip->setEnabled(!m_submitting);
            connect(chip, &QAbstractButton::toggled, this, [this, option, multi](bool on) {
                if (!multi)
                    m_picked.clear();
                m_picked.removeAll(option);
                if (on)
                    m_picked.append(option);
                if (!multi)
                    rebuild();
                else if (m_continue)
                    m_continue->setEnabled(!m_picked.isEmpty() && !m_submitting);
            });
            wrap->addWidget(chip);
        }
        m_column->addWidget(chips);
        if (m_current->allowFreeText)
            addTellMe();
    } else {
        m_field = research_ui::editor(QStringLiteral("Your answer"), research_style::confirmMinLines,
                                      research_style::confirmMaxLines, this);
        m_field->setObjectName(QStringLiteral("qa-text-") + m_stepId + QLatin1Char('-') + m_substepId);
        m_field->setAccessibleName(QStringLiteral("Your answer"));
        m_field->setPlainText(typed);
        m_field->setEnabled(!m_submitting);
        connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
            if (m_continue && m_field)
                m_continue->setEnabled(!m_field->toPlainText().trimmed().isEmpty() && !m_submitting);
        });
        m_column->addWidget(m_field);
    }
    m_continue = new PrimaryButton(
        m_submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"), [this] { submitCurrent(); }, this);
    m_continue->setObjectName(QStringLiteral("qaContinue"));
    const bool answered = m_field ? !m_field->toPlainText().trimmed().isEmpty() : !m_picked.isEmpty();
    m_continue->setEnabled(answered && !m_submitting);
    m_column->addWidget(m_continue, 0, Qt::AlignRight);
}

void OnboardingQACard::addTellMe()
{
    if (!m_tellMeOpen) {
        auto *open = new TextActionButton(
            QStringLiteral("Tell me more — type it yourself"),
            [this] {
                m_tellMeOpen = true;
                rebuild();
            },
            this);
        open->setEnabled(!m_submitting);
        m_column->addWidget(open, 0, Qt::AlignLeft);
        return;
    }
    auto *box = research_ui::editor(QStringLiteral("Share more in your own words…"), research_style::sharedMinLines,
                                    research_style::sharedMaxLines, this);
    box->setObjectName(QStringLiteral("qaTellMe"));
    box->setPlainText(m_tellMe);
    box->setEnabled(!m_submitting);
    m_column->addWidget(box);
    auto *send = new PrimaryButton(
        QStringLiteral("Send"),
        [this] {
            const QString text = m_tellMe.trimmed();
            if (!text.isEmpty())
                runDetached(submit(text, QStringLiteral("tell-me"), text), this, kTag);
        },
        this);
    send->setEnabled(!m_submitting && !m_tellMe.trimmed().isEmpty());
    connect(box, &QPlainTextEdit::textChanged, send, [this, box, send] {
        m_tellMe = box->toPlainText();
        send->setEnabled(!m_submitting && !m_tellMe.trimmed().isEmpty());
    });
    m_column->addWidget(send, 0, Qt::AlignRight);
}

void OnboardingQACard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrHairline(this));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::cardRadius,
                      research_style::cardRadius);
}

} // namespace solmek
