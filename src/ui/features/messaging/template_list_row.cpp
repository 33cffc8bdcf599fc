/*
 * Draws one message template as a card in a list and gives it a menu for editing or removing it.
 * The row builds its widgets once from the inputs it stores, and later inputs are written into
 * those same widgets. The chip turns a status into a label, a tooltip and an accessible name when
 * it is set, and looks up its colours and font when it paints. The menu is built each time it
 * opens, so it follows the status stored at that moment. Its choice comes back as a string value
 * that picks one of the two stored callbacks.
 */
#include "features/messaging/template_list_row.h"

#include "features/messaging/template_pages_style.h"
#include "kit/elegant_card.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kEdit = QStringLiteral("edit");
const QString kDelete = QStringLiteral("delete");

// Reads the chip's tooltip when a description is asked for, so set() has no separate accessible
// description to keep in step. Other texts, such as the name written by setAccessibleName, come
// from the base class.
class ChipAccessible : public QAccessibleWidget {
public:
    explicit ChipAccessible(TemplateStatusChip *chip) : QAccessibleWidget(chip, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
};

// Qt offers this factory objects of many classes. The cast picks out chips, and nullptr lets Qt go
// on to its other factories.
QAccessibleInterface *chipAccessible(const QString &, QObject *object)
{
    if (auto *chip = qobject_cast<TemplateStatusChip *>(object))
        return new ChipAccessible(chip);
    return nullptr;
}

// The row's inside: a faint tint on striped rows, else nothing.
class StripeBox : public QWidget {
public:
    StripeBox(bool striped, QWidget *parent = nullptr) : QWidget(parent), m_striped(striped) {}
    void setStriped(bool striped)
    {
        // A list refresh often passes the same value again, so a repaint is asked for only when
        // the stripe really changes.
        if (striped != m_striped) {
            m_striped = striped;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // With nothing painted here, the card behind the box shows through.
        if (!m_striped)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(TemplatePagesStyle::forWidget(this).stripe);
        p.drawRoundedRect(QRectF(rect()), TemplatePagesStyle::rowRadius, TemplatePagesStyle::rowRadius);
    }

private:
    bool m_striped;
};

} // namespace

// ---- TemplateStatusChip ----

TemplateStatusChip::TemplateStatusChip(MessageTemplateStatus status, std::optional<QString> rejectionReason,
                                       std::optional<QString> label, std::optional<QString> tooltip, QWidget *parent)
    : QWidget(parent), m_status(status)
{
    // Accessibility factories are registered for the whole process, so the static initialiser does
    // it once, when the first chip is made.
    static const bool installed = [] {
        QAccessible::installFactory(&chipAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("templateStatusChip"));
    // Fixed in both directions, the chip keeps the size given by sizeHint() and the row's spare
    // width goes to the texts.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    set(status, std::move(rejectionReason), std::move(label), std::move(tooltip));
}

void TemplateStatusChip::set(MessageTemplateStatus status, std::optional<QString> rejectionReason,
                             std::optional<QString> label, std::optional<QString> tooltip)
{
    m_status = status;
    // A missing label falls back to the default, but a label that is present and empty is used as
    // it is.
    m_label = label.value_or(defaultLabel(status));
    // Qt shows one tooltip a widget: the reason, then the page's own text under it.
    QStringList tips;
    // The reason counts only while the status is rejected, so one left over on an approved
    // template is not shown. With the reason "Too vague" and the page text "Edit and resend", a
    // rejected chip gets a tooltip of two lines in that order.
    if (status == MessageTemplateStatus::rejected && rejectionReason && !rejectionReason->isEmpty())
        tips.append(*rejectionReason);
    if (tooltip && !tooltip->isEmpty())
        tips.append(*tooltip);
    // With no tips the joined text is empty, which clears the tooltip left by an earlier status.
    setToolTip(tips.join(QLatin1Char('\n')));
    setAccessibleName(m_label);
    // The size hint depends on the label, so the layout has to ask for it again. A repaint alone
    // would draw the new text in the old width.
    updateGeometry();
    update();
}

QString TemplateStatusChip::defaultLabel(MessageTemplateStatus status)
{
    switch (status) {
    case MessageTemplateStatus::draft: return QStringLiteral("Draft");
    case MessageTemplateStatus::pendingApproval: return QStringLiteral("Waiting for WhatsApp review");
    case MessageTemplateStatus::approved: return QStringLiteral("Ready to use");
    case MessageTemplateStatus::rejected: return QStringLiteral("Not approved");
    case MessageTemplateStatus::paused: return QStringLiteral("Temporarily paused");
    case MessageTemplateStatus::failed: return QStringLiteral("Unavailable");
    }
    // The switch has no default branch, which lets compilers warn when a new status is not
    // handled. This line answers for a value outside the enum.
    return QStringLiteral("Draft");
}

QSize TemplateStatusChip::sizeHint() const
{
    // The font must be the one paintEvent draws with, or the text would not fit. A label 60 pixels
    // wide and 14 high gives 80 by 22, with paddings of 10 and 4 on each side.
    const QFontMetrics metrics(TemplatePagesStyle::forWidget(this).chipText.font());
    return {metrics.horizontalAdvance(m_label) + 2 * TemplatePagesStyle::chipPaddingX,
            metrics.height() + 2 * TemplatePagesStyle::chipPaddingY};
}

void TemplateStatusChip::paintEvent(QPaintEvent *)
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    const TemplatePagesStyle::Chip colours = style.chip(m_status);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.fill);
    // Half the height makes both ends full half circles, for example a radius of 11 on a chip 22
    // high.
    const qreal radius = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    p.setPen(colours.text);
    p.setFont(style.chipText.font());
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

// ---- TemplateListRow ----

TemplateListRow::TemplateListRow(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("templateListRow"));
    // Taken from the member, because the parameter has already been moved from.
    const MessageTemplate &t = m_inputs.messageTemplate;
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);

    auto *box = new StripeBox(m_inputs.striped);
    m_box = box;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(TemplatePagesStyle::rowPadding, TemplatePagesStyle::rowPadding,
                            TemplatePagesStyle::rowPadding, TemplatePagesStyle::rowPadding);
    row->setSpacing(TemplatePagesStyle::rowSpacing);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    m_name = new ElidedText(t.templateName, style.rowName, &AppTheme::txtPrimary, 1, box);
    m_name->setObjectName(QStringLiteral("templateRowName"));
    m_name->setToolTip(t.templateName);
    texts->addWidget(m_name);
    m_subtitle = new ElidedText(m_inputs.subtitle, style.rowSubtitle, &AppTheme::txtSecondary, 1, box);
    m_subtitle->setObjectName(QStringLiteral("templateRowSubtitle"));
    texts->addWidget(m_subtitle);
    // The stretch of 1 gives the texts all spare width, which keeps the chip and the menu button
    // at the row's end.
    row->addLayout(texts, 1);

    m_chip = new TemplateStatusChip(t.status, t.rejectionReason, m_inputs.statusLabel, m_inputs.statusTooltip, box);
    row->addWidget(m_chip, 0, Qt::AlignVCenter);

    m_menu = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("Actions for ") + t.templateName, box);
    m_menu->setObjectName(QStringLiteral("templateRowMenu"));
    m_menu->setToolTip(QStringLiteral("More actions"));
    // The handler reads m_inputs when the menu opens, so setInputs() has nothing to reconnect.
    connect(m_menu, &QAbstractButton::clicked, this, [this] { openMenu(); });
    row->addWidget(m_menu, 0, Qt::AlignVCenter);

    m_card = new ElegantCard(box, QMargins(), ElegantElevation::standard, this);
    m_card->setObjectName(QStringLiteral("templateRowCard"));
    // The label is read back from the chip, so it holds the default text when the page gave none,
    // as in "Reminder, Ready to use".
    m_card->setAccessibleName(t.templateName + QStringLiteral(", ") + m_chip->label());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
}

