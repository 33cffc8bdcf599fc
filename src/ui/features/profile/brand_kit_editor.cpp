/*
 * Builds the form of one brand kit and keeps it tied to a KitEditorState that its owner shares
 * with it. Text fields and the default toggle are built once and write into that state directly.
 * The asset zones and font rows are thrown away and built again from the state on each refresh(),
 * which then updates the buttons. Clearing a file or removing a font changes the state first and
 * queues a refresh through changedSoon(). Uploading, picking fonts, saving and cancelling are left
 * to the Actions callbacks, and the owner calls refresh() to show how they went.
 */
#include "features/profile/brand_kit_editor.h"

#include "features/profile/brand_kit_rows.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/progress_indicator.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kSectionGap = 20;

// The slot text is a key as well as an identifier: it selects the file id in
// KitEditorState::fileId(), the flag in the busy map and the zone's object name, so "logo" gives
// "logoZone". Renaming a slot here means renaming it in fileId() too.
struct ZoneEntry {
    const char *slot;
    const char *label;
    const char *hint;
    char32_t icon;
    QStringList extensions;
};

// The list is built on first use and shared by all editors. Its order is the layout, because
// buildAssets() places entries by position. Each slot must be one that fileId() knows, since
// buildAssets() reads through the pointer it returns.
const QList<ZoneEntry> &zoneEntries()
{
    static const QList<ZoneEntry> entries{
        {"logo",
         "Logo",
         "PNG or SVG",
         Glyph::image,
         {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
          QStringLiteral("webp")}},
        {"monogram",
         "Monogram",
         "PNG or SVG",
         Glyph::stamp,
         {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {"letterhead", "Letterhead", ".docx master", Glyph::fileText, {QStringLiteral("docx")}},
        {"deck", "Deck template", ".pptx master", Glyph::presentation, {QStringLiteral("pptx")}},
        {"watermark",
         "Watermark",
         "PNG with transparency",
         Glyph::droplets,
         {QStringLiteral("png"), QStringLiteral("svg")}},
    };
    return entries;
}

QWidget *sectionGap(QWidget *parent)
{
    auto *gap = new QWidget(parent);
    // The column adds its own space8 spacing above and below this widget, so one of the two is
    // taken off here. The distance between two sections comes to kSectionGap plus space8.
    gap->setFixedHeight(kSectionGap - AppTheme::space8);
    return gap;
}

// A colour code as the fields' examples write it: words for the person, no colour this page paints.
QString example(QStringView hex) { return QLatin1Char('#') + hex.toString(); }

ElegantSurfaceLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new ElegantSurfaceLabel(text, AppTheme::labelSmall(), &AppTheme::txtSecondary, parent);
    l->setWordWrap(true);
    return l;
}

// A bordered field on one text of the state; its label, when given, sits above it.
ElegantTextField *field(QString *target, const QString &objectName, std::optional<QString> label, const QString &hint,
                        int maxLines, bool editable, QWidget *parent)
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.maxLines = maxLines;
    options.minLines = 1;
    options.enabled = editable;
    // The field keeps a plain pointer into the state, not a copy of the text. It stays valid
    // because the editor that owns the field also holds the state through m_state.
    options.onChanged = [target](const QString &text) { *target = text; };
    auto *f = new ElegantTextField(options, parent);
    f->setObjectName(objectName);
    f->setText(*target);
    // A field without a visible label still needs a name for screen readers. The hint serves for
    // most, but the name field's hint is only a list of examples, so it gets "Name" instead.
    if (!label)
        f->editor()->setAccessibleName(objectName == QLatin1String("kitNameField") ? QStringLiteral("Name") : hint);
    return f;
}

} // namespace

// ---- KitEditorState ----

