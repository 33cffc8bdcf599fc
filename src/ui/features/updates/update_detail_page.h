#pragma once

#include "models/social_update.h"
#include "shell/app_scaffold.h"

#include <QString>

namespace solmek {

class CoreServices;
class KitButton;
class UnifiedMarkdownWidget;

// One item of the feed in full: its platform and date, the title, the picture, the text with
// its relevance and the reason for it, the link to the source and the engagement counts.
class UpdateDetailPage : public AppScaffold {
    Q_OBJECT
public:
    UpdateDetailPage(CoreServices &services, SocialUpdate update, QWidget *parent = nullptr);
    ~UpdateDetailPage() override;

    const SocialUpdate &update() const { return m_update; }
    UnifiedMarkdownWidget *markdown() const { return m_markdown; }
    // The card under the text that opens the link; null without a URL.
    KitButton *linkCard() const { return m_linkCard; }

    // The text, then "**Relevance Rating**: 8.0/10" and "**Why This Matters**: …", each
    // followed by an empty line.
    static QString markdownContent(const SocialUpdate &update);
    // Opens `url` outside the client, only for an http or https address the host allows;
    // false when nothing opened.
    static bool launchUrl(const QString &url);

private:
    QWidget *buildBody();

    SocialUpdate m_update;
    UnifiedMarkdownWidget *m_markdown = nullptr;
    KitButton *m_linkCard = nullptr;
};

// The placeholder of the detail page while its item loads.
class DetailSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit DetailSkeleton(QWidget *parent = nullptr);
};

} // namespace solmek
