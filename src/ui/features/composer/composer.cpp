/*
 * Stacks a chat's input area into one column while the constructor runs: the chips of bound
 * documents, an input bar or the AI status row, a mode switch and a disclaimer. The literal
 * binding in the capabilities steers most of it, since the wording, the status row and the switch
 * depend on it. The static hintFor and disclaimerFor choose the wording, which the constructor
 * passes to the bar or to the line beneath. The parts chosen here are not swapped later; the
 * switch only reports the picked mode through onModeChanged.
 */
#include "features/composer/composer.h"

#include "config/brand_config.h"
#include "features/composer/bound_artifact_chip_strip.h"
#include "features/composer/composer_style.h"
#include "features/composer/desktop_input_bar.h"
#include "features/composer/home_style_input_bar.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "theme/shadow_painter.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kSpinner = 14;
constexpr int kStatusRadius = 16;
// Scales the neutral border's own alpha instead of replacing it, so an alpha of 0.5 becomes 0.1.
constexpr qreal kStatusBorderStrength = 0.2;

QColor tertiary(const QWidget *w) { return AppTheme::txtTertiary(w); }
QColor secondary(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor disclaimerColour(const QWidget *w) { return ComposerStyle::forWidget(w).disclaimer; }

// Capabilities are optional in Params. A null pointer stands for the AI-only set, so the
// constructor can read them without null checks.
const ComposerCapabilities &effective(const ComposerCapabilities::Ptr &capabilities)
{
    return capabilities ? *capabilities : *ComposerCapabilities::aiOnly();
}

} // namespace

// ---- the status row ----

AiStatusRow::AiStatusRow(AiStatusRowState status, const QString &recipient, const QString &channel, QWidget *parent)
    : QWidget(parent), m_status(status)
{
    setObjectName(QStringLiteral("aiStatusRow"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space20, AppTheme::space16);
    outer->setSpacing(0);
    // The spinner is made only when the row starts in the drafting state, and the status has no
    // setter, so a change needs a new row.
    if (status == AiStatusRowState::drafting) {
        auto *spinner = new CircularLoader(this);
        spinner->setFixedSize(kSpinner, kSpinner);
        spinner->setStrokeWidth(2);
        spinner->setAccessibleName(QStringLiteral("Drafting"));
        outer->addWidget(spinner);
        outer->addSpacing(AppTheme::space12);
    }
    // Stretch 1 gives the status text the spare width, which pushes the recipient to the right
    // edge.
    m_text = new ElidedText(textFor(status), AppTheme::labelMedium(), secondary, 1, this);
    outer->addWidget(m_text, 1);
    m_recipient =
        new ElidedText(recipient + QStringLiteral(" · ") + channel, AppTheme::labelMedium(), tertiary, 1, this);
    outer->addWidget(m_recipient);
}

QString AiStatusRow::textFor(AiStatusRowState status)
{
    const QString name = BrandConfig::appName();
    return status == AiStatusRowState::drafting ? name + QStringLiteral(" is drafting…")
                                                : name + QStringLiteral("'s draft is shown above for your review.");
}

void AiStatusRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = AppTheme::bgCard(this);
    QColor border = AppTheme::bdrNeutral(this);
    border.setAlphaF(border.alphaF() * kStatusBorderStrength);
    box.borderColor = border;
    box.borderWidth = 1;
    box.setRadius(kStatusRadius);
    // A pen 1 px wide is centred on its path, so the half-pixel inset keeps the stroke inside the
    // widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    ShadowPainter::paint(p, r, box, AppTheme::shadowThemed(this));
    p.setPen(QPen(border, 1));
    p.setBrush(box.fill);
    p.drawRoundedRect(r, kStatusRadius, kStatusRadius);
}

// ---- the composer ----

QString Composer::hintFor(ComposerMode mode, const ComposerCapabilities &capabilities, const QString &hintText)
{
    // Without a binding the caller's hint is used unchanged in every mode; the wordings below are
    // for bound threads only.
    if (!capabilities.literalBinding())
        return hintText;
    const QString name = BrandConfig::appName();
    const bool pending = capabilities.paPending();
    switch (mode) {
    case ComposerMode::you:
        return pending
                   ? QStringLiteral("Type your reply… (") + name + QStringLiteral("'s draft above will be set aside)")
                   : QStringLiteral("Type your reply…");
    case ComposerMode::youPlusAiRefine:
        return pending ? QStringLiteral("Tell ") + name + QStringLiteral(" how to refine the draft above…")
                       : QStringLiteral("Tell ") + name + QStringLiteral(" how to reply…");
    case ComposerMode::aiRegen: break;
    }
    return hintText; // no field is shown in this mode
}

