/*
 * Lists the brand kits as cards that open into a BrandKitEditor, and carries out the loads, saves,
 * uploads and removals they ask for. Three collections are keyed by kit id, or by newKey for the
 * unsaved form: m_expanded says which cards are open, m_editors holds what was typed, m_views
 * finds the editor on screen. Changes update these or m_kits, then call showState(), which
 * rebuilds the list through buildItem(). The coroutines hold a QPointer to the page and check it
 * after each wait. m_loadSeq discards answers that something newer has overtaken.
 */
#include "features/profile/brand_kit_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/profile/brand_kit_rows.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "platform/file_picker.h"
#include "repositories/brand_kit_repository.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("BrandKitPage");
constexpr int kChevron = 16;
constexpr int kCardPadding = 16;
constexpr int kTooltipMs = 500;

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Turns blank text into "no value" for the optional fields of a save: "  Inter " gives "Inter",
// while "   " gives nullopt.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// The bottom margin is the gap between list items. The holder is made without a parent and
// returned to the list, and its layout takes the row in as a child.
QWidget *spaced(QWidget *row)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, AppTheme::space12);
    layout->addWidget(row);
    return holder;
}

// A kit card's header: a tap anywhere on it opens or closes the card.
class KitCardHeader : public QAbstractButton {
public:
    // Gets its clicks and keyboard handling from QAbstractButton; the name, chip and menu button
    // are child widgets in a layout that buildKitCard() adds.
    explicit KitCardHeader(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // QAbstractButton leaves painting to its subclasses. Here the children draw the content,
        // so only the focus ring is left, drawn one pixel inside the edge so that it is not
        // clipped.
        if (!hasFocus())
            return;
        QPainter p(this);
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusSmall, this);
    }
};

} // namespace

// Stands in for a kit id in m_expanded, m_editors and m_views while the new kit has none, so the
// form for a new kit can share the code for existing ones.
const QString BrandKitPage::newKey = QStringLiteral("_new");
const QString BrandKitPage::permission = QStringLiteral("brand_kit_management");
const QString BrandKitPage::loadFailed = QStringLiteral("Could not load your brand kits. Pull down to try again.");

SetupListPage::Inputs BrandKitPage::pageInputs(BrandKitPage *page)
{
    SetupListPage::Inputs in;
    in.title = QStringLiteral("Brand Kit");
    in.introId = QStringLiteral("brand-kit");
    in.introKicker = QStringLiteral("What is a");
    in.introTitle = QStringLiteral("Brand Kit");
    in.introDescription = QStringLiteral("Your logo, colors, and templates, so everything Ivra creates looks like you. "
                                         "Add a kit for each brand or product line you run, and mark one as your "
                                         "default.");
    in.introExample = QStringLiteral("Your letterhead for proposals, your deck template for pitches.");
    // The constructor starts a load right away, so the list begins in its loading state and not
    // with the "No brand kits yet" message.
    in.isLoading = true;
    in.skeletonCount = 3;
    // The page is still being made here: the lambdas run only once it is, and die with it.
    in.itemBuilder = [page](QWidget *, int index) { return page->buildItem(index); };
    in.onRefresh = [page]() { return page->load(); };
    return in;
}

BrandKitPage::BrandKitPage(CoreServices &services, QWidget *parent)
    : SetupListPage(pageInputs(this), parent), m_services(services)
{
    setObjectName(QStringLiteral("brandKitPage"));
    // Subscribed before the first load starts, so a change that arrives while the load is waiting
    // is not missed.
    RecordFeed<BrandKit> &feed = m_services.feeds().brandKits;
    feed.onUpserted(this, [this](const BrandKit &kit) { applyUpserted(kit); });
    feed.onRemoved(this, [this](const QString &id) { applyRemoved(id); });
    runDetached(load(), this, kTag);
}

BrandKitRepository &BrandKitPage::repo() { return m_services.brandKits(); }

