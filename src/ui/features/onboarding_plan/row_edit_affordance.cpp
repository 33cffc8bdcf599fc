/*
 * Puts an edit button beside the content of a plan row, and below it a panel where the user types
 * one line saying what to change. The panel opens from the button or from a long press on the
 * content; the instruction then goes to the row patch API in a coroutine, and the answer comes
 * back as either an error or a before/after view. Panel content is not updated in place: state
 * changes write the result, error, draft and submitting members first, and rebuildPanel then draws
 * whichever view they call for. A finished patch reaches the page through the onApplied callback.
 * The panel, its animation, the timer, the fade and the API object are created on first use, so
 * code that touches them has to allow for null or create them first.
 */
#include "features/onboarding_plan/row_edit_affordance.h"

#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("RowEditAffordance");

// Builds a wrapping label for text that comes from row data or from messages. Plain text format
// keeps characters such as < and & literal, where Qt's automatic detection could take them for
// markup.
ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, color);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Gives the string stored under the key, or an empty string when the key is missing or holds
// another type. Callers test for empty and skip that piece of the line.
QString nonEmptyText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? value.toString() : QString();
}

// A value's text form: numbers and booleans count; null, lists and maps do not.
QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Fifteen significant digits keep whole numbers such as 10000000 out of exponent form, which
    // the default of six would turn into 1e+07, and still print 0.1 as 0.1 without binary rounding
    // digits.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

RowEditAffordance::RowEditAffordance(QWidget *content, Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("rowEditAffordance"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_top = new QHBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(Style::rowEditGlyphGap);
    column->addLayout(m_top);

    m_editButton = new GlyphButton(Glyph::squarePen, QStringLiteral("Edit this row"));
    m_editButton->setObjectName(QStringLiteral("editRowButton"));
    m_editButton->setToolTip(QStringLiteral("Edit this row"));
    m_editButton->setGlyphSize(Style::rowEditGlyph);
    m_editButton->installEventFilter(this);
    // A click toggles, while the long press can just open.
    connect(m_editButton, &QAbstractButton::clicked, this, [this] { togglePanel(); });
    // The fade, the long-press timer and the panel are made when first wanted: a plan holds
    // hundreds of rows, and most are never edited.
    setContent(content);
    syncGlyph();
    m_editButton->setGlyphOpacity(glyphOpacityTarget());
}

void RowEditAffordance::ensurePanel()
{
    if (m_panel)
        return;
    m_panelBody = new QWidget;
    m_panelLayout = new QVBoxLayout(m_panelBody);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(AppTheme::space8);
    m_panel = new ElegantCard(m_panelBody,
                              QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12));
    m_panel->setObjectName(QStringLiteral("rowEditPanel"));
    m_panel->hide();
    // The cast holds because the constructor installs a QVBoxLayout as this widget's layout. The
    // panel was hidden explicitly before it is added, so showing the row does not show it too.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_panel);
    m_panelSize = new QVariantAnimation(this);
    m_panelSize->setDuration(Style::rowEditPanelMs);
    m_panelSize->setEasingCurve(QEasingCurve::InOutCubic);
    // The animation drives the maximum height, so the layout squeezes or releases the panel while
    // its content keeps its own size hints.
    connect(m_panelSize, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_panel->setMaximumHeight(v.toInt()); });
    // Runs when the animation reaches its end, not when stop() interrupts it. After opening, the
    // height cap is lifted so later content can take the room it needs; after closing,
    // rebuildPanel sees a closed panel and just empties it, which is why the old content stays
    // visible while the panel shrinks.
    connect(m_panelSize, &QVariantAnimation::finished, this, [this] {
        if (m_panelOpen) {
            m_panel->setMaximumHeight(QWIDGETSIZE_MAX);
            return;
        }
        rebuildPanel();
        m_panel->hide();
    });
}