void TemplateListRow::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    const MessageTemplate &t = m_inputs.messageTemplate;
    // The cast holds because the constructor puts a StripeBox in m_box. That class has no
    // Q_OBJECT, so qobject_cast cannot be used on it.
    static_cast<StripeBox *>(m_box)->setStriped(m_inputs.striped);
    m_name->setText(t.templateName);
    m_name->setToolTip(t.templateName);
    m_subtitle->setText(m_inputs.subtitle);
    m_chip->set(t.status, t.rejectionReason, m_inputs.statusLabel, m_inputs.statusTooltip);
    m_menu->setAccessibleName(QStringLiteral("Actions for ") + t.templateName);
    // Must come after the chip is set, since label() would otherwise still give the previous
    // template's status.
    m_card->setAccessibleName(t.templateName + QStringLiteral(", ") + m_chip->label());
}

// Draft, pendingApproval and failed give false, which leaves the edit entry in the menu but
// disabled.
bool TemplateListRow::canEdit(MessageTemplateStatus status)
{
    return status == MessageTemplateStatus::approved || status == MessageTemplateStatus::rejected ||
           status == MessageTemplateStatus::paused;
}

QString TemplateListRow::editLabel(MessageTemplateStatus status)
{
    // The entry is disabled while a review runs, and the longer label tells the user why.
    return status == MessageTemplateStatus::pendingApproval ? QStringLiteral("Edit (review in progress)")
                                                            : QStringLiteral("Edit");
}

void TemplateListRow::openMenu()
{
    const MessageTemplateStatus status = m_inputs.messageTemplate.status;
    ElegantPopupItem edit;
    edit.value = kEdit;
    edit.label = editLabel(status);
    edit.icon = Glyph::pencil;
    edit.enabled = canEdit(status);
    ElegantPopupItem remove;
    remove.value = kDelete;
    remove.label = QStringLiteral("Remove");
    remove.icon = Glyph::trash2;
    remove.destructive = true;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    // The popup's callback runs later, when the row may already be gone. The guarded pointer turns
    // null then, and the choice is dropped.
    QPointer<TemplateListRow> guard(this);
    showElegantPopup(m_menu, {edit, remove}, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard)
                             return;
                         // The actions may rebuild the list this row sits in: copies run them.
                         if (value.toString() == kEdit && guard->m_inputs.onEdit) {
                             // Called in place, the stored function could be destroyed in the
                             // middle of its own call. Nothing touches the row after run() for the
                             // same reason.
                             const std::function<void()> run = guard->m_inputs.onEdit;
                             run();
                         } else if (value.toString() == kDelete && guard->m_inputs.onDelete) {
                             const std::function<void()> run = guard->m_inputs.onDelete;
                             run();
                         }
                     }),
                     options);
}

} // namespace solmek
