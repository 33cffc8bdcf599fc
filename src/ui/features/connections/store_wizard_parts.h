#pragma once

#include "kit/elegant_card.h"

#include <QCheckBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class ElegantSurfaceLabel;
class GlyphButton;
class OneLineLabel;
class PrimaryButton;
class StoreKeyChip;

// The parts the two app-store wizards share: prerequisite cards, the loaded key's chip, the
// validating step and the selection marks of their apps.
namespace StoreWizard {

// A scrolling list of a step, padded like the frame's; `column` receives its rows.
QWidget *scrollingStep(QVBoxLayout **column);
// The heading and lead sentence that open a step.
void addHeading(QVBoxLayout *column, const QString &heading, const QString &lead);
// `_buildPrereqRow`: a card with an accent icon, a semibold title and a secondary detail.
QWidget *prereqRow(char32_t glyph, const QString &title, const QString &detail);
// The frame's note card: a muted icon and one sentence.
QWidget *noteCard(const QString &text);
// A wrapped text in the secondary or the error colour.
ElegantSurfaceLabel *helpLine(const QString &text);
ElegantSurfaceLabel *errorLine();

// The key rows of a credentials step: the "Choose … file" button beside "Paste", the loaded
// key's chip (its mark clears the key) and the error line beneath.
struct KeyRows {
    StoreKeyChip *chip = nullptr;
    ElegantSurfaceLabel *error = nullptr;
};
KeyRows addKeyRows(QVBoxLayout *column, const QString &chooseLabel, std::function<void()> choose,
                   std::function<void()> paste, std::function<void()> clear);
// Shows a key's state on its rows: the chip of `source` (with `serviceAccount` beneath) and the error.
void showKey(const KeyRows &rows, const std::optional<QString> &source, const std::optional<QString> &error,
             const std::optional<QString> &serviceAccount = std::nullopt);

} // namespace StoreWizard

// An icon-font glyph whose colour is read from the theme at each paint, so it follows a switch
// of light and dark.
class ThemedGlyph : public QWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const QWidget *)>;
    ThemedGlyph(char32_t glyph, int size, ColorFn color, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph, ColorFn color);
    char32_t glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    ColorFn m_color;
};

// The loaded key: a framed line with a file icon, where the key came from (cut with an
// ellipsis) and, for a service account, its e-mail beneath; "Clear" forgets the key.
// Assistive technology reads it as one text, "Key loaded: " and the source (and the e-mail).
class StoreKeyChip : public QWidget {
    Q_OBJECT
public:
    explicit StoreKeyChip(std::function<void()> onClear, QWidget *parent = nullptr);

    // Hidden while `source` is none.
    void setKey(const std::optional<QString> &source, const std::optional<QString> &serviceAccount = std::nullopt);
    QString sourceText() const;
    QString serviceAccountText() const;
    GlyphButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    OneLineLabel *m_source = nullptr;
    ElegantSurfaceLabel *m_account = nullptr;
    GlyphButton *m_clear = nullptr;
};

// The validating step: the spinner and the two busy lines while the check runs; "Validate and
// continue" before it ran; "Couldn't validate", the failure and "Go back to credentials" after
// it failed.
class StoreValidatingView : public QWidget {
    Q_OBJECT
public:
    StoreValidatingView(const QString &busyTitle, const QString &busyDetail, std::function<void()> onValidate,
                        std::function<void()> onBackToCredentials, QWidget *parent = nullptr);

    void follow(bool busy, const std::optional<QString> &error);

    enum class Shown { busy, ready, failed };
    Shown shown() const { return m_shown; }
    QString errorText() const;

private:
    QWidget *m_busy = nullptr;
    PrimaryButton *m_validate = nullptr;
    QWidget *m_failed = nullptr;
    ElegantSurfaceLabel *m_error = nullptr;
    Shown m_shown = Shown::ready;
};

// One app of the pick-apps step: the selection icon, the name in semibold and the bundle id
// beneath it. A tap anywhere toggles it; assistive technology reads a check box named by the
// app's name.
class StoreAppCard : public ElegantCard {
    Q_OBJECT
public:
    StoreAppCard(const QString &name, const std::optional<QString> &detail, std::function<void()> onToggle,
                 QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    ThemedGlyph *m_mark = nullptr;
    bool m_selected = false;
};

// A check box painted in the accent colour; only the box reacts, not the text beside it.
class StoreConsentBox : public QCheckBox {
    Q_OBJECT
public:
    explicit StoreConsentBox(const QString &accessibleName, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
