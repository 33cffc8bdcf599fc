/*
 * Shows one onboarding step as a card: a lasting header and description above a content area that
 * switches between a notice, an input field and a status chip with substeps. The constructor
 * builds the frame once; setInputs then replaces m_inputs and runs syncHeader and syncContent.
 * syncContent asks kindFor what belongs in the area and keeps the present widget if it still
 * matches, otherwise clearContent empties the area and it is filled anew. Button and submit
 * handlers look up their callback in m_inputs when they fire, so a replaced callback takes effect
 * without a rebuild.
 */
#include "features/onboarding/onboarding_step_card.h"

#include "features/onboarding/onboarding_input_field.h"
#include "features/onboarding/onboarding_step_status.h"
#include "features/onboarding/onboarding_step_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStepStyle;
using State = OnboardingStepState;

// Compared with the step's id in buildInput, where it selects the tailored wording of the input
// field.
const QString kIntroduction = QStringLiteral("introduction");

// These inks are handed to labels as functions instead of finished colours, because the colour
// depends on the widget it is asked for.
QColor redInk(const QWidget *w) { return AppTheme::toneText(Style::red(), w); }
QColor primaryInk(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryInk(const QWidget *w) { return AppTheme::txtSecondary(w); }

QLabel *textLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    // Titles, descriptions and notices are shown literally: a title containing "<b>" displays
    // those characters instead of turning bold.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The rounded square before the title, tinted by the step's state, holding its picture.
class StepTile : public QWidget {
public:
    explicit StepTile(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("stepTile"));
        setFixedSize(Style::tileSize, Style::tileSize);
    }
    // Stores both values before asking for a repaint; colours and picture are worked out in
    // paintEvent, so nothing derived from the state can go stale.
    void set(State state, const std::optional<QString> &icon)
    {
        m_state = state;
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = withAlpha(Style::indigo(), Style::tileTintAlpha);
        QColor ink = AppTheme::toneText(Style::indigo(), this);
        // Completed and skipped share green here, while tintFor gives a skipped substep orange.
        // Pending and running steps keep the indigo set above.
        if (m_state == State::completed || m_state == State::skipped) {
            fill = Style::greenFill();
            ink = AppTheme::toneText(Style::green(), this);
        } else if (m_state == State::failed) {
            fill = Style::redFill();
            ink = AppTheme::toneText(Style::red(), this);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), Style::tileRadius, Style::tileRadius);
        const qreal g = Style::tileGlyph;
        const QRectF inner(QPointF((width() - g) / 2, (height() - g) / 2), QSizeF(g, g));
        // A provider picture wins over a glyph. stepGlyph has a fallback for unknown names, so the
        // tile gets a mark even when the step names no icon.
        if (const std::optional<QString> asset = OnboardingStepCard::stepAsset(m_icon))
            SvgAsset::paint(p, inner, *asset, ink);
        else
            LucideIcon::paint(p, QRectF(rect()), OnboardingStepCard::stepGlyph(m_icon), Style::tileGlyph, ink);
    }

private:
    State m_state = State::pending;
    std::optional<QString> m_icon;
};

// "Skip" in the header, in the secondary text colour of the mode in effect.
class SkipButton : public TextActionButton {
public:
    SkipButton(std::function<void()> onSkip, QWidget *parent) : TextActionButton(QStringLiteral("Skip"), {}, parent)
    {
        setObjectName(QStringLiteral("stepSkip"));
        setGlyph(Glyph::skipForward);
        setTextStyle(AppTheme::labelMedium());
        setOnPressed(std::move(onSkip));
        // The colour is set as a fixed value, so it is applied once now and again on each theme
        // change. Passing this as the connection's context ends the connection when the button is
        // destroyed.
        follow();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { follow(); });
    }

private:
    void follow() { setContentColor(AppTheme::txtSecondary(this)); }
};

