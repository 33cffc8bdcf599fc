/*
 * Builds the form that edits one stored decision, fills it when the first load settles, and sends
 * its values back to the repository. The constructor makes the form, the record model and the
 * frame that shows loading, not-found or form, then starts the load. m_settled and m_loaded decide
 * which state shown() reports, and with it whether Save is offered. Save runs from the bar, the
 * button under the form or the leave dialog, and each way ends in saveDecision(). Back presses
 * meet in requestBack(), which asks about unsaved edits first. m_leaving is set when the page
 * starts to navigate away, and further back presses are then ignored.
 */
#include "features/decisions/decision_edit_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/decisions/decision_choice_chip.h"
#include "features/decisions/decision_edit_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "kit/shimmer_loader.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "services/records/decision_repository.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DecisionEditPage");
const QString kTitle = QStringLiteral("Edit Decision");
const QString kManageKey = QStringLiteral("mandates_management");

// The validator's answer: no value means the text passes, a message means it fails. Blanks are
// trimmed first, so "   " fails just like an empty text.
std::optional<QString> required(const QString &text, const QString &message)
{
    return text.trimmed().isEmpty() ? std::optional<QString>(message) : std::nullopt;
}

// Makes one validated text field. A minLines of 1 is passed on as no minimum, while 3 is passed on
// as 3. The validator keeps its own copy of the message because it runs long after this call has
// returned.
ElegantTextField *textField(const QString &name, const QString &hint, const QString &objectName, int minLines,
                            int maxLines, const QString &blankMessage)
{
    ElegantTextFieldOptions options;
    options.hint = hint;
    options.minLines = minLines > 1 ? std::optional<int>(minLines) : std::nullopt;
    options.maxLines = maxLines;
    options.validator = [blankMessage](const QString &text) { return required(text, blankMessage); };
    auto *field = new ElegantTextField(options);
    field->setObjectName(objectName);
    // No floating label: the section card's title names the field.
    field->editor()->setAccessibleName(name);
    return field;
}

QString priorityLabel(DecisionPriority p)
{
    switch (p) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    // Reached only by a value outside the four cases, which gets a null string as its label.
    return {};
}

// The answer of the unsaved-changes dialog.
enum class LeaveChoice { discard, cancel, save };

// Shows the three-button dialog and waits for its answer. No value comes back when there is no
// overlay host to show it on, or when the dialog ends without a button's answer; the caller treats
// that like Cancel and stays on the page.
QCoro::Task<std::optional<LeaveChoice>> askUnsavedChanges(QWidget *context)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Unsaved changes"));
    frame->setObjectName(QStringLiteral("decisionUnsavedChangesDialog"));
    QPointer<ElegantDialogFrame> guard(frame);
    // Makes the click handler for one button. The choice travels as an int inside a QVariant
    // (discard is 0, cancel 1, save 2) and is cast back at the end, so both ends must use the same
    // enum. The guard covers a click handler that outlives the frame.
    auto answer = [guard](LeaveChoice choice) {
        return [guard, choice] {
            if (guard)
                guard->finish(QVariant::fromValue(int(choice)));
        };
    };
    frame->setBodyText(QStringLiteral("Do you want to save your decision before leaving?"), 8);
    TextActionButton *discard = frame->addSecondaryButton(QStringLiteral("Discard"), answer(LeaveChoice::discard));
    discard->setContentColor(AppTheme::schemeError());
    frame->addButtonGap(8);
    frame->setSafeButton(frame->addSecondaryButton(QStringLiteral("Cancel"), answer(LeaveChoice::cancel)));
    frame->addButtonGap(8);
    frame->addPrimaryButton(QStringLiteral("Save"), answer(LeaveChoice::save));
    // The result task is taken before the push, so the frame pointer is not used again once the
    // host has it.
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value)
        co_return std::nullopt;
    co_return static_cast<LeaveChoice>(value->toInt());
}

} // namespace

