#pragma once

#include "features/onboarding/strategist_display.h"
#include "kit/elegant_surface.h"
#include "kit/kit_button.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace solmek {

class ElegantSurfaceLabel;
class QuestionOptionChip;

// The strategist's pill action: the accent gradient, white bold text and an arrow; at half
// strength and inert while busy.
class StrategistPrimaryButton : public KitButton {
    Q_OBJECT
public:
    StrategistPrimaryButton(const QString &label, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
};

// An underlined text action.
class StrategistLinkButton : public KitButton {
    Q_OBJECT
public:
    StrategistLinkButton(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One single-choice strategist question: option chips with the recommended one tagged, a
// "Why I'm asking" note, "Use default" and "Continue". Until a chip is tapped the default
// counts as chosen; a new question starts again from its own default.
class QuestionCardPrimitive : public ElegantSurface {
    Q_OBJECT
public:
    explicit QuestionCardPrimitive(QuestionCardDisplay display, QWidget *parent = nullptr);

    void setDisplay(QuestionCardDisplay display);
    // The chosen index, else the default, always an index of the options shown (0 without any).
    int currentIndex() const;
    bool isReasoningExpanded() const { return m_expanded; }

    QList<QuestionOptionChip *> chips() const { return m_chips; }
    KitButton *reasoningHeader() const { return m_reasoningHeader; }
    QWidget *reasoningBox() const { return m_reasoningBox; }
    StrategistLinkButton *useDefaultButton() const { return m_useDefault; }
    StrategistPrimaryButton *continueButton() const { return m_continue; }

    static QString reasoningSourceText() { return QStringLiteral("Step 6 category inference"); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildChips();
    void sync();
    void toggleReasoning();

    QuestionCardDisplay m_display;
    std::optional<int> m_chosen;
    bool m_expanded = false;
    QString m_freeText; // the card offers no input for it: "Continue" hands over ""
    QWidget *m_chipBox = nullptr;
    QList<QuestionOptionChip *> m_chips;
    ElegantSurfaceLabel *m_eyebrow = nullptr;
    ElegantSurfaceLabel *m_subtitle = nullptr;
    ElegantSurfaceLabel *m_question = nullptr;
    KitButton *m_reasoningHeader = nullptr;
    QWidget *m_reasoningBox = nullptr;
    ElegantSurfaceLabel *m_reasoning = nullptr;
    StrategistLinkButton *m_useDefault = nullptr;
    StrategistPrimaryButton *m_continue = nullptr;
};

} // namespace solmek
