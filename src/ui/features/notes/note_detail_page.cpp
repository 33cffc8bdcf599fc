/*
 * Presents one note for reading and edits its text in place, stacking a record frame and an edit
 * card in one layout. The model loads the note by id and follows the notes feed; its signals
 * refresh the title bar, the remembered title, tags and privacy, and the read view. The editing
 * flag picks the visible layer, and together with the saving flag it picks the title bar's
 * buttons. Saving, deleting and going back are coroutines that can outlive the page, so they test
 * a guarded pointer after a wait before touching members again.
 */
#include "features/notes/note_detail_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/notes/note_card.h"
#include "features/notes/notes_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "platform/overlay_host.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/note_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("NoteDetailPage");
// Also the index of the last bar: the loop in buildSkeleton() runs from 0 to 8 inclusive, so nine
// bars are drawn, one for the title and eight for text.
constexpr int kSkeletonLines = 8;
constexpr int kSkeletonLast = 200;
constexpr int kSkeletonBar = 12;

// The base class is constructed before the page's own members, so it is handed this empty widget,
// and the constructor body puts the stacked layout into it afterwards.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("noteBody"));
    return body;
}

// The closure belongs to a connection whose context is the button itself, so whatever it captures
// lives as long as the button. Callers that need the page therefore capture a guarded pointer to
// it instead of a plain one.
GlyphButton *actionButton(char32_t glyph, const QString &name, const QString &objectName, std::function<void()> press)
{
    auto *button = new GlyphButton(glyph, name);
    button->setObjectName(objectName);
    button->setToolTip(name);
    // The menu button has no press of its own: it opens its menu from its own connection.
    if (press)
        QObject::connect(button, &QAbstractButton::clicked, button, [press = std::move(press)] { press(); });
    return button;
}

// Word wrap lets a long title or body grow downwards instead of forcing the page wider, and the
// text can be selected with the mouse for copying.
QLabel *textLabel(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(style.font());
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A labelled field of the details dialog.
QLineEdit *dialogField(QVBoxLayout *column, const QString &label, const QString &hint, const QString &text,
                       const QString &objectName)
{
    // Caption and field are added at the end of the column, so the order of calls is the order on
    // screen. The column must already sit in a widget, which then becomes the parent of both. The
    // caption's object name is derived from the field's: "noteDetailsTitle" gives
    // "noteDetailsTitleLabel".
    const NotesStyle style = NotesStyle::forWidget();
    auto *caption = textLabel(label, style.fieldLabel, objectName + QStringLiteral("Label"));
    column->addWidget(caption);
    auto *field = new QLineEdit(text);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setAccessibleName(label);
    caption->setBuddy(field);
    column->addWidget(field);
    return field;
}

// Bars in the shape of a note while it loads.
QWidget *buildSkeleton(const QWidget *themed)
{
    auto *skeleton = new QWidget;
    skeleton->setObjectName(QStringLiteral("noteSkeleton"));
    skeleton->setAccessibleName(QStringLiteral("Loading note"));
    auto *column = new QVBoxLayout(skeleton);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(AppTheme::space8);
    for (int i = 0; i <= kSkeletonLines; ++i) {
        auto *bar = new QWidget;
        // A plain QWidget does not paint its palette's Window colour unless this is set; without
        // it the bars would be invisible.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        // The colour comes from the themed widget passed in, because the bar has no parent yet at
        // this point.
        palette.setColor(QPalette::Window, AppTheme::shimmerBg(themed));
        bar->setPalette(palette);
        // Bar 0 stands for the title at 24 pixels; the others are 12 pixels high. The last one is
        // also cut to 200 pixels wide, like the short final line of a paragraph.
        bar->setFixedHeight(i == 0 ? kSkeletonBar * 2 : kSkeletonBar);
        if (i == kSkeletonLines)
            bar->setFixedWidth(kSkeletonLast);
        column->addWidget(bar);
    }
    column->addStretch(1);
    return skeleton;
}

} // namespace

