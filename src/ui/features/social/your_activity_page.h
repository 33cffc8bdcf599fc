#pragma once

#include "kit/wheel_pull.h"

#include "models/sm_account.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QGridLayout;
class QScrollArea;
class QStackedLayout;

namespace solmek {

class AccountCard;
class ElegantListControls;
class ElidedText;
class TextActionButton;

// "/your-activity": the user's connected social accounts, one card each in a grid of up to
// three columns, with a platform filter (five networks, those with accounts first). A card
// opens the account's page; a pull or "Retry" loads the list again, the skeleton meanwhile.
// The chosen platforms outlive a reload.
class YourActivityPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content, empty, error };

    explicit YourActivityPage(QWidget *parent = nullptr);
    ~YourActivityPage() override;

    // The five platform keys, in the filter's fixed order.
    static const QStringList &platformKeys();
    // The route of an account's page; none when its id cannot stand as a path segment.
    static std::optional<QString> routeFor(const SMAccount &account);

    Shown shown() const;
    const ListModel<SMAccount> &model() const { return *m_model; }
    // The filter's options: the keys with accounts first, each group in the fixed order.
    QStringList platformOptions() const;
    QString platformFilterLabel() const;
    QString subtitle() const;
    const QSet<QString> &selectedPlatforms() const { return m_selected; }
    void togglePlatform(const QString &key);

    ElidedText *subtitleText() const { return m_subtitle; }
    ElegantListControls *controls() const { return m_controls; }
    QList<AccountCard *> cards() const { return m_cards; }
    QWidget *gridArea() const { return m_gridHost; }
    int columns() const { return m_columns; }
    QWidget *skeletonView() const { return m_skeleton; }
    TextActionButton *retryButton() const { return m_retry; }
    QScrollArea *scrollArea() const { return m_scroll; }

Q_SIGNALS:
    // The shown view or the grid changed.
    void contentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSkeleton(QWidget *body);
    void buildContent(QWidget *body);
    void buildEmptyView(QWidget *body);
    void buildErrorView(QWidget *body);
    void sync();
    void syncFilter();
    void rebuildCards();
    void placeCards();
    void placeSkeleton();
    void open(const SMAccount &account);
    void reloadShowingSkeleton();

    ListModel<SMAccount> *m_model = nullptr;
    QSet<QString> m_selected;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QGridLayout *m_skeletonGrid = nullptr;
    QList<QWidget *> m_skeletonCards;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    ElidedText *m_subtitle = nullptr;
    ElegantListControls *m_controls = nullptr;
    QWidget *m_gridHost = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    TextActionButton *m_retry = nullptr;
    QList<AccountCard *> m_cards;
    int m_columns = 1;
    int m_skeletonColumns = 1;
    WheelPull m_pull;
};

} // namespace solmek
