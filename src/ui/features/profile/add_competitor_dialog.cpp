/*
 * Builds the dialog that adds a competitor on several channels at once, and the function that
 * shows it and returns the outcome. A channel field normalizes its text while the user types and
 * then emits textChanged, upon which syncAdd() decides whether Add can be pressed. onAdd()
 * collects the cleaned handles, locks the dialog through setSubmitting() and starts submit(), a
 * coroutine that can go on after the dialog is gone. m_submitting is the shared state that holds
 * off Cancel and a second Add meanwhile. submit() then either unlocks the dialog for another try
 * or finishes it, which ends the wait in showAddCompetitorDialog().
 */
#include "features/profile/add_competitor_dialog.h"

#include "features/profile/competitors_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "platform/overlay_host.h"
#include "services/records/competitor_service.h"
#include "state/modal_presence.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

namespace solmek {

namespace {

using Style = CompetitorsStyle;

// Used when the button is made and again when setSubmitting() puts the label back, so the two
// cannot differ.
const QString kAdd = QStringLiteral("Add");

// What the channel field is called when read aloud.
QString channelName(const QString &platform)
{
    if (platform == u"TWITTER")
        return QStringLiteral("X");
    if (platform == u"LINKEDIN")
        return QStringLiteral("LinkedIn");
    if (platform == u"INSTAGRAM")
        return QStringLiteral("Instagram");
    if (platform == u"YOUTUBE")
        return QStringLiteral("YouTube");
    if (platform == u"TIKTOK")
        return QStringLiteral("TikTok");
    // A platform without a name above is read aloud by its raw key.
    return platform;
}

ElidedText *caption(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent)
{
    auto *out = new ElidedText(text, style, color, 0, parent);
    out->setAccessibleName(text);
    return out;
}

// A text field with the channel's address drawn before the input.
class PrefixedField : public ElegantTextField {
public:
    // The label is a child of the line edit, so its position is relative to the input. The prefix
    // is placed here explicitly because virtual calls made by the base constructor do not reach
    // the relayout() of this class.
    PrefixedField(const QString &prefix, QWidget *parent) : ElegantTextField({}, parent)
    {
        m_prefix = new QLabel(prefix, lineEdit());
        m_prefix->setObjectName(QStringLiteral("channelPrefix"));
        m_prefix->setAccessibleName(prefix);
        // A click on the prefix goes through to the line edit, so it acts as a click into the
        // field.
        m_prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
        placePrefix();
    }
    QLabel *prefix() const { return m_prefix; }

protected:
    void relayout() override
    {
        // The base class goes first, as the prefix is measured with the line edit's font and
        // centred in its height.
        ElegantTextField::relayout();
        placePrefix();
    }
    void changeEvent(QEvent *event) override
    {
        ElegantTextField::changeEvent(event);
        // Picks up the new theme's colour. placePrefix() changes the palette of the label, not of
        // this field, so it does not bring this event back.
        if (m_prefix && event->type() == QEvent::PaletteChange)
            placePrefix();
    }

private:
    void placePrefix()
    {
        if (!m_prefix)
            return;
        setPaletteColor(m_prefix, QPalette::WindowText, &AppTheme::txtTertiary);
        // Font, size and margin depend on each other in this order: the label's width is right
        // once it has the input's font and has been resized, and the text margin is derived from
        // that width.
        m_prefix->setFont(lineEdit()->font());
        m_prefix->adjustSize();
        // QLineEdit keeps a margin of its own before the text; the prefix takes its place.
        lineEdit()->setTextMargins(m_prefix->width() + Style::prefixGap - AppTheme::space4, 0, 0, 0);
        // Centred vertically: a label 16 high in an input 40 high sits at 12.
        m_prefix->move(0, (lineEdit()->height() - m_prefix->height()) / 2);
    }

    QLabel *m_prefix = nullptr;
};

} // namespace

// ---- channel field ----

CompetitorChannelField::CompetitorChannelField(const CompetitorPlatformRule &rule, QWidget *parent)
    : QWidget(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("channel_") + rule.platform);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    m_field = new PrefixedField(rule.prefix, this);
    const QString example = QStringLiteral("e.g. ") + rule.hint;
    m_field->lineEdit()->setAccessibleName(channelName(rule.platform) + QStringLiteral(" handle"));
    m_field->lineEdit()->setAccessibleDescription(rule.prefix + QStringLiteral(", ") + example);
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &t) { onChanged(t); });
    column->addWidget(m_field);
    m_helper = caption(example, Style::forWidget(this).helper, AppTheme::txtTertiary, this);
    column->addWidget(m_helper);
}

// The cast is unchecked and relies on the constructor having created m_field as a PrefixedField.
QLabel *CompetitorChannelField::prefixLabel() const { return static_cast<PrefixedField *>(m_field)->prefix(); }

