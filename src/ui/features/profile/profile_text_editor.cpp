/*
 * Runs a full-page plain text field whose subclass supplies the loading and saving, and sends the
 * back control, the back keys and the mouse back button into one coroutine, handleBackPress().
 * That coroutine compares the field with m_saved, so a subclass has to move m_saved forward after
 * a successful load or save, or the page keeps asking about changes. Focus changes arrive through
 * the event filter, which keeps m_focused and emits fieldFocusChanged. The title bar is made of
 * builder functions that syncChrome() hands over anew when the saving state changes.
 */
#include "features/profile/profile_text_editor.h"

#include "features/profile/profile_editor_style.h"
#include "kit/elegant_dialogs.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ProfileTextEditor");

// Escape, the platform's back key and Alt+Left: a system back request on the desktop.
bool isSystemBack(const QKeyEvent *event)
{
    // The modifiers must be exactly Alt, so plain Left still moves the cursor and Alt+Shift+Left
    // is not taken as back.
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

ProfileTextEditor *enclosingEditor(QWidget *widget)
{
    // Starts at the widget itself and climbs through its parents. A null widget skips the loop and
    // gives null, which is what a cleared QPointer leads to.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<ProfileTextEditor *>(w))
            return page;
    }
    return nullptr;
}

} // namespace

ProfileTextEditor::ProfileTextEditor(const QString &title, const QString &text, PageIntroCard *intro, QWidget *parent)
    : AppScaffold(
          [&] {
              // This lambda runs before the AppScaffold base is constructed, so it must not touch
              // the page or its members. That is why the back callback holds the body and looks up
              // the page around it when it is called.
              Inputs inputs;
              inputs.title = title;
              inputs.body = new QWidget;
              inputs.introCard = intro;
              inputs.showBack = true;
              inputs.scrollable = false;
              // The body dies with the page, so the top bar's copy never reaches a page gone.
              inputs.onBack = [body = QPointer<QWidget>(inputs.body)] {
                  if (ProfileTextEditor *page = enclosingEditor(body))
                      runDetached(page->handleBackPress(), page, kTag);
              };
              return inputs;
          }(),
          parent),
      m_title(title),
      m_saved(text),
      m_keyboard(QStringLiteral("profileEditorHideKeyboard"))
{
    m_keyboard.attach(this, &ProfileTextEditor::fieldFocusChanged, &ProfileTextEditor::isFieldFocused,
                      &ProfileTextEditor::dismissKeyboard);
    // The same widget the lambda put into the inputs, now reachable because the base is
    // constructed.
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("profileEditorBody"));
    body->setAutoFillBackground(true);
    body->installEventFilter(this);
    m_stack = new QStackedLayout(body);

    m_field = new QPlainTextEdit;
    m_field->setObjectName(QStringLiteral("profileEditorField"));
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setPlaceholderText(QStringLiteral("Start writing..."));
    m_field->setAccessibleName(title);
    m_field->setFont(ProfileEditorStyle::text().font());
    setPaletteColor(m_field, QPalette::PlaceholderText, &AppTheme::txtTertiary);
    setPaletteColor(m_field, QPalette::Text, &AppTheme::txtPrimary);
    setPaletteColor(m_field, QPalette::Base, &AppTheme::bg);
    m_field->setPlainText(text);
    // The filter sees key presses before the text field does, so Escape and Alt+Left reach the
    // back handler even while the user is typing.
    m_field->installEventFilter(this);
    m_stack->addWidget(m_field);
    m_skeleton = buildSkeleton();
    m_stack->addWidget(m_skeleton);
    m_stack->setCurrentWidget(m_field);
    // The colors are passed as theme members and applied again here, so the field follows a theme
    // switch while the page is open.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        setPaletteColor(m_field, QPalette::PlaceholderText, &AppTheme::txtTertiary);
        setPaletteColor(m_field, QPalette::Text, &AppTheme::txtPrimary);
        setPaletteColor(m_field, QPalette::Base, &AppTheme::bg);
    });
    // Comes last because it reads m_title, m_saving and the attached m_keyboard.
    syncChrome();
}

ProfileTextEditor::~ProfileTextEditor()
{
    // The field loses its focus as it goes; nothing is told of it by then.
    m_field->removeEventFilter(this);
    AppScaffold::inputs().body->removeEventFilter(this);
}

QString ProfileTextEditor::text() const { return m_field->toPlainText(); }

GlyphButton *ProfileTextEditor::saveButton() const { return m_save; }

// Compares whole texts and keeps no "modified" flag: with "abc" saved, typing "abcd" gives true,
// and deleting the "d" gives false again.
bool ProfileTextEditor::hasUnsavedChanges() const { return text() != m_saved; }

// m_focused is not set here; the FocusOut event this causes passes through eventFilter(), which
// updates it and emits the signal.
void ProfileTextEditor::dismissKeyboard() { m_field->clearFocus(); }