// Looked up on each call and not stored, so a rebuild of the list or a new write goes by the
// permission held at that moment.
bool BrandKitPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), permission);
}

bool BrandKitPage::showsBefore(const BrandKit &a, const BrandKit &b)
{
    // The default kit comes first whatever its age, then the most recently updated. A default kit
    // from January stands before a plain one from June, which stands before a plain one from May.
    if (a.isDefault != b.isDefault)
        return a.isDefault;
    return a.updatedAt > b.updatedAt;
}

// ---- load ----

QCoro::Task<void> BrandKitPage::load(bool silent)
{
    QPointer<BrandKitPage> guard(this);
    // Each load takes a new number and remembers it. If m_loadSeq has moved on when the answer
    // arrives, the answer is dropped.
    const int seq = ++m_loadSeq;
    if (!silent) {
        m_loading = true;
        m_error.reset();
        showState();
    }
    // Stays empty when the call throws, which keeps a failure apart from a successful answer with
    // no kits: the first shows the error, the second the empty state.
    std::optional<QList<BrandKit>> kits;
    try {
        auto call = repo().list(this);
        kits = co_await std::move(call);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[BrandKitPage] load failed: ") + QString::fromUtf8(e.what());
    }
    // A later load, or a change confirmed meanwhile, makes this answer stale.
    if (!guard || seq != m_loadSeq)
        co_return;
    // Cleared by silent loads too: one that overtakes a visible load has made that load's answer
    // stale, so it must end the loading state in its place.
    m_loading = false;
    if (kits) {
        std::stable_sort(kits->begin(), kits->end(), &BrandKitPage::showsBefore);
        m_kits = *kits;
        m_error.reset();
    } else {
        m_error = loadFailed;
    }
    showState();
}

void BrandKitPage::applyUpserted(const BrandKit &kit)
{
    // A load begun before this change would bring back what it replaced.
    ++m_loadSeq;
    // The load just made stale returns before it reaches its own reset of m_loading, so the
    // loading state has to end here.
    if (m_loading)
        m_loading = false;
    // A known kit keeps its place and a new one goes on top; sorting is left to the next load. An
    // open form is not touched, since m_editors holds its own copy of the texts.
    const auto it = std::find_if(m_kits.begin(), m_kits.end(), [&](const BrandKit &k) { return k.id == kit.id; });
    if (it != m_kits.end())
        *it = kit;
    else
        m_kits.prepend(kit);
    showState();
}

void BrandKitPage::applyRemoved(const QString &id)
{
    ++m_loadSeq;
    m_kits.erase(std::remove_if(m_kits.begin(), m_kits.end(), [&](const BrandKit &k) { return k.id == id; }),
                 m_kits.end());
    // The open flag and the typed copy go with the kit. An upload still running for it holds its
    // own pointer to the state and can finish writing there.
    m_expanded.remove(id);
    m_editors.remove(id);
    showState();
}

// ---- state and items ----

void BrandKitPage::showState()
{
    // Rebuilding destroys the widget that has the focus. The keeper is made only when the focus
    // lies inside this page, and it lives to the end of the function, past the rebuild.
    QWidget *focused = QApplication::focusWidget();
    std::optional<FocusKeeper> keeper;
    if (focused && isAncestorOf(focused))
        keeper.emplace(this, AppScaffold::inputs().body);
    if (listInputs().isLoading != m_loading)
        setLoading(m_loading);
    if (listInputs().error != m_error)
        setError(m_error);
    // Neither state shows any kits, so the items are left as they are until a later call finds
    // both cleared.
    if (m_loading || m_error)
        return;
    // An open flag alone is not enough: buildEditor() hands the stored state to an editor that
    // dereferences it at once, so both entries must exist.
    const bool newOpen = m_expanded.contains(newKey) && m_editors.contains(newKey);
    int count = 1;
    // The add button takes a row only for someone who may manage kits and only while the new form
    // is closed. Three kits give 4 rows with the button, 4 with the form open and 3 for a reader.
    // With no kits and no form the single row is the empty state.
    if (!m_kits.isEmpty() || newOpen)
        count = int(m_kits.size()) + (newOpen ? 1 : 0) + (canManage() && !newOpen ? 1 : 0);
    // Must come before the rebuild, because buildEditor() registers the new editors here as the
    // items are made.
    m_views.clear();
    // The number of rows is often the same before and after, for example when a card opens, so the
    // list is emptied first instead of relying on a changed count.
    setItemCount(0);
    setItemCount(count);
}