QString Composer::disclaimerFor(ComposerMode mode, const ComposerCapabilities &capabilities)
{
    const QString name = BrandConfig::appName();
    const std::optional<LiteralSendBinding> &binding = capabilities.literalBinding();
    if (!binding)
        return name + QStringLiteral(" AI may make mistakes. Please double-check its output.");
    const QString r = binding->recipientDisplayName();
    const QString c = binding->channelLabel();
    const bool pending = capabilities.paPending();
    switch (mode) {
    case ComposerMode::you:
        // A pending draft changes what matters to the user, so the line tells what becomes of the
        // draft; without one it names the channel instead.
        return pending ? QStringLiteral("Sending your text directly to ") + r + QStringLiteral(". ") + name +
                             QStringLiteral("'s draft will be set aside.")
                       : QStringLiteral("Sending directly to ") + r + QStringLiteral(" on ") + c + QLatin1Char('.');
    case ComposerMode::youPlusAiRefine:
        return pending ? name + QStringLiteral(" will rewrite the draft to ") + r +
                             QStringLiteral(" using your guidance. You'll see the new version above for approval.")
                       : name + QStringLiteral(" will draft a reply to ") + r + QStringLiteral(" on ") + c +
                             QStringLiteral(" from this thread and your guidance, then bring it back for your "
                                            "approval.");
    case ComposerMode::aiRegen:
        return pending ? name + QStringLiteral(" will draft a fresh reply, replacing the one above.")
                       : name + QStringLiteral(" will draft a reply from scratch and show it above for your approval.");
    }
    // Each mode listed above returns, so only a value with no case of its own gets here, and it
    // yields a null string.
    return {};
}

Composer::Composer(Params params, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("composer"));
    const ComposerCapabilities &caps = effective(params.capabilities);
    const std::optional<LiteralSendBinding> &binding = caps.literalBinding();
    // Decided once: an explicit params.expanded wins over the window's width, and resizing the
    // window later does not swap the bar.
    m_expanded = params.expanded.value_or(WidgetContext::isWindowExpanded(parent ? parent : this));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The strip needs both a conversation and a panel; without either, m_chips stays null and the
    // column starts with the next part.
    if (params.conversationId && params.panel) {
        m_chips = new BoundArtifactChipStrip(*params.conversationId, params.panel, this);
        column->addWidget(m_chips);
    }

    const QString hint = hintFor(params.mode, caps, params.hintText);
    const QString disclaimer = disclaimerFor(params.mode, caps);
    // What both bars take as given.
    ComposerBarBase::CommonParams common;
    common.hintText = hint;
    common.onSend = params.onSend;
    common.onUserStartedTyping = params.onUserStartedTyping;
    common.enabled = params.enabled;
    common.isLoading = params.isLoading;
    common.showAttachButton = params.showAttachButton;
    common.controller = params.controller;
    common.autofocus = params.autofocus;
    common.dictation = params.dictation;
    // Exactly one of m_statusRow and m_bar is set by this chain. AI mode without a binding has no
    // recipient to name, so it still gets a bar, with the caller's own hint.
    if (params.mode == ComposerMode::aiRegen && binding) {
        m_statusRow = new AiStatusRow(params.aiStatus, binding->recipientDisplayName(), binding->channelLabel(), this);
        column->addSpacing(AppTheme::space12);
        column->addWidget(m_statusRow);
        column->addSpacing(AppTheme::space4);
    } else if (m_expanded) {
        DesktopInputBar::Params bar;
        // Assigning through a base reference copies just the shared fields; the desktop bar's own
        // fields keep their defaults until they are set below.
        static_cast<ComposerBarBase::CommonParams &>(bar) = common;
        bar.horizontalPadding = params.horizontalPadding;
        bar.onPickFromLibrary = params.onPickFromLibrary;
        bar.mode = params.mode;
        m_bar = new DesktopInputBar(std::move(bar), this);
        column->addWidget(m_bar);
    } else {
        HomeStyleInputBar::Params bar;
        static_cast<ComposerBarBase::CommonParams &>(bar) = common;
        bar.showDisclaimer = params.showDisclaimer;
        bar.disclaimerText = disclaimer;
        m_bar = new HomeStyleInputBar(std::move(bar), this);
        column->addWidget(m_bar);
    }

    if (binding) {
        QList<ElegantSegmentedOption> options;
        // A mode travels through QVariant as an int and the callback casts it back, so both
        // conversions must change together.
        for (ComposerMode mode : {ComposerMode::you, ComposerMode::youPlusAiRefine, ComposerMode::aiRegen})
            options.append({QVariant::fromValue(int(mode)), composerModeLabel(mode)});
        // The lambda keeps its own copy, because params ends with the constructor while the
        // control can call back much later.
        const auto onModeChanged = params.onModeChanged;
        m_modeSwitch = new ElegantSegmentedControl(
            options, QVariant::fromValue(int(params.mode)),
            [onModeChanged](const QVariant &value) {
                if (onModeChanged)
                    onModeChanged(ComposerMode(value.toInt()));
            },
            this);
        m_modeSwitch->setAccessibleName(QStringLiteral("Composer mode"));
        column->addSpacing(AppTheme::space8);
        column->addWidget(m_modeSwitch, 0, Qt::AlignHCenter);
    }

    // A wide window gets this line under its bar, and the status row gets it at any width. A
    // narrow window with a bar gets none, because HomeStyleInputBar was already handed the text
    // and showDisclaimer above.
    if (params.showDisclaimer && (m_expanded || m_statusRow)) {
        m_disclaimer =
            new ElidedText(disclaimer, ComposerStyle::forWidget(this).disclaimerType, disclaimerColour, 0, this);
        m_disclaimer->setObjectName(QStringLiteral("composerDisclaimer"));
        m_disclaimer->setAlignment(Qt::AlignHCenter);
        column->addSpacing(AppTheme::space6);
        column->addWidget(m_disclaimer);
    }
}

} // namespace solmek
