/*
 * Shows how far the setup has come: a percentage, a thin bar and a sideways scrolling row with one
 * chip per step. The constructor builds the frame and then hands its arguments to setState(), the
 * same entry used for later updates. setState() refreshes percentage and bar and has
 * rebuildChips() replace the whole row, so chips hold no state worth keeping between updates. Two
 * static mappings decide a chip's look: toneFor() gives the colour, where being current outranks
 * the state, and indicatorFor() gives the mark from the state alone. The progress value is
 * independent of the steps and isn't computed from them.
 */
#include "features/onboarding/onboarding_progress.h"

#include "features/onboarding/onboarding_strips_style.h"
#include "features/onboarding/setup_progress_bar.h"
#include "kit/elegant_surface_label.h"
#include "kit/progress_indicator.h"
#include "kit/shown_loop.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

using Style = OnboardingStripsStyle;
using Tone = OnboardingProgress::Tone;
using Indicator = OnboardingProgress::Indicator;

// Tone::other is the one tone taken from the widget's theme; the other three come from the style
// without looking at the widget.
QColor toneColour(Tone tone, const QWidget *w)
{
    switch (tone) {
    case Tone::current: return Style::indigo();
    case Tone::completed: return Style::green();
    case Tone::failed: return Style::red();
    case Tone::other: break;
    }
    return AppTheme::txtSecondary(w);
}