// A substep's mark: a faint dot while pending, a spinner while it runs, else a glyph.
class SubstepStatusGlyph : public QWidget {
public:
    // State and tint are fixed for the widget's lifetime. A substep that changes gets a new mark,
    // because the card rebuilds its substep list when chipKey differs.
    SubstepStatusGlyph(State state, QColor tint, QWidget *parent) : QWidget(parent), m_state(state), m_tint(tint)
    {
        setFixedSize(Style::substepMark, Style::substepMark);
        // The spinner is a child filling the whole square, and paintEvent draws nothing beneath it
        // in this state.
        if (state == State::inProgress) {
            auto *spinner = new CircularLoader(this);
            spinner->setFixedSize(Style::substepMark, Style::substepMark);
            spinner->setStrokeWidth(Style::substepStroke);
            spinner->setColor(tint);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        switch (m_state) {
        case State::pending: {
            const qreal d = Style::substepDot;
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(m_tint, Style::pendingDotAlpha));
            p.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
            return;
        }
        case State::inProgress: return; // the spinner child
        case State::completed:
            LucideIcon::paint(p, QRectF(rect()), Glyph::circleCheckBig, Style::substepGlyph, m_tint);
            return;
        case State::failed:
            LucideIcon::paint(p, QRectF(rect()), Glyph::circleAlert, Style::substepGlyph, m_tint);
            return;
        case State::skipped:
            LucideIcon::paint(p, QRectF(rect()), Glyph::circleMinus, Style::substepGlyph, m_tint);
            return;
        }
    }

private:
    State m_state;
    QColor m_tint;
};

// Takes the context widget because the colours are looked up for a widget; SubstepRow passes its
// parent.
QColor tintFor(State state, const QWidget *context)
{
    switch (state) {
    case State::pending: return AppTheme::txtTertiary(context);
    case State::inProgress: return AppTheme::toneText(Style::indigo(), context);
    case State::completed: return AppTheme::toneText(Style::green(), context);
    case State::failed: return AppTheme::toneText(Style::red(), context);
    case State::skipped: return AppTheme::toneText(Style::orange(), context);
    }
    // Reached only by a value outside the enumerators, which is then tinted like a pending
    // substep.
    return AppTheme::txtTertiary(context);
}

// One substep: its mark and title, and for a failed one its error, two lines at most.
class SubstepRow : public QWidget {
public:
    SubstepRow(const SubstepStatus &substep, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("substepRow"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space8);
        // Aligned to the top so that the mark stays beside the first line when the title wraps or
        // an error follows it.
        row->addWidget(new SubstepStatusGlyph(substep.status, tintFor(substep.status, parent), this), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        QLabel *title = textLabel(OnboardingStepCard::displayTitle(substep), Style::substepTitle(), primaryInk, this);
        title->setObjectName(QStringLiteral("substepTitle"));
        texts->addWidget(title);
        // An error text that comes with any other state is not shown, and an empty one adds no
        // blank line.
        if (substep.status == State::failed && substep.error && !substep.error->isEmpty()) {
            auto *error = new ElidedText(*substep.error, Style::small(), redInk, 2, this);
            error->setObjectName(QStringLiteral("substepError"));
            texts->addWidget(error);
        }
        row->addLayout(texts, 1);
    }
};

// The substeps in the server's order on the secondary background.
class SubstepList : public QWidget {
public:
    // Rows are created once, in list order, with no way to update them; the card replaces the
    // whole list instead.
    SubstepList(const QList<SubstepStatus> &substeps, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("substepList"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(Style::boxPadH, Style::boxPadV, Style::boxPadH, Style::boxPadV);
        column->setSpacing(AppTheme::space8);
        for (const SubstepStatus &substep : substeps)
            column->addWidget(new SubstepRow(substep, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgSecondary(this));
        p.drawRoundedRect(QRectF(rect()), Style::boxRadius, Style::boxRadius);
    }
};

// "This step will start automatically" in the light blue box.
class PendingNotice : public QWidget {
public:
    explicit PendingNotice(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("stepPendingNotice"));
        auto *row = new QHBoxLayout(this);
        // The left margin reserves room for the glyph, which paintEvent draws at boxPadH instead
        // of placing a child widget. It adds up the box padding, the glyph's width and the gap
        // before the text, so moving the glyph means changing both places.
        row->setContentsMargins(Style::boxPadH + Style::noticeGlyph + AppTheme::space8, Style::boxPadV, Style::boxPadH,
                                Style::boxPadV);
        row->addWidget(textLabel(
            QStringLiteral("This step will start automatically"), Style::body(),
            [](const QWidget *w) { return AppTheme::toneText(Style::blue(), w); }, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Style::blueBorder(), 1));
        p.setBrush(Style::blueFill());
        // Half a pixel in on each side, so the one-pixel border lies on whole pixels and is not
        // cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::boxRadius, Style::boxRadius);
        const qreal g = Style::noticeGlyph;
        LucideIcon::paint(p, QRectF(Style::boxPadH, (height() - g) / 2, g, g), Glyph::sparkles, Style::noticeGlyph,
                          AppTheme::toneText(Style::blue(), this));
    }
};

// Flattens what the rows display into one string for chipKey, order included. A missing title or
// error yields the same text as an empty one, which matches the rows: both cases display the same
// thing.
QString substepsKey(const QList<SubstepStatus> &substeps)
{
    QStringList parts;
    for (const SubstepStatus &s : substeps)
        parts << s.id + QLatin1Char('=') + toWire(s.status) + QLatin1Char('|') + s.title.value_or(QString()) +
                     QLatin1Char('|') + s.error.value_or(QString());
    return parts.join(QChar(0x1F));
}

} // namespace

OnboardingStepCard::OnboardingStepCard(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("onboardingStepCard"));
    auto *column = new QVBoxLayout(this);
    const int pad = Style::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);

    auto *header = new QHBoxLayout;
    header->setSpacing(Style::headerGap);
    m_tile = new StepTile(this);
    header->addWidget(m_tile, 0, Qt::AlignVCenter);
    m_title = textLabel(QString(), Style::title(), primaryInk, this);
    m_title->setObjectName(QStringLiteral("stepTitle"));
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    // The handler is looked up at the click, so the button created here keeps working with
    // whatever setInputs supplied last.
    m_skip = new SkipButton(
        [this] {
            if (m_inputs.onSkip)
                m_inputs.onSkip();
        },
        this);
    header->addWidget(m_skip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_description = textLabel(QString(), Style::body(), secondaryInk, this);
    m_description->setObjectName(QStringLiteral("stepDescription"));
    column->addWidget(m_description);

    // Holds the replaceable part of the card. clearContent empties this layout but leaves the
    // layout itself in place for the next content.
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, AppTheme::space4, 0, 0);
    m_content->setSpacing(AppTheme::space12);
    column->addLayout(m_content);

    // Both calls use the widgets and the content layout without null checks, so they have to come
    // after everything above.
    syncHeader();
    syncContent();
}

