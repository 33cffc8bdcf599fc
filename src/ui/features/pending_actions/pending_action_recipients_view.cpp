/*
 * Shows the recipients of one action as tickable cards, with buttons to approve the selected ones,
 * approve all or decline all. The view doesn't own the selection: a click on a row only calls the
 * toggle handler with that recipient's id, and the ticks change when setState brings in a new
 * selection. setState also switches the "Approve selected" button on and off. It finds each row's
 * id by index, so the row list and the id list must stay parallel. A settled action gets inert
 * rows and a status card in place of the buttons.
 */
#include "features/pending_actions/pending_action_recipients_view.h"

#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_style.h"
#include "features/pending_actions/pending_action_view_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace B = PendingActionBlocks;
namespace F = PendingActionFormat;
namespace P = PendingActionViewParts;

QString PendingActionRecipientsView::recipientId(const QJsonObject &recipient)
{
    const QJsonValue subject = recipient.value(QStringLiteral("subjectId"));
    // A missing key reads as undefined and an explicit null as null, so both are tested. A
    // subjectId that is present but empty is still used and doesn't fall back to id.
    if (!subject.isUndefined() && !subject.isNull())
        return B::textOf(subject);
    return B::textOf(recipient.value(QStringLiteral("id")));
}

QString PendingActionRecipientsView::approveSelectedLabel(qsizetype selected)
{
    if (selected == 0)
        return QStringLiteral("Approve selected");
    return QStringLiteral("Approve selected (") + QString::number(selected) + QLatin1Char(')');
}

// ---- one row ----

