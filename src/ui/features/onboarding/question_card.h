#pragma once

#include "kit/kit_button.h"
#include "models/question_card_payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

class CleanButton;
class ElegantTextField;
class QuestionOptionChip;

// What the user answered: the picked values (in the order they were picked; the one radio
// value alone), the trimmed free text (absent when empty for the choice kinds) and, for a
// confirmation, Yes or No.
struct QuestionResponse {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;

    bool operator==(const QuestionResponse &) const = default;
};

// What the person picked (in pick order) and typed so far, before answering.
struct QuestionEdits {
    QStringList picked;
    QString text;

    bool operator==(const QuestionEdits &) const = default;
};

// Everything a question is built from. `initialValue` preselects a radio option carrying it;
// `draft`, `placeholder` and the line counts shape the prose field.
struct QuestionCardInputs {
    QuestionCardKind kind = QuestionCardKind::radio;
    QString question;
    QList<QuestionCardOption> options;
    std::optional<int> minSelections;
    std::optional<int> maxSelections;
    bool allowFreeText = false;
    std::optional<QString> rationale;
    std::optional<QString> initialValue;
    std::optional<QString> placeholder;
    int minLines = 3;
    int maxLines = 6;
};

// The frame of every question: the title and its subtitle, the body, then a right-aligned
// "Continue" ("Saving…" while the caller saves) that is off without a submit action.
class QuestionCardShell : public QWidget {
    Q_OBJECT
public:
    QuestionCardShell(const QString &title, const std::optional<QString> &subtitle, bool showSubmit,
                      QWidget *parent = nullptr);

    void setBody(QWidget *body);
    // Enabled only with an action and while not submitting.
    void setSubmit(std::function<void()> action, bool submitting);
    CleanButton *submitButton() const { return m_submit; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

private:
    QVBoxLayout *m_column = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    CleanButton *m_submit = nullptr;
    std::function<void()> m_action;
};

// One question of the kit with its frame and the state of what the person answered: pills
// for a multi-select or radio question (with an "Other" field when allowed), a text box for
// prose, Yes and No for a confirmation. "Continue" (or Yes / No) hands the answer over once per
// press; while submitting nothing answers. The four kinds are the views below.
class QuestionView : public QWidget {
    Q_OBJECT
public:
    using OnAnswer = std::function<void(const QuestionResponse &)>;

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setOnAnswer(OnAnswer onAnswer) { m_onAnswer = std::move(onAnswer); }
    // New data for the same view: the picks and the typed text stay (a radio keeps its one
    // value); the initial value and the draft are not read again.
    void setInputs(QuestionCardInputs inputs);
    const QuestionCardInputs &inputs() const { return m_in; }
    QuestionEdits edits() const;
    // Picks and text kept from an earlier view of the same question; picks of values that are
    // not among the options are dropped, a radio keeps its first.
    void restoreEdits(const QuestionEdits &edits);

    QList<QuestionOptionChip *> chips() const { return m_chips; }
    ElegantTextField *textField() const { return m_text; }
    CleanButton *continueButton() const { return m_continue; }
    CleanButton *yesButton() const { return m_yes; }
    CleanButton *noButton() const { return m_no; }
    QLabel *helperLabel() const { return m_helper; }
    QuestionCardShell *shell() const { return m_shell; }
    std::optional<QString> helperText() const;
    bool canSubmit() const;

Q_SIGNALS:
    // A pick or the typed text changed.
    void edited();

protected:
    QuestionView(QuestionCardInputs inputs, OnAnswer onAnswer, bool submitting, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool first);
    void onChipToggled(int index, bool on);
    void sync();
    void submit(std::optional<bool> confirmed);
    void placeConfirmButtons();

