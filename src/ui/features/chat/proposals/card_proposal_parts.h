#pragma once

#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace solmek {

// Small pieces the rule, playbook, tile and prerequisite cards share.

// The child at the left of a row of its own.
QWidget *leftAlignedChip(QWidget *child, QWidget *parent);
// One toned chip per label, in a wrapping row 6 px apart.
QWidget *toneChipStrip(const QStringList &labels, ElegantTone tone, QWidget *parent);
// A muted line (or one in another quiet colour): plain, or italic.
QWidget *mutedLine(const QString &text, bool italic, QWidget *parent,
                   ElidedText::ColorToken color = &AppTheme::txtMuted);

// A full-width panel lightly tinted in a tone's colour with a text; "—" when the text is empty.
class DiffPanel : public QWidget {
    Q_OBJECT
public:
    DiffPanel(const QString &text, ElegantTone tone, QWidget *parent = nullptr);
    ElegantTone tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantTone m_tone;
};

// One choice of several: a radio mark and its label, the whole row pressable. Assistive
// technology sees a radio button that reports whether it is the chosen one.
class ProposalRadioRow : public KitButton {
    Q_OBJECT
public:
    ProposalRadioRow(const QString &label, bool chosen, std::function<void()> onChoose, QWidget *parent = nullptr);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chosen;
};

} // namespace solmek