QWidget *BrandKitPage::buildItem(int index)
{
    // The order of the cases has to match the count in showState(): the kits, then the new form if
    // open, otherwise the add button. With three kits, index 3 is the form or the button.
    QPointer<BrandKitPage> guard(this);
    const bool newOpen = m_expanded.contains(newKey) && m_editors.contains(newKey);
    if (m_kits.isEmpty() && !newOpen) {
        auto *empty = new ElegantEmptyState(
            Glyph::palette, QStringLiteral("No brand kits yet"),
            QStringLiteral("Add your first kit and Ivra will use it whenever it creates something on your behalf."));
        empty->setObjectName(QStringLiteral("brandKitsEmpty"));
        if (canManage()) {
            empty->setAction(QStringLiteral("Add brand kit"), [guard] {
                if (guard)
                    guard->openNewForm();
            });
            empty->actionButton()->setObjectName(QStringLiteral("addBrandKitButton"));
        }
        return empty;
    }
    if (index < m_kits.size())
        return spaced(buildKitCard(m_kits.at(index)));
    if (newOpen && index == m_kits.size())
        return spaced(buildNewKitCard());
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *add = new PrimaryButton(QStringLiteral("Add brand kit"), [guard] {
        if (guard)
            guard->openNewForm();
    });
    add->setObjectName(QStringLiteral("addBrandKitButton"));
    row->addWidget(add);
    row->addStretch(1);
    return holder;
}

BrandKitEditor *BrandKitPage::buildEditor(const QString &key, bool editable, std::function<void()> onSave,
                                          std::function<void()> onCancel)
{
    // The key must already be in m_editors. The callbacks carry the key and not the state, so each
    // one looks up whatever is stored under it when it runs.
    QPointer<BrandKitPage> guard(this);
    BrandKitEditor::Actions actions;
    actions.onSave = std::move(onSave);
    actions.onCancel = std::move(onCancel);
    // A read-only editor is given no upload or font callbacks; its save callback is already empty,
    // since buildKitCard() fills that in only for managers.
    if (editable) {
        actions.onUpload = [guard, key](QString slot, QString path, QString name, QString mime) {
            if (guard)
                runDetached(guard->uploadAsset(key, slot, path, name, mime), guard.data(), kTag);
        };
        actions.onPickFonts = [guard, key] {
            if (guard)
                runDetached(guard->pickFontFiles(key), guard.data(), kTag);
        };
    }
    auto *editor = new BrandKitEditor(m_editors.value(key), editable, actions);
    editor->setObjectName(QStringLiteral("editor-") + key);
    // Lets refreshEditor() reach this one form while an upload or save runs, without rebuilding
    // the whole list.
    m_views.insert(key, editor);
    return editor;
}

