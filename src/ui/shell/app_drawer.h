#pragma once

#include "kit/kit_button.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

// One entry of the drawer: a route, a link to the public web site, or signing out.
class AppDrawerEntry : public KitButton {
    Q_OBJECT
public:
    enum class Kind { route, webLink, logout };

    AppDrawerEntry(Kind kind, const QString &label, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // A route entry's icon asset, or a web link's (and logout's) glyph.
    void setIconAsset(const QString &asset) { m_asset = asset; }
    void setGlyph(char32_t glyph) { m_glyph = glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_asset;
    char32_t m_glyph = 0;
};

// The navigation drawer of narrow windows: the brand header, the main destinations (those the
// team member may open), support, three pages of the public web site and "Logout". The holder
// gives a close action; a route is opened 200 ms after the drawer began to close.
class AppDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int routeDelayMs = 200;

    explicit AppDrawer(std::function<void()> onClose = {}, QWidget *parent = nullptr);

    // The public web site of the brand, which the legal links open.
    static QString websiteBase();
    QList<AppDrawerEntry *> entries() const;
    AppDrawerEntry *entry(const QString &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addSection(const QString &title);
    void addRoute(const QString &label, const QString &icon, std::function<QString()> route);
    void addWebLink(const QString &label, char32_t glyph, const QString &path);
    void addDivider();
    void close();
    void openRoute(const QString &route);
    void openWebLink(const QString &path);
    QCoro::Task<void> logout();

    std::function<void()> m_onClose;
    class QVBoxLayout *m_column = nullptr;
};

} // namespace solmek
