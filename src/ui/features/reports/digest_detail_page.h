#pragma once

#include "features/dashboard/api.h"
#include "models/digest.h"
#include "models/ordered_json.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace solmek {

class DigestAudioPlayer;
class DigestPlayerCard;
class PollClock;
class SingleEntityScreenContext;
class UnifiedMarkdownWidget;

// One brief, the latest without an id: its day and time, a player for its spoken version
// (made by the backend at the first press when the brief has none yet) and its markdown.
class DigestDetailPage : public AppScaffold {
    Q_OBJECT
public:
    using PlayerFactory = std::function<DigestAudioPlayer *(QObject *parent)>;
    enum class Shown { skeleton, empty, content };

    explicit DigestDetailPage(const std::optional<QString> &id, QWidget *parent = nullptr);
    // Today from `clock` (which outlives the page); the player from `makePlayer`.
    DigestDetailPage(const std::optional<QString> &id, PollClock &clock, PlayerFactory makePlayer,
                     QWidget *parent = nullptr);
    ~DigestDetailPage() override;

    // What the route built the page from: "id" when one was given.
    QVariantMap arguments() const;
    const std::optional<QString> &digestId() const { return m_id; }
    Shown shown() const;
    const std::optional<Digest> &digest() const { return m_digest; }
    // The brief's name, "Digest" while none is loaded.
    QString pageTitle() const;
    bool isGenerating() const { return m_generating; }
    bool isPlaying() const { return m_playback.playing; }
    qint64 position() const { return m_playback.position; }
    qint64 duration() const { return m_playback.duration; }
    DigestPlayerCard *playerCard() const { return m_card; }
    UnifiedMarkdownWidget *markdown() const { return m_markdown; }
    QWidget *contentView() const { return m_view; }

    // Whole minutes, a colon and two-digit seconds: 75 s gives 1:15.
    static QString formatDuration(qint64 ms);
    // What the assistant is told of the open brief.
    static OrderedJson serialize(const Digest &digest);

private:
    QCoro::Task<void> loadDigest();
    QCoro::Task<void> togglePlayPause();
    void seekTo(qreal progress);
    void rebuild();
    void showChrome();
    void refreshPlayer();
    QWidget *buildContent(const Digest &digest);
    void goBackOrDashboard();

    std::optional<QString> m_id;
    PollClock &m_clock;
    SingleEntityScreenContext *m_context = nullptr;
    QPointer<DigestAudioPlayer> m_player;
    std::optional<Digest> m_digest;
    bool m_loading = true;
    DigestPlayback m_playback;
    // Asked to play and not playing yet: the player loads or buffers.
    bool m_generating = false;
    bool m_sourceLoaded = false;
    QWidget *m_view = nullptr;
    DigestPlayerCard *m_card = nullptr;
    UnifiedMarkdownWidget *m_markdown = nullptr;
};

} // namespace solmek
