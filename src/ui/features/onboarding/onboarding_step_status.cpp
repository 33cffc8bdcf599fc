/*
 * Builds the chip that tells how a step stands: a mark and a message in a tinted box, with action
 * buttons for a failure. The static factories are the way in; they call one private constructor,
 * which picks spinner or disc and adds the buttons whose callbacks are set. The type does not
 * change afterwards, and it selects the box's fill, border and text colours through three static
 * lookups. A different state therefore needs a new chip.
 */
#include "features/onboarding/onboarding_step_status.h"

#include "features/onboarding/onboarding_step_style.h"
#include "kit/elegant_button_base.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStepStyle;
using Type = OnboardingStepStatusType;

// The type's mark: a filled disc with a white glyph.
class StatusDisc : public QWidget {
public:
    StatusDisc(Type type, QWidget *parent) : QWidget(parent), m_type(type)
    {
        setFixedSize(Style::chipIcon, Style::chipIcon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The starting values are the look of a skipped step; completed and failed replace them. A
        // processing step gets the spinner from OnboardingStepStatus and does not come here.
        QColor disc = AppTheme::txtTertiary(this);
        char32_t glyph = Glyph::skipForward;
        if (m_type == Type::completed) {
            disc = Style::green();
            glyph = Glyph::check;
        } else if (m_type == Type::failed) {
            disc = Style::red();
            glyph = Glyph::x;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QRectF(rect()));
        // Drawn after the disc so the glyph lies on it. At 12 px in a 20 px disc it leaves 4 px on
        // each side.
        LucideIcon::paint(p, QRectF(rect()), glyph, Style::chipIconGlyph, Style::discGlyph());
    }

private:
    Type m_type;
};

// The secondary action of the failed chip: the glyph and label in the secondary text colour
// inside a faint outline; colours are read at paint time so they follow the mode.
class ActionButton : public ElegantButtonBase {
public:
    ActionButton(const QString &label, char32_t glyph, std::function<void()> action, QWidget *parent)
        : ElegantButtonBase(parent)
    {
        setText(label);
        setGlyph(glyph);
        setPadding(QMargins(AppTheme::space16, 0, AppTheme::space16, 0));
        // Expanding lets the button fill its share of the row, while the height stays at the one
        // from sizeHint.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnPressed(std::move(action));
    }

    QSize sizeHint() const override
    {
        return {contentSize().width() + padding().left() + padding().right(), Style::outlineHeight};
    }
    // Equal to the preferred size, so a layout does not squeeze the button below its glyph, label
    // and padding.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    TextStyle labelStyle() const override { return AppTheme::labelMediumStrong(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Shrunk by half the pen width, so the 1 px outline is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(withAlpha(AppTheme::bdrNeutral(this), Style::outlineAlpha), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, Style::outlineRadius, Style::outlineRadius);
        // Painted between the outline and the content, so the label stays on top of the overlay. A
        // disabled button shows none.
        if ((isHovered() || isDown()) && isEnabled())
            paintHoverOverlay(p, Style::outlineRadius);
        paintContent(p, QRectF(rect()).marginsRemoved(QMarginsF(padding())), AppTheme::txtSecondary(this));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, Style::outlineRadius, this);
    }
};

// A primary action is the kit's main button; a secondary one the outlined button above.
QAbstractButton *actionButton(const QString &label, char32_t glyph, std::function<void()> action, bool primary,
                              QWidget *parent)
{
    if (primary) {
        auto *button = new PrimaryButton(label, std::move(action), parent);
        button->setGlyph(glyph);
        // Lets the primary button stretch like the outlined one, so that equal stretch factors in
        // the row can give both the same width.
        button->setFillWidth(true);
        return button;
    }
    return new ActionButton(label, glyph, std::move(action), parent);
}

} // namespace

// Passes empty callbacks, as do completed and skipped, so these types have no buttons.
OnboardingStepStatus *OnboardingStepStatus::processing(const QString &message, QWidget *parent)
{
    return new OnboardingStepStatus(Type::processing, message, {}, {}, parent);
}

OnboardingStepStatus *OnboardingStepStatus::completed(const QString &message, QWidget *parent)
{
    return new OnboardingStepStatus(Type::completed, message, {}, {}, parent);
}

// Either callback may be empty, and its button is then left out. With both empty the chip has no
// action row at all.
OnboardingStepStatus *OnboardingStepStatus::failed(const QString &message, std::function<void()> onRetry,
                                                   std::function<void()> onSkip, QWidget *parent)
{
    return new OnboardingStepStatus(Type::failed, message, std::move(onRetry), std::move(onSkip), parent);
}

