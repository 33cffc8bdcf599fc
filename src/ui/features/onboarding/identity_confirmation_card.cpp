/*
 * Shows what is already known about a person and asks for a confirmation or for more context. The
 * hint rows are built once; the controls below them are rebuilt by rebuildActions() from two
 * flags, m_addingContext and m_submitting. A handler therefore changes the flag first and then
 * rebuilds. The typed text lives in m_context, outside the controls, so it outlasts each rebuild
 * and is what onSubmitContext() reads.
 */
#include "features/onboarding/identity_confirmation_card.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/progress_indicator.h"
#include "kit/shown_loop.h"
#include "platform/text_editing_controller.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {
constexpr int kSpinner = 18;
constexpr qreal kSpinnerStroke = 2;

// The white ring "Look me up" shows instead of its label while the context is sent.
class IdentitySpinner : public QWidget {
public:
    explicit IdentitySpinner(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(kSpinner, kSpinner);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The ring takes the place of the button's words, so it carries a name of its own for
        // screen readers.
        setAccessibleName(QStringLiteral("Looking you up"));
        auto *spin = new QVariantAnimation(this);
        spin->setStartValue(0.0);
        spin->setEndValue(1.0);
        spin->setDuration(CircularLoader::kCycleMs);
        // A count of -1 repeats the cycle without end; each pass takes m_value from 0 to 1.
        spin->setLoopCount(-1);
        connect(spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_value = v.toReal();
            update();
        });
        new ShownLoop(this, spin);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintCircularProgress(p, QRectF(rect()), m_value, AppTheme::onAccent(), kSpinnerStroke);
    }

private:
    qreal m_value = 0;
};
} // namespace

IdentityConfirmationCard::IdentityConfirmationCard(IdentityHint hint, std::function<void()> onConfirm,
                                                   SubmitContext onSubmitContext, QWidget *parent)
    : QWidget(parent),
      m_hint(std::move(hint)),
      m_onConfirm(std::move(onConfirm)),
      m_onSubmitContext(std::move(onSubmitContext)),
      m_context(new TextEditingController(QString(), this))
{
    setObjectName(QStringLiteral("identityConfirmationCard"));
    auto *column = new QVBoxLayout(this);
    const int pad = research_style::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    column->addSpacing(AppTheme::space8);
    column->addWidget(research_ui::plain(QStringLiteral("Before I look you up"), research_style::heading(), this));
    column->addSpacing(AppTheme::space8);
    QLabel *line =
        research_ui::plain(QStringLiteral("I'm about to research this person. Make sure I have the right one."),
                           research_style::body(), this);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);
    column->addSpacing(AppTheme::space20);

    auto *box = new ResearchSurface(false, this);
    box->setObjectName(QStringLiteral("identityHintItems"));
    box->setFill(&AppTheme::bgSecondary);
    box->setRadius(research_style::boxRadius);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    rows->setSpacing(AppTheme::space8);
    for (const auto &[label, value] : hintRows()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        // Values are the server's words about the user: plain text, a website never a link.
        QLabel *name = research_ui::plain(label, research_style::smallStrong(), box);
        // One fixed width for all the labels lines the values up in a column.
        name->setFixedWidth(research_style::hintLabelWidth);
        research_ui::setMuted(name, &AppTheme::txtTertiary);
        row->addWidget(name, 0, Qt::AlignTop);
        QLabel *shown = research_ui::plain(value, research_style::body(), box);
        // Label and value are separate widgets, so the value repeats its label for screen readers,
        // as in "Role: Designer".
        shown->setAccessibleName(label + QStringLiteral(": ") + value);
        shown->setTextInteractionFlags(Qt::NoTextInteraction);
        row->addWidget(shown, 1, Qt::AlignTop);
        rows->addLayout(row);
    }
    column->addWidget(box);
    column->addSpacing(AppTheme::space20);

    // The controls get a box of their own so that a rebuild leaves the hint rows above untouched.
    m_actionBox = new QWidget(this);
    m_actions = new QVBoxLayout(m_actionBox);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(AppTheme::space12);
    column->addWidget(m_actionBox);
    rebuildActions();
}

// Adds the "@" only where it is missing: "sam" and "@sam" both give "@sam".
QString IdentityConfirmationCard::handleText(const QString &handle)
{
    return handle.startsWith(QLatin1Char('@')) ? handle : QStringLiteral("@") + handle;
}

