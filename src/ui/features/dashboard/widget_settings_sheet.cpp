/*
 * Shows a form for tuning one widget instance and sends the server just what the user changed.
 * fromCardMetadata() reads the starting values from a card's JSON, and showFor() picks a centred
 * dialog or a modal sheet by window width, both around the same WidgetSettingsForm. On save the
 * form compares its fields with those starting values through buildPatch(), waits for the service,
 * and reports by closeRequested. The runner that opened the form closes the overlay on that signal
 * and calls onSaved after the close, if something was saved.
 */
#include "features/dashboard/widget_settings_sheet.h"

#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/text_color.h"
#include "platform/overlay_host.h"
#include "services/dashboard/widget_instance_service.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <QVBoxLayout>
#include <memory>

namespace solmek {

namespace {

constexpr int kDialogWidth = 520;
constexpr int kFocusLines = 4;
constexpr int kPolicyLines = 3;
constexpr int kClearGlyph = 18;

// A missing key, a null and a number all give nullopt, but an empty string comes back as a
// present, empty value. Callers that need real text must test for that too.
std::optional<QString> textAt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The centred dialog of a wide window: the sheet in a scrolling box at most 520 wide.
class SettingsDialog : public OverlayEntry {
public:
    explicit SettingsDialog(QWidget *card)
    {
        setAccessibleName(QStringLiteral("Tune this widget"));
        setBarrierColor(DashboardStyle::settingsBarrier());
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setAutoFillBackground(false);
        auto *inset = new QWidget;
        auto *v = new QVBoxLayout(inset);
        // Room for the card's shadow.
        v->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
        v->addWidget(card);
        m_scroll->setWidget(inset);
        // Must follow setWidget(), which switches the background fill on. Otherwise a filled box
        // would show around the card.
        inset->setAutoFillBackground(false);
        m_card = card;
        setContent(m_scroll);
    }

protected:
    void layoutContent() override
    {
        const int w = std::min(kDialogWidth, width() - 2 * AppTheme::space20);
        // The card is narrower than the dialog by the inset's two side margins. Its height has to
        // be asked for at that inner width, since wrapped text gets taller as it gets narrower,
        // and the top and bottom margins are then added back.
        const int inner = w - 2 * AppTheme::space8;
        const int natural =
            (m_card->hasHeightForWidth() ? m_card->heightForWidth(inner) : m_card->sizeHint().height()) +
            2 * AppTheme::space8;
        // A card taller than the window allows is cut to the space left and scrolls inside. Both
        // offsets centre the box: in an 800 wide window, a box of 520 starts at 140.
        const int h = std::min(natural, height() - 2 * AppTheme::space20);
        m_scroll->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_card = nullptr;
};

QWidget *cardOf(WidgetSettingsForm *form)
{
    return new ElegantCard(form, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space16),
                           ElegantElevation::standard);
}

// Parameters come by value or as a QPointer because the coroutine outlives the call that started
// it, and the anchor may vanish while the dialog is open.
QCoro::Task<void> runDesktop(QPointer<QWidget> anchor, WidgetSettingsSheet sheet, std::function<void()> onSaved)
{
    OverlayHost *host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!host)
        co_return;
    // Stays in scope until the coroutine ends, so it covers the whole time the dialog is open.
    ModalPresenceScope modal;
    auto *form = new WidgetSettingsForm(sheet);
    auto *dialog = new SettingsDialog(cardOf(form));
    QPointer<SettingsDialog> guard(dialog);
    // The dialog finishes with no value, so the outcome travels through this flag, shared by the
    // signal handler and the coroutine. It stays false when the dialog closes without the form's
    // signal. The handler sets it before finish(), so it is in place when the wait below resumes.
    auto saved = std::make_shared<bool>(false);
    QObject::connect(form, &WidgetSettingsForm::closeRequested, dialog, [guard, saved](bool ok) {
        *saved = ok;
        if (guard)
            guard->finish(std::nullopt);
    });
    auto result = dialog->result();
    host->push(dialog);
    const std::optional<QVariant> closed = co_await std::move(result);
    Q_UNUSED(closed);
    // Runs after the dialog has closed, and not at all if the anchor went away in the meantime.
    if (*saved && anchor && onSaved)
        onSaved();
}

QCoro::Task<void> runMobile(QPointer<QWidget> anchor, WidgetSettingsSheet sheet, std::function<void()> onSaved)
{
    if (!anchor)
        co_return;
    auto *form = new WidgetSettingsForm(sheet);
    QWidget *card = cardOf(form);
    // Here the sheet's own result carries the outcome, so no shared flag is needed.
    QObject::connect(form, &WidgetSettingsForm::closeRequested, form,
                     [form](bool ok) { ElegantModalSheet::pop(form, ok); });
    ElegantSheetOptions options;
    options.scrollable = true;
    auto shown = showElegantSheet<bool>(anchor, card, options);
    const std::optional<bool> saved = co_await std::move(shown);
    // An empty result, from a sheet that closed without an answer, counts as not saved.
    if (saved.value_or(false) && anchor && onSaved)
        onSaved();
}

QLabel *counter(QWidget *parent)
{
    auto *label = dashboardLabel(QString(), parent);
    label->setAlignment(Qt::AlignRight);
    label->setFont(AppTheme::labelSmall().font());
    setTextColor(label, &AppTheme::txtTertiary);
    return label;
}

} // namespace

