// Precompiled Qt headers shared by the core layer and the tests that only need it.
#pragma once
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QtCore>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtNetwork>
#include <functional>
#include <memory>
#include <optional>
