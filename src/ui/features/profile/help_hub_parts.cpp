/*
 * Builds the rows of the help page: topic captions, copyable prompt blocks, numbered steps and the
 * two accordions that hold them. Each accordion fills a body widget first, then passes it with a
 * wrapped title to an ElegantAccordion that takes up the whole row. Effects outside these widgets
 * go through callbacks given at construction: Copy asks for the clipboard at the moment of the
 * click, and a how-to's button passes its action kind to the runner. Both accordions keep their
 * own copy of the content entry, so the caller's objects may go away afterwards.
 */
#include "features/profile/help_hub_parts.h"

#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "platform/clipboard.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek::help_hub {

namespace {

constexpr char32_t kPromptGlyph = Glyph::messageCircle;
constexpr char32_t kHowToGlyph = Glyph::fileText;
constexpr int kNumberColumn = 22;
constexpr int kCopyGlyph = 16;

// The parent may be null when the label goes straight into an accordion, as the titles do.
ElegantSurfaceLabel *wrapped(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                             QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// ---- group label ----

GroupLabel::GroupLabel(HelpTopic topic, QWidget *parent) : QWidget(parent), m_topic(topic)
{
    auto *column = new QVBoxLayout(this);
    // The wide top margin matches m_first starting as false. setFirst(false) on a new label
    // returns early, so a different value here would stay uncorrected.
    column->setContentsMargins(0, AppTheme::space16, 0, 0);
    m_label = new ElegantSectionLabel(helpTopicLabel(topic), this);
    m_label->setAccessibleName(helpTopicLabel(topic));
    column->addWidget(m_label);
}

// Taken from the topic instead of read back from the label widget, so the answer does not depend
// on how the label shows its text.
QString GroupLabel::text() const { return helpTopicLabel(m_topic); }

void GroupLabel::setFirst(bool first)
{
    if (first == m_first)
        return;
    m_first = first;
    // The rows stand 8 px apart already: 8 px above the first label, 24 above the others.
    layout()->setContentsMargins(0, first ? 0 : AppTheme::space16, 0, 0);
}

// ---- prompt block ----

PromptBlock::PromptBlock(const QString &prompt, const QString &accessibleName, std::function<Clipboard *()> clipboard,
                         QWidget *parent)
    : QWidget(parent), m_prompt(prompt), m_clipboard(std::move(clipboard))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    auto *text = wrapped(prompt, AppTheme::labelMedium(), &AppTheme::txtPrimary, this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The text takes all the spare width, and the button keeps to the top, beside the first line
    // of a long prompt.
    row->addWidget(text, 1);
    m_copy = new GlyphButton(Glyph::copy, accessibleName, this);
    m_copy->setObjectName(QStringLiteral("helpCopy"));
    m_copy->setGlyphSize(kCopyGlyph);
    m_copy->setColorToken(&AppTheme::txtTertiary);
    m_copy->setToolTip(QStringLiteral("Copy"));
    connect(m_copy, &QAbstractButton::clicked, this, [this] { copy(); });
    row->addWidget(m_copy, 0, Qt::AlignTop);
}

// Copies the whole prompt, whatever part of it is selected. An empty callback or a null clipboard
// ends it quietly, with no toast.
void PromptBlock::copy()
{
    Clipboard *clipboard = m_clipboard ? m_clipboard() : nullptr;
    if (!clipboard)
        return;
    clipboard->setText(m_prompt);
    // A block that is not on screen still copies; only the toast is left out.
    if (isVisible())
        showSuccess(this, QStringLiteral("Copied. Paste it into chat with me."));
}

void PromptBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), AppTheme::radiusMenu, AppTheme::radiusMenu);
    // The colour is looked up at each paint, so a repaint after a theme change picks up the new
    // one.
    painter.fillPath(path, AppTheme::bgSecondary(this));
}

// ---- step row ----

StepRow::StepRow(int number, const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The accent colour takes no widget, while the label's colour function is given one; the
    // lambda bridges the two.
    auto *mark = new ElegantSurfaceLabel(
        QString::number(number) + QLatin1Char('.'), AppTheme::labelMediumStrong(),
        [](const QWidget *) { return AppTheme::accent(); }, this);
    // A fixed width makes the texts of steps "9." and "10." start at the same place.
    mark->setFixedWidth(kNumberColumn);
    mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(wrapped(text, AppTheme::labelMedium(), &AppTheme::txtPrimary, this), 1);
}

// ---- prompt accordion ----

PromptAccordion::PromptAccordion(const HelpPrompt &prompt, const std::function<Clipboard *()> &clipboard,
                                 QWidget *parent)
    : QWidget(parent), m_prompt(prompt)
{
    // Created without a parent and handed to the accordion below, after the blocks have been
    // added.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    const qsizetype count = prompt.prompts.size();
    for (qsizetype i = 0; i < count; ++i) {
        QString name = QStringLiteral("Copy: ") + prompt.title;
        // The position is added only when there are several prompts, to tell their buttons apart:
        // the second of three under "Plan a day" is named "Copy: Plan a day (2 of 3)". The title
        // stays outside the arg() calls, so a percent sign in it is left as it is.
        if (count > 1)
            name += QStringLiteral(" (%1 of %2)").arg(i + 1).arg(count);
        auto *block = new PromptBlock(prompt.prompts.at(i), name, clipboard, body);
        // The list only points at the blocks; they are children of the body and live as long as it
        // does.
        m_blocks.append(block);
        column->addWidget(block);
    }
    ElegantAccordionOptions options;
    options.leading = kPromptGlyph;
    m_accordion = new ElegantAccordion(wrapped(prompt.title, AppTheme::labelLarge(), &AppTheme::txtPrimary, nullptr),
                                       body, options, this);
    m_accordion->setObjectName(QStringLiteral("helpPrompt"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_accordion);
}

// ---- how-to accordion ----

HowToAccordion::HowToAccordion(const HelpHowTo &howTo, std::function<void(HelpActionKind)> runAction, QWidget *parent)
    : QWidget(parent), m_howTo(howTo)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(wrapped(howTo.summary, AppTheme::labelMedium(), &AppTheme::txtSecondary, body));
    for (qsizetype i = 0; i < howTo.steps.size(); ++i)
        column->addWidget(new StepRow(int(i) + 1, howTo.steps.at(i).text, body));
    if (howTo.action) {
        // Copied out because the click comes after the constructor's reference to the how-to may
        // have ended.
        const HelpActionKind kind = howTo.action->kind;
        m_action = new PrimaryButton(
            howTo.action->label,
            [runAction = std::move(runAction), kind] {
                if (runAction)
                    runAction(kind);
            },
            body);
        m_action->setObjectName(QStringLiteral("helpAction"));
        column->addSpacing(AppTheme::space4);
        column->addWidget(m_action, 0, Qt::AlignLeft);
    }
    ElegantAccordionOptions options;
    options.leading = kHowToGlyph;
    m_accordion = new ElegantAccordion(wrapped(howTo.title, AppTheme::labelLarge(), &AppTheme::txtPrimary, nullptr),
                                       body, options, this);
    m_accordion->setObjectName(QStringLiteral("helpHowTo"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_accordion);
}

// Does nothing for a how-to without an action, so it can be called on any row without checking
// first.
void HowToAccordion::setBusy(bool busy)
{
    if (m_action)
        m_action->setEnabled(!busy);
}

} // namespace solmek::help_hub
