#include "features/chat/proposals/card_proposal_parts.h"

#include "features/chat/proposals/card_proposal_style.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/selectable_button_accessible.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

QWidget *proposalFallbackLine(const QString &text, QWidget *parent)
{
    auto *fallback = new ElidedText(text, AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, parent);
    fallback->setObjectName(QStringLiteral("proposalFallback"));
    fallback->setAccessibleName(fallback->text());
    return fallback;
}

QWidget *leftAlignedChip(QWidget *child, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    child->setParent(box);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

QWidget *toneChipStrip(const QStringList &labels, ElegantTone tone, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *wrap = new WrapRowLayout(box, AppTheme::space6, AppTheme::space6);
    for (const QString &label : labels)
        wrap->addWidget(new ElegantToneChip(clippedServerText(label), tone, false, box));
    return box;
}

QWidget *mutedLine(const QString &text, bool italic, QWidget *parent, ElidedText::ColorToken color)
{
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, AppTheme::space2, 0, AppTheme::space2);
    if (italic) {
        col->addWidget(new ProposalNoteText(text, ProposalNoteText::italic(ProposalCardStyle::value()), color, box));
    } else {
        auto *line = new ElidedText(text, ProposalCardStyle::value(), color, 0, box);
        line->setAccessibleName(text);
        col->addWidget(line);
    }
    return box;
}

DiffPanel::DiffPanel(const QString &text, ElegantTone tone, QWidget *parent) : QWidget(parent), m_tone(tone)
{
    setObjectName(QStringLiteral("proposalDiffPanel"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    const QString shown = text.trimmed().isEmpty() ? QStringLiteral("—") : clippedServerText(text.trimmed());
    auto *label = new ElidedText(shown, ProposalCardStyle::valueMore(), &AppTheme::txtPrimary, 0, this);
    label->setAccessibleName(shown);
    col->addWidget(label);
}

void DiffPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(elegantToneColor(m_tone), CardProposalStyle::panelTint));
    p.drawRoundedRect(QRectF(rect()), AppTheme::space6, AppTheme::space6);
}

ProposalRadioRow::ProposalRadioRow(const QString &label, bool chosen, std::function<void()> onChoose, QWidget *parent)
    : KitButton(parent), m_chosen(chosen)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setAccessibleName(label);
    SelectableButtonAccessible::setSelected(this, chosen);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onChoose = std::move(onChoose)] {
        if (onChoose)
            onChoose();
    });
}

QSize ProposalRadioRow::sizeHint() const
{
    const QFontMetrics fm(CardProposalStyle::radioLabel(m_chosen).font());
    return {AppTheme::space4 * 2 + CardProposalStyle::radioMark + AppTheme::space8 + fm.horizontalAdvance(text()),
            AppTheme::space6 * 2 + qMax(CardProposalStyle::radioMark, fm.height())};
}

void ProposalRadioRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::space6);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::space6, AppTheme::space6);
    }
    const int mark = CardProposalStyle::radioMark;
    const QRect markRect(AppTheme::space4, (height() - mark) / 2, mark, mark);
    LucideIcon::paint(p, markRect, m_chosen ? Glyph::circleDot : Glyph::circle, mark,
                      m_chosen ? ProposalCardStyle::infoBlue() : AppTheme::txtMuted(this));
    p.setFont(CardProposalStyle::radioLabel(m_chosen).font());
    p.setPen(AppTheme::txtPrimary(this));
    const QRect textRect = rect().adjusted(AppTheme::space4 + mark + AppTheme::space8, 0, -AppTheme::space4, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace solmek
