#pragma once

#include "kit/elegant_dialog_frame.h"
#include "utils/competitor_handles.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;

namespace solmek {

class CircularLoader;
class CompetitorService;
class ElegantTextField;
class ElidedText;
class PrimaryButton;
class TextActionButton;

// One channel's field of the add dialog: the channel's address before the input, an example
// under it. What is typed or pasted is cut to the handle as it changes.
class CompetitorChannelField : public QWidget {
    Q_OBJECT
public:
    CompetitorChannelField(const CompetitorPlatformRule &rule, QWidget *parent = nullptr);

    const CompetitorPlatformRule &rule() const { return m_rule; }
    ElegantTextField *field() const { return m_field; }
    QLabel *prefixLabel() const;
    ElidedText *helper() const { return m_helper; }
    QString text() const;
    void setEnabledForInput(bool enabled);

Q_SIGNALS:
    void textChanged();

private:
    void onChanged(const QString &text);

    CompetitorPlatformRule m_rule;
    ElegantTextField *m_field = nullptr;
    ElidedText *m_helper = nullptr;
    bool m_normalizing = false;
};

// Adds a competitor on any of the five channels at once, under one optional label. Closes
// with true once at least one channel was added; stays open when none could be.
class AddCompetitorDialog : public ElegantDialogFrame {
    Q_OBJECT
public:
    AddCompetitorDialog(CompetitorService &service, QWidget *context);

    ElegantTextField *labelField() const { return m_label; }
    const QList<CompetitorChannelField *> &channelFields() const { return m_channels; }
    CompetitorChannelField *channelField(const QString &platform) const;
    PrimaryButton *addButton() const { return m_add; }
    TextActionButton *cancelButton() const { return m_cancel; }
    bool isSubmitting() const { return m_submitting; }
    // Whether any channel holds a handle that is not blank (the label alone does not count).
    bool hasAnyHandle() const;

private:
    struct Channel {
        QString platform;
        QString handle;
    };

    void setSubmitting(bool submitting);
    void syncAdd();
    void onAdd();
    static QCoro::Task<void> submit(QPointer<AddCompetitorDialog> dialog, CompetitorService *service,
                                    QPointer<QWidget> context, QList<Channel> channels, std::optional<QString> label);

    CompetitorService *m_service;
    QPointer<QWidget> m_context;
    bool m_submitting = false;
    ElegantTextField *m_label = nullptr;
    QList<CompetitorChannelField *> m_channels;
    TextActionButton *m_cancel = nullptr;
    PrimaryButton *m_add = nullptr;
    CircularLoader *m_spinner = nullptr;
};

// Shows the add dialog over `context`'s window: true after at least one channel was added;
// nothing after Cancel, a tap outside or Escape.
QCoro::Task<std::optional<bool>> showAddCompetitorDialog(QWidget *context, CompetitorService &service);

} // namespace solmek