void ProfileTextEditor::setLoading(bool loading)
{
    // Only switches which of the two stacked widgets is visible. The field keeps its text, so a
    // subclass fills it before it calls this with false.
    m_loading = loading;
    m_stack->setCurrentWidget(loading ? m_skeleton : static_cast<QWidget *>(m_field));
}

void ProfileTextEditor::setSaving(bool saving)
{
    // An unchanged state returns early, so the title bar is not rebuilt for nothing.
    if (saving == m_saving)
        return;
    m_saving = saving;
    syncChrome();
}

QWidget *ProfileTextEditor::buildSkeleton()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("profileEditorSkeleton"));
    view->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(ProfileEditorStyle::skeletonGap);
    for (int i = 0; i < ProfileEditorStyle::skeletonBars; ++i) {
        auto *bar = new QWidget;
        bar->setAutoFillBackground(true);
        setPaletteColor(bar, QPalette::Window, &AppTheme::shimmerBg);
        bar->setFixedHeight(ProfileEditorStyle::skeletonBarHeight);
        column->addWidget(bar);
    }
    // The stretch takes the spare height and keeps the bars together at the top.
    column->addStretch(1);
    return view;
}

// Hands the title bar a fresh list of builders. They may run after this call returns, so they hold
// the page through a guarded pointer and the saving state as a copied value; a later change of
// m_saving shows up only through another call.
void ProfileTextEditor::syncChrome()
{
    QPointer<ProfileTextEditor> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // Shown only while the field has the focus.
    if (const PageActions keyboard = m_keyboard.actions())
        actions->append(*keyboard);
    const bool saving = m_saving;
    actions->append([guard, saving]() -> QWidget * {
        // While saving, the spinner stands in for the button, so there is nothing to click that
        // could start a second save.
        if (saving) {
            auto *spinner = new CircularLoader;
            spinner->setObjectName(QStringLiteral("profileEditorSaving"));
            spinner->setFixedSize(ProfileEditorStyle::saveSpinner, ProfileEditorStyle::saveSpinner);
            spinner->setAccessibleName(QStringLiteral("Saving"));
            return spinner;
        }
        auto *button = new GlyphButton(Glyph::check, QStringLiteral("Save"));
        button->setObjectName(QStringLiteral("profileEditorSave"));
        button->setToolTip(QStringLiteral("Save"));
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                guard->saveNow();
        });
        // Remembers the button built last. m_save is a QPointer, so it turns null by itself when
        // that button is deleted.
        if (guard)
            guard->m_save = button;
        return button;
    });
    setChrome(m_title, actions);
}

QCoro::Task<void> ProfileTextEditor::handleBackPress()
{
    // The page can be destroyed while the question or the save is pending, so this pointer is
    // checked after each wait before a member is used.
    QPointer<ProfileTextEditor> self(this);
    dismissKeyboard();
    if (!hasUnsavedChanges()) {
        leave();
        co_return;
    }
    auto asking = showElegantUnsavedChanges(this, QStringLiteral("Do you want to save your changes before leaving?"));
    const std::optional<UnsavedChangesChoice> choice = co_await std::move(asking);
    // No choice counts as staying on the page, like cancel.
    if (!self || !choice)
        co_return;
    switch (*choice) {
    case UnsavedChangesChoice::save: {
        auto saving = saveBeforeLeaving();
        const bool leaves = co_await std::move(saving);
        // A save that returns false keeps the page open with the edited text still in the field.
        if (self && leaves)
            leave();
        break;
    }
    case UnsavedChangesChoice::discard: leave(); break;
    case UnsavedChangesChoice::cancel: break;
    }
}

void ProfileTextEditor::leave()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Without a page beneath there is nothing to pop, so the profile's own path is opened instead.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/profile"));
}

void ProfileTextEditor::keyPressEvent(QKeyEvent *event)
{
    // Serves the keys that reach the page itself. Those pressed in the field are consumed by
    // eventFilter(), so one press does not run the handler twice.
    if (isSystemBack(event)) {
        runDetached(handleBackPress(), this, kTag);
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

void ProfileTextEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        runDetached(handleBackPress(), this, kTag);
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

bool ProfileTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever is watched and is not the field takes the body branch at the end.
    const bool inField = watched == m_field;
    if (inField && event->type() == QEvent::KeyPress && isSystemBack(static_cast<QKeyEvent *>(event))) {
        runDetached(handleBackPress(), this, kTag);
        return true;
    }
    if (inField && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        runDetached(handleBackPress(), this, kTag);
        return true;
    }
    if (inField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // The signal fires only on a real change; a second FocusIn in a row is ignored. The reason
        // for the focus change is not looked at, so switching to another window counts as losing
        // focus too.
        if (focused != m_focused) {
            // Set before the signal, so a slot that calls isFieldFocused() reads the new value.
            m_focused = focused;
            Q_EMIT fieldFocusChanged(focused);
        }
    } else if (!inField && event->type() == QEvent::MouseButtonPress) {
        // A tap in the body outside the text drops the focus.
        dismissKeyboard();
    }
    // Focus events and body taps are only observed, not consumed, and go on to the base class.
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
