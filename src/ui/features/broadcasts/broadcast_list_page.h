#pragma once

#include "kit/list_page_frame.h"
#include "services/records/broadcast_service.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek {

class BroadcastRequestCard;
class BroadcastSagaCard;
class ElegantListControls;
class TextActionButton;

// The frame both broadcast lists share: a paged list of 20 with pull-to-refresh (and F5), more
// asked for at the end, five placeholder cards while the first page loads, the empty view, and
// an error view with "Try Again" that starts again from page 1 whichever page failed.
class BroadcastListPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Kind { activity, requests };
    enum class Shown { loading, empty, error, list };

    ListModel<QJsonObject> *model() const { return m_model; }
    ListPageFrame *frame() const { return m_frame; }
    QWidget *errorView() const { return m_errorView; }
    TextActionButton *tryAgainButton() const { return m_tryAgain; }
    Shown shown() const;
    // The cards built so far, in order.
    QList<BroadcastSagaCard *> sagaCards() const;
    QList<BroadcastRequestCard *> requestCards() const;
    // Starts page 1 again (pull, F5, "Try Again").
    void refresh();

protected:
    BroadcastListPage(Kind kind, QWidget *parent);
    // Below the intro card and above the list (the activity page's filter bar).
    void setControls(QWidget *controls);
    // The status the next requests carry ("ALL": none).
    QString status() const { return m_status; }
    void setStatus(const QString &status);

private:
    ListModel<QJsonObject>::Fetch fetchFor();
    QWidget *buildCard(int index);
    void open(const QString &prefix, const QString &id);
    void showState();

    Kind m_kind;
    QString m_status = BroadcastService::allStatuses;
    QWidget *m_body = nullptr;
    ListModel<QJsonObject> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    QWidget *m_errorView = nullptr;
    TextActionButton *m_tryAgain = nullptr;
};

} // namespace solmek