// Uses the system clock. The other constructor takes a clock, so that a caller can control the
// time that defaultTitle() reads.
NoteDetailPage::NoteDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : NoteDetailPage(services, id, PollClock::system(), parent)
{
}

NoteDetailPage::NoteDetailPage(CoreServices &services, const QString &id, PollClock &clock, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              // Tests the parameter and not m_id, which is not initialised until after the base
              // class has received these inputs.
              inputs.title = id == QStringLiteral("new") ? QStringLiteral("New Note") : QStringLiteral("Note");
              inputs.body = makeBody();
              inputs.showBack = true;
              inputs.onBack = [this] { runDetached(handleBackPress(), this, kTag); };
              inputs.scrollable = false;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_id(id),
      m_clock(clock)
{
    setObjectName(QStringLiteral("noteDetailPage"));
    setProperty("id", id);
    QWidget *body = AppScaffold::inputs().body;
    m_stack = new QStackedLayout(body);

    NoteService &notes = services.notes();
    // The fetch closure holds the service by reference, so the service has to outlive the model,
    // which is handed this page as its owner.
    m_model = RecordModel<Note>::following(
        [&notes](QObject *owner, QString noteId) { return notes.getNote(owner, std::move(noteId)); },
        services.feeds().notes, this);

    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading note");
    texts.notFoundTitle = QStringLiteral("Note not found");
    texts.error = QStringLiteral("Failed to load note");
    RecordPageFrame::Options options;
    options.notFoundIcon = Glyph::searchX;
    // Passes the page as the themed widget, so the bars take their shimmer colour from it.
    options.loadingView = [this] { return buildSkeleton(this); };
    m_frame = new RecordPageFrame(
        m_model, [this] { return buildRead(); }, texts, options);
    m_frame->setObjectName(QStringLiteral("noteFrame"));
    m_stack->addWidget(m_frame);

    // Has to run before showState() and before a record change can arrive, since both use the text
    // field, title label and tag row that buildEdit() creates.
    m_stack->addWidget(buildEdit());

    // The closure reads the note when it is called, so it describes the note as it is then. It
    // yields nothing until the model holds a note. Tags are left out when the list is empty and
    // the preview when the content is blank, while the privacy flag is included for any note.
    m_context =
        new SingleEntityScreenContext(this, QStringLiteral("notes.detail"), [this]() -> std::optional<QJsonObject> {
            const std::optional<Note> &shown = note();
            if (!shown)
                return std::nullopt;
            QJsonObject json{{QStringLiteral("id"), shown->id}, {QStringLiteral("title"), shown->title}};
            if (!shown->tags.isEmpty())
                json.insert(QStringLiteral("tags"), QJsonArray::fromStringList(shown->tags));
            json.insert(QStringLiteral("isPrivate"), shown->isPrivate);
            if (!shown->content.trimmed().isEmpty())
                json.insert(QStringLiteral("contentPreview"), shown->contentPreview());
            return json;
        });
    // Title and buttons depend on whether a note is present, so they are rebuilt on the model's
    // general change signal, not just when the record itself differs.
    connect(m_model, &RecordModelBase::changed, this, [this] { showChrome(); });
    connect(m_model, &RecordModelBase::recordChanged, this, [this] { onRecordChanged(); });

    // A new note has nothing to fetch, so the model is left unloaded and the page starts in edit
    // mode. The flag has to be set before showState() below, which reads it to choose the layer.
    if (isNew()) {
        m_editing = true;
        QPointer<QPlainTextEdit> field(m_body);
        // A zero timeout runs once control is back in the event loop, after the constructor has
        // finished and the edit layer is in front. With the field as its context, the call is
        // dropped if the field is destroyed first.
        QTimer::singleShot(0, m_body, [field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
    } else {
        m_model->load(m_id);
    }
    showState();
}

NoteDetailPage::~NoteDetailPage() = default;

// ---- state ----

QString NoteDetailPage::defaultTitle() const
{
    // The date is in local time and the trailing number is whole seconds since the epoch, so a
    // clock reading of 1500 ms ends in " - 1". The number tells apart untitled notes made on the
    // same day, though not within the same second.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    return QStringLiteral("Untitled - ") + now.toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(" - ") +
           QString::number(now.toSecsSinceEpoch());
}

// The model is not loaded for a new note, so its state is ignored there.
bool NoteDetailPage::isLoading() const { return !isNew() && m_model->state() == RecordModelBase::State::loading; }

ElegantSurfaceLabel *NoteDetailPage::notFoundText() const { return m_frame->notFoundState()->titleLabel(); }

bool NoteDetailPage::hasUnsavedChanges() const
{
    // Both sides are trimmed because performSave() trims too: "milk" and "milk" followed by a line
    // break count as equal. Title, tags and privacy are not compared, as the edit layer cannot
    // change them. The baseline is the model's present note, so an update from the feed during
    // editing shifts it.
    const QString body = m_body->toPlainText().trimmed();
    if (isNew())
        return !body.isEmpty();
    if (!note())
        return false;
    return body != note()->content.trimmed();
}

QStringList NoteDetailPage::splitTags(const QString &text)
{
    // Blank parts are dropped and duplicates are kept, in the order typed: "work, , ideas," gives
    // "work" and "ideas".
    QStringList out;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            out.append(tag);
    }
    return out;
}

void NoteDetailPage::fillFrom(const Note &note)
{
    // These copies prefill the details dialog and the heading above the text field. The joined
    // form is what the dialog's tag field shows, for example "work, ideas", and splitTags() turns
    // it back into a list.
    m_titleText = note.title;
    m_private = note.isPrivate;
    m_tags = note.tags;
    m_tagsText = note.tags.join(QStringLiteral(", "));
}

void NoteDetailPage::onRecordChanged()
{
    const std::optional<Note> &shown = note();
    // When the record is gone, the last known title and tags are kept.
    if (!shown)
        return;
    // Must precede showEditHeading(), which draws from the members set here.
    fillFrom(*shown);
    // While the user is editing, an update from the feed must not overwrite the typed text; the
    // heading and the hidden read view are still refreshed.
    if (!m_editing)
        m_body->setPlainText(shown->content);
    showEditHeading();
    showRead();
}

void NoteDetailPage::showState()
{
    // Call this after changing m_editing: the flag by itself moves neither the visible layer nor
    // the title bar's buttons.
    m_stack->setCurrentWidget(m_editing ? m_edit : static_cast<QWidget *>(m_frame));
    showEditHeading();
    showChrome();
}

// The body is edited in the card it is read in, under the note's title and tags, so the note
// stays the same note while it is written.
QWidget *NoteDetailPage::buildEdit()
{
    // Creates the heading widgets empty; showEditHeading() fills them later, whenever the title or
    // tags may have changed. The stretch factor on the text field gives it the height left over by
    // the heading.
    const NotesStyle style = NotesStyle::forWidget(this);
    m_edit = new QWidget;
    m_edit->setObjectName(QStringLiteral("noteEdit"));
    auto *outer = new QVBoxLayout(m_edit);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    m_editTitle = textLabel(QString(), style.noteTitle, QStringLiteral("noteEditTitle"));
    column->addWidget(m_editTitle);
    m_editTags = new QWidget;
    m_editTags->setObjectName(QStringLiteral("noteEditTags"));
    auto *tags = new QHBoxLayout(m_editTags);
    tags->setContentsMargins(0, 0, 0, 0);
    tags->setSpacing(AppTheme::space6);
    column->addWidget(m_editTags);
    m_body = new QPlainTextEdit;
    m_body->setObjectName(QStringLiteral("noteBodyField"));
    m_body->setPlaceholderText(QStringLiteral("Start writing..."));
    m_body->setAccessibleName(QStringLiteral("Note"));
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setFont(style.noteBody.font());
    column->addWidget(m_body, 1);
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20));
    card->setObjectName(QStringLiteral("noteEditCard"));
    outer->addWidget(card, 1);
    return m_edit;
}