// The new inputs are stored first because both sync methods read m_inputs, not the argument.
// Calling this with unchanged values keeps the present content, including text being typed.
void OnboardingStepCard::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    syncHeader();
    syncContent();
}

// Falls back to a title made from the id: "fetch_news" splits into "fetch" and "news" and becomes
// "Fetch News". Only first letters are changed, so capitals further inside a word stay.
QString OnboardingStepCard::displayTitle(const SubstepStatus &substep)
{
    if (substep.title && !substep.title->isEmpty())
        return *substep.title;
    QStringList parts = substep.id.split(QLatin1Char('_'));
    for (QString &part : parts) {
        // Splitting keeps empty parts, so "a__b" has one in the middle with no first character to
        // read. It is left alone and the result has two spaces.
        if (!part.isEmpty())
            part[0] = part.at(0).toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

// Lower-cases the name before the lookup, so the case in which a step spells its icon does not
// matter. An empty result sends the tile to stepGlyph.
std::optional<QString> OnboardingStepCard::stepAsset(const std::optional<QString> &icon)
{
    if (!icon)
        return std::nullopt;
    return providerIconAsset(icon->toLower());
}

char32_t OnboardingStepCard::stepGlyph(const std::optional<QString> &icon)
{
    // A missing icon is treated as an empty name, matches none of the keys below and ends at the
    // plain circle.
    const QString key = icon.value_or(QString()).toLower();
    if (key == QLatin1String("person") || key == QLatin1String("introduction"))
        return Glyph::user;
    if (key == QLatin1String("search") || key == QLatin1String("research"))
        return Glyph::search;
    if (key == QLatin1String("article") || key == QLatin1String("narrative"))
        return Glyph::fileText;
    if (key == QLatin1String("rss_feed") || key == QLatin1String("news_feeds"))
        return Glyph::rss;
    if (key == QLatin1String("calendar") || key == QLatin1String("calendar_today"))
        return Glyph::calendar;
    if (key == QLatin1String("chat"))
        return Glyph::messageCircle;
    if (key == QLatin1String("settings"))
        return Glyph::settings;
    if (key == QLatin1String("check") || key == QLatin1String("done"))
        return Glyph::circleCheckBig;
    return Glyph::circle;
}

void OnboardingStepCard::syncHeader()
{
    const OnboardingStep &step = m_inputs.step;
    // The cast holds because the constructor puts nothing but a StepTile in m_tile.
    static_cast<StepTile *>(m_tile)->set(m_inputs.status.status, step.icon);
    m_title->setText(step.title);
    // The header offers skipping only before the step starts. For a failed step the offer moves to
    // the chip, so the two do not appear together.
    m_skip->setVisible(step.canSkip && m_inputs.status.status == State::pending);
    const bool described = step.description && !step.description->isEmpty();
    // The text is replaced even when the label is about to be hidden, so a former step's
    // description does not linger in it.
    m_description->setText(step.description.value_or(QString()));
    m_description->setVisible(described);
}

// A step that needs input maps to the field both while pending and while in progress, so
// submitting it leaves the field in place to show its loading state. Once the step is completed,
// failed or skipped, the chip takes over. Without input the path is notice, then chip.
OnboardingStepCard::ContentKind OnboardingStepCard::kindFor(const Inputs &inputs) const
{
    switch (inputs.status.status) {
    case State::pending: return inputs.step.requiresUserInput ? ContentKind::input : ContentKind::notice;
    case State::inProgress: return inputs.step.requiresUserInput ? ContentKind::input : ContentKind::chip;
    case State::completed:
    case State::failed:
    case State::skipped: return ContentKind::chip;
    }
    return ContentKind::none;
}

// Collects what the chip and substep list display, so that equal keys mean no rebuild is needed.
// The callbacks count only as present or absent: a failed step with a retry handler that may not
// be skipped contributes "r-", and any other state "--". Something new shown by buildChip has to
// be added here too, or a change in it would not reach the screen.
QString OnboardingStepCard::chipKey(const Inputs &inputs) const
{
    const StepStatus &s = inputs.status;
    // Only the text buildChip would use takes part, so a changed message on a failed step does not
    // cause a rebuild.
    const QString text = s.status == State::failed ? s.error.value_or(QString()) : s.message.value_or(QString());
    const bool canSkip = s.status == State::failed && inputs.step.canSkip && inputs.onSkip;
    const bool canRetry = s.status == State::failed && bool(inputs.onRetry);
    return inputs.step.id + QChar(0x1F) + inputs.step.title + QChar(0x1F) + toWire(s.status) + QChar(0x1F) + text +
           QChar(0x1F) + (canRetry ? u'r' : u'-') + (canSkip ? u's' : u'-') + QChar(0x1E) + substepsKey(s.substeps);
}

void OnboardingStepCard::clearContent()
{
    // takeAt hands over the layout item, which is separate from its widget, so both have to be
    // disposed of.
    while (QLayoutItem *item = m_content->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            // Deletion waits for the event loop because the call may come from a button inside
            // this very widget, as when a retry callback leads to setInputs. Hiding and detaching
            // it first takes it out of the card at once.
            w->deleteLater();
        }
        delete item;
    }
    // The widgets are on their way out, so every pointer and note about them is dropped here.
    // m_kind is left for syncContent to set.
    m_field = nullptr;
    m_chip = nullptr;
    m_notice = nullptr;
    m_substeps = nullptr;
    m_chipKey.clear();
    m_fieldStep.clear();
    m_fieldInitial.reset();
    m_fieldTouched = false;
}

// Each of the three early returns keeps the present widget. Rebuilding the field would lose the
// typed text and the cursor, and rebuilding the chip on each update would recreate its spinners.
void OnboardingStepCard::syncContent()
{
    const ContentKind kind = kindFor(m_inputs);
    // The step id is compared as well, since two input steps in a row have the same kind but must
    // not share typed text.
    if (kind == ContentKind::input && m_kind == ContentKind::input && m_field && m_fieldStep == m_inputs.step.id) {
        // The same field: a pre-fill that arrives later fills it only while nobody typed in it.
        if (m_inputs.initialValue != m_fieldInitial) {
            // Noted even when the user has typed, so the same pre-fill is not considered again.
            // Suppose the field was built empty: if "Writer" arrives after the user typed "Hi",
            // "Hi" stays; if nothing was typed, the field shows "Writer".
            m_fieldInitial = m_inputs.initialValue;
            if (!m_fieldTouched) {
                // setPlainText emits textChanged before it returns. The flag stops that from
                // counting as typing, which would block any later pre-fill.
                m_settingField = true;
                m_field->editor()->setPlainText(m_inputs.initialValue.value_or(QString()));
                // Setting the text puts the cursor at the start; moving it to the end lets the
                // user continue after the pre-fill.
                m_field->editor()->moveCursor(QTextCursor::End);
                m_settingField = false;
            }
        }
        // These two settings follow the inputs while the field lives. Its label, hint and footer
        // are chosen in buildInput.
        m_field->setLoading(m_inputs.isSubmitting);
        m_field->setCanSubmit(m_inputs.canSubmit);
        return;
    }
    if (kind == ContentKind::chip && m_kind == ContentKind::chip && m_chipKey == chipKey(m_inputs))
        return;
    // The notice has fixed wording and takes nothing from the inputs, so it can stay even when the
    // step changes.
    if (kind == ContentKind::notice && m_kind == ContentKind::notice)
        return;
    // Clearing comes before building because it resets the pointers and keys that buildInput and
    // buildChip then fill in.
    clearContent();
    m_kind = kind;
    switch (kind) {
    case ContentKind::notice:
        m_notice = new PendingNotice(this);
        m_content->addWidget(m_notice);
        break;
    case ContentKind::input: buildInput(); break;
    case ContentKind::chip: buildChip(); break;
    case ContentKind::none: break;
    }
}

void OnboardingStepCard::buildInput()
{
    const bool intro = m_inputs.step.id == kIntroduction;
    OnboardingInputField::Options options;
    options.label = intro ? QStringLiteral("Tell us about yourself") : QStringLiteral("Your input");
    options.hint = intro ? QStringLiteral("Share your background, interests, and what you'd like to achieve...")
                         : QStringLiteral("Enter your response...");
    if (intro)
        options.supportingText = QStringLiteral("This helps us personalize your experience");
    options.maxLines = 5;
    options.isLoading = m_inputs.isSubmitting;
    options.onSubmit = [this](const QString &text) {
        if (m_inputs.onSubmit)
            m_inputs.onSubmit(text);
    };
    options.initialValue = m_inputs.initialValue;
    // The factory runs once for each field built, not on each update, so a footer stays with its
    // field.
    options.footer = m_inputs.extraContent ? m_inputs.extraContent() : nullptr;
    options.canSubmit = m_inputs.canSubmit;
    m_field = new OnboardingInputField(std::move(options), this);
    // Step id and initial value are what syncContent compares with the next inputs to decide
    // whether the field stays and whether a pre-fill is new.
    m_fieldStep = m_inputs.step.id;
    m_fieldInitial = m_inputs.initialValue;
    m_fieldTouched = false;
    // Connected after construction, so text changes made while the field was being set up do not
    // count as typing. Once set, the mark stays even if the user deletes everything, and it is
    // cleared only with the field.
    connect(m_field->editor(), &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingField)
            m_fieldTouched = true;
    });
    m_content->addWidget(m_field);
}

