/*
 * Offers preset chips and a custom number with a unit, and reports the choice in whole minutes.
 * The selection lives in the picker's fields: a handler changes those, calls sync where the chips
 * or the custom row must follow, and then reports. User input enters through the chips, the number
 * field and the unit menu. Values from the host go through restoreFromMinutes, which does not
 * report, so a host can feed a reported value back without starting a loop.
 */
#include "widgets/manual_cadence_picker.h"

#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_theme.h"
#include "widgets/manual_cadence_picker_style.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = ManualCadencePickerStyle;

constexpr ManualCadencePicker::Unit kUnits[] = {ManualCadencePicker::Unit::minutes, ManualCadencePicker::Unit::hours,
                                                ManualCadencePicker::Unit::days};

// Linear blend per channel, alpha included: t = 0 gives `from`, t = 1 gives `to`, and 0.25 lies a
// quarter of the way.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(
        from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

CadenceChip::CadenceChip(const QString &label, QWidget *parent) : QRadioButton(label, parent)
{
    setFont(Style::chip(true).font());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(Style::chipFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_mix = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_fade->stop();
        // A hidden chip, as during construction, takes its final look at once, so no fade is left
        // to play when it appears.
        if (!isVisible()) {
            m_mix = on ? 1 : 0;
            return;
        }
        // Starts from the current mix, so a toggle in mid-fade turns back from where it is:
        // switched off at 0.4, it runs from 0.4 to 0 without jumping to 1 first.
        m_fade->setStartValue(m_mix);
        m_fade->setEndValue(on ? 1.0 : 0.0);
        m_fade->start();
    });
}

QSize CadenceChip::sizeHint() const
{
    // Measured in the selected weight, so a chip keeps its width when it is picked.
    return {fontMetrics().horizontalAdvance(text()) + 2 * Style::chipPadding, Style::chipHeight};
}

void CadenceChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px outline is not cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    const QColor accent = AppTheme::accent();
    p.setPen(QPen(mix(AppTheme::bdrLight(this), accent, m_mix), 1));
    p.setBrush(mix(AppTheme::bgSecondary(this), AppTheme::accentBgTint(accent, this), m_mix));
    p.drawRoundedRect(box, radius, radius);
    if (hasFocus() && m_keyboardFocus)
        AppTheme::paintFocusRing(p, box, radius, this);
    p.setPen(mix(AppTheme::txtPrimary(this), AppTheme::accentText(accent, 1.0, this), m_mix));
    p.setFont(Style::chip(isChecked()).font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

void CadenceChip::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Remembered from the event because hasFocus alone cannot tell a click from the Tab key.
    m_keyboardFocus =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QRadioButton::focusInEvent(event);
}

void CadenceChip::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QRadioButton::focusOutEvent(event);
}

QList<CadencePresetOption> ManualCadencePicker::defaultPresets()
{
    return {{QStringLiteral("Every 15 min"), 15},
            {QStringLiteral("Every hour"), 60},
            {QStringLiteral("Every 4 hours"), 240},
            {QStringLiteral("Every 6 hours"), 360},
            {QStringLiteral("Every day"), 1440}};
}

QString ManualCadencePicker::unitLabel(Unit unit)
{
    switch (unit) {
    case Unit::minutes: return QStringLiteral("Minutes");
    case Unit::hours: return QStringLiteral("Hours");
    case Unit::days: return QStringLiteral("Days");
    }
    return {};
}

int ManualCadencePicker::unitMinutes(Unit unit)
{
    switch (unit) {
    case Unit::minutes: return 1;
    case Unit::hours: return 60;
    case Unit::days: return 1440;
    }
    return 1;
}

ManualCadencePicker::ManualCadencePicker(int minutes, std::function<void(int)> onChanged, int minMinutes,
                                         int maxMinutes, QList<CadencePresetOption> presets, QWidget *parent)
    : QWidget(parent),
      m_onChanged(std::move(onChanged)),
      m_min(minMinutes),
      m_max(maxMinutes),
      m_presets(std::move(presets))
{
    setObjectName(QStringLiteral("manualCadencePicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    auto *chipBox = new QWidget(this);
    auto *wrap = new WrapRowLayout(chipBox, AppTheme::space8, AppTheme::space8);
    auto *group = new QButtonGroup(this);
    // One pass more than there are presets: the extra index is the "Custom" chip, so with five
    // presets it is index 5. sync relies on the same order.
    for (qsizetype i = 0; i <= m_presets.size(); ++i) {
        const bool custom = i == m_presets.size();
        auto *chip = new CadenceChip(custom ? customLabel : m_presets.at(i).label, chipBox);
        chip->setObjectName(custom ? QStringLiteral("cadence-preset-custom")
                                   : QStringLiteral("cadence-preset-") + QString::number(m_presets.at(i).minutes));
        group->addButton(chip);
        wrap->addWidget(chip);
        m_chips.append(chip);
        const int presetMinutes = custom ? 0 : m_presets.at(i).minutes;
        // `clicked` rather than `toggled`: setChecked does not emit it, so the changes sync makes
        // do not come back as selections.
        connect(chip, &QAbstractButton::clicked, this, [this, custom, presetMinutes] {
            if (custom)
                selectCustom();
            else
                selectPreset(presetMinutes);
        });
    }
    column->addWidget(chipBox);

    m_customRow = new QWidget(this);
    auto *customLayout = new QHBoxLayout(m_customRow);
    customLayout->setContentsMargins(0, 0, 0, 0);
    customLayout->setSpacing(AppTheme::space8);
    m_number = new QLineEdit(m_customRow);
    m_number->setObjectName(QStringLiteral("cadenceCustomNumber"));
    m_number->setAccessibleName(QStringLiteral("Custom interval"));
    m_number->setInputMethodHints(Qt::ImhDigitsOnly);
    // At most six digits, so the text fits an int; an empty field is allowed while typing.
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_number));
    m_number->setFixedWidth(Style::fieldWidth);
    m_unit = new ElegantDropdownButton(
        unitLabel(Unit::minutes), [this] { openUnitMenu(); }, m_customRow);
    m_unit->setObjectName(QStringLiteral("cadenceCustomUnit"));
    m_unit->setPillHeight(Style::unitHeight);
    customLayout->addWidget(m_number);
    customLayout->addWidget(m_unit);
    customLayout->addStretch(1);
    column->addWidget(m_customRow);
    column->addStretch(1);
    connect(m_number, &QLineEdit::textEdited, this, &ManualCadencePicker::customTextEdited);

    // Comes last, since it writes to the chips, the number field and the unit button made above.
    restoreFromMinutes(minutes);
}