QString CompetitorChannelField::text() const { return m_field->text(); }

void CompetitorChannelField::setEnabledForInput(bool enabled) { m_field->setFieldEnabled(enabled); }

void CompetitorChannelField::onChanged(const QString &text)
{
    // setText() below emits the line edit's textChanged at once and leads back here; the flag ends
    // that inner call, so our own signal goes out once, after the field holds its final text.
    if (m_normalizing)
        return;
    // Once per change: a text the cut changes is put back once, with the caret at its end.
    const QString normalized = normalizeCompetitorHandle(m_rule, text, HandleStep::live);
    if (normalized != text) {
        m_normalizing = true;
        m_field->lineEdit()->setText(normalized);
        m_field->lineEdit()->setCursorPosition(int(normalized.size()));
        m_normalizing = false;
    }
    Q_EMIT textChanged();
}

// ---- dialog ----

AddCompetitorDialog::AddCompetitorDialog(CompetitorService &service, QWidget *context)
    : ElegantDialogFrame(QStringLiteral("Add competitor")), m_service(&service), m_context(context)
{
    setObjectName(QStringLiteral("addCompetitorDialog"));
    setMaxCardWidth(Style::dialogMaxWidth);
    setOuterInset(Style::dialogInset);
    setBarrierColor(Style::dialogBarrier());
    // Taken from the context widget, because the dialog has not been pushed onto a host yet.
    const CompetitorsStyle style = Style::forWidget(context);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        caption(QStringLiteral("Paste a profile URL or just the handle \u2014 fill in any channels you want to track."),
                style.dialogLine, &AppTheme::txtSecondary, body));
    column->addSpacing(AppTheme::space20);
    column->addWidget(caption(QStringLiteral("Label (optional)"), style.fieldCaption, &AppTheme::txtSecondary, body));
    column->addSpacing(AppTheme::space6);
    ElegantTextFieldOptions labelOptions;
    labelOptions.hint = QStringLiteral("e.g. Main rival");
    m_label = new ElegantTextField(labelOptions, body);
    m_label->setObjectName(QStringLiteral("competitorLabelField"));
    m_label->lineEdit()->setAccessibleName(QStringLiteral("Label (optional)"));
    column->addWidget(m_label);
    column->addSpacing(AppTheme::space20);
    column->addWidget(caption(QStringLiteral("Channels"), style.fieldCaption, &AppTheme::txtSecondary, body));
    column->addSpacing(AppTheme::space6);
    for (const CompetitorPlatformRule &rule : competitorPlatformRules()) {
        auto *channel = new CompetitorChannelField(rule, body);
        // syncAdd() uses m_add, which is created further down. This works because no channel text
        // changes before the constructor is through.
        connect(channel, &CompetitorChannelField::textChanged, this, [this] { syncAdd(); });
        column->addWidget(channel);
        column->addSpacing(AppTheme::space12);
        m_channels.append(channel);
    }
    setBody(body, AppTheme::space4);

    // Finishes without a value, which the waiting function reports as no result. While the adds
    // are running it does nothing.
    m_cancel = addSecondaryButton(QStringLiteral("Cancel"), [this] {
        if (!m_submitting)
            finish();
    });
    addButtonGap(AppTheme::space4);
    m_add = addPrimaryButton(kAdd, [this] { onAdd(); });
    m_add->setObjectName(QStringLiteral("addCompetitorSubmit"));
    m_add->setAccessibleName(kAdd);
    // A child of the button, drawn over it, so it lets mouse events through. It stays hidden until
    // setSubmitting() shows it.
    m_spinner = new CircularLoader(m_add);
    m_spinner->setFixedSize(Style::spinnerSide, Style::spinnerSide);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
    setSafeButton(m_cancel);
    // Focus given to the dialog lands in the label field.
    setFocusProxy(m_label->lineEdit());
    // With no handle entered yet, Add starts out disabled.
    syncAdd();
}

CompetitorChannelField *AddCompetitorDialog::channelField(const QString &platform) const
{
    for (CompetitorChannelField *channel : m_channels) {
        if (channel->rule().platform == platform)
            return channel;
    }
    return nullptr;
}