QWidget *BrandKitPage::buildKitCard(const BrandKit &kit)
{
    // The handlers below capture the kit by value. The reference points into m_kits, whose
    // contents a load or a feed change may replace before the person taps.
    QPointer<BrandKitPage> guard(this);
    const bool manage = canManage();
    const bool expanded = m_expanded.contains(kit.id) && m_editors.contains(kit.id);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    auto *header = new KitCardHeader(body);
    header->setObjectName(QStringLiteral("kitCardHeader"));
    header->setAccessibleName(kit.name + (kit.isDefault ? QStringLiteral(", Default") : QString()));
    header->setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    auto *name = new ElidedText(kit.name, AppTheme::headlineSmall(), &AppTheme::txtPrimary, 1, header);
    name->setObjectName(QStringLiteral("kitName"));
    name->setToolTip(kit.name);
    // With -1 Qt works out from the length of the text how long the tooltip stays, which suits
    // long kit names.
    name->setToolTipDuration(-1);
    name->setProperty("tooltipDelayMs", kTooltipMs);
    row->addWidget(name, 1);
    if (kit.isDefault) {
        auto *chip = new ElegantToneChip(QStringLiteral("Default"), ElegantTone::neutral, false, header);
        chip->setObjectName(QStringLiteral("defaultChip"));
        row->addWidget(chip);
    }
    if (manage) {
        auto *more = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("More: ") + kit.name, header);
        more->setObjectName(QStringLiteral("kitMoreButton"));
        more->setToolTip(QStringLiteral("More"));
        QPointer<GlyphButton> anchor(more);
        connect(more, &QAbstractButton::clicked, this, [guard, kit, anchor] {
            if (guard && anchor)
                guard->showKebab(kit, anchor);
        });
        row->addWidget(more);
    }
    row->addWidget(
        new PaintedGlyph(expanded ? Glyph::chevronUp : Glyph::chevronDown, kChevron, &AppTheme::txtSecondary, header));
    connect(header, &QAbstractButton::clicked, this, [guard, kit] {
        if (guard)
            guard->toggleExpand(kit.id, kit);
    });
    column->addWidget(header);

    if (expanded) {
        column->addWidget(new ElegantDivider(std::nullopt, body));
        const QString id = kit.id;
        // Stays empty without the permission, so the read-only form of an open card has no save.
        std::function<void()> onSave;
        if (manage) {
            onSave = [guard, id, kit] {
                if (guard)
                    runDetached(guard->saveKit(id, kit), guard.data(), kTag);
            };
        }
        // Cancel collapses the card and leaves the state in m_editors, so what was typed is there
        // when the card is opened again.
        column->addWidget(buildEditor(id, manage, onSave, [guard, id] {
            if (guard)
                guard->toggleExpand(id);
        }));
    }
    auto *card = new ElegantCard(body, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    card->setObjectName(QStringLiteral("kitCard"));
    card->setProperty("kitId", kit.id);
    return card;
}

