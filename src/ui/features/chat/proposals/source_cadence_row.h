#pragma once

#include "kit/elegant_popup_menu_handle.h"
#include "kit/kit_button.h"
#include "models/strategy_draft_payload.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace solmek {

// The control at the end of a cadence row: the preset's label and a chevron, or a small
// spinner while the change is saved.
class CadenceControl : public KitButton {
    Q_OBJECT
public:
    explicit CadenceControl(QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_saving = false;
    qreal m_turn = 0;
    QVariantAnimation *m_spin = nullptr;
    class ShownLoop *m_spinLoop = nullptr;
};

class SourceCadenceRow;

// How often one stream is checked, as the row shows it, and whether a change is being saved.
// It outlives the row: a row built again for the same stream shows it, and a save that ends
// after its row was deleted lands here, where the row built in its place reads it.
class SourceCadenceState : public QObject {
    Q_OBJECT
public:
    explicit SourceCadenceState(int minutes) : m_minutes(minutes) {}

    int minutes() const { return m_minutes; }
    bool isSaving() const { return m_saving; }
    void set(int minutes, bool saving);
    // The row that shows the stream now, if any.
    SourceCadenceRow *shownBy() const { return m_shownBy; }
    void setShownBy(SourceCadenceRow *row) { m_shownBy = row; }

Q_SIGNALS:
    void changed();

private:
    int m_minutes;
    bool m_saving = false;
    QPointer<SourceCadenceRow> m_shownBy;
};

// One stream of a drafted strategy and how often it is checked. A pick from the four presets
// is saved on the server at once; a failure puts the old value back and says why.
class SourceCadenceRow : public QWidget {
    Q_OBJECT
public:
    explicit SourceCadenceRow(const CommittedStreamRef &stream, QWidget *parent = nullptr);
    // Shows and changes `state` (a new one from the stream's minutes when null).
    SourceCadenceRow(const CommittedStreamRef &stream, std::shared_ptr<SourceCadenceState> state, QWidget *parent);

    static const QList<QPair<QString, int>> &presets();
    // The preset's label for exactly these minutes; "Once a day" for any other.
    static QString labelForMinutes(int minutes);
    // Where a stream's own minutes start the row (the server's value is left as it is).
    static int initialMinutes(std::optional<int> minutes);

    int cadenceMinutes() const { return m_state->minutes(); }
    bool isSaving() const { return m_state->isSaving(); }
    CadenceControl *control() const { return m_control; }
    const CommittedStreamRef &stream() const { return m_stream; }

    static QString failureText() { return QStringLiteral("Could not update — please try again."); }

Q_SIGNALS:
    void cadenceChanged(int minutes);

private:
    void showCadencePicker();
    QCoro::Task<void> onPickCadence(int minutes);
    void sync();

    CommittedStreamRef m_stream;
    std::shared_ptr<SourceCadenceState> m_state;
    CadenceControl *m_control = nullptr;
    ElegantPopupHandle m_picker;
};

} // namespace solmek