void OnboardingStepCard::buildChip()
{
    const StepStatus &s = m_inputs.status;
    const QString &title = m_inputs.step.title;
    // An empty text counts as missing. For a step titled "Research" the fallbacks are "Processing
    // Research...", "Research Complete!", "Failed to complete Research" and "Research Skipped".
    const auto nonEmpty = [](const std::optional<QString> &text) { return text && !text->isEmpty(); };
    switch (s.status) {
    case State::inProgress:
        m_chip = OnboardingStepStatus::processing(
            nonEmpty(s.message) ? *s.message : QStringLiteral("Processing ") + title + QStringLiteral("..."), this);
        break;
    case State::completed:
        m_chip = OnboardingStepStatus::completed(
            nonEmpty(s.message) ? *s.message : title + QStringLiteral(" Complete!"), this);
        break;
    case State::failed: {
        // Left empty when the inputs have no handler. The conditions for retry and skip match
        // canRetry and canSkip in chipKey, so a handler that appears or disappears leads to a new
        // chip.
        std::function<void()> retry;
        if (m_inputs.onRetry)
            retry = [this] {
                if (m_inputs.onRetry)
                    m_inputs.onRetry();
            };
        std::function<void()> skip;
        if (m_inputs.step.canSkip && m_inputs.onSkip)
            skip = [this] {
                if (m_inputs.onSkip)
                    m_inputs.onSkip();
            };
        m_chip =
            OnboardingStepStatus::failed(nonEmpty(s.error) ? *s.error : QStringLiteral("Failed to complete ") + title,
                                         std::move(retry), std::move(skip), this);
        break;
    }
    case State::skipped:
        m_chip =
            OnboardingStepStatus::skipped(nonEmpty(s.message) ? *s.message : title + QStringLiteral(" Skipped"), this);
        break;
    // kindFor does not choose a chip for a pending step; returning here keeps the null m_chip from
    // being added to the layout.
    case State::pending: return;
    }
    // Stored from the same inputs the chip was built from, ready for the comparison in the next
    // syncContent.
    m_chipKey = chipKey(m_inputs);
    m_content->addWidget(m_chip);
    // Substeps appear only together with a chip, below it, and an empty list adds no empty box.
    if (!s.substeps.isEmpty()) {
        m_substeps = new SubstepList(s.substeps, this);
        m_content->addWidget(m_substeps);
    }
}

// Paints only the card's background and frame; header, description and content are child widgets
// and draw on top of it.
void OnboardingStepCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppTheme::paintDecoration(p, QRectF(rect()), AppTheme::cleanCardDecorationThemed(this));
}

} // namespace solmek