// The lambda that fills the inputs runs while the base class is being built, before this class's
// members exist. It may store `this` for onBack, which is called later, but must not read a
// member.
DecisionEditPage::DecisionEditPage(CoreServices &services, const QString &id, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = kTitle;
              inputs.body = new QWidget;
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.onBack = [this] { requestBack(); };
              return inputs;
          }(),
          parent),
      m_services(services),
      m_id(id),
      m_keyboard(QStringLiteral("decisionEditHideKeyboard"))
{
    setObjectName(QStringLiteral("decisionEditPage"));
    m_keyboard.attach(this, &DecisionEditPage::keyboardShownChanged, &DecisionEditPage::isKeyboardFlag,
                      &DecisionEditPage::dismissKeyboard);
    QWidget *body = inputs().body;
    body->setObjectName(QStringLiteral("decisionEditBody"));

    DecisionRepository &decisions = services.decisions();
    // The loader keeps a reference to the repository, not a copy, so the repository must outlive
    // the model. Following the decisions feed means changed() can also come after the first load,
    // which onModelChanged() has to sort out.
    m_model = RecordModel<Decision>::following(
        [&decisions](QObject *owner, QString decisionId) {
            return decisions.getDecision(owner, std::move(decisionId));
        },
        services.feeds().decisions, this);

    // Built at once, hidden until the decision is in: the controls exist before there is anything to save.
    m_form = buildForm();
    // The page owns the form until the frame shows it, so a decision that never arrives does not
    // leave the form without an owner.
    m_form->setParent(this);
    m_form->hide();
    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading decision");
    texts.notFoundTitle = QStringLiteral("Decision not found");
    texts.error = QStringLiteral("I couldn't load this decision");
    RecordPageFrame::Options options;
    options.notFoundIcon = Glyph::circleAlert;
    options.loadingView = [this] { return buildLoading(); };
    // The factory hands out the one form built above and not a new one per call. The field and
    // chip pointers stored by buildForm() therefore refer to the widgets on screen.
    m_frame = new RecordPageFrame(
        m_model, [this] { return m_form; }, texts, options, body);
    m_frame->setObjectName(QStringLiteral("decisionEditFrame"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Connected before load() starts, so an answer reported during that call is not missed.
    connect(m_model, &RecordModelBase::changed, this, [this] { onModelChanged(); });
    m_model->load(m_id);
    // Sets the first title and actions. While the load is still running, shown() is loading and no
    // Save action is added.
    showState();
    // The team context is found through the tree, which holds the page after this frame.
    QTimer::singleShot(0, this, [this] { checkPermission(); });
}

DecisionEditPage::~DecisionEditPage() = default;

ElegantSurfaceLabel *DecisionEditPage::notFoundText() const { return m_frame->notFoundState()->titleLabel(); }

// ---- building ----

QWidget *DecisionEditPage::buildLoading()
{
    // Draws four skeleton cards, each with a short title bar and a block without a fixed width.
    // Padding and gaps come from the same style values as the real form, so the two line up when
    // one replaces the other.
    const DecisionEditStyle style = DecisionEditStyle::get();
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("decisionEditLoading"));
    view->setAccessibleName(QStringLiteral("Loading decision"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    column->setSpacing(style.sectionGap);
    for (int i = 0; i < 4; ++i) {
        auto *content = new QWidget;
        auto *inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(AppTheme::space12);
        inner->addWidget(new ShimmerLoader(style.skeletonTitleWidth, style.skeletonTitleHeight), 0, Qt::AlignLeft);
        inner->addWidget(new ShimmerLoader(std::nullopt, style.skeletonBlockHeight));
        const int pad = style.cardPadding;
        column->addWidget(new ElegantCard(content, QMargins(pad, pad, pad, pad)));
    }
    column->addStretch(1);
    return view;
}

// Puts a title, a subtitle and the control into one card; the layout makes the control a child of
// the card's content. The title color is passed as a function of a widget, so it can be worked out
// for the label it colors.
QWidget *DecisionEditPage::sectionCard(const QString &title, const QString &subtitle, QWidget *control,
                                       QColor (*titleColor)(const QWidget *))
{
    const DecisionEditStyle style = DecisionEditStyle::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    auto *heading = new ElegantSurfaceLabel(title, style.sectionTitle, titleColor, content);
    heading->setAccessibleName(title);
    column->addWidget(heading);
    auto *under = new ElegantSurfaceLabel(subtitle, style.sectionSubtitle, &AppTheme::txtSecondary, content);
    under->setAccessibleName(subtitle);
    under->setWordWrap(true);
    column->addWidget(under);
    column->addSpacing(AppTheme::space8);
    column->addWidget(control);
    const int pad = style.cardPadding;
    return new ElegantCard(content, QMargins(pad, pad, pad, pad));
}

QWidget *DecisionEditPage::buildForm()
{
    // Creates the fields, chips and button that the rest of the class reaches through members, so
    // it must run before the model can report an answer. It must also run only once: a second call
    // would append another set of chips to the lists.
    const DecisionEditStyle style = DecisionEditStyle::get();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("decisionEditForm"));
    // Lets eventFilter() see presses on the form's own background, which dismiss the keyboard.
    form->installEventFilter(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space24);
    column->setSpacing(style.sectionGap);

    m_description =
        textField(QStringLiteral("Description"), QStringLiteral("e.g., Auto-amplify chosen tweets"),
                  QStringLiteral("decisionDescriptionField"), 1, 1, QStringLiteral("Please enter a description"));
    m_condition = textField(QStringLiteral("Condition (IF)"),
                            QStringLiteral("e.g., If it is an original tweet from @username..."),
                            QStringLiteral("decisionConditionField"), 3, 4, QStringLiteral("Please enter a condition"));
    m_action =
        textField(QStringLiteral("Action (THEN)"), QStringLiteral("e.g., Amplify it from 80% of my supporters..."),
                  QStringLiteral("decisionActionField"), 3, 4, QStringLiteral("Please enter an action"));
    // Focus events go to the inner editor and not to the field around it, so the filter has to sit
    // on the editor.
    for (ElegantTextField *f : {m_description, m_condition, m_action})
        f->editor()->installEventFilter(this);

    column->addWidget(sectionCard(QStringLiteral("Description"), QStringLiteral("A brief name for this decision"),
                                  m_description, &AppTheme::txtPrimary));
    column->addWidget(sectionCard(QStringLiteral("Condition (IF)"),
                                  QStringLiteral("When should this decision trigger?"), m_condition,
                                  &DecisionEditStyle::conditionTitle));
    column->addWidget(sectionCard(QStringLiteral("Action (THEN)"),
                                  QStringLiteral("What should happen when the condition is met?"), m_action,
                                  &DecisionEditStyle::actionTitle));

    auto *priorities = new QWidget;
    priorities->setObjectName(QStringLiteral("decisionPriorityChips"));
    auto *priorityRow = new WrapRowLayout(priorities, AppTheme::space8, AppTheme::space8);
    for (DecisionPriority p :
         {DecisionPriority::LOW, DecisionPriority::MEDIUM, DecisionPriority::HIGH, DecisionPriority::CRITICAL}) {
        auto *chip = new DecisionChoiceChip(
            priorityLabel(p), [p](const QWidget *context) { return DecisionEditStyle::priorityColor(p, context); },
            priorities);
        // showChips() compares this number with m_priority to find the chosen chip, so a chip
        // without it would be matched as 0.
        chip->setProperty("decisionPriority", int(p));
        // A click only stores the value and redraws the whole row through showChips(), which is
        // what clears the chip chosen before.
        connect(chip, &QAbstractButton::clicked, this, [this, p] { choosePriority(p); });
        priorityRow->addWidget(chip);
        m_priorityChips.append(chip);
    }
    column->addWidget(sectionCard(QStringLiteral("Priority"), QStringLiteral("How important is this decision?"),
                                  priorities, &AppTheme::txtPrimary));

    auto *statuses = new QWidget;
    statuses->setObjectName(QStringLiteral("decisionStatusChips"));
    auto *statusRow = new WrapRowLayout(statuses, AppTheme::space8, AppTheme::space8);
    // Completed and archived are reached elsewhere: here a rule runs or waits.
    for (DecisionStatus s : {DecisionStatus::ACTIVE, DecisionStatus::PAUSED}) {
        auto *chip = new DecisionChoiceChip(
            s == DecisionStatus::ACTIVE ? QStringLiteral("Active") : QStringLiteral("Paused"),
            [s](const QWidget *context) { return DecisionEditStyle::statusColor(s, context); }, statuses);
        chip->setProperty("decisionStatus", int(s));
        connect(chip, &QAbstractButton::clicked, this, [this, s] { chooseStatus(s); });
        statusRow->addWidget(chip);
        m_statusChips.append(chip);
    }
    column->addWidget(sectionCard(QStringLiteral("Status"), QStringLiteral("Is this decision active?"), statuses,
                                  &AppTheme::txtPrimary));

    m_update = new PrimaryButton(
        QStringLiteral("Update Decision"), [this] { requestSave(); }, form);
    m_update->setObjectName(QStringLiteral("decisionUpdateButton"));
    m_update->setFillWidth(true);
    // The ring is a child of the button but in no layout; setSaving() centers it by hand before
    // showing it.
    m_updateRing = new CircularLoader(m_update);
    m_updateRing->setAccessibleName(QStringLiteral("Saving"));
    m_updateRing->hide();
    column->addWidget(m_update);
    column->addStretch(1);
    // Marks the chips for the members' starting values. onModelChanged() does it again with the
    // loaded ones.
    showChips();
    return form;
}

// ---- state ----

DecisionEditPage::Shown DecisionEditPage::shown() const
{
    // m_settled is tested first, because a missing m_loaded means "not found" only after the load
    // has ended.
    if (!m_settled)
        return Shown::loading;
    return m_loaded ? Shown::form : Shown::notFound;
}

void DecisionEditPage::showState()
{
    // Once the page is leaving, its chrome stays as it is. Otherwise a decision arriving after
    // checkPermission() has cleared the actions would bring Save back.
    if (!m_leaving)
        showChrome();
}

void DecisionEditPage::showChrome()
{
    // A copy of the keyboard helper's actions, so appending Save does not grow the helper's own
    // list with each call.
    auto list = std::make_shared<QList<PageActionBuilder>>(*m_keyboard.actions());
    // Save only over the decision as loaded: the empty form would overwrite the real one.
    if (shown() == Shown::form) {
        // The builder may run after this call, so it checks that the page still exists before
        // saving. It holds `saving` as it was here, which is why setSaving() must call
        // showChrome() again to swap the button for the ring.
        QPointer<DecisionEditPage> guard(this);
        const bool saving = m_saving;
        list->append([guard, saving]() -> QWidget * {
            if (saving) {
                auto *ring = new CircularLoader;
                ring->setObjectName(QStringLiteral("decisionEditSavingRing"));
                ring->setAccessibleName(QStringLiteral("Saving"));
                return ring;
            }
            auto *save = new TextActionButton(QStringLiteral("Save"), [guard] {
                if (guard)
                    guard->requestSave();
            });
            save->setObjectName(QStringLiteral("decisionEditSaveAction"));
            return save;
        });
    }
    setChrome(kTitle, list);
}

void DecisionEditPage::setSaving(bool saving)
{
    // Switches the button and the bar between idle and saving together. The flag is set before
    // showChrome(), which reads it. The button's text is emptied to make room for the ring, so the
    // accessible name has to say what is going on.
    m_saving = saving;
    m_update->setEnabled(!saving);
    m_update->setText(saving ? QString() : QStringLiteral("Update Decision"));
    m_update->setAccessibleName(saving ? QStringLiteral("Saving") : QStringLiteral("Update Decision"));
    if (saving) {
        const QSize ring = m_updateRing->sizeHint();
        // Half of the free space on each side: a ring 20 wide on a button 300 wide starts at x =
        // 140.
        m_updateRing->move((m_update->width() - ring.width()) / 2, (m_update->height() - ring.height()) / 2);
    }
    m_updateRing->setVisible(saving);
    showChrome();
}

void DecisionEditPage::showChips()
{
    // as_const keeps the loop from detaching, and so copying, the list.
    for (DecisionChoiceChip *chip : std::as_const(m_priorityChips))
        chip->setChosen(chip->property("decisionPriority").toInt() == int(m_priority));
    // A loaded status other than active or paused matches neither chip. Both stay unchosen, and
    // m_status keeps that value for the next save until a chip is pressed.
    for (DecisionChoiceChip *chip : std::as_const(m_statusChips))
        chip->setChosen(chip->property("decisionStatus").toInt() == int(m_status));
}

void DecisionEditPage::choosePriority(DecisionPriority priority)
{
    m_priority = priority;
    showChips();
}

void DecisionEditPage::chooseStatus(DecisionStatus status)
{
    m_status = status;
    showChips();
}

bool DecisionEditPage::hasUnsavedChanges() const
{
    // With nothing loaded there is nothing to lose, so back leaves the loading and not-found
    // states without a dialog. Once loaded, typing one blank after "Amplify" counts as a change,
    // even though saveDecision() trims it away.
    if (!m_loaded)
        return false;
    // Exact texts, blanks included: the loaded ones are kept as they came.
    return m_description->text() != m_loaded->description || m_condition->text() != m_loaded->condition ||
           m_action->text() != m_loaded->action || m_priority != m_loaded->priority || m_status != m_loaded->status;
}

// ---- permission and load ----

void DecisionEditPage::checkPermission()
{
    // Sends a user who may not manage decisions to the decision's own page, or to the list when
    // the id gives no path segment.
    if (PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey))
        return;
    // Set before the chrome is cleared and the route changes: from here showState() no longer
    // redraws the actions and requestBack() does nothing.
    m_leaving = true;
    setChrome(kTitle, {});
    if (const std::optional<QString> segment = entityIdPathSegment(m_id))
        replaceWith(QStringLiteral("/decisions/") + *segment);
    else
        replaceWith(QStringLiteral("/decisions"));
}

void DecisionEditPage::onModelChanged()
{
    // The form takes the decision once, when the first load settles; later answers (a write
    // elsewhere) leave what is typed alone.
    if (m_settled || m_model->state() == RecordModelBase::State::loading)
        return;
    m_settled = true;
    if (const std::optional<Decision> &answer = m_model->record()) {
        m_description->setText(answer->description);
        m_condition->setText(answer->condition);
        m_action->setText(answer->action);
        m_priority = answer->priority;
        m_status = answer->status;
        // Keeps the same untrimmed values the fields and chips were just given, so the form starts
        // without unsaved changes. It must be set before showState(), because shown() reads it to
        // decide whether Save appears.
        m_loaded = answer;
        showChips();
    }
    showState();
    // Emitted last, so a listener finds the fields, the chips and the chrome already up to date.
    Q_EMIT loadFinished();
}

// ---- save ----

void DecisionEditPage::requestSave()
{
    // The entry for both Save buttons. saveDecision() repeats the test because the leave dialog
    // awaits it directly.
    if (!m_saving && shown() == Shown::form)
        runDetached(saveDecision(), this, kTag);
}

QCoro::Task<bool> DecisionEditPage::saveDecision()
{
    if (m_saving || shown() != Shown::form)
        co_return false;
    // Every field shows its message at once.
    bool valid = m_description->validate();
    // validate() stands left of && so that it runs even when an earlier field has failed. With
    // description and action blank, valid goes false, false, false, and both fields still show
    // their message.
    valid = m_condition->validate() && valid;
    valid = m_action->validate() && valid;
    if (!valid)
        co_return false;
    // The page can be destroyed while the request is awaited. After the co_await no member may be
    // touched until this pointer has been checked.
    QPointer<DecisionEditPage> self(this);
    setSaving(true);
    // The stored decision reaches the rule's page and the list through the feed.
    auto request =
        m_services.decisions().updateDecision(m_id, m_condition->text().trimmed(), m_action->text().trimmed(),
                                              m_description->text().trimmed(), m_status, m_priority);
    const std::optional<Decision> saved = co_await std::move(request);
    if (!saved) {
        // Shown on the main window when the page has gone meanwhile.
        showError(self.data(), QStringLiteral("Failed to update decision"));
        if (!self)
            co_return false;
        // A failed save gives the button back and leaves the typed texts in place, so the user can
        // try again.
        setSaving(false);
        co_return false;
    }
    if (!self)
        co_return false;
    setSaving(false);
    showSuccess(this, QStringLiteral("Decision updated"));
    // Falls back to the id the page was opened with when the stored decision carries none. If no
    // path segment can be made from either, the list is opened.
    const std::optional<QString> segment = entityIdPathSegment(saved->id.isEmpty() ? m_id : saved->id);
    // Set before navigating, so a back press during the change of page does not start a second
    // navigation.
    m_leaving = true;
    replaceWith(segment ? QStringLiteral("/decisions/") + *segment : QStringLiteral("/decisions"));
    co_return true;
}

// ---- leaving ----

void DecisionEditPage::requestBack()
{
    // The back button, the Escape and Back keys and the mouse's back button all come through here.
    if (!m_leaving)
        runDetached(handleBackPress(), this, kTag);
}

QCoro::Task<void> DecisionEditPage::handleBackPress()
{
    dismissKeyboard();
    if (!hasUnsavedChanges()) {
        navigateBack();
        co_return;
    }
    QPointer<DecisionEditPage> self(this);
    auto asking = askUnsavedChanges(this);
    const std::optional<LeaveChoice> choice = co_await std::move(asking);
    // Closing the dialog without an answer keeps the user on the form, as Cancel does.
    if (!self || !choice)
        co_return;
    switch (*choice) {
    case LeaveChoice::save: {
        // saveDecision() leaves the page itself when it succeeds and stays on it when validation
        // or the request fails, so no navigation follows here. The page may be gone after the
        // wait, so nothing of it is used afterwards.
        auto saving = saveDecision();
        co_await std::move(saving);
        break;
    }
    case LeaveChoice::discard: navigateBack(); break;
    case LeaveChoice::cancel: break;
    }
}

void DecisionEditPage::navigateBack()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Set only once a router is found; without one the page stays and must keep answering back
    // presses. A page with nothing beneath it cannot be popped and goes to the list instead.
    m_leaving = true;
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/decisions"));
}

