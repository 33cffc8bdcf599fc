/*
 * Builds the widgets a task page and its sheets are put together from: text that turns into an
 * editor, meta values, composers, and rows or tiles for history, steps, dependencies and files.
 * None of them changes a task; they report through button clicks, signals or the value a sheet is
 * popped with, and the owner acts on that. The clickable ones paint a hover overlay and a focus
 * ring themselves. Child labels inside clickable rows let the mouse through, so a press lands on
 * the row, while nested buttons such as the step box keep their own clicks. The menu helper is a
 * coroutine, so whatever it needs after waiting must survive the wait.
 */
#include "features/tasks/task_detail_parts.h"

#include "features/tasks/task_detail_style.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_visuals.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "kit/media_tile.h"
#include "kit/text_capitals.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace solmek {

namespace {

// Sets both roles because a label draws its text with WindowText while text-entry widgets use
// Text. The rest of the widget's palette is kept.
void setInk(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    w->setPalette(pal);
}

// The colour is fixed when the label is made, and so is the accessible name. A caller that changes
// the text later must set the accessible name again, as the file tile does for its shortened name.
QLabel *styledLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(style.font());
    l->setAccessibleName(text);
    setInk(l, color);
    return l;
}

} // namespace

// Sets no colour, so the text follows the palette it inherits; the label wraps instead of widening
// its parent.
QLabel *taskDetailText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(style.font());
    l->setWordWrap(true);
    l->setAccessibleName(text);
    return l;
}

// Answers the chosen item's value as text. The answer is nullopt when there is no anchor, when the
// menu did not open, when it closed without a choice, or when the anchor was destroyed during the
// wait.
QCoro::Task<std::optional<QString>> chooseFromTaskMenu(QWidget *anchor, QList<ElegantPopupItem> items, int width,
                                                       PopupAlign align)
{
    // Taken before the first wait: the anchor can be deleted while the coroutine is suspended, and
    // the raw pointer would not show that.
    QPointer<QWidget> guard(anchor);
    if (!anchor)
        co_return std::nullopt;
    // Shared between the coroutine and the menu's callback, so the callback has a valid place to
    // write to even if one of the two is gone before the other.
    auto chosen = std::make_shared<std::optional<QString>>();
    ElegantPopupOptions options;
    options.menuWidth = width;
    options.align = align;
    const ElegantPopupHandle handle = showElegantPopup(
        anchor, items, std::function<void(const QVariant &)>([chosen](const QVariant &v) { *chosen = v.toString(); }),
        options);
    // The entry is looked up straight after opening, with no wait in between, so the top entry is
    // taken to be this menu. If the menu is already dismissed, the top entry could be another
    // overlay, and waiting on that would hang the choice on the wrong thing.
    OverlayHost *host = handle.isDismissed() ? nullptr : OverlayHost::of(anchor);
    OverlayEntry *entry = host ? host->topEntry() : nullptr;
    if (!entry)
        co_return std::nullopt;
    auto closed = entry->result();
    co_await std::move(closed);
    // The menu closes before it reports the choice: let the report land first.
    QTimer turn;
    // A zero, single-shot timer resumes the coroutine from the event loop, after the call that
    // closed the menu has unwound.
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    // A choice that did land is dropped too once its anchor is gone.
    if (!guard)
        co_return std::nullopt;
    const std::optional<QString> result = *chosen;
    co_return result;
}

// ---- the editable text ----

