#pragma once

#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

namespace solmek {

// One chip of a picker: a radio button drawn as a rounded pill.
class CadenceChip : public QRadioButton {
    Q_OBJECT
public:
    explicit CadenceChip(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// How often something is fetched: one chip per preset and "Custom", which opens a number
// field with a unit. Reports minutes; a custom value outside the bounds is not reported.
class ManualCadencePicker : public QWidget {
    Q_OBJECT
public:
    struct Preset {
        QString label;
        int minutes = 0;
    };
    static inline const QString customLabel = QStringLiteral("Custom");

    ManualCadencePicker(int value, std::function<void(int minutes)> onChanged, int minMinutes, int maxMinutes,
                        QList<Preset> presets, QWidget *parent = nullptr);

    // A new value from outside: selects its preset, else "Custom" in the largest whole unit.
    void setValue(int minutes);
    int value() const { return m_value; }

    QList<CadenceChip *> chips() const { return m_chips; } // the presets, then "Custom"
    CadenceChip *customChip() const { return m_chips.isEmpty() ? nullptr : m_chips.last(); }
    bool isCustom() const { return m_custom; }
    QLineEdit *numberField() const { return m_number; }
    QComboBox *unitBox() const { return m_unit; }

    // 1440 for days, 60 for hours, 1 for minutes: the largest unit that divides the minutes.
    static int largestUnit(int minutes);

private:
    void select(int minutes);
    void showCustom(bool custom);
    void customEdited();

    std::function<void(int)> m_onChanged;
    int m_min;
    int m_max;
    QList<Preset> m_presets;
    int m_value = 0;
    bool m_custom = false;
    QList<CadenceChip *> m_chips;
    QWidget *m_customRow = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_unit = nullptr;
};

} // namespace solmek