void DecisionEditPage::replaceWith(const QString &location)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // In place of this page, so back from there does not return to the form.
    if (router->canPop()) {
        // The pop comes first, so the new location takes this page's place in the stack. After it
        // only the local router and the location are used, because the page may already be on its
        // way out.
        router->pop();
        router->push(location);
    } else {
        router->go(location);
    }
}

void DecisionEditPage::dismissKeyboard()
{
    // Clearing the focus of an editor sends FocusOut through eventFilter(), which already resets
    // the flag and emits the signal. The test below then finds the flag false and does not emit
    // twice; it acts only when no such event came.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (m_keyboardShown) {
        m_keyboardShown = false;
        Q_EMIT keyboardShownChanged(false);
    }
}

bool DecisionEditPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (ElegantTextField *f : {m_description, m_condition, m_action}) {
            // The null check covers focus events that arrive while buildForm() is still creating
            // the fields.
            if (f && watched == f->editor()) {
                const bool focused = event->type() == QEvent::FocusIn;
                // Emits only on a real change. Moving from one field to the next still gives two
                // signals, false for the FocusOut and then true for the FocusIn.
                if (focused != m_keyboardShown) {
                    m_keyboardShown = focused;
                    Q_EMIT keyboardShownChanged(focused);
                }
                break;
            }
        }
    } else if (watched == m_form && event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    // The event is watched and not consumed, so editors and form still handle their focus changes
    // and presses.
    return AppScaffold::eventFilter(watched, event);
}

void DecisionEditPage::keyPressEvent(QKeyEvent *event)
{
    // The platform's back goes through the same guard as the back button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        requestBack();
        // Accepting the key keeps it from travelling on to the parent widgets, where it could be
        // handled a second time.
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

void DecisionEditPage::mousePressEvent(QMouseEvent *event)
{
    // The mouse's back button gets the same unsaved-changes guard; other buttons go on to the base
    // class.
    if (event->button() == Qt::BackButton) {
        requestBack();
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

} // namespace solmek