void NoteDetailPage::showEditHeading()
{
    m_editTitle->setText(m_titleText);
    m_editTitle->setAccessibleName(m_titleText);
    // An empty label would still take up a row and its spacing, so it is hidden for a note without
    // a title, as the tag row is for a note without tags.
    m_editTitle->setVisible(!m_titleText.isEmpty());
    // The cast relies on buildEdit() having given this widget a QHBoxLayout; the two have to
    // change together.
    auto *row = static_cast<QHBoxLayout *>(m_editTags->layout());
    // takeAt() passes ownership of the item to the caller, and deleting an item does not delete
    // its widget, so both are deleted. The trailing stretch has no widget, and deleting null does
    // nothing.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &tag : std::as_const(m_tags))
        row->addWidget(NoteCard::tagPill(tag));
    row->addStretch(1);
    m_editTags->setVisible(!m_tags.isEmpty());
}

QWidget *NoteDetailPage::buildRead()
{
    // The frame calls this when it needs its content. m_read has to be set before showRead(),
    // which returns early without it.
    m_read = new QScrollArea;
    m_read->setObjectName(QStringLiteral("noteRead"));
    m_read->setWidgetResizable(true);
    m_read->setFrameShape(QFrame::NoFrame);
    showRead();
    return m_read;
}