QTimer *RowEditAffordance::longPress()
{
    if (!m_longPress) {
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        m_longPress->setInterval(Style::longPressMs);
        // The state is tested again at timeout, since the panel may have been opened or the row
        // disabled while the button was held down.
        connect(m_longPress, &QTimer::timeout, this, [this] {
            if (!m_panelOpen && !m_inputs.disabled)
                openPanel();
        });
    }
    return m_longPress;
}

// Replaces the row's content and schedules the old widget for deletion, so callers must not keep
// using it. Null is accepted and leaves the edit button alone in the row. The button must already
// exist, which is why the constructor creates it before calling this.
void RowEditAffordance::setContent(QWidget *content)
{
    if (m_content) {
        // Out of the layout now, not when the deferred delete comes: until then its box would
        // still be walked on every pass over the row.
        m_top->removeWidget(m_content);
        m_content->removeEventFilter(this);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    // The button is taken out and added again so that it stays behind the content, whatever was
    // swapped in.
    m_top->removeWidget(m_editButton);
    if (m_content) {
        m_top->addWidget(m_content, 1);
        m_content->installEventFilter(this);
    }
    m_top->addWidget(m_editButton, 0, Qt::AlignTop);
}

QSize RowEditAffordance::sizeHint() const
{
    // A plan column lays its rows out by height-for-width at its own width; the height at the
    // preferred width would only be measured to be thrown away, on every change of the row.
    return layout() ? layout()->sizeHint() : QWidget::sizeHint();
}

void RowEditAffordance::setDisabled(bool disabled)
{
    if (m_inputs.disabled == disabled)
        return;
    // The flag changes before syncGlyph, which reads it to hide or show the button. A press
    // already being timed is dropped so it cannot open the panel later.
    m_inputs.disabled = disabled;
    if (disabled && m_longPress)
        m_longPress->stop();
    syncGlyph();
}

bool RowEditAffordance::platformIsTouch()
{
    // The desktop client runs where a pointer can hover.
    return false;
}

// The tests run in order of priority: disabled beats an open panel, an open panel beats touch, and
// hover or focus counts just for pointer use. A value set in isTouch overrides the platform's
// answer.
qreal RowEditAffordance::glyphOpacityTarget() const
{
    if (m_inputs.disabled)
        return 0;
    if (m_panelOpen)
        return 1;
    if (m_inputs.isTouch.value_or(platformIsTouch()))
        return Style::rowEditTouchOpacity;
    // A keyboard user sees the glyph that has the focus.
    return m_hovered || m_editButton->hasFocus() ? 1 : 0;
}

// Brings the button in line with the current state; call it after changing anything
// glyphOpacityTarget reads. A fade already heading for the right value is left running, as
// restarting it on repeated calls would stretch it out.
void RowEditAffordance::syncGlyph()
{
    m_editButton->setVisible(!m_inputs.disabled);
    const qreal target = glyphOpacityTarget();
    // qFuzzyCompare is relative and does not work well against zero, a common target here, so both
    // sides are shifted by one: 0 and 1 are compared as 1 and 2.
    if (m_glyphFade && m_glyphFade->endValue().isValid() &&
        qFuzzyCompare(m_glyphFade->endValue().toReal() + 1, target + 1) &&
        m_glyphFade->state() == QAbstractAnimation::Running)
        return;
    if (m_glyphFade)
        m_glyphFade->stop();
    // While the row is not on screen there is nothing to animate, so the value is set at once.
    if (!isVisible() || qFuzzyCompare(m_editButton->glyphOpacity() + 1, target + 1)) {
        m_editButton->setGlyphOpacity(target);
        return;
    }
    if (!m_glyphFade) {
        m_glyphFade = new QVariantAnimation(this);
        m_glyphFade->setDuration(Style::rowEditGlyphMs);
        connect(m_glyphFade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { m_editButton->setGlyphOpacity(v.toReal()); });
    }
    // Starting from the present opacity lets a fade reverse midway without a jump, for instance
    // from 0.4 back to 0 when the pointer leaves early.
    m_glyphFade->setStartValue(m_editButton->glyphOpacity());
    m_glyphFade->setEndValue(target);
    m_glyphFade->start();
}

void RowEditAffordance::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    syncGlyph();
    QWidget::enterEvent(event);
}