    QuestionCardInputs m_in;
    OnAnswer m_onAnswer;
    bool m_busy = false;
    QStringList m_picked; // in pick order
    QuestionCardShell *m_shell = nullptr;
    QList<QuestionOptionChip *> m_chips;
    ElegantTextField *m_text = nullptr;
    QLabel *m_helper = nullptr;
    CleanButton *m_continue = nullptr;
    CleanButton *m_yes = nullptr;
    CleanButton *m_no = nullptr;
    QBoxLayout *m_confirmRow = nullptr;
    bool m_sideBySide = true;
};

// Several options picked as pills, in the order picked; a minimum (1 when absent) and a soft
// maximum that only says so.
class MultiSelectQuestion : public QuestionView {
    Q_OBJECT
public:
    MultiSelectQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent = nullptr);
};

// One option; the initial value selects the option that carries it exactly.
class RadioQuestion : public QuestionView {
    Q_OBJECT
public:
    RadioQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent = nullptr);
};

// An answer in prose, starting from the draft.
class ProseQuestion : public QuestionView {
    Q_OBJECT
public:
    ProseQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent = nullptr);
};

// Yes or No, side by side from 360 px, stacked (Yes on top) below.
class ConfirmationQuestion : public QuestionView {
    Q_OBJECT
public:
    ConfirmationQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent = nullptr);
};

// The kit's entry point: holds the question's data and shows the view its kind calls for.
class QuestionCard : public QWidget {
    Q_OBJECT
public:
    using OnAnswer = QuestionView::OnAnswer;

    QuestionCard(QuestionCardKind kind, const QString &question, const QList<QuestionCardOption> &options,
                 std::optional<int> minSelections, std::optional<int> maxSelections, bool allowFreeText,
                 OnAnswer onAnswer, bool busy, QWidget *parent = nullptr);
    QuestionCard(QuestionCardInputs inputs, OnAnswer onAnswer, bool submitting, QWidget *parent = nullptr);

    // New data for the same card keeps the view (and what was answered) while the kind stays.
    void setInputs(QuestionCardInputs inputs);
    const QuestionCardInputs &inputs() const { return m_view->inputs(); }
    void setBusy(bool busy) { m_view->setBusy(busy); }
    bool isBusy() const { return m_view->isBusy(); }
    void setOnAnswer(OnAnswer onAnswer);
    QuestionEdits edits() const { return m_view->edits(); }
    void restoreEdits(const QuestionEdits &edits) { m_view->restoreEdits(edits); }

    QuestionView *view() const { return m_view; }
    QList<QuestionOptionChip *> chips() const { return m_view->chips(); }
    ElegantTextField *textField() const { return m_view->textField(); }
    CleanButton *continueButton() const { return m_view->continueButton(); }
    CleanButton *yesButton() const { return m_view->yesButton(); }
    CleanButton *noButton() const { return m_view->noButton(); }
    // The multi-select's helper line (hidden when there is none).
    QLabel *helperLabel() const { return m_view->helperLabel(); }
    QuestionCardShell *shell() const { return m_view->shell(); }
    // "Picked 3. The AI suggested up to 2 — you can still continue." and the like; none when
    // the picks are enough.
    std::optional<QString> helperText() const { return m_view->helperText(); }
    bool canSubmit() const { return m_view->canSubmit(); }

Q_SIGNALS:
    void edited();

private:
    QuestionView *makeView(QuestionCardInputs inputs, bool submitting);

    OnAnswer m_onAnswer;
    QuestionView *m_view = nullptr;
};

// A checkable option pill: a circle or a checked circle, the label (cut when too long) and an
// optional "recommended" tag. Exclusive chips read as radio buttons, the others as check boxes.
class QuestionOptionChip : public KitButton {
    Q_OBJECT
public:
    QuestionOptionChip(const QString &label, bool exclusive, bool recommended, QWidget *parent = nullptr);

    bool isRecommended() const { return m_recommended; }
    // The multi-select's pill: filled with the accent (light text) when selected.
    void setFilledWhenSelected(bool filled);
    void setAnimationMs(int ms);
    // 0 plain .. 1 selected, following the checked state over a short animation.
    qreal selectionMix() const { return m_mix; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_recommended = false;
    bool m_filled = false;
    qreal m_mix = 0;
    QVariantAnimation *m_anim = nullptr;
};

} // namespace solmek