void NoteDetailPage::showRead()
{
    // Built with the frame's content, once the first note arrived.
    if (!m_read || !note())
        return;
    const Note &shown = *note();
    const NotesStyle style = NotesStyle::forWidget(this);
    // The content is built anew for each call instead of being updated label by label, so the lock
    // and the tag row simply appear or not according to the current note.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("noteReadContent"));
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space8);
    QLabel *title = textLabel(shown.title, style.noteTitle, QStringLiteral("noteReadTitle"));
    // The lock is a separate label, so the privacy is also put into the title's accessible name
    // for screen readers.
    if (shown.isPrivate)
        title->setAccessibleName(shown.title + QStringLiteral(", private"));
    titleRow->addWidget(title, 1);
    if (shown.isPrivate) {
        auto *lock = new QLabel(LucideIcon::text(Glyph::lock));
        lock->setObjectName(QStringLiteral("noteReadLock"));
        lock->setFont(LucideIcon::font(style.noteTitle.pixelSize));
        lock->setAccessibleName(QStringLiteral("Private"));
        titleRow->addWidget(lock, 0, Qt::AlignTop);
    }
    column->addLayout(titleRow);
    column->addWidget(textLabel(QStringLiteral("Created ") + shown.formattedCreatedAt(), style.noteMeta,
                                QStringLiteral("noteReadCreated")));
    if (!shown.tags.isEmpty()) {
        auto *tags = new QHBoxLayout;
        tags->setSpacing(AppTheme::space6);
        for (const QString &tag : shown.tags)
            tags->addWidget(NoteCard::tagPill(tag));
        tags->addStretch(1);
        column->addLayout(tags);
    }
    column->addWidget(textLabel(shown.content, style.noteBody, QStringLiteral("noteReadBody")));
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20));
    card->setObjectName(QStringLiteral("noteReadCard"));
    outer->addWidget(card);
    outer->addStretch(1);
    // QScrollArea deletes its previous widget here, which disposes of the labels from the last
    // call. No pointers to them may be kept elsewhere.
    m_read->setWidget(content);
}