void RowEditAffordance::leaveEvent(QEvent *event)
{
    m_hovered = false;
    syncGlyph();
    QWidget::leaveEvent(event);
}

// Watches the content for a held left button and the edit button for focus changes. Events are
// observed and passed on, so the content still gets its own clicks.
bool RowEditAffordance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && !m_inputs.disabled) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            longPress()->start();
        else if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) && m_longPress)
            m_longPress->stop();
    } else if (watched == m_editButton && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A filter runs before the button itself handles the focus event, so the opacity is worked
        // out on the next turn of the event loop, once the change has settled.
        QTimer::singleShot(0, this, [this] { syncGlyph(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Tells the surfaces whose patch is already stored when the answer arrives from those where it
// takes effect through onApplied. This decides the buttons of the result view and whether
// dismissing the panel still hands the result on.
bool RowEditAffordance::storesOnServer() const
{
    return m_inputs.surface == QLatin1String("plan-sheet") || m_inputs.surface == QLatin1String("decision-rule");
}

void RowEditAffordance::togglePanel()
{
    if (m_panelOpen)
        dismissPanel();
    else
        openPanel();
}

void RowEditAffordance::openPanel()
{
    if (m_inputs.disabled)
        return;
    // The panel must exist before the rebuild and the animation. The content is built before
    // animatePanel because that measures it to find the target height, and focus comes last, when
    // the field is there to take it.
    ensurePanel();
    m_panelOpen = true;
    m_result.reset();
    m_error.reset();
    m_draft.clear();
    rebuildPanel();
    animatePanel(true);
    syncGlyph();
    focusField();
}

// The edit button closes the panel through here. The panel's own buttons call closePanel directly,
// after handOn where it is wanted, so a result is not handed on twice.
void RowEditAffordance::dismissPanel()
{
    // A result already stored on the server goes on to the page however the panel closes.
    if (m_result && storesOnServer())
        handOn();
    closePanel();
}

void RowEditAffordance::closePanel()
{
    if (!m_panelOpen)
        return;
    // Read before anything changes: if the keyboard focus was inside the panel it returns to the
    // edit button, otherwise it stays where the user put it.
    const bool hadFocus = m_panel->isAncestorOf(QApplication::focusWidget());
    m_panelOpen = false;
    m_result.reset();
    m_error.reset();
    m_draft.clear();
    // The field remains on screen until the closing animation ends, but with the pointer cleared
    // submit() ignores it.
    m_field = nullptr;
    animatePanel(false);
    syncGlyph();
    if (hadFocus && m_editButton->isVisible())
        m_editButton->setFocus(Qt::OtherFocusReason);
}

// Runs from the panel's present height, so it can also reverse or retarget an animation under way.
// ensurePanel must have run first.
void RowEditAffordance::animatePanel(bool open)
{
    m_panelSize->stop();
    if (open) {
        const int start = m_panel->isVisible() ? m_panel->height() : 0;
        m_panel->setMaximumHeight(start);
        m_panel->show();
        // Wrapped labels make the height depend on the width, so the panel is measured at the
        // row's width. Before the first layout that width may be 0, and the size hint is used
        // instead.
        const int target = m_panel->hasHeightForWidth() && width() > 0 ? m_panel->heightForWidth(width())
                                                                       : m_panel->sizeHint().height();
        m_panelSize->setStartValue(start);
        // The end is not allowed below the start, so opening does not shrink the panel: at a
        // height of 120 with a target of 90 it stays at 120 until the cap is lifted.
        m_panelSize->setEndValue(std::max(target, start));
    } else {
        m_panelSize->setStartValue(m_panel->isVisible() ? m_panel->height() : 0);
        m_panelSize->setEndValue(0);
    }
    m_panelSize->start();
}

bool RowEditAffordance::isResizing() const
{
    return m_panelSize && m_panelSize->state() == QAbstractAnimation::Running;
}

void RowEditAffordance::focusField()
{
    if (m_field && m_field->lineEdit())
        m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void RowEditAffordance::handOn()
{
    if (m_result && m_inputs.onApplied)
        m_inputs.onApplied(*m_result);
}

void RowEditAffordance::submit()
{
    // Ignores a second Enter or click while a request is out, and calls made when no instruction
    // field is shown.
    if (m_submitting || !m_field || !isVisible())
        return;
    const QString instruction = m_field->text().trimmed();
    if (instruction.isEmpty())
        return;
    // Saved before send(), which rebuilds the panel and with it the field. The draft keeps the
    // text as typed, while the trimmed copy is what goes out.
    m_draft = m_field->text();
    runDetached(send(instruction), this, kTag);
}

// Sends one instruction and shows the outcome. The instruction is taken by value so that it lives
// in the coroutine's frame across the wait.
QCoro::Task<void> RowEditAffordance::send(QString instruction)
{
    QPointer<RowEditAffordance> self(this);
    if (!m_api)
        m_api.emplace(this);
    RowPatchRequest request;
    request.surface = m_inputs.surface;
    request.instruction = instruction;
    request.sheetId = m_inputs.sheetId;
    request.rowKey = m_inputs.rowKey;
    request.row = m_inputs.row;
    request.rulesRowType = m_inputs.rulesRowType;
    // Set before the rebuild so that the new view shows a disabled field and a spinner in place of
    // the send button.
    m_submitting = true;
    m_error.reset();
    rebuildPanel();
    std::optional<RowPatchResult> result;
    std::optional<QString> error;
    bool conflict = false;
    try {
        auto patch = m_api->patchRow(request);
        result = co_await std::move(patch);
    } catch (const RowPatchConflictException &) {
        error = QStringLiteral("This has already been locked in.");
        conflict = true;
    } catch (const RowPatchUnprocessableException &e) {
        error = e.message();
    } catch (const std::exception &) {
        error = QStringLiteral("Something went wrong. Please try again.");
    }
    // The row can be destroyed while the request is out, so no member may be touched after the
    // wait until this check has passed.
    if (!self)
        co_return;
    m_submitting = false;
    m_result = result;
    m_error = error;
    rebuildPanel();
    // After a failure the rebuilt field holds the draft again and takes the focus for another try.
    // With a result, the view's main button takes it instead.
    if (!result)
        focusField();
    // The callback comes last, so nothing here uses the row after the page has reacted.
    if (conflict && m_inputs.onConflict)
        m_inputs.onConflict();
}

// Turns a number of minutes into words, or an empty string for anything but a positive whole
// number up to 1e15. That bound keeps the value exact as a double and within qint64.
QString RowEditAffordance::cadencePhrase(const QJsonValue &value)
{
    if (!value.isDouble())
        return {};
    const double raw = value.toDouble();
    if (raw != std::floor(raw) || raw <= 0 || raw > 1e15)
        return {};
    const auto m = qint64(raw);
    const auto every = [](qint64 n, const char *unit) {
        return QStringLiteral("every ") + QString::number(n) + QLatin1Char(' ') + QLatin1String(unit);
    };
    // The largest unit is tried first, because a multiple of 10080 also divides by 1440 and by 60.
    // So 20160 gives "every 2 weeks", 2880 gives "every 2 days", and 90, which is no whole number
    // of hours, gives "every 90 minutes".
    if (m % 10080 == 0)
        return m == 10080 ? QStringLiteral("weekly") : every(m / 10080, "weeks");
    if (m % 1440 == 0)
        return m == 1440 ? QStringLiteral("daily") : every(m / 1440, "days");
    if (m % 60 == 0)
        return m == 60 ? QStringLiteral("every hour") : every(m / 60, "hours");
    return every(m, "minutes");
}

// Sums up a row in one line, leaving out fields that are missing or of the wrong type. With label
// "Sleep", value 7.5, matters "recovery", streams "watch" and "diary" and cadenceMinutes 1440 the
// line is "Sleep: 7.5 (recovery), watch, diary, checked daily".
QString RowEditAffordance::rowLine(const QJsonObject &row)
{
    QStringList parts;
    if (const QString label = nonEmptyText(row, QStringLiteral("label")); !label.isEmpty())
        parts << label;
    if (const QString value = valueText(row.value(QStringLiteral("value"))); !value.isEmpty())
        parts << value;
    // Used when there is neither a label nor a value; the first of these keys that holds text wins
    // and the rest are ignored.
    for (const char *fallback : {"identifier", "condition", "text"}) {
        if (!parts.isEmpty())
            break;
        if (const QString text = nonEmptyText(row, QLatin1String(fallback)); !text.isEmpty())
            parts << text;
    }
    QString line = parts.join(QStringLiteral(": "));
    // The joiner goes in just when something precedes it, so a row with nothing but a cadence of
    // 1440 reads "daily", not ", checked daily".
    const auto append = [&line](const QString &text, const QString &joiner) {
        line = line.isEmpty() ? text : line + joiner + text;
    };
    if (const QString matters = nonEmptyText(row, QStringLiteral("matters")); !matters.isEmpty())
        line = line.isEmpty() ? matters : line + QStringLiteral(" (") + matters + QLatin1Char(')');
    const QJsonArray streams = row.value(QStringLiteral("streams")).toArray();
    QStringList streamTexts;
    for (const QJsonValue &stream : streams) {
        if (stream.isString())
            streamTexts << stream.toString();
    }
    if (const QString joined = streamTexts.join(QStringLiteral(", ")); !joined.isEmpty())
        append(joined, QStringLiteral(", "));
    if (const QString cadence = cadencePhrase(row.value(QStringLiteral("cadenceMinutes"))); !cadence.isEmpty())
        append(cadence, QStringLiteral(", checked "));
    return line;
}

void RowEditAffordance::rebuildPanel()
{
    // The layout does not exist until the panel was first opened.
    if (!m_panelLayout)
        return;
    clearPanel();
    if (!m_panelOpen)
        return;
    // New content while the panel still grows: grow to the new content's height instead.
    if (isResizing())
        QTimer::singleShot(0, this, [this] {
            // Measuring has to wait for the next turn because the new widgets are added further
            // down. By then the panel may have closed or finished growing, hence the second test.
            if (m_panelOpen && isResizing())
                animatePanel(true);
        });
    if (m_result)
        buildResultView();
    else
        buildInstructionView();
}

// Empties the panel. Widgets are deleted later rather than at once because a rebuild often starts
// inside the click or submit handler of one of them; hiding them first keeps the old ones from
// showing beside the new.
void RowEditAffordance::clearPanel()
{
    while (QLayoutItem *item = m_panelLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // The views nest rows one level deep, so one inner loop is enough. Deleting a layout item
        // does not delete its widget, which is why widgets are handled separately here too.
        if (QLayout *l = item->layout()) {
            while (QLayoutItem *inner = l->takeAt(0)) {
                if (QWidget *w = inner->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete inner;
            }
        }
        delete item;
    }
    // The field was among the widgets just scheduled for deletion, so the pointer must not outlive
    // this call.
    m_field = nullptr;
}

// The patch the server answered: the row before and after, its summary, and how to go on.
void RowEditAffordance::buildResultView()
{
    const QString previous = rowLine(m_result->previous);
    const QString next = rowLine(m_result->patched);
    // The struck-out line appears when it tells the user something: it is left out if the old row
    // has no text or reads the same as the new one.
    if (!previous.isEmpty() && previous != next) {
        auto *before = plain(previous, AppTheme::bodySmall(), AppTheme::txtTertiary);
        QFont struck = before->font();
        struck.setStrikeOut(true);
        before->setFont(struck);
        before->setObjectName(QStringLiteral("patchBefore"));
        before->setAccessibleDescription(QStringLiteral("Before"));
        m_panelLayout->addWidget(before);
    }
    auto *after = plain(next, Style::rowEditNext(), AppTheme::txtPrimary);
    after->setObjectName(QStringLiteral("patchAfter"));
    m_panelLayout->addWidget(after);
    if (!m_result->summary.isEmpty()) {
        auto *summary = plain(m_result->summary, Style::rowEditSummary(), AppTheme::txtTertiary);
        QFont italic = summary->font();
        italic.setItalic(true);
        summary->setFont(italic);
        summary->setObjectName(QStringLiteral("patchSummary"));
        m_panelLayout->addWidget(summary);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addStretch(1);
    PrimaryButton *main = nullptr;
    if (storesOnServer()) {
        buttons->addWidget(new TextActionButton(QStringLiteral("Edit again"), [this] {
            // Hands on the stored patch before it is cleared, as the next request replaces it.
            // With the result gone, the rebuild goes back to an empty instruction field.
            handOn();
            m_result.reset();
            m_error.reset();
            m_draft.clear();
            rebuildPanel();
            focusField();
        }));
        main = new PrimaryButton(QStringLiteral("Done"), [this] {
            handOn();
            closePanel();
        });
    } else {
        // Closing without handOn is all that undoing takes on these surfaces, since the page has
        // not been told of the patch.
        buttons->addWidget(new TextActionButton(QStringLiteral("Undo"), [this] { closePanel(); }));
        main = new PrimaryButton(QStringLiteral("Keep"), [this] {
            handOn();
            closePanel();
        });
    }
    main->setFixedHeight(Style::rowEditButtonHeight);
    buttons->addWidget(main);
    m_panelLayout->addLayout(buttons);
    main->setFocus(Qt::OtherFocusReason);
}

// The one-line instruction, its send control, the last error and Cancel.
void RowEditAffordance::buildInstructionView()
{
    m_panelLayout->addWidget(
        plain(QStringLiteral("What should I do differently here?"), Style::rowEditPrompt(), AppTheme::txtPrimary));
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Tell me in one line");
    options.maxLength = Style::rowEditMaxLength;
    options.enabled = !m_submitting;
    options.onFieldSubmitted = [this](const QString &) { submit(); };
    m_field = new ElegantTextField(options);
    m_field->setObjectName(QStringLiteral("instructionField"));
    // Restores the typed text, as each rebuild makes a new field. The draft is empty on a fresh
    // open and filled during a request and after an error.
    m_field->setText(m_draft);
    if (m_field->lineEdit())
        m_field->lineEdit()->setAccessibleName(QStringLiteral("Tell me in one line"));
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    line->addWidget(m_field, 1);
    if (m_submitting) {
        auto *spinner = new CircularLoader;
        spinner->setObjectName(QStringLiteral("rowEditSpinner"));
        spinner->setAccessibleName(QStringLiteral("Sending"));
        line->addWidget(spinner, 0, Qt::AlignVCenter);
    } else {
        auto *send = new GlyphButton(Glyph::send, QStringLiteral("Send"));
        send->setObjectName(QStringLiteral("sendRowEditButton"));
        connect(send, &QAbstractButton::clicked, this, [this] { submit(); });
        line->addWidget(send, 0, Qt::AlignVCenter);
    }
    m_panelLayout->addLayout(line);
    if (m_error) {
        auto *error =
            plain(*m_error, AppTheme::bodySmall(), [](const QWidget *) { return OnboardingPlanStyle::rowEditError(); });
        error->setObjectName(QStringLiteral("patchError"));
        m_panelLayout->addWidget(error);
    }
    auto *cancelRow = new QHBoxLayout;
    cancelRow->addStretch(1);
    // This view is drawn when there is no result, so closing directly leaves nothing to hand on.
    auto *cancel = new TextActionButton(QStringLiteral("Cancel"), [this] { closePanel(); });
    cancel->setObjectName(QStringLiteral("cancelRowEditButton"));
    cancelRow->addWidget(cancel);
    m_panelLayout->addLayout(cancelRow);
}

} // namespace solmek
