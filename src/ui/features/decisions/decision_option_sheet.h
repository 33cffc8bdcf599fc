#pragma once

#include "models/decision.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElegantTextField;
class ElegantToneChip;
class PrimaryButton;
class TextActionButton;

// What the option sheet gives back: the prose, trimmed, and a relevance of 1 to 10.
struct DecisionOptionEdit {
    QString prose;
    int relevanceScore = 6;
};

// The relevance slider: whole steps from 1 to 10 in the accent colour.
class RelevanceSlider : public QSlider {
    Q_OBJECT
public:
    explicit RelevanceSlider(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Stores what the sheet holds; whether it was stored.
using DecisionOptionSave = std::function<QCoro::Task<bool>(DecisionOptionEdit edit)>;

// The sheet's form: "What would you have me do?", the prose, how important the option is, and
// Cancel / Save (only while the prose holds more than blanks). With a `save`, Save runs it and
// the sheet closes once it stored; a failed one leaves the sheet open with what was typed.
class DecisionOptionForm : public QWidget {
    Q_OBJECT
public:
    // Relevance of a new option before the user moves the slider.
    static constexpr int newOptionRelevance = 6;

    explicit DecisionOptionForm(std::optional<DecisionAction> editing, DecisionOptionSave save = {},
                                QWidget *parent = nullptr);

    ElegantTextField *proseField() const { return m_prose; }
    QSlider *slider() const { return m_slider; }
    ElegantToneChip *valueChip() const { return m_chip; }
    PrimaryButton *saveButton() const { return m_save; }
    TextActionButton *cancelButton() const { return m_cancel; }
    bool canSave() const;
    bool isSaving() const { return m_saving; }

private:
    void sync();
    void submit();
    QCoro::Task<void> store(DecisionOptionEdit edit);

    ElegantTextField *m_prose = nullptr;
    QSlider *m_slider = nullptr;
    ElegantToneChip *m_chip = nullptr;
    PrimaryButton *m_save = nullptr;
    TextActionButton *m_cancel = nullptr;
    DecisionOptionSave m_store;
    bool m_saving = false;
};

// Opens the sheet to add an option (none) or edit one; none when it was cancelled or dismissed.
// With a `save`, what it answers was stored already.
QCoro::Task<std::optional<DecisionOptionEdit>>
showDecisionOptionSheet(QWidget *context, std::optional<DecisionAction> editing, DecisionOptionSave save = {});

} // namespace solmek

Q_DECLARE_METATYPE(solmek::DecisionOptionEdit)