void NoteDetailPage::showChrome()
{
    // A new note has no stored title to show, and while an existing one is still loading the
    // generic "Note" stands in.
    if (isNew())
        m_shownTitle = QStringLiteral("New Note");
    else
        m_shownTitle = note() ? note()->title : QStringLiteral("Note");
    // The builders and their click handlers are stored outside this call, so they capture a
    // guarded pointer that turns null when the page is destroyed.
    QPointer<NoteDetailPage> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // Editing gives one action, a spinner while a save runs and the save button otherwise. Reading
    // gives the edit button and the menu, provided an existing note is loaded. In the remaining
    // cases, such as loading or not found, the list stays empty and the title bar has no actions.
    if (m_editing) {
        // No "Hide keyboard" here: a desktop has no on-screen keyboard to put away.
        if (m_saving) {
            actions->append([] {
                auto *spinner = new CircularLoader;
                spinner->setAccessibleName(QStringLiteral("Saving note"));
                return spinner;
            });
        } else {
            actions->append([guard] {
                return actionButton(Glyph::save, QStringLiteral("Save note"), QStringLiteral("noteSave"), [guard] {
                    if (guard)
                        runDetached(guard->saveNote(), guard.data(), kTag);
                });
            });
        }
    } else if (!isNew() && note()) {
        actions->append([guard] {
            return actionButton(Glyph::squarePen, QStringLiteral("Edit note"), QStringLiteral("noteEdit"), [guard] {
                if (guard)
                    guard->startEditing();
            });
        });
        actions->append([guard] {
            auto *more = actionButton(Glyph::ellipsisVertical, QStringLiteral("More"), QStringLiteral("noteMore"), {});
            QPointer<GlyphButton> anchor(more);
            QObject::connect(more, &QAbstractButton::clicked, more, [guard, anchor] {
                if (!guard || !anchor)
                    return;
                ElegantPopupItem remove;
                remove.value = QStringLiteral("delete");
                remove.label = QStringLiteral("Delete");
                remove.icon = Glyph::trash2;
                remove.destructive = true;
                // An invalid value means nothing was chosen. With a single entry that test is
                // enough and the value itself is not compared; a second entry would have to be
                // told apart by its value here.
                showElegantPopup(anchor, {remove}, std::function<void(const QVariant &)>([guard](const QVariant &v) {
                                     if (guard && v.isValid())
                                         runDetached(guard->deleteNote(), guard.data(), kTag);
                                 }));
            });
            return more;
        });
    }
    setChrome(m_shownTitle, actions);
}

void NoteDetailPage::startEditing()
{
    // Without a loaded note there is no content to edit, and the text field would open empty over
    // a note that may have text.
    if (!note())
        return;
    m_editing = true;
    // Starts from the model's content; setPlainText() also clears the undo history, so undo cannot
    // reach back before this edit.
    m_body->setPlainText(note()->content);
    showState();
    m_body->setFocus(Qt::OtherFocusReason);
}

// ---- server ----

QCoro::Task<void> NoteDetailPage::saveNote()
{
    // A save is already under way, so a second request, for instance from going back, ends here
    // without a second call to the service.
    if (m_saving)
        co_return;
    QPointer<NoteDetailPage> guard(this);
    // An existing note that has a title is saved at once with the title, tags and privacy the
    // model holds, so just the text changes. A new note, or one with an empty title, goes through
    // the details dialog first.
    if (!isNew() && note() && !note()->title.isEmpty()) {
        auto save = performSave(Details{note()->title, note()->tags, note()->isPrivate});
        co_await std::move(save);
        co_return;
    }
    auto asking = showSaveDialog();
    const std::optional<Details> details = co_await std::move(asking);
    // No details means the dialog was cancelled or could not be shown. Editing then continues with
    // the text untouched.
    if (!guard || !details)
        co_return;
    auto save = performSave(*details);
    co_await std::move(save);
}