KitEditorState KitEditorState::fromKit(const BrandKit &kit)
{
    // Texts the kit lacks become empty strings, because a field can only show text, while file ids
    // stay optional so that "no file" remains distinct. saving and busy keep their defaults: a
    // fresh copy has nothing under way.
    KitEditorState s;
    s.name = kit.name;
    s.bodyFont = kit.bodyFont.value_or(QString());
    s.headingFont = kit.headingFont.value_or(QString());
    s.legalFooter = kit.legalFooter.value_or(QString());
    s.houseTone = kit.houseTone.value_or(QString());
    s.primary = kit.color(QStringLiteral("primary"));
    s.secondary = kit.color(QStringLiteral("secondary"));
    s.accent = kit.color(QStringLiteral("accent"));
    s.isDefault = kit.isDefault;
    s.logo = kit.logoFileId;
    s.monogram = kit.monogramFileId;
    s.letterhead = kit.letterheadTemplateFileId;
    s.deck = kit.deckTemplateFileId;
    s.watermark = kit.watermarkFileId;
    s.fontFileIds = kit.fontFileIds.value_or(QStringList());
    s.fontLicenseAttested = kit.fontLicenseAttested.value_or(false);
    return s;
}

QList<QPair<QString, QString>> KitEditorState::buildBrandColors() const
{
    // Works on trimmed copies and leaves the typed text alone. With primary " #D97548 ", secondary
    // "  " and accent "#000000" the result is primary "#D97548" followed by accent "#000000".
    QList<QPair<QString, QString>> out;
    const QPair<const char *, const QString *> colors[] = {
        {"primary", &primary}, {"secondary", &secondary}, {"accent", &accent}};
    for (const auto &[key, text] : colors) {
        const QString value = text->trimmed();
        if (!value.isEmpty())
            out.append({QLatin1String(key), value});
    }
    return out;
}

bool KitEditorState::anyBusy() const
{
    // The values have to be looked at, not just whether the map is empty: a finished upload leaves
    // its slot in the map with false.
    for (auto it = busy.cbegin(); it != busy.cend(); ++it) {
        if (it.value())
            return true;
    }
    return false;
}

// Hands out a pointer into this state so that callers can both read and replace the id, for
// instance set it to nullopt to clear the slot. It must not be kept longer than the state itself.
std::optional<QString> *KitEditorState::fileId(const QString &slot)
{
    if (slot == QLatin1String("logo"))
        return &logo;
    if (slot == QLatin1String("monogram"))
        return &monogram;
    if (slot == QLatin1String("letterhead"))
        return &letterhead;
    if (slot == QLatin1String("deck"))
        return &deck;
    if (slot == QLatin1String("watermark"))
        return &watermark;
    return nullptr;
}

// ---- BrandKitEditor ----