RecipientCheckboxRow::RecipientCheckboxRow(const QJsonObject &recipient, bool selected, std::function<void()> toggle,
                                           QWidget *parent)
    : KitButton(parent)
{
    setObjectName(QStringLiteral("pendingActionRecipientRow"));
    // Only the JSON boolean true counts as approved; the string "true" or the number 1 does not.
    m_approved = recipient.value(QStringLiteral("approved")) == QJsonValue(true);
    const QString id = PendingActionRecipientsView::recipientId(recipient);
    QString name = F::firstText(recipient, {"name", "subjectName"});
    if (name.isEmpty())
        name = F::firstText(recipient, {"subjectId"}, QStringLiteral("Recipient"));
    // From here on the name is never empty, which matters because it is also the button's text and
    // the start of its accessible name.
    if (name.isEmpty())
        name = QStringLiteral("Recipient");
    const QString channel = F::firstText(recipient, {"channel"}).toUpper();
    const QString message = F::firstText(recipient, {"message", "draftText"});
    const PendingActionStyle style = PendingActionStyle::forWidget(parent);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    auto *icons = new QWidget(content);
    auto *iconLayout = new QVBoxLayout(icons);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    const int size = PendingActionStyle::noticeGlyph;
    if (m_approved) {
        auto *check = new PaintedGlyph(Glyph::circleCheck, size, style.approvedRecipientInk, icons);
        DecorativeGlyph::mark(check);
        iconLayout->addWidget(check);
    } else {
        // Both glyphs are created and setSelected shows one of them. An approved row has neither,
        // so the two pointers stay null there.
        m_ticked = new PaintedGlyph(Glyph::squareCheck, size, style.selectedInk, icons);
        m_empty = new PaintedGlyph(Glyph::square, size, &AppTheme::txtSecondary, icons);
        DecorativeGlyph::mark(m_ticked);
        DecorativeGlyph::mark(m_empty);
        iconLayout->addWidget(m_ticked);
        iconLayout->addWidget(m_empty);
    }
    // The stretch keeps the glyph at the top when a long message makes the row tall.
    iconLayout->addStretch(1);
    row->addWidget(icons, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    auto *nameLabel = new ElidedText(name, style.caption, &AppTheme::txtPrimary, 1, content);
    line->addWidget(nameLabel, 1);
    if (!channel.isEmpty())
        line->addWidget(
            new ElegantToneChip(channel, m_approved ? ElegantTone::success : ElegantTone::neutral, false, content));
    texts->addLayout(line);
    if (!message.isEmpty())
        texts->addWidget(new ElidedText(message, style.meta, &AppTheme::txtSecondary, 3, content));
    row->addLayout(texts, 1);
    const int inset = AppTheme::space12;
    m_card = new ElegantCard(content, QMargins(inset, inset, inset, inset), ElegantElevation::standard, this);
    // Presses on the card land on the row.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);

    // This must come before setSelected, because setChecked does nothing on a button that isn't
    // checkable. nextCheckState is empty in this class, so a click doesn't flip the tick by
    // itself.
    setCheckable(true);
    QString accessible = name;
    if (!channel.isEmpty())
        accessible += QStringLiteral(", ") + channel;
    if (m_approved)
        accessible += QStringLiteral(", already approved");
    setAccessibleName(accessible);
    setAccessibleDescription(message);
    setText(name);
    // A row can't be pressed when it is already approved, when no toggle was given, or when it has
    // no id that could name it in the selection.
    const bool inert = m_approved || !toggle || id.isEmpty();
    setEnabled(!inert);
    if (!inert)
        connect(this, &QAbstractButton::clicked, this, [toggle] { toggle(); });
    // An approved row is never checked, even if its id is still in the selection.
    setSelected(selected && !m_approved);
    // The height depends on the width, since the card's text can take more lines in a narrow row.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RecipientCheckboxRow::setSelected(bool selected)
{
    setChecked(selected);
    // Both pointers are null on an approved row, so only the checked state is set there.
    if (m_ticked)
        m_ticked->setVisible(selected);
    if (m_empty)
        m_empty->setVisible(!selected);
}

QSize RecipientCheckboxRow::sizeHint() const { return m_card->sizeHint(); }
QSize RecipientCheckboxRow::minimumSizeHint() const { return m_card->minimumSizeHint(); }

int RecipientCheckboxRow::heightForWidth(int width) const
{
    // A card that doesn't tie its height to its width gives the same height for each width.
    return m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
}

void RecipientCheckboxRow::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    // The card sits in no layout, so the row has to stretch it by hand. The size hints above come
    // from the card too, so the row asks for the space the card needs.
    m_card->setGeometry(rect());
}

void RecipientCheckboxRow::paintEvent(QPaintEvent *)
{
    // An inert row shows no hover effect, as pressing it does nothing.
    if (!isEnabled())
        return;
    QPainter p(this);
    paintHoverOverlay(p, AppTheme::radiusCard);
}

// ---- the view ----

PendingActionRecipientsView::PendingActionRecipientsView(const QJsonObject &action,
                                                         const QList<QJsonObject> &recipients,
                                                         const QStringList &selection, Handlers handlers,
                                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pendingActionRecipientsView"));
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const bool final = B::isFinal(status);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PendingActionStyle::gap);
    layout->addWidget(B::actionTypeHeader(QStringLiteral("Multi-recipient send"), Glyph::send, {}, status));
    if (!B::textOf(action.value(QStringLiteral("strategyId"))).isEmpty()) {
        auto *chipRow = new QHBoxLayout;
        chipRow->addWidget(new ElegantToneChip(QStringLiteral("From a strategy"), ElegantTone::neutral));
        chipRow->addStretch(1);
        layout->addLayout(chipRow);
    }
    // Uses the same strict test for the boolean true as the rows do, so this number matches the
    // rows shown as approved.
    qsizetype approved = 0;
    for (const QJsonObject &r : recipients)
        approved += r.value(QStringLiteral("approved")) == QJsonValue(true) ? 1 : 0;
    const qsizetype count = recipients.size();
    // Three recipients with one approved read "3 recipients · 1 already approved"; a single one
    // drops the plural s.
    QList<QWidget *> card{B::textLabel(QStringLiteral("Who I'll send to"), true, false),
                          B::textLabel(QString::number(count) + QStringLiteral(" recipient") +
                                           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" \u00B7 ") +
                                           QString::number(approved) + QStringLiteral(" already approved"),
                                       false, true)};
    for (const QJsonObject &r : recipients) {
        const QString id = recipientId(r);
        std::function<void()> toggle;
        // An empty function tells the row to be inert. Otherwise the lambda keeps its own copies
        // of the handler and the id, because the handlers parameter is gone once the constructor
        // returns.
        if (!final && handlers.toggle)
            toggle = [t = handlers.toggle, id] { t(id); };
        // An empty id is never looked up, so a row without an id can't appear ticked.
        auto *row = new RecipientCheckboxRow(r, !id.isEmpty() && selection.contains(id), toggle);
        // The row and its id are added in the same pass, even when the id is empty, to keep the
        // indexes of the two lists equal.
        m_rows.append(row);
        m_ids.append(id);
        card.append(row);
    }
    layout->addWidget(P::elegantCard(card));
    if (final) {
        layout->addWidget(B::processedCard(status));
        // Leaving here keeps m_approveSelected null, which setState checks before touching the
        // button.
        return;
    }
    auto *all = new PrimaryButton(QStringLiteral("Approve all"), {});
    all->setFillWidth(true);
    all->setObjectName(QStringLiteral("pendingActionApproveAll"));
    // The count handed to approveAll covers the whole list, including recipients that are already
    // approved.
    handlers.tracker.track(
        all, [approveAll = handlers.approveAll, count] { approveAll(count); }, QStringLiteral("Sending\u2026"), false);
    m_approveSelected = new CleanButton(approveSelectedLabel(0), {}, CleanButtonVariant::outline);
    m_approveSelected->setFillWidth(true);
    m_approveSelected->setObjectName(QStringLiteral("pendingActionApproveSelected"));
    // Kept as a member because setState takes the action off the button and puts it back. This
    // button isn't given to the tracker; its busy state comes through setState.
    m_approveSelectedAction = handlers.approveSelected;
    auto *decline = new TextActionButton(QStringLiteral("Decline all"));
    decline->setObjectName(QStringLiteral("pendingActionDeclineAll"));
    handlers.tracker.track(decline, handlers.declineAll, {}, false);
    auto *declineRow = new QHBoxLayout;
    declineRow->addStretch(1);
    declineRow->addWidget(decline);
    auto *approval = new QWidget;
    auto *approvalLayout = new QVBoxLayout(approval);
    approvalLayout->setContentsMargins(0, 0, 0, 0);
    approvalLayout->setSpacing(AppTheme::space8);
    approvalLayout->addWidget(P::equalRow({all, m_approveSelected}));
    approvalLayout->addLayout(declineRow);
    layout->addWidget(B::card(approval));
    // Must run after the button and its action are stored: it gives the button its real label and,
    // if something is selected, its action.
    setState(false, selection);
}

void PendingActionRecipientsView::setState(bool busy, const QStringList &selection)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Approved rows are skipped so they keep the unchecked state from their constructor.
        if (!m_rows.at(i)->isApproved())
            m_rows.at(i)->setSelected(!m_ids.at(i).isEmpty() && selection.contains(m_ids.at(i)));
    }
    if (!m_approveSelected)
        return;
    m_approveSelected->setText(approveSelectedLabel(selection.size()));
    // An empty function leaves the button without an action. With two ids selected while busy, it
    // still reads "Approve selected (2)" but pressing it runs nothing.
    m_approveSelected->setOnPressed(busy || selection.isEmpty() ? std::function<void()>() : m_approveSelectedAction);
}

} // namespace solmek
