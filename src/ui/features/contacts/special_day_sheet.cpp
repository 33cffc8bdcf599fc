/*
 * Lets the user put together a special day in a sheet and hands it back to the awaiting caller.
 * The widget keeps the type and date in members and reads the custom name from its field only when
 * day() is called. The add button packs that day into a variant map and closes the sheet with it;
 * showAddSpecialDaySheet() unpacks the map with fromValue(). The two ends share only the map's
 * keys, so they must be changed together.
 */
#include "features/contacts/special_day_sheet.h"

#include "features/contacts/contacts_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QComboBox>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantMap>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AddSpecialDaySheet");
const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(2100, 1, 1);

ElegantSurfaceLabel *caption(const QString &text, QWidget *parent)
{
    auto *label =
        new ElegantSurfaceLabel(text, ContactsStyle::forWidget(parent).rowLabel, &AppTheme::txtSecondary, parent);
    label->setAccessibleName(text);
    return label;
}

} // namespace

AddSpecialDaySheet::AddSpecialDaySheet(const QDateTime &initialDate, QWidget *parent)
    : QWidget(parent), m_date(initialDate)
{
    setObjectName(QStringLiteral("addSpecialDaySheet"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(ContactsStyle::rowGap);

    column->addWidget(caption(QStringLiteral("Type"), this));
    m_typeBox = new QComboBox(this);
    m_typeBox->setObjectName(QStringLiteral("specialDayType"));
    m_typeBox->setAccessibleName(QStringLiteral("Type"));
    // The first entry becomes the combo box's selection and has to match the default of m_type, as
    // the change handler is connected only after the filling. The enum value travels as item data,
    // so the entries can be reordered without changing what a choice means, provided the first
    // still matches.
    for (SpecialDayType type : {SpecialDayType::BIRTHDAY, SpecialDayType::WORK_ANNIVERSARY,
                                SpecialDayType::WEDDING_ANNIVERSARY, SpecialDayType::OTHER})
        m_typeBox->addItem(specialDayTypeLabel(type), int(type));
    column->addWidget(m_typeBox);

    ElegantTextFieldOptions custom;
    custom.label = QStringLiteral("Custom Name");
    custom.hint = QStringLiteral("Enter custom day name");
    m_custom = new ElegantTextField(custom, this);
    m_custom->setObjectName(QStringLiteral("specialDayCustomName"));
    m_custom->setVisible(false);
    column->addWidget(m_custom);
    connect(m_typeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_type = SpecialDayType(m_typeBox->itemData(index).toInt());
        // Hiding the field does not clear it: a name typed for "Other" is back when the user
        // returns to that type, and day() ignores it meanwhile.
        m_custom->setVisible(m_type == SpecialDayType::OTHER);
    });

    column->addWidget(caption(QStringLiteral("Date"), this));
    m_dateButton = new TextActionButton(
        QString(), [this] { runDetached(pickDate(), this, kTag); }, this);
    m_dateButton->setObjectName(QStringLiteral("specialDayDate"));
    m_dateButton->setGlyph(Glyph::calendar);
    column->addWidget(m_dateButton, 0, Qt::AlignLeft);
    showDate();

    m_add = new PrimaryButton(
        QStringLiteral("Add Special Day"),
        [this] {
            const SpecialDay d = day();
            // Plain values go into the map, with the type as an int and a missing label as an
            // empty string. fromValue() reverses both steps.
            popElegantSheet(this, QVariantMap{{QStringLiteral("type"), int(d.type)},
                                              {QStringLiteral("label"), d.customLabel.value_or(QString())},
                                              {QStringLiteral("date"), d.date}});
        },
        this);
    m_add->setObjectName(QStringLiteral("specialDayAdd"));
    m_add->setFillWidth(true);
    column->addWidget(m_add);
}

// The label is set only for "Other", and then even if the field is blank, so it can be present but
// empty.
SpecialDay AddSpecialDaySheet::day() const
{
    SpecialDay d;
    d.type = m_type;
    if (m_type == SpecialDayType::OTHER)
        d.customLabel = m_custom->text().trimmed();
    d.date = m_date;
    return d;
}

SpecialDay AddSpecialDaySheet::fromValue(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    SpecialDay d;
    d.type = SpecialDayType(map.value(QStringLiteral("type")).toInt());
    // The map has a label entry for the other types too, as an empty string. Skipping it here
    // restores "no label" for a birthday, just as day() had it.
    if (d.type == SpecialDayType::OTHER)
        d.customLabel = map.value(QStringLiteral("label")).toString();
    d.date = map.value(QStringLiteral("date")).toDateTime();
    return d;
}

void AddSpecialDaySheet::showDate()
{
    // The month name follows the user's locale, but the order of the parts is fixed. A single "d"
    // gives 5, not 05.
    const QString text = QLocale().toString(m_date.date(), QStringLiteral("MMMM d, yyyy"));
    m_dateButton->setText(text);
    m_dateButton->setAccessibleName(QStringLiteral("Date: ") + text);
}

QCoro::Task<void> AddSpecialDaySheet::pickDate()
{
    QPointer<AddSpecialDaySheet> self(this);
    auto picking = showElegantDatePicker(this, kFirstDay, m_date, kLastDay, {}, QStringLiteral("Date"));
    const std::optional<QDateTime> picked = co_await std::move(picking);
    // The sheet may have been closed while the picker was open, so self is checked before a member
    // is touched. Closing the picker without a choice keeps the old date.
    if (!self || !picked)
        co_return;
    m_date = *picked;
    showDate();
}

QCoro::Task<std::optional<SpecialDay>> showAddSpecialDaySheet(QWidget *context, QDateTime initialDate)
{
    auto *body = new AddSpecialDaySheet(initialDate);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add Special Day");
    options.scrollable = true;
    auto sheet = showElegantSheetValue(context, body, options);
    const std::optional<QVariant> value = co_await std::move(sheet);
    // A sheet closed without the add button can yield no value or an invalid one; both mean that
    // no day was added. The body is not used after the wait, since everything needed is in the
    // value.
    if (!value || !value->isValid())
        co_return std::nullopt;
    co_return AddSpecialDaySheet::fromValue(*value);
}

} // namespace solmek
