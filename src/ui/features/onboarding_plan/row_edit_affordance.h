#pragma once

#include "models/onboarding/row_patch.h"
#include "services/records/onboarding_row_patch_api.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;

namespace solmek {

class ElegantCard;
class ElegantTextField;
class GlyphButton;

// Wraps one plan row and lets the user change it in plain words: the edit glyph beside the row
// (shown on hover, always faintly on touch) or a long press on the row opens a panel under it;
// the server answers with the row before and after. On "plan-sheet" and "decision-rule" the
// change is already stored, so every way out hands the result on; on the watch plan "Undo"
// drops it and only "Keep" hands it on. A disabled row has no glyph, no long press and no panel.
class RowEditAffordance : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString surface;
        std::function<void(const RowPatchResult &)> onApplied;
        std::optional<QString> sheetId;
        std::optional<QJsonValue> rowKey;
        std::optional<OrderedJson> row;
        std::optional<QString> rulesRowType;
        bool disabled = false;
        std::function<void()> onConflict;
        // Whether the glyph stays visible without hover; the platform's answer when unset.
        std::optional<bool> isTouch;
    };

    RowEditAffordance(QWidget *content, Inputs inputs, QWidget *parent = nullptr);

    // Puts a new view of the row in place of the old one; the panel stays as it is.
    void setContent(QWidget *content);
    // The row as it now stands, sent with the next instruction (watch rows change in place).
    void setRow(std::optional<OrderedJson> row) { m_inputs.row = std::move(row); }
    // An open panel stays until it is closed; the glyph and the long press go at once.
    void setDisabled(bool disabled);
    QWidget *content() const { return m_content; }

    bool isDisabled() const { return m_inputs.disabled; }
    bool isPanelOpen() const { return m_panelOpen; }
    bool isSubmitting() const { return m_submitting; }
    // The panel is still growing or shrinking.
    bool isResizing() const;
    bool hasClient() const { return m_api.has_value(); }
    std::optional<RowPatchResult> result() const { return m_result; }
    // The edit glyph; none while disabled.
    GlyphButton *editButton() const { return m_inputs.disabled ? nullptr : m_editButton; }
    ElegantTextField *instructionField() const { return m_field; }
    // The glyph's opacity as it is heading: 0 hidden .. 1 shown.
    qreal glyphOpacityTarget() const;

    // The one-line text of a row map, as the diff shows it.
    static QString rowLine(const QJsonObject &row);
    // "daily", "every 2 days", "every hour" …; empty for no whole positive number of minutes.
    static QString cadencePhrase(const QJsonValue &minutes);
    static bool platformIsTouch();

    // The layout's hint alone, measured without height-for-width (see plan_parts::LayoutHinted).
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void ensurePanel();
    QTimer *longPress();
    void togglePanel();
    void openPanel();
    void dismissPanel();
    void closePanel();
    void handOn();
    void submit();
    QCoro::Task<void> send(QString instruction);
    bool storesOnServer() const;
    void rebuildPanel();
    void clearPanel();
    void buildResultView();
    void buildInstructionView();
    void animatePanel(bool open);
    void syncGlyph();
    void focusField();

    Inputs m_inputs;
    std::optional<OnboardingRowPatchApi> m_api;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_top = nullptr;
    GlyphButton *m_editButton = nullptr;
    QVariantAnimation *m_glyphFade = nullptr;
    ElegantCard *m_panel = nullptr;
    QWidget *m_panelBody = nullptr;
    QVBoxLayout *m_panelLayout = nullptr;
    QVariantAnimation *m_panelSize = nullptr;
    ElegantTextField *m_field = nullptr;
    QTimer *m_longPress = nullptr;
    bool m_hovered = false;
    bool m_panelOpen = false;
    bool m_submitting = false;
    std::optional<RowPatchResult> m_result;
    std::optional<QString> m_error;
    QString m_draft;
};

} // namespace solmek