// Shortens an address for display only. It drops at most one scheme from the front and one slash
// from the end, so "a/b/" behind a scheme becomes "a/b". The scheme match is case-sensitive, so
// one in capitals stays.
QString IdentityConfirmationCard::websiteText(const QString &website)
{
    QString out = website;
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (out.startsWith(scheme)) {
            out = out.mid(scheme.size());
            break;
        }
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// The order is fixed: name, handles in the order given, website, role. An absent optional adds no
// row, so the list can be empty. Handles use their platform as the label.
QList<QPair<QString, QString>> IdentityConfirmationCard::hintRows() const
{
    QList<QPair<QString, QString>> rows;
    if (m_hint.name)
        rows.append({QStringLiteral("Name"), *m_hint.name});
    for (const IdentityHintHandle &handle : m_hint.handles)
        rows.append({handle.platform, handleText(handle.handle)});
    if (m_hint.website)
        rows.append({QStringLiteral("Website"), websiteText(*m_hint.website)});
    if (m_hint.roleLabel)
        rows.append({QStringLiteral("Role"), *m_hint.roleLabel});
    return rows;
}

void IdentityConfirmationCard::rebuildActions()
{
    const FocusKeeper focus(this, m_actionBox);
    while (QLayoutItem *item = m_actions->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // This can run inside the click handler of "Add more context", one of the widgets
            // taken out here. Deleting it directly would destroy the button during its own signal,
            // so it is hidden at once and deleted when control returns to the event loop.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the layout item over to the caller, so it has to be freed here,
        // separately from its widget.
        delete item;
    }
    // The old field is on its way out. Only the context state sets a new one, so in the other
    // state the pointer stays null instead of dangling.
    m_field = nullptr;
    if (!m_addingContext) {
        auto *yes = new PrimaryButton(
            QStringLiteral("Yes, that's me"),
            [this] {
                if (m_onConfirm)
                    m_onConfirm();
            },
            m_actionBox);
        yes->setFillWidth(true);
        yes->setFixedHeight(research_style::primaryHeight);
        m_actions->addWidget(yes);
        m_actions->addWidget(new TextActionButton(
                                 QStringLiteral("Add more context"),
                                 [this] {
                                     // The flag has to change before the rebuild, which reads it.
                                     // The rebuild creates the field, so focus can only be set
                                     // afterwards.
                                     m_addingContext = true;
                                     rebuildActions();
                                     if (m_field)
                                         m_field->setFocus(Qt::OtherFocusReason);
                                 },
                                 m_actionBox),
                             0, Qt::AlignHCenter);
        return;
    }
    auto *fieldBox = new ResearchSurface(false, m_actionBox);
    fieldBox->setRadius(research_style::boxRadius);
    auto *fieldColumn = new QVBoxLayout(fieldBox);
    fieldColumn->setContentsMargins(1, 1, 1, 1);
    m_field = research_ui::editor(QStringLiteral("Your name, what you do, and a link if you have one."),
                                  research_style::contextMinLines, research_style::contextMaxLines, fieldBox);
    m_field->setObjectName(QStringLiteral("identityContextField"));
    research_ui::bind(m_field, m_context);
    // A rebuild during submission makes a new field, so the disabled state has to be applied again
    // here; the same goes for the cancel button.
    m_field->setEnabled(!m_submitting);
    fieldColumn->addWidget(m_field);
    m_actions->addWidget(fieldBox);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    row->addStretch(1);
    auto *cancel = new TextActionButton(
        QStringLiteral("Cancel"),
        [this] {
            // The typed text stays in the controller for the next opening.
            m_addingContext = false;
            rebuildActions();
        },
        m_actionBox);
    cancel->setObjectName(QStringLiteral("identityCancel"));
    cancel->setEnabled(!m_submitting);
    row->addWidget(cancel);
    auto *look = new PrimaryButton(
        m_submitting ? QString() : QStringLiteral("Look me up"),
        [this] { runDetached(onSubmitContext(), this, QStringLiteral("IdentityConfirmationCard")); }, m_actionBox);
    look->setObjectName(QStringLiteral("lookMeUp"));
    look->setAccessibleName(QStringLiteral("Look me up"));
    look->setFixedHeight(research_style::primaryHeight);
    if (m_submitting) {
        look->setEnabled(false);
        // With the label empty, the size hint has no words to measure, so extra width is added to
        // keep the button from shrinking around the ring.
        look->setMinimumWidth(look->sizeHint().width() + research_style::primaryHeight);
        auto *centre = new QHBoxLayout(look);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new IdentitySpinner(look), 0, Qt::AlignCenter);
    }
    row->addWidget(look);
    m_actions->addLayout(row);
}

// Sends the trimmed text once. Blank input and a second tap while submitting are both ignored.
QCoro::Task<void> IdentityConfirmationCard::onSubmitContext()
{
    const QString text = m_context->text().trimmed();
    if (text.isEmpty() || m_submitting)
        co_return;
    m_submitting = true;
    // Rebuilds before the await, so the ring and the disabled controls are on screen while the
    // action runs.
    rebuildActions();
    // Stays submitting: the page replaces the card once the action has run.
    if (m_onSubmitContext) {
        // text is a local of the coroutine and lives across the suspension. No member is used
        // after the await, because the card may have been replaced by then.
        auto submit = m_onSubmitContext(text);
        co_await std::move(submit);
    }
}

void IdentityConfirmationCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrHairline(this));
    p.setBrush(AppTheme::bgCard(this));
    // The pen is one pixel wide and centred on its path. The half-pixel inset puts the line on
    // whole pixels and keeps its outer half from being clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::cardRadius,
                      research_style::cardRadius);
}

} // namespace solmek