std::optional<WidgetSettingsSheet> WidgetSettingsSheet::fromCardMetadata(const std::optional<QJsonObject> &metadata)
{
    if (!metadata)
        return std::nullopt;
    // The card builder copies the server's "widgetInstance" object, not its fields: the top
    // level wins, the object stands in when the top level has no id.
    QJsonObject source = *metadata;
    // For {"widgetInstance": {"id": "w1", "synthesisFocus": "x"}} the top level has no id, so both
    // "w1" and "x" come from the inner object. The two levels are never mixed for id, focus and
    // policy. An empty id at the top level is still a string, so it doesn't lead to the inner
    // object and the result is nullopt.
    std::optional<QString> id = textAt(*metadata, QStringLiteral("widgetInstanceId"));
    if (!id) {
        const QJsonObject instance = metadata->value(QStringLiteral("widgetInstance")).toObject();
        id = textAt(instance, QStringLiteral("id"));
        source = instance;
    }
    if (!id || id->isEmpty())
        return std::nullopt;
    WidgetSettingsSheet sheet;
    sheet.widgetInstanceId = *id;
    sheet.synthesisFocus = textAt(source, QStringLiteral("synthesisFocus"));
    sheet.actionPolicy = textAt(source, QStringLiteral("actionPolicy"));
    // The subject is read from the top level whichever object supplied the id. It needs a
    // non-empty id and a name that is a string, though the name may be empty; otherwise the sheet
    // simply has no subject.
    const QJsonValue subject = metadata->value(QStringLiteral("subject"));
    if (subject.isObject()) {
        const QJsonObject s = subject.toObject();
        const std::optional<QString> subjectId = textAt(s, QStringLiteral("id"));
        const std::optional<QString> name = textAt(s, QStringLiteral("name"));
        if (subjectId && !subjectId->isEmpty() && name)
            sheet.subject = Subject{*subjectId, *name};
    }
    return sheet;
}