QWidget *BrandKitPage::buildNewKitCard()
{
    // Always editable: the form is opened from the add button, which is offered only to those who
    // may manage kits. Its save passes nullopt for the existing kit, which makes saveKit() create
    // one.
    QPointer<BrandKitPage> guard(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *title = new ElegantSurfaceLabel(
        QStringLiteral("New brand kit"), AppTheme::headlineSmall(), [](const QWidget *) { return AppTheme::accent(); },
        body);
    column->addWidget(title);
    column->addWidget(new ElegantDivider(std::nullopt, body));
    column->addWidget(buildEditor(
        newKey, true,
        [guard] {
            if (guard)
                runDetached(guard->saveKit(newKey, std::nullopt), guard.data(), kTag);
        },
        [guard] {
            if (guard)
                guard->closeNewForm();
        }));
    auto *card = new ElegantCard(body, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    card->setObjectName(QStringLiteral("newKitCard"));
    return card;
}

// Does nothing when no editor is registered under the key, so a coroutine can call it without
// knowing whether the card is still open.
void BrandKitPage::refreshEditor(const QString &key)
{
    if (BrandKitEditor *view = m_views.value(key))
        view->refresh();
}

// ---- expand, new form, menu ----

void BrandKitPage::openNewForm()
{
    // An existing state is kept, so pressing the button again does not wipe a form already begun.
    m_expanded.insert(newKey);
    if (!m_editors.contains(newKey))
        m_editors.insert(newKey, std::make_shared<KitEditorState>());
    showState();
}

void BrandKitPage::closeNewForm()
{
    // Unlike collapsing a kit's card, this drops the typed state too, so the next new form starts
    // blank.
    m_expanded.remove(newKey);
    m_editors.remove(newKey);
    showState();
}

// Closing removes only the open flag. Opening creates the state on the first occasion, from the
// kit if one is passed, and later reuses it, so earlier edits come back instead of the stored
// values.
void BrandKitPage::toggleExpand(const QString &key, const std::optional<BrandKit> &existing)
{
    if (m_expanded.contains(key)) {
        m_expanded.remove(key);
    } else {
        m_expanded.insert(key);
        if (!m_editors.contains(key))
            m_editors.insert(key, std::make_shared<KitEditorState>(existing ? KitEditorState::fromKit(*existing)
                                                                            : KitEditorState()));
    }
    showState();
}

// The chosen action travels through the popup as an int in a QVariant and is cast back to
// KebabAction in the handler.
void BrandKitPage::showKebab(const BrandKit &kit, QWidget *anchor)
{
    const auto item = [](KebabAction action, const QString &label, char32_t icon) {
        ElegantPopupItem out;
        out.value = QVariant::fromValue(int(action));
        out.label = label;
        out.icon = icon;
        out.destructive = action == KebabAction::remove;
        return out;
    };
    QList<ElegantPopupItem> items{item(KebabAction::edit, QStringLiteral("Edit"), Glyph::pencil)};
    // Left out for the default kit, where it would change nothing.
    if (!kit.isDefault)
        items.append(item(KebabAction::setDefault, QStringLiteral("Set as default"), Glyph::star));
    items.append(item(KebabAction::remove, QStringLiteral("Remove"), Glyph::trash2));
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<BrandKitPage> guard(this);
    showElegantPopup(
        anchor, items,
        [guard, kit](const QVariant &value) {
            if (!guard)
                return;
            switch (KebabAction(value.toInt())) {
            case KebabAction::edit:
                // Edit only ever opens. Calling toggleExpand() on a card that is already open
                // would close it.
                if (!guard->m_expanded.contains(kit.id))
                    guard->toggleExpand(kit.id, kit);
                break;
            case KebabAction::setDefault: runDetached(guard->setDefault(kit), guard.data(), kTag); break;
            case KebabAction::remove: runDetached(guard->deleteKit(kit), guard.data(), kTag); break;
            }
        },
        options);
}

// ---- writes ----

QCoro::Task<void> BrandKitPage::saveKit(QString key, std::optional<BrandKit> existing)
{
    // Holding the shared pointer keeps the state alive across the waits, even if the card's entry
    // is removed meanwhile. The saving flag turns away a second save of the same form.
    const std::shared_ptr<KitEditorState> state = m_editors.value(key);
    if (!state || state->saving)
        co_return;
    const QString name = state->name.trimmed();
    if (name.isEmpty()) {
        showError(this, QStringLiteral("Give this kit a name before saving."));
        co_return;
    }
    // A kit saved mid-upload would go without the file its zone shows as uploaded.
    if (state->anyBusy())
        co_return;
    QPointer<BrandKitPage> guard(this);
    // Set before the first wait, since until then nothing else can run on this thread; the refresh
    // takes the button actions away and shows the spinner.
    state->saving = true;
    refreshEditor(key);

    BrandKitFields fields;
    const QList<QPair<QString, QString>> colors = state->buildBrandColors();
    if (!colors.isEmpty())
        fields.brandColors = colors;
    // From here on the request is a snapshot: text typed while the save is under way goes into the
    // state but not into this request.
    fields.bodyFont = trimmedOrNone(state->bodyFont);
    fields.headingFont = trimmedOrNone(state->headingFont);
    fields.legalFooter = trimmedOrNone(state->legalFooter);
    fields.houseTone = trimmedOrNone(state->houseTone);
    if (!state->fontFileIds.isEmpty()) {
        fields.fontFileIds = state->fontFileIds;
        fields.fontLicenseAttested = state->fontLicenseAttested;
    }
    fields.isDefault = state->isDefault;
    fields.logoFileId = state->logo;
    fields.monogramFileId = state->monogram;
    fields.letterheadTemplateFileId = state->letterhead;
    fields.deckTemplateFileId = state->deck;
    fields.watermarkFileId = state->watermark;

    // The catch only records the failure, because the page may have been destroyed during the
    // wait. The message waits until the guard has been checked.
    bool failed = false;
    try {
        if (!existing) {
            auto call = repo().create(name, fields);
            co_await std::move(call);
            if (!guard)
                co_return;
            // The feed has put the new kit at the top already.
            m_expanded.remove(newKey);
            m_editors.remove(newKey);
            showState();
            // applyUpserted() puts a new kit on top without sorting; this load brings back the
            // order of showsBefore() and does so without the loading state.
            runDetached(load(true), this, kTag);
            showSuccess(this, quoted(name) + QStringLiteral(" created."));
        } else {
            fields.name = name;
            auto call = repo().update(existing->id, fields);
            const BrandKit kit = co_await std::move(call);
            if (!guard)
                co_return;
            // Only the server knows which kit lost its default flag.
            if (kit.isDefault)
                runDetached(load(true), this, kTag);
            showSuccess(this, quoted(name) + QStringLiteral(" saved."));
        }
    } catch (const std::exception &) {
        failed = true;
    }
    if (!guard)
        co_return;
    if (failed)
        showError(this, QStringLiteral("Could not save. Please try again."));
    // Reached after success as well as failure, so an existing kit's form can be saved again.
    // After a create the state is no longer in m_editors, and the pointer held here keeps the
    // write valid.
    state->saving = false;
    refreshEditor(key);
}

QCoro::Task<void> BrandKitPage::setDefault(BrandKit kit)
{
    // Checked when the action runs, as the permission may have changed while the menu was open.
    // m_busyKits is shared with deleteKit(), so the two cannot overlap on one kit.
    if (!canManage() || m_busyKits.contains(kit.id))
        co_return;
    m_busyKits.insert(kit.id);
    QPointer<BrandKitPage> guard(this);
    bool done = false;
    try {
        // Only the default flag is filled in; the kit's open form, with any unsaved edits, plays
        // no part in this request.
        BrandKitFields fields;
        fields.isDefault = true;
        auto call = repo().update(kit.id, fields);
        co_await std::move(call);
        done = true;
    } catch (const std::exception &) {
        // The repository has logged it.
    }
    if (!guard)
        co_return;
    // Released before the result is looked at, so a failed attempt can be repeated.
    m_busyKits.remove(kit.id);
    if (!done) {
        showError(this, QStringLiteral("Could not set as default. Please try again."));
        co_return;
    }
    runDetached(load(true), this, kTag);
    showSuccess(this, quoted(kit.name) + QStringLiteral(" is now your default brand kit."));
}

QCoro::Task<void> BrandKitPage::deleteKit(BrandKit kit)
{
    // A second "Remove" while the first is asked or on its way would send the removal twice.
    if (!canManage() || m_busyKits.contains(kit.id))
        co_return;
    // Marked before the question is asked, not after it is answered, so the kit counts as busy
    // while the dialog is open. Each way out below that still has a page takes the mark off again.
    m_busyKits.insert(kit.id);
    QPointer<BrandKitPage> guard(this);
    ElegantConfirmOptions options;
    options.body = quoted(kit.name) + QStringLiteral(" and all its settings will be removed. Any files you uploaded "
                                                     "stay in your file library.");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove this brand kit?"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!guard)
        co_return;
    // Covers both a refusal and a dialog closed without an answer, which gives nullopt; only an
    // explicit true goes on.
    if (confirmed != true) {
        m_busyKits.remove(kit.id);
        co_return;
    }
    // This call reports failure through its result, where create and update throw.
    auto call = repo().remove(kit.id);
    const bool removed = co_await std::move(call);
    if (!guard)
        co_return;
    m_busyKits.remove(kit.id);
    if (!removed) {
        showError(this, QStringLiteral("Could not remove the kit. Please try again."));
        co_return;
    }
    runDetached(load(true), this, kTag);
    showSuccess(this, quoted(kit.name) + QStringLiteral(" removed."));
}

// ---- uploads ----

QCoro::Task<void> BrandKitPage::uploadAsset(QString key, QString slot, QString path, QString name, QString mime)
{
    // The order of the tests matters: fileId() returns null for an unknown slot and must be
    // checked before has_value(). A slot that already holds a file is refused, so it has to be
    // cleared before another upload.
    const std::shared_ptr<KitEditorState> state = m_editors.value(key);
    if (!state || !state->fileId(slot) || state->isBusy(slot) || state->fileId(slot)->has_value())
        co_return;
    QPointer<BrandKitPage> guard(this);
    // Marks the slot before the wait, which blocks a second upload to it and, through anyBusy(), a
    // save of this form. Other slots can still upload at the same time.
    state->busy.insert(slot, true);
    refreshEditor(key);
    // Holds the message for the toast until the guard has been checked. An upload exception brings
    // its own text; other errors get the general one.
    std::optional<QString> failure;
    try {
        auto upload = repo().uploadFile(name, path, mime);
        const QString id = co_await std::move(upload);
        if (!guard)
            co_return;
        *state->fileId(slot) = id;
    } catch (const BrandKitUploadException &e) {
        failure = e.message();
    } catch (const std::exception &) {
        failure = BrandKitRepository::uploadFailed;
    }
    if (!guard)
        co_return;
    if (failure)
        showError(this, *failure);
    // Done after success and failure alike, or Save would stay blocked for good. The result lands
    // in the shared state, so a card collapsed during the upload shows the file when reopened.
    state->busy.insert(slot, false);
    refreshEditor(key);
}

QCoro::Task<void> BrandKitPage::pickFontFiles(QString key)
{
    // The busy flag is not set yet at this point, so closing the picker without a choice leaves
    // nothing to undo.
    std::shared_ptr<KitEditorState> state = m_editors.value(key);
    if (!state || state->isBusy(QStringLiteral("font")))
        co_return;
    QPointer<BrandKitPage> guard(this);
    QList<PickedFile> files;
    try {
        auto picking = FilePicker::instance().pickFiles(
            this, {QStringLiteral("ttf"), QStringLiteral("otf"), QStringLiteral("woff"), QStringLiteral("woff2")});
        files = co_await std::move(picking);
    } catch (const std::exception &) {
        // A dialog that failed picked nothing.
    }
    // Busy is tested a second time because the picker may stay open for long, and another pick for
    // the same kit may have begun uploading meanwhile.
    if (!guard || files.isEmpty() || state->isBusy(QStringLiteral("font")))
        co_return;
    // One flag covers the whole batch, so Save stays blocked between two files as well as during
    // each.
    state->busy.insert(QStringLiteral("font"), true);
    refreshEditor(key);
    for (const PickedFile &file : std::as_const(files)) {
        std::optional<QString> failure;
        try {
            auto upload = repo().uploadFile(file.name, file.path, kitFontMime(file.name));
            const QString id = co_await std::move(upload);
            if (!guard)
                co_return;
            // Each id is stored as soon as its file is up, and the refresh shows its row while the
            // rest are still uploading. The files go one after another, so the ids keep the order
            // of the selection.
            state->fontFileIds.append(id);
            refreshEditor(key);
        } catch (const BrandKitUploadException &e) {
            failure = e.message();
        } catch (const std::exception &) {
            failure = QStringLiteral("Font upload failed. Please try again.");
        }
        if (!guard)
            co_return;
        // The first failure ends the batch; the fonts already up stay.
        if (failure) {
            showError(this, *failure);
            break;
        }
    }
    // The break above leads here too, so a failed batch also frees the font section and lets the
    // kit be saved.
    state->busy.insert(QStringLiteral("font"), false);
    refreshEditor(key);
}

} // namespace solmek
