#include "platform/secure_store.h"

#include "config/brand_config.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace solmek {

namespace {

template <typename Job>
QCoro::Task<void> runJob(Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

QString SecureStore::serviceName() { return BrandConfig::effectiveBrand(); }

QCoro::Task<std::optional<QString>> SecureStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setKey(key);
    co_await runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw SecureStoreError(job.errorString());
    co_return job.textData();
}

QCoro::Task<void> SecureStore::write(const QString &key, const QString &value)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(key);
    job.setTextData(value);
    co_await runJob(job);
    if (job.error() != QKeychain::NoError)
        throw SecureStoreError(job.errorString());
}

QCoro::Task<void> SecureStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setKey(key);
    co_await runJob(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw SecureStoreError(job.errorString());
}

} // namespace solmek
