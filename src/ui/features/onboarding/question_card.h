#pragma once

#include "kit/kit_button.h"
#include "models/question_card_payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace solmek {

class CleanButton;
class ElegantTextField;
class QuestionOptionChip;

// What the user answered: the picked values (the one radio value alone), the trimmed free
// text (absent when empty for the choice kinds) and, for a confirmation, Yes or No.
struct QuestionResponse {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;

    bool operator==(const QuestionResponse &) const = default;
};

// The onboarding kit's question: chips for a multi-select or radio question (with a free-text
// line when allowed), a text box for prose, Yes and No for a confirmation. "Continue" (or Yes /
// No) hands the answer over once; while busy nothing answers.
class QuestionCard : public QWidget {
    Q_OBJECT
public:
    using OnAnswer = std::function<void(const QuestionResponse &)>;

    QuestionCard(QuestionCardKind kind, const QString &question, const QList<QuestionCardOption> &options,
                 std::optional<int> minSelections, std::optional<int> maxSelections, bool allowFreeText,
                 OnAnswer onAnswer, bool busy, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setOnAnswer(OnAnswer onAnswer) { m_onAnswer = std::move(onAnswer); }

    QList<QuestionOptionChip *> chips() const { return m_chips; }
    ElegantTextField *textField() const { return m_text; }
    CleanButton *continueButton() const { return m_continue; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onChipToggled(QuestionOptionChip *chip);
    void syncContinue();
    bool canContinue() const;
    void submit(std::optional<bool> confirmed);

    QuestionCardKind m_kind;
    QList<QuestionCardOption> m_options;
    std::optional<int> m_min;
    std::optional<int> m_max;
    OnAnswer m_onAnswer;
    bool m_busy = false;
    QList<QuestionOptionChip *> m_chips;
    ElegantTextField *m_text = nullptr;
    CleanButton *m_continue = nullptr;
    CleanButton *m_yes = nullptr;
    CleanButton *m_no = nullptr;
};

// A checkable option pill: a circle or a checked circle, the label (cut when too long) and an
// optional "recommended" tag. Exclusive chips read as radio buttons, the others as check boxes.
class QuestionOptionChip : public KitButton {
    Q_OBJECT
public:
    QuestionOptionChip(const QString &label, bool exclusive, bool recommended, QWidget *parent = nullptr);

    bool isRecommended() const { return m_recommended; }
    // 0 plain .. 1 selected, following the checked state over a short animation.
    qreal selectionMix() const { return m_mix; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_recommended = false;
    qreal m_mix = 0;
    QVariantAnimation *m_anim = nullptr;
};

} // namespace solmek
