/*
 * Builds the card that lab screens fill from top to bottom, and a minimal screen made of just a
 * caption and a label. Each add call appends to one vertical column, so the order of calls is the
 * order on screen. The frame paints its own shadow inside its margins, so the layout and the
 * painting must take their inset from the same shadow reach. Widgets are created without a parent
 * and pass to the frame through the layout.
 */
#include "features/onboarding_lab/lab_screen_frame.h"

#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The lab's soft three-layer shadow.
ShadowList labShadow(const QWidget *w)
{
    const bool dark = AppTheme::isDark(w);
    const qreal k = dark ? 2.0 : 1.0;
    // Only the alpha follows the mode: the last layer is 0.05 in light and 0.10 in dark. A layer
    // whose offset, blur or spread differed by mode would break the single cached reach.
    return {
        BoxShadow{AppTheme::blackAt(0.03 * k), QPointF(0, 1), 2, 0},
        BoxShadow{AppTheme::blackAt(0.04 * k), QPointF(0, 2), 8, 0},
        BoxShadow{AppTheme::blackAt(0.05 * k), QPointF(0, 6), 14, -4},
    };
}

} // namespace

LabScreenFrame::LabScreenFrame(QWidget *parent, int padH, int padV) : QWidget(parent)
{
    setObjectName(QStringLiteral("labScreenFrame"));
    // Padding is added to the reach, so with the default padH of 32 the content starts 32 px
    // inside the painted card, not 32 px inside the widget.
    const int reach = shadowMargin();
    m_column = new QVBoxLayout(this);
    // The shadow paints in the margin outside the card.
    m_column->setContentsMargins(padH + reach, padV + reach, padH + reach, padV + reach);
    // Gaps come only from the explicit spacings added after each block.
    m_column->setSpacing(0);
}

int LabScreenFrame::shadowMargin()
{
    // The dark list is the light one at twice the alpha: the same reach.
    static const int reach = AppTheme::shadowReach(labShadow(nullptr));
    return reach;
}

void LabScreenFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int m = shadowMargin();
    // Undoes exactly the reach added to the layout margins, leaving padH and padV between the
    // card's edge and its content.
    const QRectF card = QRectF(rect()).adjusted(m, m, -m, -m);
    paintRoundedBox(
        p, card,
        BoxStyle{.fill = AppTheme::bgCard(this), .radius = LabStyle::screenRadius, .shadows = labShadow(this)});
}

LabEyebrow *LabScreenFrame::addEyebrow(const QString &text)
{
    auto *eyebrow = new LabEyebrow(text);
    m_column->addWidget(eyebrow);
    m_column->addSpacing(AppTheme::space12);
    return eyebrow;
}

QWidget *LabScreenFrame::addHeading(const QString &text)
{
    auto *heading = labText(text, LabStyle::heading(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    heading->setObjectName(QStringLiteral("labHeading"));
    heading->setAccessibleName(text);
    m_column->addWidget(heading);
    m_column->addSpacing(AppTheme::space8);
    return heading;
}

QWidget *LabScreenFrame::addAccentHeading(const QString &before, const QString &accent, const QString &after)
{
    auto *heading = labText({}, LabStyle::heading(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    heading->setObjectName(QStringLiteral("labHeading"));
    heading->setTextFormat(Qt::RichText);
    const QString accentColour = LabStyle::accentDeepText(this).name();
    // Each run is escaped on its own, so a name such as "A & B" shows literally and the span is
    // the only markup.
    heading->setText(before.toHtmlEscaped() + QStringLiteral("<span style=\"color:") + accentColour +
                     QStringLiteral("\">") + accent.toHtmlEscaped() + QStringLiteral("</span>") +
                     after.toHtmlEscaped());
    // Uses the raw runs, which keeps tags and entities out of the accessible name.
    heading->setAccessibleName(before + accent + after);
    m_column->addWidget(heading);
    m_column->addSpacing(AppTheme::space8);
    return heading;
}

QWidget *LabScreenFrame::addSubtitle(const QString &text)
{
    auto *subtitle = labText(text, LabStyle::subtitle(), [](const QWidget *w) { return AppTheme::txtSecondary(w); });
    subtitle->setObjectName(QStringLiteral("labSubtitle"));
    m_column->addWidget(subtitle);
    m_column->addSpacing(AppTheme::space24 + AppTheme::space8);
    return subtitle;
}

QHBoxLayout *LabScreenFrame::addActionRow(const QString &label, const QList<QWidget *> &leading)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    // The stretch comes first and takes the spare width, which pushes the buttons to the right;
    // `leading` keeps its list order before the primary button.
    row->addStretch(1);
    for (QWidget *w : leading)
        row->addWidget(w, 0, Qt::AlignVCenter);
    // Moving on is the real flow's; the lab's button does nothing.
    auto *primary = new PrimaryButton(label, [] {});
    primary->setObjectName(QStringLiteral("labPrimaryAction"));
    primary->setFixedHeight(LabStyle::actionHeight);
    row->addWidget(primary);
    m_column->addLayout(row);
    return row;
}

QWidget *LabScreenFrame::addNote(const QString &text)
{
    auto *note = labText(
        text, LabStyle::note(), [](const QWidget *w) { return AppTheme::txtTertiary(w); }, true);
    // No gap follows a note, unlike the caption, heading and subtitle; a caller that adds more
    // below uses addGap().
    m_column->addWidget(note);
    return note;
}

void LabScreenFrame::addGap(int px) { m_column->addSpacing(px); }

QWidget *LabScreenFrame::quietButton(const QString &label)
{
    auto *button = new TextActionButton(label, [] {});
    button->setObjectName(QStringLiteral("labQuietAction"));
    button->setTextStyle(LabStyle::quietButton());
    // Secondary text, re-read when the mode changes.
    const auto tone = [button] { button->setContentColor(AppTheme::txtSecondary(button)); };
    // Called once by hand because the signal only reports later changes. The button is also the
    // connection's context, so the connection ends with it and the captured pointer is not used
    // after deletion.
    tone();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, button, tone);
    return button;
}

QWidget *labLeastScreen(int stepIndex)
{
    auto *frame = new LabScreenFrame;
    frame->setObjectName(QStringLiteral("labLeastScreen"));
    const QList<LabStep> &steps = labSteps();
    // An index outside the step list gives an empty heading instead of an out-of-range read.
    const QString label = stepIndex >= 0 && stepIndex < steps.size() ? steps.at(stepIndex).label : QString();
    const int number = stepIndex + 1;
    // Index 8 reads "Step 9 of 9"; index 9 lies past the numbered flow and reads just "Step 10".
    frame->addEyebrow(number <= 9 ? QStringLiteral("Step %1 of 9").arg(number) : QStringLiteral("Step %1").arg(number));
    frame->addHeading(label);
    return frame;
}

} // namespace solmek
