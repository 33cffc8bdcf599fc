#pragma once

#include "kit/kit_button.h"
#include "models/bound_artifact.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

namespace solmek {

class ArtifactPanelController;

// The top bar's files button for one conversation: a file icon with the count of the documents
// bound to it on the server, opening a list from which any of them opens in the side panel. It
// reloads when the panel announces a change of this conversation's files, and shows nothing
// while the conversation has none.
class ConversationFilesIcon : public KitButton {
    Q_OBJECT
public:
    static constexpr int popupWidth = 320;
    // The pointer rests this long before the tooltip shows (the application's own wait is longer).
    static constexpr int tooltipDelayMs = 500;

    ConversationFilesIcon(QString conversationId, ArtifactPanelController *panel, QWidget *parent = nullptr);

    const QString &conversationId() const { return m_conversationId; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<BoundArtifact> &files() const { return m_files; }

    // Loads the list again, keeping the files known so far until the answer comes.
    void reload();
    // The list of files under the icon; it follows reloads while open.
    void showPopup();

    QSize sizeHint() const override;
    bool isTooltipPending() const { return m_tooltipTimer.isActive(); }

Q_SIGNALS:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QCoro::Task<void> load(int generation);
    void publish();
    QString countText() const { return QString::number(m_files.size()); }

    QString m_conversationId;
    QPointer<ArtifactPanelController> m_panel;
    bool m_loading = true;
    std::optional<QString> m_error;
    QList<BoundArtifact> m_files;
    int m_generation = 0;
    QTimer m_tooltipTimer;
};

} // namespace solmek