BrandKitEditor::BrandKitEditor(std::shared_ptr<KitEditorState> state, bool editable, Actions actions, QWidget *parent)
    : QWidget(parent), m_state(std::move(state)), m_editable(editable), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("brandKitEditor"));
    // The constructor argument has been moved from by now, so the state is reached through
    // m_state. It must not be null: the fields below take pointers into it straight away.
    KitEditorState &s = *m_state;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);

    column->addWidget(new ElegantSectionLabel(QStringLiteral("Name"), this));
    column->addWidget(field(&s.name, QStringLiteral("kitNameField"), std::nullopt,
                            QStringLiteral("e.g. Main brand, Summer line"), 1, editable, this));
    if (editable) {
        // The toggle only records the choice in the state. Nothing is sent until the owner reads
        // isDefault during a save.
        std::shared_ptr<KitEditorState> held = m_state;
        column->addWidget(new DefaultToggle(
            s.isDefault, [held](bool on) { held->isDefault = on; }, this));
    }

    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Visual assets"), this));
    // This container stays for the life of the editor and only its contents are replaced. That
    // keeps a refresh away from the text fields, so typed text and the cursor survive it.
    m_assets = new QWidget(this);
    new QGridLayout(m_assets);
    m_assets->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_assets);

    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Fonts"), this));
    column->addWidget(
        note(QStringLiteral("Upload your licensed font files. Ivra uses them in branded documents."), this));
    // Same arrangement as m_assets. buildFonts() casts this widget's layout to QVBoxLayout, so the
    // layout type made here and the cast there have to change together.
    m_fonts = new QWidget(this);
    new QVBoxLayout(m_fonts);
    m_fonts->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_fonts);

    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Brand colors"), this));
    column->addWidget(
        note(QStringLiteral("Hex codes, e.g. ") + example(u"D97548") + QStringLiteral(". Leave blank to skip."), this));
    auto *colors = new QHBoxLayout;
    colors->setSpacing(AppTheme::space12);
    colors->addWidget(field(&s.primary, QStringLiteral("primaryColorField"), QStringLiteral("Primary"),
                            example(u"000000"), 1, editable, this));
    colors->addWidget(field(&s.secondary, QStringLiteral("secondaryColorField"), QStringLiteral("Secondary"),
                            example(u"FFFFFF"), 1, editable, this));
    colors->addWidget(field(&s.accent, QStringLiteral("accentColorField"), QStringLiteral("Accent"), example(u"D97548"),
                            1, editable, this));
    column->addLayout(colors);

    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Typography"), this));
    auto *type = new QHBoxLayout;
    type->setSpacing(AppTheme::space12);
    type->addWidget(field(&s.bodyFont, QStringLiteral("bodyFontField"), QStringLiteral("Body font"),
                          QStringLiteral("e.g. Helvetica Neue"), 1, editable, this));
    type->addWidget(field(&s.headingFont, QStringLiteral("headingFontField"), QStringLiteral("Heading font"),
                          QStringLiteral("e.g. Playfair Display"), 1, editable, this));
    column->addLayout(type);

    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Legal footer"), this));
    column->addWidget(field(&s.legalFooter, QStringLiteral("legalFooterField"), std::nullopt,
                            QStringLiteral("Optional disclaimer or copyright line"), 3, editable, this));
    column->addWidget(sectionGap(this));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("House tone"), this));
    column->addWidget(field(&s.houseTone, QStringLiteral("houseToneField"), std::nullopt,
                            QStringLiteral("e.g. \"Confident but approachable.\""), 2, editable, this));

    // A read-only form gets no buttons at all, so m_save and m_cancel stay null and
    // refreshButtons() returns early.
    if (editable) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(AppTheme::space8);
        buttons->addStretch(1);
        m_cancel = new TextActionButton(QStringLiteral("Cancel"), {}, this);
        m_cancel->setObjectName(QStringLiteral("kitCancelButton"));
        m_save = new PrimaryButton(QStringLiteral("Save"), {}, this);
        m_save->setObjectName(QStringLiteral("kitSaveButton"));
        // Set explicitly because refreshButtons() blanks the button's text while saving; the name
        // read out stays "Save" throughout.
        m_save->setAccessibleName(QStringLiteral("Save"));
        auto *spinner = new CircularLoader(m_save);
        spinner->setObjectName(QStringLiteral("kitSaveSpinner"));
        spinner->setColor(AppTheme::onAccent());
        spinner->hide();
        auto *inButton = new QHBoxLayout(m_save);
        inButton->setContentsMargins(0, 0, 0, 0);
        inButton->addWidget(spinner, 0, Qt::AlignCenter);
        buttons->addWidget(m_cancel);
        buttons->addWidget(m_save);
        column->addSpacing(AppTheme::space12);
        column->addLayout(buttons);
    }
    // Has to come last: it fills m_assets and m_fonts and sets up the buttons, all of which must
    // exist by now.
    refresh();
}

// Looked up afresh on each call, since every refresh replaces the zones. Pointers from an earlier
// call dangle after the next refresh().
QList<UploadZone *> BrandKitEditor::zones() const { return m_assets->findChildren<UploadZone *>(); }

FontAttestationRow *BrandKitEditor::attestationRow() const { return m_fonts->findChild<FontAttestationRow *>(); }

// Deletes the current zones and font rows on the spot. Their own clear, remove and attestation
// handlers therefore go through changedSoon() instead of calling this.
void BrandKitEditor::refresh()
{
    buildAssets();
    buildFonts();
    refreshButtons();
}

