#pragma once

#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "services/auth/oauth_connect_target.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace solmek {

class HitlCardState;

// Small pieces the rule, playbook, tile and prerequisite cards share.

// The fallback line of a card kind whose payload could not be read.
QWidget *proposalFallbackLine(const QString &text, QWidget *parent, const TextStyle &style = AppTheme::bodyMedium());

// "1 Mar 2026": the day, the month's short English name and the year.
QString dayMonthYearText(const QDateTime &date);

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

// The body of a prerequisite card, made its child: a column 12 px apart inside the card's
// 20 px padding, on the info accent.
QVBoxLayout *prerequisiteCardBody(ElegantCard *card);

// The tile of a prerequisite card that connects an account in place: a link mark (a spinner
// while connecting, a check once connected), the text and, while it can be pressed, an arrow.
class PrerequisiteConnectTile : public ElegantCard {
    Q_OBJECT
public:
    explicit PrerequisiteConnectTile(const QString &objectName, QWidget *parent = nullptr);

    ElidedText *text() const { return m_text; }
    // Shows `text` for the approval card's flags and `connected`; a press runs `onPress` only
    // while nothing runs and nothing is connected yet.
    void showState(const QString &text, const HitlCardState *card, bool connected, std::function<void()> onPress);

private:
    ElidedText *m_text = nullptr;
    QStackedWidget *m_icon = nullptr;
    QWidget *m_trailing = nullptr;
};

// Puts in the note under a connect tile what "Save for later" does before the account named by
// `label` (none: "the account") is connected, and once it is.
void showConnectNote(ElidedText *note, const QString &label, bool connected);

// Connects `target` in place with the approval card's connecting flag up. `settle` hears whether
// it worked before the flag drops, so what shows next knows it; then, while `owner` is there,
// `refresh` runs and a failure shows a toast.
QCoro::Task<void> connectInPlace(QPointer<QObject> owner, QPointer<HitlCardState> card, OAuthConnectTarget target,
                                 std::function<void(bool connected)> settle, std::function<void()> refresh);

} // namespace solmek