OnboardingStepStatus *OnboardingStepStatus::skipped(const QString &message, QWidget *parent)
{
    return new OnboardingStepStatus(Type::skipped, message, {}, {}, parent);
}

OnboardingStepStatus::OnboardingStepStatus(Type type, QString message, std::function<void()> onRetry,
                                           std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent), m_type(type), m_message(std::move(message))
{
    setObjectName(QStringLiteral("onboardingStepStatus"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Style::boxPadH, Style::boxPadV, Style::boxPadH, Style::boxPadV);
    column->setSpacing(AppTheme::space12);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space8);
    if (type == Type::processing) {
        auto *spinner = new CircularLoader(this);
        spinner->setFixedSize(Style::chipIcon, Style::chipIcon);
        // The colour is pushed into the spinner rather than looked up while painting, so it is set
        // once now and again at every theme change. The spinner is also the connection's context
        // object: when it is destroyed the connection ends, and the captured pointer is not used
        // after that.
        const auto tint = [spinner] {
            spinner->setColor(withAlpha(AppTheme::toneText(Style::indigo(), spinner), Style::spinnerAlpha));
        };
        tint();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, spinner, tint);
        // Aligned to the top, so the mark stays beside the first line when the message wraps.
        row->addWidget(spinner, 0, Qt::AlignTop);
    } else {
        row->addWidget(new StatusDisc(type, this), 0, Qt::AlignTop);
    }
    // Uses the member, since the parameter was moved into it in the initialiser list. The colour
    // function captures the type by value and so does not depend on the chip.
    auto *text = new ElegantSurfaceLabel(
        m_message, Style::body(), [type](const QWidget *w) { return textFor(type, w); }, this);
    text->setObjectName(QStringLiteral("stepStatusMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);

    // Tested before the callbacks are moved into their buttons below; a moved-from std::function
    // can no longer be relied on to tell whether it was set.
    if (type == Type::failed && (onRetry || onSkip)) {
        auto *actions = new QHBoxLayout;
        actions->setSpacing(Style::actionGap);
        if (onRetry) {
            m_retry = actionButton(QStringLiteral("Retry"), Glyph::refreshCw, std::move(onRetry), true, this);
            m_retry->setObjectName(QStringLiteral("stepRetry"));
            // Both buttons get stretch 1 and share the row evenly; a lone button takes the whole
            // row.
            actions->addWidget(m_retry, 1);
        }
        if (onSkip) {
            m_skip = actionButton(QStringLiteral("Skip"), Glyph::skipForward, std::move(onSkip), false, this);
            m_skip->setObjectName(QStringLiteral("stepStatusSkip"));
            actions->addWidget(m_skip, 1);
        }
        column->addLayout(actions);
    }
}

// Skipped leaves the switch and takes the neutral colour of the theme. The other fills are fixed,
// nearly clear tints, so what lies behind the chip shows through and the context is not needed for
// them.
QColor OnboardingStepStatus::fillFor(Type type, const QWidget *context)
{
    switch (type) {
    case Type::processing: return Style::blueFill();
    case Type::completed: return Style::greenFill();
    case Type::failed: return Style::redFill();
    case Type::skipped: break;
    }
    return AppTheme::bgSecondary(context);
}

QColor OnboardingStepStatus::borderFor(Type type, const QWidget *context)
{
    switch (type) {
    case Type::processing: return Style::blueBorder();
    case Type::completed: return Style::greenBorder();
    case Type::failed: return Style::redBorder();
    case Type::skipped: break;
    }
    return AppTheme::bdrNeutral(context);
}

// Unlike the fill and the border, the text passes its tone through toneText with the asking
// widget, so the result can depend on that widget's theme.
QColor OnboardingStepStatus::textFor(Type type, const QWidget *context)
{
    switch (type) {
    case Type::processing: return AppTheme::toneText(Style::blue(), context);
    case Type::completed: return AppTheme::toneText(Style::green(), context);
    case Type::failed: return AppTheme::toneText(Style::red(), context);
    case Type::skipped: break;
    }
    return AppTheme::txtSecondary(context);
}

// Paints just the box; the mark, the message and the buttons are child widgets and appear above
// it. Colours are looked up at each paint, which lets the skipped chip follow the theme.
void OnboardingStepStatus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderFor(m_type, this), 1));
    p.setBrush(fillFor(m_type, this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::boxRadius, Style::boxRadius);
}

} // namespace solmek
