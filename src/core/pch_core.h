// Precompiled Qt headers shared by the core layer and the tests that only need it.
#pragma once
#include <QtCore>
#include <QtNetwork>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QCoro/QCoroSignal>
#include <functional>
#include <memory>
#include <optional>
