#pragma once

#include "kit/elegant_card.h"
#include "kit/kit_button.h"
#include "platform/file_picker.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QVariantAnimation;

namespace solmek {

class CircularLoader;
class ElidedText;
class GlyphButton;
class TextActionButton;

// The MIME type a kit asset is sent with, by the text after the name's last "." (the whole
// name without one), case-blind; "application/octet-stream" when it is none of the known ones.
QString kitAssetMime(const QString &fileName);
// The same for a font file: "font/otf", "font/woff", "font/woff2", else "font/ttf".
QString kitFontMime(const QString &fileName);

// A thin bar whose stripe runs along it while something of unknown length is under way.
class ThinProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ThinProgressBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {120, 2}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
};

// One asset slot of a kit: its icon and label, then a bar while it uploads, "Uploaded" when it
// holds a file, else what it takes. A tap picks one file of its extensions, only while the
// zone is enabled, idle and empty; the owner uploads it.
class UploadZone : public ElegantCard {
    Q_OBJECT
public:
    struct Config {
        QString label;
        QString hint;
        char32_t icon = 0;
        std::optional<QString> fileId;
        QStringList extensions;
        bool enabled = false;
        bool busy = false;
        // (path, name, MIME type); none when read-only.
        std::function<void(QString, QString, QString)> onUpload;
        std::function<void()> onClear;
    };

    explicit UploadZone(Config config, QWidget *parent = nullptr);

    const Config &config() const { return m_config; }
    // What the second line says ("Uploaded", "Tap to upload  |  PNG or SVG", …; empty while busy).
    QString stateText() const;
    bool isTappable() const;
    GlyphButton *clearButton() const { return m_clear; }

private:
    QCoro::Task<void> pick();

    Config m_config;
    GlyphButton *m_clear = nullptr;
};

// One uploaded font of the kit, "Font 1  (uploaded)", with its remove icon when editable.
class FontFileRow : public QWidget {
    Q_OBJECT
public:
    FontFileRow(int position, bool editable, std::function<void()> onRemove, QWidget *parent = nullptr);
    GlyphButton *removeButton() const { return m_remove; }

private:
    GlyphButton *m_remove = nullptr;
};

// The right to use the fonts, ticked before any font file may be added; under it the spinner
// while fonts upload, else "Add font files" (live only with a pick action).
class FontAttestationRow : public QWidget {
    Q_OBJECT
public:
    static const QString statement;

    FontAttestationRow(bool attested, bool editable, bool busy, std::function<void(bool)> onChanged,
                       std::function<void()> onPick, QWidget *parent = nullptr);
    QCheckBox *box() const { return m_box; }
    TextActionButton *addButton() const { return m_add; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCheckBox *m_box = nullptr;
    TextActionButton *m_add = nullptr;
    bool m_editable = false;
    std::function<void(bool)> m_onChanged;
};

// A painted switch read as a check box; its accessible Toggle clicks it, as a tap does.
class KitSwitch : public KitButton {
    Q_OBJECT
public:
    explicit KitSwitch(const QString &accessibleName, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Default kit": the switch and its line; a tap on the row flips it too. It sends nothing.
class DefaultToggle : public QWidget {
    Q_OBJECT
public:
    DefaultToggle(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);
    KitSwitch *toggle() const { return m_switch; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    KitSwitch *m_switch = nullptr;
    std::function<void(bool)> m_onChanged;
};

} // namespace solmek