TaskEditableText::TaskEditableText(const QString &text, const TextStyle &style, const QString &what, QWidget *parent)
    : KitButton(parent), m_style(style)
{
    setText(text);
    // With "Title" as `what`, assistive technology reads "Edit title", and the current text
    // follows as the description.
    setAccessibleName(QStringLiteral("Edit ") + what.toLower());
    setAccessibleDescription(text);
    setCursor(Qt::IBeamCursor);
    setFont(style.font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(). Without it, text that wraps onto more lines in a narrow
    // column would keep the height meant for the full width and be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measures the wrapped text in a box tall enough not to limit it. A width of 0 or less is measured
// as 1, so an early layout pass still gets a usable rectangle; 2 pixels are added as slack.
int TaskEditableText::heightForWidth(int width) const
{
    const QFontMetrics fm(font());
    return fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text()).height() + 2;
}

QSize TaskEditableText::sizeHint() const
{
    return {TaskDetailStyle::maxWidth, heightForWidth(TaskDetailStyle::maxWidth)};
}

// The font and the word wrap must match heightForWidth(), otherwise the lines break elsewhere than
// measured and the last one can be clipped.
void TaskEditableText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered())
        paintHoverOverlay(p);
    p.setFont(font());
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(rect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

// ---- the inline editor ----

TaskInlineEditor::TaskInlineEditor(const QString &text, const QString &hint, const TextStyle &style, int minLines,
                                   int maxLines, QWidget *parent)
    : QPlainTextEdit(text, parent), m_minLines(minLines), m_maxLines(maxLines)
{
    setFrameShape(QFrame::NoFrame);
    setPlaceholderText(hint);
    setFont(style.font());
    setAccessibleDescription(hint);
    // Together with the transparent Base colour below, this lets the page behind show through, so
    // the editor looks like the text it replaces.
    viewport()->setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
    pal.setColor(QPalette::Text, AppTheme::txtPrimary(this));
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setCursorWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, &TaskInlineEditor::fitLines);
    moveCursor(QTextCursor::End);
    // The initial text was set before the connection above existed, so its height has to be fitted
    // by hand once.
    fitLines();
}

// While saving, the text cannot be changed and focusLost() stays silent, so leaving the field does
// not ask for a second save. Passing false gives both back.
void TaskInlineEditor::setSaving(bool saving)
{
    m_saving = saving;
    setReadOnly(saving);
}

// Grows with the text between the two limits and scrolls beyond them: with limits 1 and 6, an
// empty text is 1 line high, 4 lines take 4, and 9 lines take 6. m_minLines must not exceed
// m_maxLines, which std::clamp requires.
void TaskInlineEditor::fitLines()
{
    const int lines = std::clamp(int(document()->lineCount()), m_minLines, m_maxLines);
    const QFontMetrics fm(font());
    setFixedHeight(lines * fm.lineSpacing() + int(document()->documentMargin() * 2) + frameWidth() * 2);
}

void TaskInlineEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Set before the signal: a receiver may close the editor, which takes its focus away, and
        // the flag keeps focusOutEvent() from then reporting focusLost() for a cancelled edit.
        m_cancelled = true;
        Q_EMIT cancelled();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The base class handles the event first, so its own focus state is settled before a receiver of
// focusLost() reacts.
void TaskInlineEditor::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!m_cancelled && !m_saving)
        Q_EMIT focusLost();
}

// ---- meta ----

TaskMetaField::TaskMetaField(const QString &caption, QWidget *value, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(TaskDetailStyle::rowGap * 2);
    v->addWidget(paintInCapitals(styledLabel(caption, TaskDetailStyle::caption(), AppTheme::txtTertiary(this), this)));
    // The field becomes the owner of the value widget, whatever parent it was built with.
    value->setParent(this);
    // Left alignment keeps the value at its own width; otherwise its clickable area would stretch
    // over the whole column.
    v->addWidget(value, 0, Qt::AlignLeft);
}

TaskMetaValue::TaskMetaValue(const QString &caption, const QString &text, bool muted, QWidget *parent)
    : KitButton(parent), m_muted(muted)
{
    setText(text);
    // Adds the caption to what is read aloud, since the button alone shows just the value: "Due"
    // and "None" become "Due: None".
    setAccessibleName(caption + QStringLiteral(": ") + text);
    setFont((muted ? TaskDetailStyle::mutedValue() : TaskDetailStyle::value()).font());
}

