#pragma once

#include "kit/icon_grid.h"
#include "kit/kit_button.h"
#include "models/audit_report.h"

#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class QVBoxLayout;

namespace solmek::home {

// A section's upper-case caption.
class HubSectionTitle : public QWidget {
    Q_OBJECT
public:
    explicit HubSectionTitle(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The plain card surface under a caption; lays out what it is given in a column.
class HubCard : public QWidget {
    Q_OBJECT
public:
    explicit HubCard(int padding = 0, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

// The hairline between two rows, inset at both ends.
class HubRowDivider : public QWidget {
    Q_OBJECT
public:
    explicit HubRowDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One menu row: icon, label, the optional attention dot, a chevron. The whole width taps.
class HubMenuRow : public KitButton {
    Q_OBJECT
public:
    HubMenuRow(IconGridItem item, QWidget *parent = nullptr);

    const IconGridItem &item() const { return m_item; }
    bool hasDot() const { return m_item.hasBadge; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal labelWidth(int width) const;

    IconGridItem m_item;
};

// A glyph over a line of text, centred (the empty conversations).
class HubEmptyState : public QWidget {
    Q_OBJECT
public:
    HubEmptyState(char32_t glyph, const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    QString m_text;
};

// One conversation: its title over the last message's text, each on one line.
class ConversationPreview : public KitButton {
    Q_OBJECT
public:
    ConversationPreview(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
};

// The latest audit: placeholder bars while loading, the first-audit prompt, or the report's
// range, first two platforms and summary. Taps open the audits list.
class AuditSummaryCard : public KitButton {
    Q_OBJECT
public:
    explicit AuditSummaryCard(QWidget *parent = nullptr);

    void setLoading();
    void setReport(const std::optional<AuditReport> &report);

    bool isLoading() const { return m_loading; }
    QString titleText() const;
    QString lineText() const;
    QStringList chips() const { return m_chips; }
    std::optional<QString> summary() const { return m_summary; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
    int summaryHeight(int width) const;

    bool m_loading = true;
    bool m_hasReport = false;
    QString m_range;
    QStringList m_chips;
    std::optional<QString> m_summary;
};

// The digest section's header: the brief's name over its subtitle.
class DigestHeader : public KitButton {
    Q_OBJECT
public:
    DigestHeader(const QString &name, const QString &subtitle, QWidget *parent = nullptr);
    QString name() const { return m_name; }
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_subtitle;
};

// What the player row shows.
struct DigestPlayerView {
    bool live = false; // a digest is loaded: the button acts
    bool busy = false; // spinner in the button
    bool playing = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    QString status; // shown when neither playing nor moved on
};

// The round play button: play or pause mark, or a turning arc while busy.
class DigestPlayButton : public KitButton {
    Q_OBJECT
public:
    explicit DigestPlayButton(QWidget *parent = nullptr);
    void setView(bool live, bool busy, bool playing);
    bool isBusy() const { return m_busy; }
    bool showsPause() const { return m_playing && !m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_live = false;
    bool m_busy = false;
    bool m_playing = false;
    QVariantAnimation *m_turn = nullptr;
    qreal m_angle = 0;
};

// The player strip: the button, then the times and the bar, or a status text. A tick repaints
// this strip alone.
class DigestPlayerRow : public QWidget {
    Q_OBJECT
public:
    explicit DigestPlayerRow(QWidget *parent = nullptr);

    DigestPlayButton *button() const { return m_button; }
    void setView(const DigestPlayerView &view);
    const DigestPlayerView &view() const { return m_view; }
    bool showsTimes() const { return m_view.playing || m_view.positionMs > 0; }
    // "<position> / <duration>" while the times show, else the status.
    QString shownText() const;
    // position / duration, 0 for a duration under 1 ms.
    qreal progress() const;
    // Whole minutes, a colon, two-digit seconds: 0:00, 3:07, 61:05.
    static QString formatTime(qint64 ms);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DigestPlayButton *m_button;
    DigestPlayerView m_view;
};

// One entry of the copy sheet: glyph, title and a one-line subtitle.
class CopySheetEntry : public KitButton {
    Q_OBJECT
public:
    CopySheetEntry(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent = nullptr);
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    QString m_subtitle;
};

} // namespace solmek::home
