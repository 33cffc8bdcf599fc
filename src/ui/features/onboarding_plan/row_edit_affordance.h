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
class QLabel;
class QTimer;
class QVBoxLayout;

namespace solmek {

class ElegantTextField;
class GlyphButton;

// Wraps one plan row and lets the user change it in plain words: the pencil beside the row (or
// a long press on it) opens a panel under it; the server answers with the row as it would be.
// On "plan-sheet" and "decision-rule" the change is already stored, so every way out hands the
// result on; on other surfaces "Undo" drops it and only "Keep" hands it on. A locked row has no
// pencil, no long press and no panel.
class RowEditAffordance : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString surface;
        std::function<void(const RowPatchResult &)> onApply;
        std::optional<QString> sheetId;
        std::optional<QJsonValue> rowKey;
        std::optional<OrderedJson> row;
        std::optional<QString> rulesRowType;
        bool locked = false;
        std::function<void()> onConflict;
    };

    RowEditAffordance(QWidget *content, Inputs inputs, QWidget *parent = nullptr);

    // Puts a new view of the row in place of the old one; the panel stays as it is.
    void setContent(QWidget *content);
    // The row as it now stands, sent with the next instruction (watch rows change in place).
    void setRow(std::optional<OrderedJson> row) { m_inputs.row = std::move(row); }
    QWidget *content() const { return m_content; }

    bool isLocked() const { return m_inputs.locked; }
    bool isPanelOpen() const { return m_panelOpen; }
    bool isSending() const { return m_sending; }
    bool hasClient() const { return m_api.has_value(); }
    std::optional<RowPatchResult> result() const { return m_result; }
    GlyphButton *editButton() const { return m_editButton; }
    ElegantTextField *instructionField() const { return m_field; }

    // The one-line form of a row map the panel shows before and after.
    static QString lineOf(const QJsonObject &row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void togglePanel();
    void openPanel();
    void closePanel();
    void handOn();
    void submit();
    QCoro::Task<void> send(QString instruction);
    bool storesOnServer() const;
    void rebuildPanel();

    Inputs m_inputs;
    std::optional<OnboardingRowPatchApi> m_api;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_top = nullptr;
    GlyphButton *m_editButton = nullptr;
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_panelLayout = nullptr;
    ElegantTextField *m_field = nullptr;
    QTimer *m_longPress = nullptr;
    bool m_panelOpen = false;
    bool m_sending = false;
    std::optional<RowPatchResult> m_result;
    std::optional<QString> m_error;
    QString m_draft;
};

} // namespace solmek