QSize TaskMetaValue::sizeHint() const
{
    const QFontMetrics fm(font());
    // The 8 extra pixels are the 4 that paintEvent() leaves before the text and 4 after it.
    return {fm.horizontalAdvance(text()) + 8, fm.height() + 4};
}

void TaskMetaValue::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered())
        paintHoverOverlay(p);
    p.setFont(font());
    p.setPen(m_muted ? AppTheme::txtTertiary(this) : AppTheme::txtPrimary(this));
    p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

TaskMetaChip::TaskMetaChip(const QString &caption, const QString &label, ElegantTone tone, QWidget *parent)
    : KitButton(parent), m_chip(new ElegantToneChip(label, tone, false, this))
{
    setText(label);
    setAccessibleName(caption + QStringLiteral(": ") + label);
    // The chip covers the button, so it must let the mouse through for the button to get hover and
    // clicks.
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chip->move(0, 0);
    // The size is taken from the chip once, here, and layouts cannot stretch it.
    setFixedSize(sizeHint());
}

QSize TaskMetaChip::sizeHint() const { return m_chip->sizeHint(); }

// The chip is a child and so is drawn after this, on top of the overlay and the ring. The button's
// own text serves as data and is not painted.
void TaskMetaChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered())
        paintHoverOverlay(p);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

TaskAddAffordance::TaskAddAffordance(const QString &text, QWidget *parent) : KitButton(parent)
{
    setText(text);
    setFont(TaskDetailStyle::addControl().font());
}

QSize TaskAddAffordance::sizeHint() const
{
    const QFontMetrics fm(font());
    // As with the meta value, half of the extra width is the 4 pixel inset used when painting.
    return {fm.horizontalAdvance(text()) + 8, fm.height() + 8};
}

void TaskAddAffordance::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered())
        paintHoverOverlay(p);
    p.setFont(font());
    p.setPen(TaskDetailStyle::accent());
    p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

// ---- composers ----

