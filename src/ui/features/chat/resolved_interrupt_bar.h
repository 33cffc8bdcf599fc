#pragma once

#include "models/chat_substrate_contract.h"
#include "models/message.h"

#include <QWidget>

#include <optional>

namespace solmek {

class KitButton;

// Where an approval card stood once its interrupt is settled: one quiet line with the outcome;
// opened, who decided what and when, the records it made and the message's own text.
class ResolvedInterruptBar : public QWidget {
    Q_OBJECT
public:
    enum class Tone { secondary, positive, negative, pending };
    struct Outcome {
        QString title;
        QString mark;
        Tone tone = Tone::secondary;
        bool operator==(const Outcome &) const = default;
    };
    // What follows a created record's name: a tag, or a link to a page.
    struct RecordFollow {
        QString tag;
        QString linkLabel;
        QString linkPath;
        bool operator==(const RecordFollow &) const = default;
    };

    ResolvedInterruptBar(const Message &message, const QString &interruptStatus, QWidget *parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    KitButton *header() const { return m_header; }
    QWidget *details() const { return m_details; }

    static Outcome outcomeFor(std::optional<ChatInterruptResolutionKind> kind);
    // The message's "resolutionKind"; without one, an interrupt a newer turn gave way to
    // ("superseded_by_new_message") reads as superseded, never as resolved.
    static std::optional<ChatInterruptResolutionKind> resolutionKindOf(const Message &message);
    static QColor toneColor(Tone tone, const QWidget *context = nullptr);
    // None when the message has nothing to sum up.
    static std::optional<QString> summaryLine(const Message &message);
    // "5 Mar 2025 at 3:07 PM" in local time; empty when the text does not parse.
    static QString resolutionTimeText(const QString &isoTime);
    // None for the kinds that list no records.
    static std::optional<RecordFollow> recordFollowFor(ChatPayloadKind kind);

private:
    KitButton *m_header = nullptr;
    QWidget *m_details = nullptr;
};

} // namespace solmek