void BrandKitEditor::buildAssets()
{
    auto *grid = static_cast<QGridLayout *>(m_assets->layout());
    // takeAt() passes the layout item to the caller but leaves its widget alive under m_assets, so
    // both are deleted, the widget first because it is reached through the item.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    grid->setHorizontalSpacing(AppTheme::space12);
    grid->setVerticalSpacing(AppTheme::space12);
    // Position decides the cell: deck is entry 3 and goes to row 3 / 2 = 1, column 3 % 2 = 1. A
    // sixth entry would share the fifth's cells, so adding one means changing the placement below
    // as well.
    int index = 0;
    for (const ZoneEntry &entry : zoneEntries()) {
        const QString slot = QLatin1String(entry.slot);
        UploadZone::Config config;
        config.label = QLatin1String(entry.label);
        config.hint = QLatin1String(entry.hint);
        config.icon = entry.icon;
        config.fileId = *m_state->fileId(slot);
        config.extensions = entry.extensions;
        config.enabled = m_editable;
        config.busy = m_state->isBusy(slot);
        if (m_editable) {
            // The callback is copied out of m_actions so that the zone's handler does not depend
            // on the editor. The wrapper adds the slot, which the zone itself does not pass.
            const auto upload = m_actions.onUpload;
            config.onUpload = [upload, slot](QString path, QString name, QString mime) {
                if (upload)
                    upload(slot, std::move(path), std::move(name), std::move(mime));
            };
            // The state is held strongly and the editor weakly: the cleared slot must reach the
            // state even if this view has gone, while the redraw only makes sense if it is still
            // there.
            std::shared_ptr<KitEditorState> held = m_state;
            QPointer<BrandKitEditor> self(this);
            config.onClear = [held, slot, self] {
                *held->fileId(slot) = std::nullopt;
                if (self)
                    self->changedSoon();
            };
        }
        auto *zone = new UploadZone(config, m_assets);
        zone->setObjectName(slot + QStringLiteral("Zone"));
        // Two a row, the watermark across the full width.
        if (index < 4)
            grid->addWidget(zone, index / 2, index % 2);
        else
            grid->addWidget(zone, 2, 0, 1, 2);
        ++index;
    }
}

void BrandKitEditor::buildFonts()
{
    auto *column = static_cast<QVBoxLayout *>(m_fonts->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    std::shared_ptr<KitEditorState> held = m_state;
    QPointer<BrandKitEditor> self(this);
    // Each row remembers its position, which holds only until the list changes; the rebuild after
    // a removal numbers the rows again.
    for (int i = 0; i < m_state->fontFileIds.size(); ++i) {
        column->addWidget(new FontFileRow(
            i, m_editable,
            [held, i, self] {
                // The row stays until the queued rebuild runs. A second tap on the last of three
                // rows then finds i = 2 with only two ids left and does nothing.
                if (i < held->fontFileIds.size())
                    held->fontFileIds.removeAt(i);
                if (self)
                    self->changedSoon();
            },
            m_fonts));
    }
    // An empty pick means the row has no way to add fonts. It is filled in only once the licence
    // box is ticked, and ticking it rebuilds this section, which brings the action in.
    std::function<void()> pick;
    if (m_editable && m_state->fontLicenseAttested)
        pick = m_actions.onPickFonts;
    column->addWidget(new FontAttestationRow(
        m_state->fontLicenseAttested, m_editable, m_state->isBusy(QStringLiteral("font")),
        [held, self](bool on) {
            held->fontLicenseAttested = on;
            if (self)
                self->changedSoon();
        },
        pick, m_fonts));
}

void BrandKitEditor::changedSoon()
{
    // The row that asked is among those rebuilt: it goes once its own handler has returned.
    QPointer<BrandKitEditor> self(this);
    // The view is redrawn before the owner is told, so onChanged finds it matching the state.
    // onChanged is optional, and calling an empty std::function would throw, hence the test.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->refresh();
            if (self->m_actions.onChanged)
                self->m_actions.onChanged();
        },
        Qt::QueuedConnection);
}

void BrandKitEditor::refreshButtons()
{
    if (!m_save)
        return;
    const bool saving = m_state->saving;
    // A save mid-upload would leave out the file its zone shows as uploaded.
    const bool uploading = m_state->anyBusy();
    // An empty function takes the action away from a button. While saving, both lose theirs;
    // during an upload only Save does, so the person can still cancel.
    m_cancel->setOnPressed(saving ? std::function<void()>() : m_actions.onCancel);
    m_save->setOnPressed(saving || uploading ? std::function<void()>() : m_actions.onSave);
    m_save->setText(saving ? QString() : QStringLiteral("Save"));
    if (auto *spinner = m_save->findChild<CircularLoader *>(QStringLiteral("kitSaveSpinner")))
        spinner->setVisible(saving);
}

} // namespace solmek
