/*
 * Swaps a window's normal content for a full-size update prompt while UpdateService reports a
 * forced update. ForceUpdateGate holds both in a stacked layout and picks one in follow(), which
 * runs once at construction and again, queued, on each forceUpdateChanged. The blocker is given
 * its text through setInfo() and reads the download's state itself in followProgress(). Its button
 * starts the service's update as a detached task, whose progress comes back through
 * progressChanged. Neither widget stores the forced flag or the download phase; both are read
 * afresh from the service.
 */
#include "shell/force_update_gate.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/svg_asset.h"
#include "services/app/update_service.h"
#include "shell/update_progress_card.h"
#include "theme/styles/update_prompt_style.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = UpdatePromptStyle;

// The accent tile with the version icon in white; decoration beside the heading.
class BlockerTile : public QWidget {
public:
    explicit BlockerTile(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(Style::tileSide, Style::tileSide);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        p.drawRoundedRect(rect(), Style::tileRadius, Style::tileRadius);
        const qreal side = Style::tileIcon;
        // Converted to QRectF before taking the centre, because QRect::center() works in whole
        // pixels: for a side of 48 it gives 23 instead of 24, and the icon would sit off centre.
        const QRectF r = rect();
        SvgAsset::paint(p, QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side),
                        QStringLiteral("assets/icons/version.svg"), AppTheme::onAccent());
    }
};

