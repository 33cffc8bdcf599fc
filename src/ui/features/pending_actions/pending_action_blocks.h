#pragma once

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace solmek {

class CleanButton;
class ElegantButtonBase;
class PrimaryButton;

// The views the detail page chooses between, by the action's payload and type.
enum class PendingActionView {
    post,
    generic,
    recipients,
    commentReply,
    dmReply,
    reviewReply,
    emailReply,
    decisionDraft,
    adSpendChange,
    budgetShift,
    inviteAnswer,
    calendarConflict,
    calendarAction,
};

// Lenient readers of a pending action and the pieces every view of the detail page is built
// from. A missing or null value reads as empty; any other value in its text form.
namespace PendingActionBlocks {

QString textOf(const QJsonValue &value);
// Upper-cased "actionType", "BROADCAST_POST" when missing.
QString actionType(const QJsonObject &action);
QJsonObject payloadOf(const QJsonObject &action);
bool isFinal(const QString &status);
PendingActionView viewFor(const QJsonObject &action);

// A list's entries in text form, empty ones dropped; anything else: none.
QStringList asStringList(const QJsonValue &value);
// "(no payload)", a text as it is, an object as "key: value" lines, else the text form.
QString stringifyPayload(const QJsonValue &value);
// The post's copy: content.text, else content.caption, else a plain content in text form.
QString contentText(const QJsonObject &action);
// platformConfig.platformName (an empty one too), else "platform" upper-cased, else "Platform".
QString platformName(const QJsonObject &action);

// A text of the view's type scale that wraps and can be selected.
QWidget *textLabel(const QString &text, bool strong = false, bool secondary = false, QWidget *parent = nullptr);
// A text on the secondary background.
QWidget *textBox(const QString &text, QWidget *parent = nullptr);
// A card holding `content` with the view's inset.
QWidget *card(QWidget *content, QWidget *parent = nullptr);
// The platform's icon at size x size in `colour`, a generic glyph for an unknown key.
QWidget *platformGlyph(const QString &key, const QColor &colour, int size, QWidget *parent = nullptr);

QWidget *actionTypeHeader(const QString &title, char32_t glyph, const QString &subtitle, const QString &badge,
                          QWidget *parent = nullptr);
// The status glyph and text of an approved, declined or expired action; `postForm` gives the
// post view's orange clock.
QWidget *processedCard(const QString &status, bool postForm = false, QWidget *parent = nullptr);
QWidget *draftMessageBlock(const QString &text, QWidget *parent = nullptr);
// An outlined full-width button: the glyph (a busy ring while loading) and the label.
CleanButton *actionButton(char32_t glyph, const QString &label, std::function<void()> action, bool isLoading = false,
                          QWidget *parent = nullptr);

// What the page does for one button while it is busy.
struct BusyTracker {
    // `busyLabel` empty: the label stays; `spins`: the glyph becomes the busy ring.
    std::function<void(ElegantButtonBase *, std::function<void()> action, QString busyLabel, bool downloads)> track;
};

// The row of the primary approve button and the outlined "Decline".
QWidget *approveRejectRow(const QString &approveLabel, const QString &busyLabel, std::function<void()> approve,
                          std::function<void()> decline, const BusyTracker &tracker, QWidget *parent = nullptr);

} // namespace PendingActionBlocks

} // namespace solmek