// The chip's mark, painted: a spinner, a glyph, or a circle with the step's number.
class StepIndicator : public QWidget {
public:
    // Kind, tone and number are fixed for the widget's life; a changed step gets a new indicator
    // through rebuildChips(). The animation exists for the spinner kind alone, and m_spin stays
    // null for the rest.
    StepIndicator(Indicator kind, Tone tone, int number, QWidget *parent)
        : QWidget(parent), m_kind(kind), m_tone(tone), m_number(number)
    {
        setObjectName(QStringLiteral("stepIndicator"));
        setFixedSize(Style::chipIndicator, Style::chipIndicator);
        if (kind == Indicator::spinner) {
            m_spin = new QVariantAnimation(this);
            m_spin->setStartValue(0.0);
            m_spin->setEndValue(1.0);
            m_spin->setDuration(CircularLoader::kCycleMs);
            // -1 repeats without end. The animation isn't started here but handed to ShownLoop;
            // each value from 0 to 1 is kept in m_value as the phase to paint, followed by a
            // repaint.
            m_spin->setLoopCount(-1);
            connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_value = v.toReal();
                update();
            });
            new ShownLoop(this, m_spin);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // For Tone::other the mark uses the tertiary text colour, not the secondary one that
        // toneColour() would give and the chip's title uses.
        const QColor tone = m_tone == Tone::other ? AppTheme::txtTertiary(this) : toneColour(m_tone, this);
        const auto glyph = [&](char32_t g, const QColor &c) {
            QFont f(AppTheme::iconFamily());
            f.setPixelSize(Style::chipIndicator);
            p.setFont(f);
            p.setPen(c);
            // A glyph is one char32_t without a terminator, hence the explicit length of 1.
            // fromUcs4() also handles code points above U+FFFF, which take two QChars and wouldn't
            // fit in one.
            p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&g, 1));
        };
        // The check, skip and error marks have colours of their own and ignore the tone, so a
        // completed step that is also current shows a green check in an indigo chip. Only the
        // number kind goes on to the circle below.
        switch (m_kind) {
        case Indicator::spinner: paintCircularProgress(p, box, m_value, tone, 2); return;
        case Indicator::checkCircle: glyph(Glyph::circleCheck, Style::green()); return;
        case Indicator::skipMark: glyph(Glyph::skipForward, AppTheme::txtTertiary(this)); return;
        case Indicator::errorCircle: glyph(Glyph::circleAlert, Style::red()); return;
        case Indicator::number: break;
        }
        QFont f = AppTheme::labelSmallStrong().font();
        p.setFont(f);
        if (m_tone == Tone::current) {
            p.setPen(Qt::NoPen);
            p.setBrush(tone);
            p.drawEllipse(box);
            p.setPen(Style::numberOnTone());
        } else {
            // The outline is drawn 1.5 pixels inside the widget: 1 from box and 0.5 more here. Its
            // 1.5 wide pen reaches 0.75 outwards, which leaves 0.75 free, so the circle isn't
            // clipped.
            p.setPen(QPen(tone, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(AppTheme::toneText(tone, this));
        }
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    Indicator m_kind;
    Tone m_tone;
    int m_number;
    QVariantAnimation *m_spin = nullptr;
    qreal m_value = 0;
};

// One step: a rounded box in its tone with the mark and the title.
class StepChip : public QWidget {
public:
    // The tone is worked out in the initializer list because the body already passes m_tone to the
    // indicator and the title.
    StepChip(const OnboardingProgressStep &step, int number, bool isCurrent, QWidget *parent)
        : QWidget(parent), m_tone(OnboardingProgress::toneFor(step.state, isCurrent))
    {
        setObjectName(QStringLiteral("stepChip"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Style::chipPadH, Style::chipPadV, Style::chipPadH, Style::chipPadV);
        row->setSpacing(AppTheme::space6);
        row->addWidget(new StepIndicator(OnboardingProgress::indicatorFor(step.state), m_tone, number, this));
        const bool strong = isCurrent || step.state == OnboardingChipState::completed;
        const Tone tone = m_tone;
        auto *title = new ElegantSurfaceLabel(
            step.title, strong ? Style::chipTitleStrong() : Style::chipTitle(),
            [tone](const QWidget *w) {
                return tone == Tone::other ? AppTheme::txtSecondary(w) : AppTheme::toneText(toneColour(tone, w), w);
            },
            this);
        title->setTextFormat(Qt::PlainText);
        row->addWidget(title);
        // Colour and mark say nothing to a screen reader, so the name spells them out: the second
        // step, titled "Profile", under way and current, reads "2. Profile, in progress, current".
        setAccessibleName(QString::number(number) + QStringLiteral(". ") + step.title + QStringLiteral(", ") +
                          stateWords(step.state) + (isCurrent ? QStringLiteral(", current") : QString()));
    }
    Tone tone() const { return m_tone; }

    static QString stateWords(OnboardingChipState s)
    {
        switch (s) {
        case OnboardingChipState::inProgress: return QStringLiteral("in progress");
        case OnboardingChipState::completed: return QStringLiteral("completed");
        case OnboardingChipState::skipped: return QStringLiteral("skipped");
        case OnboardingChipState::failed: return QStringLiteral("failed");
        case OnboardingChipState::pending: break;
        }
        return QStringLiteral("pending");
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1 pixel inset leaves room for the border and for the shadow, which sits 1 lower. In
        // a chip 30 high the box spans 1 to 29 and the shadow 2 to 30, just inside the widget. The
        // shadow is painted first so that the box lies over it.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_tone == Tone::other) {
            p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
            p.setBrush(AppTheme::bgSecondary(this));
        } else {
            const QColor c = toneColour(m_tone, this);
            if (m_tone == Tone::current) {
                // A soft shadow under the current step.
                QColor shade = c;
                shade.setAlphaF(0.12);
                p.setPen(Qt::NoPen);
                p.setBrush(shade);
                p.drawRoundedRect(box.translated(0, 1), Style::chipRadius, Style::chipRadius);
            }
            QColor border = c;
            border.setAlphaF(m_tone == Tone::current ? Style::currentBorderAlpha : 0.3);
            p.setPen(QPen(border, m_tone == Tone::current ? 1.5 : 1));
            p.setBrush(AppTheme::accentBgTint(c, this));
        }
        p.drawRoundedRect(box, Style::chipRadius, Style::chipRadius);
    }

private:
    Tone m_tone;
};

} // namespace