TaskSingleLineComposer::TaskSingleLineComposer(const QString &hint, const QString &name, QWidget *parent)
    : QWidget(parent), m_field(new QLineEdit(this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(name);
    m_field->setFont(TaskDetailStyle::body().font());
    v->addWidget(m_field);
    // Enter closes the sheet with the text exactly as typed. It is not trimmed, and an empty field
    // gives an empty string as the result.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { ElegantModalSheet::pop(this, m_field->text()); });
    // Focus is asked for on the next turn of the event loop, because during construction the field
    // is not yet shown in its sheet. Using the field as the timer's context drops the call if the
    // field is destroyed first.
    QTimer::singleShot(0, m_field, [f = m_field] { f->setFocus(Qt::OtherFocusReason); });
}

TaskMultiLineComposer::TaskMultiLineComposer(QWidget *parent) : QWidget(parent), m_field(new QPlainTextEdit(this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_field->setPlaceholderText(QStringLiteral("Jot down a note…"));
    m_field->setAccessibleName(QStringLiteral("Note"));
    m_field->setFont(TaskDetailStyle::body().font());
    const QFontMetrics fm(m_field->font());
    // The field starts at 3 lines and can be given up to 6 by the layout; longer notes scroll.
    m_field->setMinimumHeight(3 * fm.lineSpacing() + 12);
    m_field->setMaximumHeight(6 * fm.lineSpacing() + 12);
    v->addWidget(m_field);
    // Enter adds a line in this field, so closing the sheet with the note takes a button of its
    // own. The text is passed on untrimmed here too.
    auto *save = new TextActionButton(
        QStringLiteral("Save"), [this] { ElegantModalSheet::pop(this, m_field->toPlainText()); }, this);
    save->setContentColor(TaskDetailStyle::accent());
    m_save = save;
    v->addWidget(save, 0, Qt::AlignRight);
    QTimer::singleShot(0, m_field, [f = m_field] { f->setFocus(Qt::OtherFocusReason); });
}

TaskAddSheetRow::TaskAddSheetRow(char32_t glyph, const QString &label, QWidget *parent)
    : KitButton(parent), m_glyph(glyph)
{
    setText(label);
    setFont(TaskDetailStyle::rowLabel().font());
}

QSize TaskAddSheetRow::sizeHint() const { return {240, 44}; }

// The glyph is centred in a 24 pixel column starting at 8, which ends at 32; the label starts at
// 44, leaving a gap of 12.
void TaskAddSheetRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered() || isDown())
        paintHoverOverlay(p);
    LucideIcon::paint(p, QRectF(8, 0, 24, height()), m_glyph, TaskDetailStyle::rowGlyph, AppTheme::txtSecondary(this));
    p.setFont(font());
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(rect().adjusted(44, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

TaskHistoryRow::TaskHistoryRow(const QString &sentence, const QString &when, QWidget *parent)
    : QWidget(parent), m_sentence(sentence)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *first = styledLabel(sentence, AppTheme::bodyMedium(), AppTheme::txtPrimary(this), this);
    // The sentence may wrap onto several lines; the time below it stays on one.
    first->setWordWrap(true);
    v->addWidget(first);
    v->addWidget(styledLabel(when, TaskDetailStyle::small(), AppTheme::txtTertiary(this), this));
}

// ---- steps ----

namespace {

// The step's done box.
class StepBox : public KitButton {
public:
    StepBox(bool done, QWidget *parent) : KitButton(parent), m_done(done)
    {
        setFixedSize(TaskDetailStyle::stepBox, TaskDetailStyle::stepBox);
        // The name tells what a click will do, while the checked state tells how the step stands
        // now.
        setAccessibleName(done ? QStringLiteral("Mark step not done") : QStringLiteral("Mark step done"));
        // A click flips the button's checked state at once, but the painting goes by m_done, which
        // is fixed at construction. The drawn tick therefore changes only when the row is built
        // again from a changed step.
        setCheckable(true);
        setChecked(done);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pulled in by a pixel on each side, because the border is stroked along the middle of
        // this edge and its outer half would otherwise be clipped.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_done) {
            QColor fill = TaskDetailStyle::stepDone();
            fill.setAlphaF(TaskDetailStyle::stepFill);
            p.setBrush(fill);
            p.setPen(QPen(TaskDetailStyle::stepDone(), TaskDetailStyle::stepBorder));
            p.drawRoundedRect(box, TaskDetailStyle::stepBoxRadius, TaskDetailStyle::stepBoxRadius);
            LucideIcon::paint(p, box, Glyph::check, TaskDetailStyle::stepBox - 6, TaskDetailStyle::stepDone());
        } else {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(AppTheme::bdrMedium(this), TaskDetailStyle::stepBorder));
            p.drawRoundedRect(box, TaskDetailStyle::stepBoxRadius, TaskDetailStyle::stepBoxRadius);
        }
    }

private:
    bool m_done;
};

} // namespace

TaskStepRow::TaskStepRow(const Task &step, QWidget *parent) : KitButton(parent), m_step(step)
{
    // Upper-cased so that "completed" and "COMPLETED" count as the same status.
    const QString status = step.status.toUpper();
    const bool done = status == QLatin1String("COMPLETED");
    // A cancelled step is closed but not done: its title is dimmed and struck out like a completed
    // one, while its box stays empty.
    const bool closed = done || status == QLatin1String("CANCELLED");
    // The button's own text is not painted by this class; the label below shows the title.
    setText(step.title);
    setAccessibleName(step.title);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(4, 6, 4, 6);
    h->setSpacing(10);
    m_box = new StepBox(done, this);
    h->addWidget(m_box);
    auto *title = styledLabel(step.title, TaskDetailStyle::rowLabel(),
                              closed ? AppTheme::txtTertiary(this) : AppTheme::txtPrimary(this), this);
    QFont f = title->font();
    f.setStrikeOut(closed);
    title->setFont(f);
    title->setWordWrap(true);
    // Room for two lines of text plus 2 pixels; a longer title is cut there so one step cannot
    // fill the list. The accessible name still holds all of it.
    title->setMaximumHeight(2 * QFontMetrics(f).lineSpacing() + 2);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(title, 1);
    // Only a step with steps of its own shows progress. At 100 or more the chip turns to the
    // success tone; 99 is still neutral.
    if (step.childCount > 0) {
        m_percent = new ElegantToneChip(QString::number(step.completionPercent) + QLatin1Char('%'),
                                        step.completionPercent >= 100 ? ElegantTone::success : ElegantTone::neutral,
                                        false, this);
        m_percent->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(m_percent);
    }
}

void TaskStepRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered() || isDown())
        paintHoverOverlay(p);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

// ---- dependencies ----

TaskDependencyRefRow::TaskDependencyRefRow(const TaskRef &ref, bool removable, QWidget *parent)
    : KitButton(parent), m_ref(ref)
{
    setText(ref.title);
    setAccessibleName(ref.title);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(10);
    auto *pill = new TaskStatusPill(ref.status, 0, this);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(pill);
    auto *title = styledLabel(ref.title, TaskDetailStyle::rowLabel(), AppTheme::txtPrimary(this), this);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the title's own width keeps a long title from widening the row. It gets what the
    // pill, the date and the remove button leave over, and the rest is clipped.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(title, 1);
    // No date label is made when the formatter has nothing to show for the due date.
    if (const std::optional<QString> due = formatTaskDueDate(ref.dueDate)) {
        auto *d = styledLabel(*due, TaskDetailStyle::small(), AppTheme::txtTertiary(this), this);
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(d);
    }
    // m_remove is assigned only for a removable row, so code using it must allow for rows without
    // the button. The button keeps its mouse events, so removing does not also click the row.
    if (removable) {
        auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove"), this);
        remove->setToolTip(QStringLiteral("Remove"));
        remove->setTapRadius(14);
        m_remove = remove;
        h->addWidget(remove);
    }
}

void TaskDependencyRefRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isHovered() || isDown())
        paintHoverOverlay(p);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
}

// ---- files ----

namespace {

// `playing` matters for audio alone. The extension comparisons are case-sensitive and match lower
// case only; whatever is not a listed spreadsheet type gets the text glyph.
char32_t fileGlyph(const Attachment &attachment, bool playing)
{
    if (attachment.fileType == AttachmentFileType::audio)
        return playing ? Glyph::pause : Glyph::play;
    const QString ext = attachment.extension();
    if (ext == QLatin1String("csv") || ext == QLatin1String("xls") || ext == QLatin1String("xlsx"))
        return Glyph::fileSpreadsheet;
    return Glyph::fileText;
}

// The preview card of a file that is not a picture.
class FileCard : public KitButton {
public:
    FileCard(char32_t glyph, QWidget *parent) : KitButton(parent), m_glyph(glyph)
    {
        setFixedSize(TaskDetailStyle::tileWidth, TaskDetailStyle::tilePreviewHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One tint serves twice: faded for the card's fill, and at full strength for the glyph on
        // it.
        QColor tint = TaskDetailStyle::fileTint();
        tint.setAlphaF(TaskDetailStyle::fileTintAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), TaskDetailStyle::tileRadius, TaskDetailStyle::tileRadius);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, TaskDetailStyle::tileIcon, TaskDetailStyle::fileTint());
        // The overlay uses the card's radius so it does not show beyond the rounded corners.
        if (isHovered())
            paintHoverOverlay(p, TaskDetailStyle::tileRadius);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, rect(), TaskDetailStyle::tileRadius, this);
    }

private:
    char32_t m_glyph;
};

} // namespace

