#pragma once

#include "features/chat/link_cards/link_card_parts.h"
#include "utils/link_classifier.h"

#include <optional>

namespace solmek {

// A link shown as nothing but its underlined label. A tap pushes a known in-app path, or
// opens the address outside through the UiHost.
class PlainHyperlink : public LinkText {
    Q_OBJECT
public:
    PlainHyperlink(QString url, const QString &label, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }
    void handleTap();
    // Failures are logged as "<name> push failed: <why>" and "<name> launch failed: <why>",
    // without the address, in place of the router's lines.
    void setFailureLogName(const QString &name) { m_failureName = name; }

private:
    QString m_url;
    QString m_pushFailure;
    QString m_failureName;
};

// A PDF, document or spreadsheet: the artifact panel on an expanded window when it knows the
// format, else the system's handler.
class FileLinkCard : public LinkCardRow {
    Q_OBJECT
public:
    FileLinkCard(LinkKind kind, QString url, const QString &label, std::optional<QString> extension,
                 QWidget *parent = nullptr);

    LinkKind kind() const { return m_kind; }
    const QString &url() const { return m_url; }
    void handleTap();

    // The label when non-empty, else the URL's last decoded path segment ("pdf": "PDF document"),
    // else "File".
    static QString displayName(const QString &url, const QString &label);
    static QString subtitleFor(LinkKind kind, const QString &url, const std::optional<QString> &extension);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool artifactPanelWouldOpen() const;

    LinkKind m_kind;
    QString m_url;
    QString m_name;
};

// A picture with its thumbnail: the panel on an expanded window, the full-screen viewer otherwise.
class ImageLinkCard : public LinkCardRow {
    Q_OBJECT
public:
    ImageLinkCard(QString url, const QString &label, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }
    void openViewer();

private:
    QString m_url;
    QString m_name;
};

// A video: the panel on an expanded window, the system's player otherwise.
class VideoLinkCard : public LinkCardRow {
    Q_OBJECT
public:
    VideoLinkCard(QString url, const QString &label, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }
    void handleTap();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_url;
    QString m_label;
};

// The last non-empty decoded path segment of a URL, or nothing.
std::optional<QString> lastPathSegment(const QString &url);

} // namespace solmek
