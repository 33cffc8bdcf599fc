#include "widgets/manual_cadence_picker.h"

#include "theme/app_theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kChipHeight = 30;
constexpr int kChipPadding = 12;
constexpr int kFieldWidth = 96;

struct Unit {
    const char *label;
    int minutes;
};
constexpr Unit kUnits[] = {{"Minutes", 1}, {"Hours", 60}, {"Days", 1440}};

} // namespace

CadenceChip::CadenceChip(const QString &label, QWidget *parent) : QRadioButton(label, parent)
{
    setFont(AppTheme::labelSmallStrong().font());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
}

QSize CadenceChip::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

void CadenceChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    const QColor accent = AppTheme::accent();
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
    } else {
        p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
        p.setBrush(AppTheme::bgCard(this));
    }
    p.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    }
    p.setPen(isChecked() ? AppTheme::onAccent() : AppTheme::txtPrimary(this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

ManualCadencePicker::ManualCadencePicker(int value, std::function<void(int)> onChanged, int minMinutes, int maxMinutes,
                                         QList<Preset> presets, QWidget *parent)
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

    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(AppTheme::space6);
    auto *group = new QButtonGroup(this);
    for (qsizetype i = 0; i <= m_presets.size(); ++i) {
        const bool custom = i == m_presets.size();
        auto *chip = new CadenceChip(custom ? customLabel : m_presets.at(i).label, this);
        group->addButton(chip);
        chipRow->addWidget(chip);
        m_chips.append(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, i, custom] {
            if (custom) {
                showCustom(true);
                m_number->setFocus();
                return;
            }
            showCustom(false);
            m_value = m_presets.at(i).minutes;
            if (m_onChanged)
                m_onChanged(m_value);
        });
    }
    chipRow->addStretch(1);
    column->addLayout(chipRow);

    m_customRow = new QWidget(this);
    auto *customLayout = new QHBoxLayout(m_customRow);
    customLayout->setContentsMargins(0, 0, 0, 0);
    customLayout->setSpacing(AppTheme::space8);
    m_number = new QLineEdit(m_customRow);
    m_number->setObjectName(QStringLiteral("cadenceCustomNumber"));
    m_number->setAccessibleName(QStringLiteral("Custom interval"));
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_number));
    m_number->setFixedWidth(kFieldWidth);
    m_unit = new QComboBox(m_customRow);
    m_unit->setObjectName(QStringLiteral("cadenceCustomUnit"));
    m_unit->setAccessibleName(QStringLiteral("Unit"));
    for (const Unit &unit : kUnits)
        m_unit->addItem(QString::fromLatin1(unit.label), unit.minutes);
    customLayout->addWidget(m_number);
    customLayout->addWidget(m_unit);
    customLayout->addStretch(1);
    column->addWidget(m_customRow);
    connect(m_number, &QLineEdit::textEdited, this, &ManualCadencePicker::customEdited);
    connect(m_unit, &QComboBox::activated, this, &ManualCadencePicker::customEdited);

    select(value);
}

int ManualCadencePicker::largestUnit(int minutes)
{
    if (minutes != 0 && minutes % 1440 == 0)
        return 1440;
    if (minutes != 0 && minutes % 60 == 0)
        return 60;
    return 1;
}

void ManualCadencePicker::setValue(int minutes)
{
    if (minutes == m_value)
        return;
    select(minutes);
}

void ManualCadencePicker::select(int minutes)
{
    m_value = minutes;
    for (qsizetype i = 0; i < m_presets.size(); ++i) {
        if (m_presets.at(i).minutes == minutes) {
            m_chips.at(i)->setChecked(true);
            showCustom(false);
            return;
        }
    }
    customChip()->setChecked(true);
    showCustom(true);
}

void ManualCadencePicker::showCustom(bool custom)
{
    m_custom = custom;
    m_customRow->setVisible(custom);
    if (!custom)
        return;
    const int unit = largestUnit(m_value);
    m_number->setText(m_value > 0 ? QString::number(m_value / unit) : QString());
    m_unit->setCurrentIndex(m_unit->findData(unit));
}

void ManualCadencePicker::customEdited()
{
    bool ok = false;
    const qint64 number = m_number->text().toLongLong(&ok);
    if (!ok || number <= 0)
        return;
    const qint64 minutes = number * m_unit->currentData().toInt();
    if (minutes < m_min || minutes > m_max)
        return;
    m_value = int(minutes);
    if (m_onChanged)
        m_onChanged(m_value);
}

} // namespace solmek