QCoro::Task<std::optional<NoteDetailPage::Details>> NoteDetailPage::showSaveDialog()
{
    OverlayHost *host = OverlayHost::of(this);
    // Without a host there is nowhere to show the dialog; the caller sees the same result as for a
    // cancel.
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Note Details"));
    frame->setObjectName(QStringLiteral("noteDetailsDialog"));
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);
    QLineEdit *title =
        dialogField(column, QStringLiteral("Title"), QStringLiteral("Enter note title"),
                    m_titleText.isEmpty() ? defaultTitle() : m_titleText, QStringLiteral("noteDetailsTitle"));
    column->addSpacing(AppTheme::space8);
    QLineEdit *tags =
        dialogField(column, QStringLiteral("Tags (comma separated)"), QStringLiteral("work, ideas, important"),
                    m_tagsText, QStringLiteral("noteDetailsTags"));
    column->addSpacing(AppTheme::space8);
    auto *isPrivate = new QCheckBox(QStringLiteral("Private note"));
    isPrivate->setObjectName(QStringLiteral("noteDetailsPrivate"));
    isPrivate->setChecked(m_private);
    column->addWidget(isPrivate);
    frame->setBody(form, AppTheme::space12);

    QPointer<ElegantDialogFrame> guard(frame);
    QPointer<NoteDetailPage> page(this);
    frame->setSafeButton(frame->addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    }));
    frame->addButtonGap(AppTheme::space12);
    // The field pointers are plain because the fields sit in the form placed inside the frame, so
    // checking the frame's guard covers them. The page has its own guard, since defaultTitle()
    // needs it.
    QAbstractButton *save = frame->addPrimaryButton(QStringLiteral("Save Note"), [guard, page, title, tags, isPrivate] {
        if (!guard || !page)
            return;
        const QString typed = title->text().trimmed();
        QVariantMap values;
        // A title of nothing but spaces falls back to a freshly made default, so accepting the
        // dialog does not yield an empty title.
        values.insert(QStringLiteral("title"), typed.isEmpty() ? page->defaultTitle() : typed);
        values.insert(QStringLiteral("tags"), splitTags(tags->text()));
        values.insert(QStringLiteral("private"), isPrivate->isChecked());
        guard->finish(values);
    });
    // Enter in either field saves, as the dialog's main button does.
    for (QLineEdit *field : {title, tags})
        connect(field, &QLineEdit::returnPressed, save, &QAbstractButton::click);
    // The result is obtained while the frame is certain to exist. After the wait below, the
    // returned value is used and neither the frame nor the page is touched; saveNote() checks the
    // page itself.
    auto result = frame->result();
    host->push(frame);
    title->setFocus(Qt::OtherFocusReason);
    title->selectAll();
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value || !value->isValid())
        co_return std::nullopt;
    const QVariantMap values = value->toMap();
    Details details{values.value(QStringLiteral("title")).toString(),
                    values.value(QStringLiteral("tags")).toStringList(),
                    values.value(QStringLiteral("private")).toBool()};
    co_return details;
}

QCoro::Task<void> NoteDetailPage::performSave(Details details)
{
    // The text is copied before the wait, so the call works on a fixed value. The details are
    // taken by value for a similar reason: a reference could outlive the caller's object while
    // this coroutine is suspended.
    const QString content = m_body->toPlainText().trimmed();
    // Returns before m_saving is set and leaves m_editing on, so the user stays in the editor.
    // Clearing an existing note's text and saving ends here too.
    if (content.isEmpty()) {
        showToast(this, QStringLiteral("Please enter some content"), std::nullopt, ToastVariant::warning);
        co_return;
    }
    QPointer<NoteDetailPage> guard(this);
    const bool creating = isNew();
    // Set before showChrome(), which reads it to swap the save button for a spinner; it also makes
    // saveNote() turn away further requests.
    m_saving = true;
    showChrome();
    // The saved note reaches the model (and every list of notes) through the feed.
    NoteService &notes = m_services.notes();
    std::optional<Note> saved;
    if (creating) {
        auto call = notes.createNote(details.title, content, details.tags, details.isPrivate);
        saved = co_await std::move(call);
    } else {
        auto call = notes.updateNote(m_id, details.title, content, details.tags, details.isPrivate);
        saved = co_await std::move(call);
    }
    if (!saved) {
        // Shown on the main window when the page has gone meanwhile.
        showError(guard.data(), QStringLiteral("Failed to save note"));
        if (!guard)
            co_return;
        // Editing stays on and the text stays in the field, so the save can be tried again.
        // handleBackPress() reads the flag that is still set as a sign not to leave.
        m_saving = false;
        showChrome();
        co_return;
    }
    if (!guard)
        co_return;
    // Both flags are cleared before showState(), which picks the layer and the buttons from them.
    m_saving = false;
    m_editing = false;
    showState();
    showSuccess(this, creating ? QStringLiteral("Note created") : QStringLiteral("Note saved"));
    if (creating) {
        // The page is replaced only if the new id can be turned into a path segment and a router
        // is found.
        const std::optional<QString> segment = entityIdPathSegment(saved->id);
        UrlRouter *router = UrlRouter::of(this);
        if (segment && router) {
            // In place of the new-note page, so back does not return to an empty one.
            const QString location = QStringLiteral("/notes/") + *segment;
            // Popping first keeps the depth the same: a list with the new-note page on top becomes
            // the list alone, then the list with the saved note. Nothing but local values is used
            // from here on, because pop() may end this page.
            if (router->canPop()) {
                router->pop();
                router->push(location);
            } else {
                router->go(location);
            }
        }
    }
}

