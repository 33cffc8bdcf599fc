#pragma once

#include "features/onboarding_lab/lab_strategize_fixtures.h"
#include "kit/kit_button.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QVariantAnimation;

namespace solmek::lab_strategize {

// One answer of a question: a radio-like chip, the recommended one badged.
class OptionChip : public KitButton {
    Q_OBJECT
public:
    OptionChip(const QString &label, bool recommended, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isRecommended() const { return m_recommended; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_recommended;
    bool m_selected = false;
    qreal m_selection = 0;
    QVariantAnimation *m_change = nullptr;
};

// "Why I'm asking": a chevron that turns a quarter while open, and the panel with the reasoning
// and its source, whose height eases open and shut.
class ReasoningChevron : public QWidget {
    Q_OBJECT
public:
    ReasoningChevron(const QString &reasoning, const QString &source, std::function<void()> onToggle,
                     QWidget *parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QAbstractButton *toggle() const { return m_toggle; }
    QWidget *panel() const { return m_panel; }

private:
    bool m_open = false;
    QAbstractButton *m_toggle = nullptr;
    QWidget *m_panel = nullptr;
    QVariantAnimation *m_grow = nullptr;
};

// The gradient pill of the card's main action, its glyph after the label.
class PrimaryActionButton : public KitButton {
    Q_OBJECT
public:
    PrimaryActionButton(const QString &label, char32_t glyph, std::function<void()> onTap, QWidget *parent = nullptr);
    char32_t glyph() const { return m_glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

// One question the assistant asks while composing: its options (the recommended one picked until
// another is), a free answer, the reasoning, "Use default" and the main action. What is picked or
// typed is not kept: the step builds a new card for each question.
class QuestionCard : public QWidget {
    Q_OBJECT
public:
    QuestionCard(const StrategistQuestion &question, const QString &label, const QString &goalName, bool isLast,
                 std::function<void()> onContinue, std::function<void()> onUseDefault, QWidget *parent = nullptr);

    // The picked option: the tapped one, or the default until one is tapped.
    int effectiveSelection() const { return m_selected.value_or(m_question.defaultIndex); }
    const QList<OptionChip *> &options() const { return m_options; }
    QPlainTextEdit *answerField() const { return m_answer; }
    ReasoningChevron *reasoning() const { return m_reasoning; }
    QAbstractButton *useDefaultLink() const { return m_useDefault; }
    PrimaryActionButton *primaryButton() const { return m_primary; }

private:
    void pick(int index);

    StrategistQuestion m_question;
    std::optional<int> m_selected;
    QList<OptionChip *> m_options;
    QPlainTextEdit *m_answer = nullptr;
    ReasoningChevron *m_reasoning = nullptr;
    QAbstractButton *m_useDefault = nullptr;
    PrimaryActionButton *m_primary = nullptr;
};

} // namespace solmek::lab_strategize
