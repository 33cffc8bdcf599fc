#pragma once

#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVariantAnimation;

namespace solmek {

class ElegantDropdownButton;

// One preset of the cadence picker.
struct CadencePresetOption {
    QString label;
    int minutes = 0;
};

// One chip of the picker: a radio button drawn as a pill, its selected look fading in.
class CadenceChip : public QRadioButton {
    Q_OBJECT
public:
    explicit CadenceChip(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // 0 plain .. 1 selected.
    qreal selectionMix() const { return m_mix; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    qreal m_mix = 0;
    bool m_keyboardFocus = false; // the ring shows for keyboard focus only
    QVariantAnimation *m_fade = nullptr;
};

// How often a source is checked: five preset chips and "Custom", which shows a number field
// with a unit. Stores nothing; reports whole minutes. A custom cadence outside
// minMinutes..maxMinutes is not reported, and the last reported one stays in force.
class ManualCadencePicker : public QWidget {
    Q_OBJECT
public:
    enum class Unit { minutes, hours, days };

    static QList<CadencePresetOption> defaultPresets();
    static inline const QString customLabel = QStringLiteral("Custom");

    ManualCadencePicker(int minutes, std::function<void(int minutes)> onChanged, int minMinutes = 5,
                        int maxMinutes = 1440, QList<CadencePresetOption> presets = defaultPresets(),
                        QWidget *parent = nullptr);

    // The host's cadence: one that differs from the host's last restores the selection from it
    // (a host feeding the reported minutes back moves "Custom" 60 Minutes to "Every hour").
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    void setOnChanged(std::function<void(int minutes)> onChanged) { m_onChanged = std::move(onChanged); }

    QList<CadenceChip *> chips() const { return m_chips; } // the presets, then "Custom"
    CadenceChip *customChip() const { return m_chips.isEmpty() ? nullptr : m_chips.last(); }
    bool isCustom() const { return m_custom; }
    int customValue() const { return m_customValue; }
    Unit customUnit() const { return m_customUnit; }
    QLineEdit *numberField() const { return m_number; }
    ElegantDropdownButton *unitButton() const { return m_unit; }

    static QString unitLabel(Unit unit);
    static int unitMinutes(Unit unit);

private:
    void restoreFromMinutes(int minutes);
    std::optional<int> resolveCustomMinutes() const;
    void selectPreset(int minutes);
    void selectCustom();
    void customTextEdited(const QString &text);
    void openUnitMenu();
    void chooseUnit(Unit unit);
    void sync();
    void report(std::optional<int> minutes);

    std::function<void(int)> m_onChanged;
    int m_min;
    int m_max;
    QList<CadencePresetOption> m_presets;
    int m_minutes = 0;
    bool m_custom = false;
    int m_selectedPreset = 0;
    int m_customValue = 0;
    Unit m_customUnit = Unit::minutes;
    QList<CadenceChip *> m_chips;
    QWidget *m_customRow = nullptr;
    QLineEdit *m_number = nullptr;
    ElegantDropdownButton *m_unit = nullptr;
};

} // namespace solmek