// Returns the label empty; the caller sets its text. The colour is a function of the widget rather
// than a fixed value.
ElegantSurfaceLabel *centredText(const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(QString(), style, std::move(color), parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Creates every part once, the two cards included; later calls change only texts, visibility and
// the button's handler. The nesting is scroll area, page, centring row, content column.
ForceUpdateBlocker::ForceUpdateBlocker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("forceUpdateBlocker"));
    const Style style = Style::forWidget(this);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the viewport, which gives the stretches above and below the content
    // room to centre it. Content taller than the window scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    // Pairs with the equal stretch added after the content, so spare height is split evenly
    // between top and bottom.
    outer->addStretch(1);

    auto *content = new QWidget(page);
    content->setMaximumWidth(Style::blockerMaxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);
    column->addWidget(new BlockerTile(content), 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space8);
    m_heading = centredText(
        style.heading, [](const QWidget *c) { return AppTheme::txtPrimary(c); }, content);
    m_heading->setText(QStringLiteral("A required update is available"));
    m_heading->setAccessibleName(m_heading->text());
    column->addWidget(m_heading);
    m_sentence = centredText(
        style.sentence, [](const QWidget *c) { return AppTheme::txtSecondary(c); }, content);
    column->addWidget(m_sentence);

    const QMargins cardPadding(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    // In a column of its own, so the wrapped notes get the height their width needs.
    auto *notesBox = new QWidget;
    auto *notesColumn = new QVBoxLayout(notesBox);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    m_notes = new ElegantSurfaceLabel(
        QString(), style.notes, [](const QWidget *c) { return AppTheme::txtPrimary(c); }, notesBox);
    m_notes->setWordWrap(true);
    notesColumn->addWidget(m_notes);
    m_notesCard = new ElegantCard(notesBox, cardPadding, ElegantElevation::standard, content);
    column->addWidget(m_notesCard);

    m_progressBody = new ProgressCardBody(false);
    m_progressCard = new ElegantCard(m_progressBody, cardPadding, ElegantElevation::standard, content);
    column->addWidget(m_progressCard);

    column->addSpacing(AppTheme::space8);
    // The press handler is set by followProgress(), first reached through setInfo() at the end of
    // this constructor.
    m_cta = new PrimaryButton(ctaLabel(), {}, content);
    m_cta->setAccessibleName(ctaLabel());
    column->addWidget(m_cta, 0, Qt::AlignHCenter);

    // Centred, at most the content's width.
    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    // The content has stretch 1 and the spacers 0, so the content widens first; only the width
    // beyond its maximum goes to the two sides, in equal parts.
    centre->addStretch(0);
    centre->addWidget(content, 1);
    centre->addStretch(0);
    outer->addLayout(centre);
    outer->addStretch(1);
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The blocker is the receiver of both connections, so Qt drops them when it is destroyed while
    // the service and the notifier live on.
    connect(&UpdateService::instance(), &UpdateService::progressChanged, this, &ForceUpdateBlocker::followProgress);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    // Has to come last, as it writes to the labels, cards and button created above.
    setInfo(std::nullopt);
}

// A missing record and a record with an empty version give the same general sentence. With version
// "2.4.0" the text begins "Version 2.4.0 includes critical improvements."
QString ForceUpdateBlocker::sentenceFor(const std::optional<UpdateInfo> &info)
{
    if (info && !info->version.isEmpty())
        return QStringLiteral("Version ") + info->version +
               QStringLiteral(" includes critical improvements. Please update to keep using Solmek Ivra.");
    return QStringLiteral("This version is no longer supported. Please update to keep using Solmek Ivra.");
}

// May be called again with another record or with none: each text is rewritten, so nothing of the
// previous update stays on screen.
void ForceUpdateBlocker::setInfo(const std::optional<UpdateInfo> &info)
{
    m_info = info;
    const QString sentence = sentenceFor(info);
    m_sentence->setText(sentence);
    m_sentence->setAccessibleName(sentence);
    // A card of blanks says nothing: blank notes count as none.
    const QString notes = info && info->notes ? info->notes->trimmed() : QString();
    m_notes->setText(notes);
    m_notes->setAccessibleName(notes);
    m_notesCard->setVisible(!notes.isEmpty());
    // The progress card takes its version from the service's record, not from m_info, so it is
    // read again whenever a record is handed in.
    followProgress();
}

// Takes no arguments and pulls the whole state from the service, which lets it serve both as the
// progressChanged slot and as the last step of setInfo().
void ForceUpdateBlocker::followProgress()
{
    const UpdateService &service = UpdateService::instance();
    const QString version = service.available() ? service.available()->version : QString();
    m_progressBody->setProgress(service.progress(), version);
    m_progressCard->setVisible(ProgressCardBody::showsPhase(service.progress().phase));
    // One download at a time: the button rests while one runs.
    if (service.progress().phase == UpdatePhase::downloading)
        m_cta->setOnPressed({});
    else
        m_cta->setOnPressed([this] { doUpdate(); });
}

// Does not wait for the update: the button loses its handler only once the service reports the
// downloading phase.
void ForceUpdateBlocker::doUpdate()
{
    UpdateService &service = UpdateService::instance();
    runDetached(service.triggerDesktopUpdate(), &service, QStringLiteral("ForceUpdateGate"));
}

// The colour is looked up at each paint, so the plain update() connected to themeChanged is enough
// to recolour the background.
void ForceUpdateBlocker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

// A null child is replaced by an empty widget, so the stack has a page to show and m_child is not
// null afterwards. The layout reparents the child to the gate, which then owns it.
ForceUpdateGate::ForceUpdateGate(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    if (!m_child)
        m_child = new QWidget(this);
    m_stack->addWidget(m_child);
    // On the next turn: a check publishes the forced flag before the record the blocker describes.
    connect(&UpdateService::instance(), &UpdateService::forceUpdateChanged, this, &ForceUpdateGate::follow,
            Qt::QueuedConnection);
    // Called directly as well, so an update that was forced before the gate existed blocks at once
    // instead of waiting for the next signal.
    follow();
}

// A blocker stays in the stack after its first use, so its existence alone does not mean it is
// showing; the current page decides.
bool ForceUpdateGate::isBlocking() const { return m_blocker && m_stack->currentWidget() == m_blocker; }

// Acts on the service's present flag, not on a signal argument, so several queued calls in a row
// end in the same state.
void ForceUpdateGate::follow()
{
    const UpdateService &service = UpdateService::instance();
    if (!service.forceUpdate()) {
        // The blocker, if built, is kept behind the child for a later forced update.
        m_stack->setCurrentWidget(m_child);
        return;
    }
    // Built on first need: most runs never show it.
    if (!m_blocker) {
        m_blocker = new ForceUpdateBlocker(this);
        m_stack->addWidget(m_blocker);
    }
    // Filled before it is raised, so it does not appear with the text of an earlier update.
    m_blocker->setInfo(service.available());
    m_stack->setCurrentWidget(m_blocker);
}

} // namespace solmek