// Looks at the typed text, not at the submitted form, so Add can be enabled for a text that the
// full cut reduces to nothing; onAdd() checks for that again.
bool AddCompetitorDialog::hasAnyHandle() const
{
    for (CompetitorChannelField *channel : m_channels) {
        if (!channel->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

void AddCompetitorDialog::syncAdd() { m_add->setEnabled(!m_submitting && hasAnyHandle()); }

void AddCompetitorDialog::setSubmitting(bool submitting)
{
    // Set first, because syncAdd() at the end reads it.
    m_submitting = submitting;
    m_cancel->setEnabled(!submitting);
    m_label->setFieldEnabled(!submitting);
    for (CompetitorChannelField *channel : m_channels)
        channel->setEnabledForInput(!submitting);
    // The width stays that of the label, so the row does not jump.
    m_add->setMinimumWidth(submitting ? m_add->width() : 0);
    m_add->setText(submitting ? QString() : kAdd);
    m_add->setAccessibleDescription(submitting ? QStringLiteral("Busy") : QString());
    // Centres the spinner in the button's current size: in a button 80 wide, a spinner of 16
    // stands at 32.
    m_spinner->move((m_add->width() - m_spinner->width()) / 2, (m_add->height() - m_spinner->height()) / 2);
    m_spinner->setVisible(submitting);
    // Comes last so that, after a failed try, Add is enabled again as long as a handle is still
    // there.
    syncAdd();
}

void AddCompetitorDialog::onAdd()
{
    if (m_submitting || isFinished())
        return;
    // The whole cut runs here, trailing slashes too: a LinkedIn path typed by hand kept them.
    QList<Channel> channels;
    for (CompetitorChannelField *channel : std::as_const(m_channels)) {
        const QString handle =
            normalizeCompetitorHandle(channel->rule(), channel->text(), HandleStep::submit).trimmed();
        if (!handle.isEmpty())
            channels.append({channel->rule().platform, handle});
    }
    // Nothing was left after the cut, so the dialog stays open and unlocked.
    if (channels.isEmpty())
        return;
    setSubmitting(true);
    const QString label = m_label->text().trimmed();
    // The coroutine gets copies and guarded pointers, since it may outlast the dialog. The service
    // goes in as a plain pointer and so has to live until the adds are done. A blank label is sent
    // as none, not as an empty text.
    runDetached(submit(QPointer<AddCompetitorDialog>(this), m_service, m_context, channels,
                       label.isEmpty() ? std::nullopt : std::optional<QString>(label)),
                nullptr, QStringLiteral("AddCompetitorDialog"));
}

// The adds belong to the session: a dialog closed meanwhile lets them land, with no toast.
QCoro::Task<void> AddCompetitorDialog::submit(QPointer<AddCompetitorDialog> dialog, CompetitorService *service,
                                              QPointer<QWidget> context, QList<Channel> channels,
                                              std::optional<QString> label)
{
    // The tasks are all created before the first await. QCoro tasks start running when created, so
    // the adds overlap, and the loop further down collects their results in order.
    std::vector<QCoro::Task<bool>> adds;
    adds.reserve(channels.size());
    for (const Channel &channel : std::as_const(channels))
        adds.push_back(service->addCompetitor(channel.platform, channel.handle, label));
    int added = 0;
    for (QCoro::Task<bool> &add : adds) {
        const bool ok = co_await std::move(add);
        added += ok ? 1 : 0;
    }
    // The dialog may have gone or been finished during the awaits, so this check has to come
    // before any use of it below.
    if (!dialog || dialog->isFinished())
        co_return;
    const int failed = int(channels.size()) - added;
    // Not one channel was added: the dialog is unlocked with its entries kept, and the error is
    // shown over it, so the user can try again.
    if (added == 0) {
        dialog->setSubmitting(false);
        showError(dialog.data(), QStringLiteral("Failed to add competitor"), QStringLiteral("Please try again."));
        co_return;
    }
    // Chosen before finish(), while the dialog can still be asked for its window. That window is
    // the fallback if the context widget has been destroyed.
    QWidget *toastContext = context ? context.data() : dialog->window();
    dialog->finish(true);
    // With three channels of which one failed, added is 2 and failed is 1, and the warning reads
    // "Added 2, 1 failed".
    if (failed == 0)
        showSuccess(toastContext, QStringLiteral("Added ") + competitorChannelCount(added));
    else
        showWarning(toastContext, QStringLiteral("Added ") + QString::number(added) + QStringLiteral(", ") +
                                      QString::number(failed) + QStringLiteral(" failed"));
}

QCoro::Task<std::optional<bool>> showAddCompetitorDialog(QWidget *context, CompetitorService &service)
{
    // Lives in the coroutine's frame, so it covers the whole time the dialog is open and ends on
    // each way out.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *dialog = new AddCompetitorDialog(service, context);
    // Fetched before the push hands the dialog to the host; from there on this function works with
    // the result and no longer touches the dialog.
    auto result = dialog->result();
    host->push(dialog);
    const std::optional<QVariant> value = co_await std::move(result);
    // A missing value and an invalid one both mean that nothing was added, and the caller gets an
    // empty optional.
    if (!value || !value->isValid())
        co_return std::nullopt;
    const bool added = value->toBool();
    co_return added;
}

} // namespace solmek