OnboardingProgress::OnboardingProgress(QList<OnboardingProgressStep> steps, qreal progress,
                                       std::optional<QString> currentStepId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingProgress"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new ElegantSurfaceLabel(QStringLiteral("Setup Progress"), AppTheme::labelMediumStrong(),
                                            &AppTheme::txtPrimary, this));
    head->addStretch(1);
    m_percent = new ElegantSurfaceLabel(
        QString(), AppTheme::labelMediumStrong(),
        [](const QWidget *w) { return AppTheme::toneText(Style::indigo(), w); }, this);
    m_percent->setObjectName(QStringLiteral("setupPercent"));
    head->addWidget(m_percent);
    column->addLayout(head);
    m_bar = new SetupProgressBar(QStringLiteral("Setup Progress"), Style::thinBar, this);
    column->addWidget(m_bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_row = new QWidget(m_scroll);
    m_row->setAutoFillBackground(false);
    auto *chips = new QHBoxLayout(m_row);
    chips->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    chips->setSpacing(AppTheme::space8);
    // The row's layout is already in place here, as QScrollArea requires before setWidget(). Since
    // the widget is resizable, the row fills the viewport when the chips fit and scrolls sideways
    // when they don't.
    m_scroll->setWidget(m_row);
    column->addWidget(m_scroll);
    // Last, because setState() writes to the percentage, the bar and the row without checking them
    // for null.
    setState(std::move(steps), progress, std::move(currentStepId));
}

QString OnboardingProgress::percentText(qreal progress)
{
    // NaN and infinities count as 0, since clamp wouldn't catch NaN and lround has no useful
    // result for it. The rest is limited to 0 to 1 and rounded: 0.426 gives "43%", 1.3 gives
    // "100%", and 0.996 already reads "100%".
    const qreal share = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return QString::number(std::lround(share * 100)) + QStringLiteral("%");
}

OnboardingProgress::Tone OnboardingProgress::toneFor(OnboardingChipState state, bool isCurrent)
{
    // Tested first, so a failed step that is current gets the current tone and shows its failure
    // through the mark. Pending, skipped and in-progress steps that aren't current end up as
    // Tone::other.
    if (isCurrent)
        return Tone::current;
    if (state == OnboardingChipState::completed)
        return Tone::completed;
    if (state == OnboardingChipState::failed)
        return Tone::failed;
    return Tone::other;
}

OnboardingProgress::Indicator OnboardingProgress::indicatorFor(OnboardingChipState state)
{
    // Being current plays no part here: a step in progress gets the spinner even when another step
    // is the current one.
    switch (state) {
    case OnboardingChipState::inProgress: return Indicator::spinner;
    case OnboardingChipState::completed: return Indicator::checkCircle;
    case OnboardingChipState::skipped: return Indicator::skipMark;
    case OnboardingChipState::failed: return Indicator::errorCircle;
    case OnboardingChipState::pending: break;
    }
    return Indicator::number;
}

void OnboardingProgress::setState(QList<OnboardingProgressStep> steps, qreal progress,
                                  std::optional<QString> currentStepId)
{
    m_steps = std::move(steps);
    m_current = std::move(currentStepId);
    m_percent->setText(percentText(progress));
    // Read back from the label after its text is set, so the bar's description and the visible
    // percentage can't differ. In the reverse order it would carry the previous value.
    m_bar->setAccessibleDescription(m_percent->text());
    // Only non-finite values are replaced here; a finite one outside 0 to 1 is passed on as it is,
    // unlike in the text.
    m_bar->setTarget(std::isfinite(progress) ? progress : 0.0);
    rebuildChips();
}

void OnboardingProgress::rebuildChips()
{
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    // takeAt() hands over the layout item, and deleting an item doesn't delete its widget, so both
    // are deleted. For the trailing stretch widget() is null, and deleting null does nothing.
    // m_chips holds dangling pointers until it is cleared after the loop.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chips.clear();
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const OnboardingProgressStep &step = m_steps.at(i);
        // Numbers count from 1 in list order. With no current id, or one that matches no step, no
        // chip is marked current; if several steps share the id, all of them are.
        auto *chip = new StepChip(step, int(i) + 1, m_current && step.id == *m_current, m_row);
        row->addWidget(chip);
        // At once: a row already on screen shows new chips only later, and its height below
        // would be measured without them.
        chip->show();
        m_chips.append(chip);
    }
    // The stretch takes the spare width and keeps the chips at the left. It was removed with the
    // old items, so each rebuild adds it again.
    row->addStretch(1);
    // With the vertical scroll bar off, the height has to follow the chips, so it's measured after
    // they are all in the row. An empty list leaves just the row's margins and the extra space8.
    m_scroll->setFixedHeight(m_row->sizeHint().height() + AppTheme::space8);
}

} // namespace solmek