QCoro::Task<void> NoteDetailPage::deleteNote()
{
    QPointer<NoteDetailPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to delete this note? This action cannot be undone.");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete Note"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The comparison covers two cases, an explicit no and a dialog closed without an answer: an
    // empty optional is not equal to true either.
    if (!guard || confirmed != true)
        co_return;
    // The removal reaches every list of notes through the feed.
    auto call = m_services.notes().deleteNote(m_id);
    const bool deleted = co_await std::move(call);
    if (!deleted) {
        showError(guard.data(), QStringLiteral("Failed to delete note"));
        co_return;
    }
    if (!guard)
        co_return;
    // Reported before leaving, while the page is still in place to be passed along.
    showSuccess(this, QStringLiteral("Note deleted"));
    leaveToList();
}

// ---- leaving ----

QCoro::Task<void> NoteDetailPage::handleBackPress()
{
    QPointer<NoteDetailPage> guard(this);
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // With nothing changed, or when just reading, the page is left without a question.
    if (m_editing && hasUnsavedChanges()) {
        auto asking = showElegantUnsavedChanges(this, QStringLiteral("Do you want to save your note before leaving?"));
        const std::optional<UnsavedChangesChoice> choice = co_await std::move(asking);
        // Closing the question counts as cancel. Discarding matches neither test and falls through
        // to leave().
        if (!guard || !choice || *choice == UnsavedChangesChoice::cancel)
            co_return;
        if (*choice == UnsavedChangesChoice::save) {
            auto save = saveNote();
            co_await std::move(save);
            // Editing that is still on means nothing was stored: the details dialog was cancelled,
            // the text was empty, the call failed, or another save was still running. Leaving now
            // would lose the text.
            if (!guard || m_editing)
                co_return;
            // A new note's save already put its own page in place of this one.
            if (isNew())
                co_return;
        }
    }
    // Reached when there was nothing to save, when the changes are discarded, or after an existing
    // note was saved.
    leave();
}

void NoteDetailPage::leave()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Goes back to whatever page came before; a note opened with nothing beneath it goes to the
    // list instead.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/notes"));
}

void NoteDetailPage::leaveToList()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // The list below already follows the removal: back to it, not a new one.
    const QList<RouterState> stack = router->stack();
    // Looks at the entry just below the top. With "/notes" under this page, one pop is enough;
    // with some other page there, a plain pop would land on that page, so the list is opened by
    // its path.
    if (stack.size() > 1 && stack.at(stack.size() - 2).path() == QStringLiteral("/notes"))
        router->pop();
    else
        router->go(QStringLiteral("/notes"));
}

void NoteDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        runDetached(handleBackPress(), this, kTag);
        // Accepting the event keeps it from travelling on to parent widgets, which might act on
        // the same key again.
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

void NoteDetailPage::mousePressEvent(QMouseEvent *event)
{
    // The mouse's back button takes the same route as the key and the title bar's arrow, so
    // unsaved text is asked about in all three cases.
    if (event->button() == Qt::BackButton) {
        runDetached(handleBackPress(), this, kTag);
        event->accept();
        return;
    }
    // A tap outside the field drops its focus.
    m_body->clearFocus();
    AppScaffold::mousePressEvent(event);
}

} // namespace solmek