// Makes blank and absent the same: "  " gives nullopt, and " a " gives "a".
std::optional<QString> WidgetSettingsSheet::normalized(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A key in the patch means a change, null means cleared, and a missing key means untouched. An
// empty patch therefore tells save() that there is nothing to send.
OrderedJson WidgetSettingsSheet::buildPatch(const QString &focus, const QString &policy,
                                            const std::optional<Subject> &current) const
{
    OrderedJson patch = OrderedJson::object();
    const std::optional<QString> newFocus = normalized(focus);
    // Both sides are normalised, so spaces alone are no edit: stored "spikes" against typed "
    // spikes " adds no key. Emptying the field adds the key with null.
    if (newFocus != normalized(synthesisFocus.value_or(QString())))
        patch.insert(QStringLiteral("synthesisFocus"), OrderedJson::orNull(newFocus));
    const std::optional<QString> newPolicy = normalized(policy);
    if (newPolicy != normalized(actionPolicy.value_or(QString())))
        patch.insert(QStringLiteral("actionPolicy"), OrderedJson::orNull(newPolicy));
    const std::optional<QString> initialId = subject ? std::optional<QString>(subject->id) : std::nullopt;
    const std::optional<QString> currentId = current ? std::optional<QString>(current->id) : std::nullopt;
    // Subjects are compared by id, so a different name under the same id isn't a change.
    if (currentId != initialId)
        patch.insert(QStringLiteral("subjectId"), OrderedJson::orNull(currentId));
    return patch;
}

void WidgetSettingsSheet::showFor(QWidget *anchor, const WidgetSettingsSheet &sheet, std::function<void()> onSaved)
{
    if (!anchor)
        return;
    // The width is read once, on opening. Resizing the window later doesn't turn one form of
    // display into the other.
    if (anchor->window()->width() >= AppTheme::narrowBreakpoint)
        showOnDesktop(anchor, sheet, std::move(onSaved));
    else
        showOnMobile(anchor, sheet, std::move(onSaved));
}

void WidgetSettingsSheet::showOnDesktop(QWidget *anchor, const WidgetSettingsSheet &sheet,
                                        std::function<void()> onSaved)
{
    runDetached(runDesktop(QPointer<QWidget>(anchor), sheet, std::move(onSaved)), anchor,
                QStringLiteral("WidgetSettingsSheet"));
}

void WidgetSettingsSheet::showOnMobile(QWidget *anchor, const WidgetSettingsSheet &sheet, std::function<void()> onSaved)
{
    runDetached(runMobile(QPointer<QWidget>(anchor), sheet, std::move(onSaved)), anchor,
                QStringLiteral("WidgetSettingsSheet"));
}

// ---- WidgetSettingsForm

WidgetSettingsForm::WidgetSettingsForm(WidgetSettingsSheet sheet, QWidget *parent)
    : QWidget(parent), m_sheet(std::move(sheet)), m_subject(m_sheet.subject)
{
    setObjectName(QStringLiteral("widgetSettingsSheet"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space12);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("Tune this widget"), this));

    auto *subjectRow = new QHBoxLayout;
    subjectRow->setSpacing(AppTheme::space4);
    ElegantTextFieldOptions subject;
    subject.label = QStringLiteral("What is this watching?");
    subject.hint = QStringLiteral("Nothing in particular yet");
    // The user can't type a subject here. The field mirrors m_subject, and the button beside it
    // can just remove it.
    subject.readOnly = true;
    m_subjectField = new ElegantTextField(subject, this);
    m_subjectField->setObjectName(QStringLiteral("subjectField"));
    subjectRow->addWidget(m_subjectField, 1);
    m_clear = new GlyphButton(Glyph::x, QStringLiteral("Stop watching this"), this);
    m_clear->setObjectName(QStringLiteral("clearSubject"));
    m_clear->setToolTip(QStringLiteral("Stop watching this"));
    m_clear->setGlyphSize(kClearGlyph);
    connect(m_clear, &GlyphButton::clicked, this, [this] { clearSubject(); });
    subjectRow->addWidget(m_clear, 0, Qt::AlignVCenter);
    v->addLayout(subjectRow);

    // Builds a text area with its counter below and hands the counter back through the reference,
    // so the caller's member is set before the area is returned.
    const auto area = [this, v](const QString &label, const QString &hint, int lines, const QString &text,
                                QLabel *&count) {
        ElegantTextFieldOptions options;
        options.label = label;
        options.hint = hint;
        options.maxLines = lines;
        options.minLines = lines;
        options.maxLength = maxLength;
        auto *field = new ElegantTextField(options, this);
        field->setText(text);
        v->addWidget(field);
        count = counter(this);
        v->addWidget(count);
        // The capture copies the label's pointer and not the reference, so it stays valid after
        // this lambda has returned. The size is in UTF-16 units, so an emoji usually counts as two
        // or more.
        const auto show = [field, count] {
            count->setText(QString::number(field->text().size()) + u'/' + QString::number(maxLength));
        };
        // The text was set before the signal is connected, so the first count has to be shown by
        // hand.
        show();
        connect(field->textEdit(), &QPlainTextEdit::textChanged, count, show);
        return field;
    };
    m_focus = area(QStringLiteral("What I'm watching for"),
                   QStringLiteral("e.g. spikes in mortality, anything off-trend at peak hour"), kFocusLines,
                   m_sheet.synthesisFocus.value_or(QString()), m_focusCount);
    m_focus->setObjectName(QStringLiteral("focusField"));
    m_policy =
        area(QStringLiteral("How I should help"), QStringLiteral("e.g. ping me on WhatsApp when anything looks wrong"),
             kPolicyLines, m_sheet.actionPolicy.value_or(QString()), m_policyCount);
    m_policy->setObjectName(QStringLiteral("policyField"));

    m_errorLabel = dashboardLabel(QString(), this);
    m_errorLabel->setObjectName(QStringLiteral("sheetError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(AppTheme::bodySmall().font());
    setTextColor(m_errorLabel, DashboardStyle::settingsErrorText());
    v->addWidget(m_errorLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new TextActionButton(
        QStringLiteral("Cancel"), [this] { Q_EMIT closeRequested(false); }, this);
    buttons->addWidget(m_cancel);
    m_save = new CleanButton(
        QStringLiteral("Save"), [this] { runDetached(save(), this, QStringLiteral("WidgetSettingsSheet")); },
        CleanButtonVariant::primary, this);
    m_save->setObjectName(QStringLiteral("settingsSave"));
    buttons->addWidget(m_save);
    v->addLayout(buttons);
    // Puts the starting state on screen: the subject's name, the clear button if there is a
    // subject, and a hidden error line.
    refresh();
}

// Carries m_subject, m_saving and m_error over to the widgets, so it must be called after changing
// one of them. The focus and policy texts live in their fields alone and aren't touched, which
// keeps what the user typed.
void WidgetSettingsForm::refresh()
{
    // The same name leaves the field, and its cursor, alone.
    const QString name = m_subject ? m_subject->name : QString();
    if (m_subjectField->text() != name)
        m_subjectField->setText(name);
    m_subjectField->setFieldEnabled(!m_saving);
    m_clear->setVisible(m_subject.has_value());
    m_clear->setEnabled(!m_saving);
    m_focus->setFieldEnabled(!m_saving);
    m_policy->setFieldEnabled(!m_saving);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_save->setLoading(m_saving);
    m_cancel->setEnabled(!m_saving);
}

void WidgetSettingsForm::clearSubject()
{
    if (m_saving)
        return;
    // Changes the form alone. The server hears of it on saving, when buildPatch() finds the id
    // gone and sends a null "subjectId"; cancelling leaves the subject as it was.
    m_subject.reset();
    refresh();
}

QCoro::Task<void> WidgetSettingsForm::save()
{
    // Keeps a second press from sending the same patch while the first request is still out.
    if (m_saving)
        co_return;
    const OrderedJson patch = m_sheet.buildPatch(m_focus->text(), m_policy->text(), m_subject);
    if (patch.size() == 0) {
        // Nothing changed, so the form closes without a request and reports false, which keeps
        // onSaved from running.
        Q_EMIT closeRequested(false);
        co_return;
    }
    QPointer<WidgetSettingsForm> self(this);
    m_saving = true;
    m_error.reset();
    refresh();
    // Both kinds of failure are gathered here and dealt with after the try block, so each path
    // passes the check that the form still exists.
    std::optional<QString> failure;
    try {
        auto request = WidgetInstanceService::patch(m_sheet.widgetInstanceId, patch);
        co_await std::move(request);
    } catch (const WidgetInstanceSaveError &e) {
        // The service's own message is meant for display and goes on screen as it is. For other
        // exceptions the detail goes to the log and the user sees the general text.
        failure = e.message();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] widget settings save failed: ") +
                                  QString::fromUtf8(e.what());
        failure = WidgetInstanceService::fallbackMessage;
    }
    // The members may be gone from here on, so this branch uses just the local failure.
    if (!self) {
        // The sheet closed meanwhile: its failure reaches the window.
        if (failure)
            showError(nullptr, *failure);
        co_return;
    }
    m_saving = false;
    if (failure) {
        // The form stays open with the user's text in place and its controls enabled again, so
        // saving can be retried.
        m_error = failure;
        refresh();
        co_return;
    }
    showSuccess(this, QStringLiteral("Saved."));
    // Comes last because the handlers close the overlay that holds this form, so nothing after it
    // may use the form.
    Q_EMIT closeRequested(true);
}

} // namespace solmek
