#pragma once

#include "platform/router/route_resolver.h"
#include "platform/router/router_navigator.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// The end of one page pushed under a name: what it closed with, none when it went otherwise.
class RoutePageResult : public QObject {
    Q_OBJECT
public:
    std::optional<QVariant> value;
    bool done = false;
    void finish(std::optional<QVariant> result);
Q_SIGNALS:
    void finished();
};

// The application's router: turns locations into pages on a root navigator (and, for the
// sub-routes of a shell route, on that shell's own navigator), running the redirects for
// every navigation and again whenever a refresh source notifies.
class UrlRouter : public QObject {
    Q_OBJECT
public:
    struct Config {
        QList<RouteDefinition> routes;
        QString initialLocation = QStringLiteral("/");
        RouteRedirect redirect;
        int redirectLimit = RouteResolver::defaultRedirectLimit;
        // The page for a location no route matches (or one that redirects too often).
        PageBuilder errorPageBuilder;
    };

    // The root navigator becomes a child of `parentWidget`; put it into the parent's layout.
    explicit UrlRouter(Config config, QWidget *parentWidget = nullptr);
    ~UrlRouter() override;

    RouterNavigator *rootNavigator() const { return m_rootNavigator; }
    // The navigator of the shell route in front, or null while no shell page shows.
    RouterNavigator *shellNavigator() const;
    // The page of the location in front: the shell's page while a shell page shows.
    QWidget *currentPage() const;
    const RouteResolver &resolver() const { return m_resolver; }

    // Re-runs the redirects for the current location whenever `sender` emits `signal`.
    template <typename Func>
    void refreshOn(const typename QtPrivate::FunctionPointer<Func>::Object *sender, Func signal)
    {
        connect(sender, signal, this, &UrlRouter::refresh);
    }

    // Replaces the stack with the page of the location. Invokable: core services that only hold
    // the router as an object navigate with it.
    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    // Puts the page of the location on top; pop returns to the one below.
    void push(const QString &location, const QVariant &extra = {});
    bool canPop() const { return m_stack.size() > 1; }
    // False when only one page is left (it stays).
    bool pop();
    void refresh();

    // Puts a page built here on top under `name` (not a location: the location stays the one
    // beneath) and completes when it leaves, with the value it closed with through
    // pop(result), or none when it went any other way (back, go, the router's end).
    QCoro::Task<std::optional<QVariant>> pushPage(QString name, std::function<QWidget *()> build,
                                                  PageTransitionKind transition = PageTransitionKind::platformDefault);
    // Closes the page in front with a value for whoever pushed it. False when only one is left.
    bool pop(const QVariant &result);
    // Pops while the page in front is not `keep` (the last page always stays); the first one
    // popped closes with `result`, the others with none. Gives how many were popped.
    int popUntil(const std::function<bool(const RouterState &state)> &keep, const QVariant &result = {});
    // popUntil the first page whose name does not begin with "wizard:": a set-up flow closes whole.
    int popWizardRoutes(const QVariant &result = {});
    static bool isWizardRoute(const RouterState &state);

    // The location in front, with its query, and what its page was built from.
    QString location() const;
    RouterState state() const;
    QList<RouterState> stack() const;

    // The router whose navigator shows the widget.
    static UrlRouter *of(const QWidget *widget);

Q_SIGNALS:
    void locationChanged(const QString &location);

private:
    struct Entry {
        quint64 id = 0;
        RouterState state;
        std::optional<RouteMatch> match;
        std::function<QWidget *()> build;        // set for a page pushed under a name
        std::shared_ptr<RoutePageResult> result; // likewise
        PageTransitionKind transition = PageTransitionKind::platformDefault;
    };
    enum class Operation { go, push, pushPage, pop, refresh };
    struct Request {
        Operation operation = Operation::go;
        QString location;
        QVariant extra;
        Entry page;                     // for pushPage
        qsizetype keep = 0;             // for pop: how many entries stay
        std::optional<QVariant> result; // for pop: what the first page popped closes with
    };

    Entry makeEntry(const RouteResolution &resolution, bool pushed);
    void perform(Request request);
    void apply();
    QWidget *buildPage(const Entry &entry) const;
    // Drops the entries from `index` on; their waiters learn it once the stack is in place.
    void dropFrom(qsizetype index, const std::optional<QVariant> &topResult = std::nullopt);
    void finishDropped();

    Config m_config;
    RouteResolver m_resolver;
    QPointer<RouterNavigator> m_rootNavigator;
    QList<Entry> m_stack;
    QHash<quint64, QPointer<RouterNavigator>> m_shellNavigators; // by the id of their root page
    quint64 m_nextId = 1;
    int m_pushCount = 0;
    bool m_applying = false;
    QList<QPair<std::shared_ptr<RoutePageResult>, std::optional<QVariant>>> m_dropped;
};

} // namespace solmek
