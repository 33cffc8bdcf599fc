#pragma once

#include "models/brand_kit.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class FontAttestationRow;
class PrimaryButton;
class TextActionButton;
class UploadZone;

// The editable copy of one kit the page keeps by card key while its card is open or closed:
// what the person typed, the file ids uploaded so far and which slots are uploading.
struct KitEditorState {
    QString name;
    QString bodyFont;
    QString headingFont;
    QString legalFooter;
    QString houseTone;
    QString primary;
    QString secondary;
    QString accent;
    bool isDefault = false;
    bool saving = false;
    bool fontLicenseAttested = false;
    std::optional<QString> logo;
    std::optional<QString> monogram;
    std::optional<QString> letterhead;
    std::optional<QString> deck;
    std::optional<QString> watermark;
    QStringList fontFileIds;
    // "logo", "monogram", "letterhead", "deck", "watermark", "font"; unset is not busy.
    QHash<QString, bool> busy;

    static KitEditorState fromKit(const BrandKit &kit);

    // "primary", "secondary", "accent" in that order, each only when its trimmed text is not empty.
    QList<QPair<QString, QString>> buildBrandColors() const;
    bool isBusy(const QString &slot) const { return busy.value(slot, false); }
    bool anyBusy() const;
    // The file id of an asset slot; null for "font" or an unknown slot.
    std::optional<QString> *fileId(const QString &slot);
};

// The form of one kit inside its card. It edits the shared state in place and asks its owner
// for everything that reaches the server: an upload, a font pick, a save, a cancel.
class BrandKitEditor : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onSave; // none: no save for this person
        std::function<void()> onCancel;
        // (slot, path, name, MIME type)
        std::function<void(QString, QString, QString, QString)> onUpload;
        std::function<void()> onPickFonts;
        // The state changed in a way that outlives this view (a cleared slot, a removed font).
        std::function<void()> onChanged;
    };

    BrandKitEditor(std::shared_ptr<KitEditorState> state, bool editable, Actions actions, QWidget *parent = nullptr);

    // Redraws the zones, the fonts and the buttons from the state; typed texts stay as they are.
    void refresh();

    bool isEditable() const { return m_editable; }
    QList<UploadZone *> zones() const;
    PrimaryButton *saveButton() const { return m_save; }
    TextActionButton *cancelButton() const { return m_cancel; }
    FontAttestationRow *attestationRow() const;

private:
    void buildAssets();
    void buildFonts();
    void refreshButtons();
    void changedSoon();

    std::shared_ptr<KitEditorState> m_state;
    bool m_editable = false;
    Actions m_actions;
    QWidget *m_assets = nullptr;
    QWidget *m_fonts = nullptr;
    PrimaryButton *m_save = nullptr;
    TextActionButton *m_cancel = nullptr;
};

} // namespace solmek