TaskFileTile::TaskFileTile(const Attachment &attachment, bool playing, QWidget *parent)
    : QWidget(parent), m_attachment(attachment)
{
    setFixedSize(TaskDetailStyle::tileWidth, TaskDetailStyle::stripHeight);
    setAccessibleName(attachment.fileName);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(TaskDetailStyle::tileNameGap);
    const bool media =
        attachment.fileType == AttachmentFileType::image || attachment.fileType == AttachmentFileType::video;
    if (media) {
        MediaAsset asset;
        asset.type = attachment.fileType == AttachmentFileType::video ? MediaAssetType::video : MediaAssetType::image;
        // An attachment without a URL still gets a tile, with an empty address.
        asset.url = attachment.url.value_or(QString());
        m_open = new MediaTile(
            asset, QSize(TaskDetailStyle::tileWidth, TaskDetailStyle::tilePreviewHeight),
            [this] { Q_EMIT openRequested(); }, this);
    } else {
        m_open = new FileCard(fileGlyph(attachment, playing), this);
        // Both kinds of preview end in openRequested(). For audio the same signal stands for play
        // and pause, though the spoken name says which one a press means.
        connect(m_open, &QAbstractButton::clicked, this, &TaskFileTile::openRequested);
    }
    const QString verb = attachment.fileType == AttachmentFileType::audio
                             ? (playing ? QStringLiteral("Pause ") : QStringLiteral("Play "))
                             : QStringLiteral("Open ");
    m_open->setAccessibleName(verb + attachment.fileName);
    v->addWidget(m_open);
    // Made empty first because shortening the name needs the label's final font. The full file
    // name is then set as the accessible name, so the ellipsis is never read out in its place.
    auto *name = styledLabel(QString(), TaskDetailStyle::small(), AppTheme::txtSecondary(this), this);
    name->setText(
        QFontMetrics(name->font()).elidedText(attachment.fileName, Qt::ElideRight, TaskDetailStyle::tileWidth));
    name->setAccessibleName(attachment.fileName);
    v->addWidget(name);
    v->addStretch(1);
    // Left out of the layout on purpose: it lies over the preview's corner, and resizeEvent()
    // places it.
    auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove ") + attachment.fileName, this);
    remove->setTapRadius(11);
    remove->setGlyphSize(12);
    remove->setToolTip(QStringLiteral("Remove"));
    // Shown on hover or keyboard focus; kept in the tree so assistive technology always finds it.
    m_removeFade = new QGraphicsOpacityEffect(remove);
    remove->setGraphicsEffect(m_removeFade);
    // The tile gets no focus events of its child, so it watches the button to reveal it when
    // reached by keyboard.
    remove->installEventFilter(this);
    m_remove = remove;
    connect(remove, &QAbstractButton::clicked, this, &TaskFileTile::removeRequested);
    // Must come after both m_remove and m_removeFade are set, as showRemove() uses them without
    // checking.
    showRemove(false);
}

// Fades the button instead of hiding it, since a hidden widget cannot take keyboard focus. While
// invisible it lets the mouse through, so a press on that corner opens the file rather than
// removing it.
void TaskFileTile::showRemove(bool shown)
{
    m_removeFade->setOpacity(shown ? 1.0 : 0.0);
    m_remove->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    m_remove->raise();
}

// Gaining focus shows the button; losing it hides the button unless the pointer is still over the
// tile. The event is passed on, so the button handles its focus as usual.
bool TaskFileTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_remove && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showRemove(m_hovered || event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void TaskFileTile::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    showRemove(true);
}

void TaskFileTile::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    // With the pointer gone, the button stays visible as long as it has keyboard focus.
    showRemove(m_remove->hasFocus());
}

// Keeps the button the same inset from the top and right edges. For example, in a tile 100 wide
// with a button 20 wide and an inset of 4, it starts at 76 and ends at 96.
void TaskFileTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize s = m_remove->sizeHint();
    m_remove->setGeometry(width() - s.width() - TaskDetailStyle::tileCloseInset, TaskDetailStyle::tileCloseInset,
                          s.width(), s.height());
}

} // namespace solmek