void ManualCadencePicker::setMinutes(int minutes)
{
    // Compares with the host's last value, which user choices do not alter. With the host at 60
    // and the user on 240, sending 60 again changes nothing, while sending 240 restores the
    // selection from it.
    if (minutes == m_minutes)
        return;
    restoreFromMinutes(minutes);
}

void ManualCadencePicker::restoreFromMinutes(int minutes)
{
    m_minutes = minutes;
    m_custom = true;
    for (const CadencePresetOption &preset : std::as_const(m_presets)) {
        if (preset.minutes == minutes) {
            m_custom = false;
            m_selectedPreset = minutes;
            // A preset set by the host also seeds the custom row: after 60, switching to "Custom"
            // shows 60 Minutes and keeps the same cadence.
            m_customValue = minutes;
            m_customUnit = Unit::minutes;
            break;
        }
    }
    if (m_custom) {
        // Takes the largest unit that divides evenly: 2880 becomes 2 days, 120 becomes 2 hours,
        // and 90 stays 90 minutes. 0 divides by 1440 and so shows as 0 days.
        if (minutes % 1440 == 0) {
            m_customUnit = Unit::days;
            m_customValue = minutes / 1440;
        } else if (minutes % 60 != 0) {
            m_customUnit = Unit::minutes;
            m_customValue = minutes;
        } else {
            m_customUnit = Unit::hours;
            m_customValue = minutes / 60;
        }
    }
    // setText does not emit textEdited, so customTextEdited is not run and nothing is reported.
    m_number->setText(QString::number(m_customValue));
    sync();
}

std::optional<int> ManualCadencePicker::resolveCustomMinutes() const
{
    // Widened to 64 bits so that the range check sees the true product. 2 days gives 2880, which
    // is above the default limit of 1440 and yields no value.
    const qint64 minutes = qint64(m_customValue) * unitMinutes(m_customUnit);
    if (minutes < m_min || minutes > m_max)
        return std::nullopt;
    return int(minutes);
}

void ManualCadencePicker::report(std::optional<int> minutes)
{
    if (!minutes)
        return;
    if (m_onChanged)
        m_onChanged(*minutes);
}

void ManualCadencePicker::selectPreset(int minutes)
{
    // Clicking the chosen chip again reports nothing. In custom mode the old m_selectedPreset does
    // not count, so going back to that same preset does report.
    if (!m_custom && m_selectedPreset == minutes)
        return;
    m_custom = false;
    m_selectedPreset = minutes;
    sync();
    report(minutes);
}

void ManualCadencePicker::selectCustom()
{
    if (m_custom)
        return;
    m_custom = true;
    sync();
    // A hidden field does not take focus, so sync has to show the row first.
    m_number->setFocus(Qt::OtherFocusReason);
    report(resolveCustomMinutes());
}

void ManualCadencePicker::customTextEdited(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // An empty or zero entry is ignored: the field may be blank while m_customValue keeps the last
    // positive number, which a later change of unit then uses.
    if (!ok || number <= 0)
        return;
    m_customValue = number;
    report(resolveCustomMinutes());
}

void ManualCadencePicker::openUnitMenu()
{
    QList<ElegantPopupItem> items;
    for (const Unit unit : kUnits) {
        ElegantPopupItem item;
        item.value = int(unit);
        item.label = unitLabel(unit);
        item.selected = unit == m_customUnit;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.menuWidth = Style::menuWidth;
    options.align = PopupAlign::start;
    showElegantPopup<int>(
        m_unit, items, [this](int unit) { chooseUnit(Unit(unit)); }, options);
}

void ManualCadencePicker::chooseUnit(Unit unit)
{
    if (unit == m_customUnit)
        return;
    m_customUnit = unit;
    sync();
    report(resolveCustomMinutes());
}

void ManualCadencePicker::sync()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const bool custom = i == m_presets.size();
        const bool on = custom ? m_custom : (!m_custom && m_presets.at(i).minutes == m_selectedPreset);
        // In an exclusive button group, unchecking the current chip has no effect by itself;
        // checking the new one is what releases it.
        if (m_chips.at(i)->isChecked() != on)
            m_chips.at(i)->setChecked(on);
    }
    m_customRow->setVisible(m_custom);
    m_unit->setLabel(unitLabel(m_customUnit));
    m_unit->setAccessibleName(QStringLiteral("Unit: ") + unitLabel(m_customUnit));
}

} // namespace solmek
