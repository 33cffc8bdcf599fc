// The app-store wizards' key tests, run once on every loaded file or paste: the PKCS #8
// marker test of a .p8 key (a real one is about 250 bytes; also 64 KiB, a file far larger than
// any key) and the service-account test of a JSON key (about 2.3 KiB, and the same padded to
// 64 KiB), with the package-name pattern beside them. A key of real size parses in well under
// 1 ms (microseconds); both grow linearly with the text.
#include "utils/store_key_texts.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace solmek;

namespace {

QString pemBody(int bytes)
{
    QString body;
    const QString line = QStringLiteral("MIGTAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBHkwdwIBAQQg0123456789abcdefgh\n");
    while (body.size() < bytes)
        body += line;
    return body;
}

QString p8Key(int bodyBytes)
{
    return pkcs8BeginLine() + QLatin1Char('\n') + pemBody(bodyBytes) + pkcs8EndLine() + QLatin1Char('\n');
}

QString serviceAccountKey(int keyBytes)
{
    const QJsonObject key{
        {QStringLiteral("type"), QStringLiteral("service_account")},
        {QStringLiteral("project_id"), QStringLiteral("shop-reviews")},
        {QStringLiteral("private_key_id"), QStringLiteral("0123456789abcdef0123456789abcdef01234567")},
        {QStringLiteral("private_key"), p8Key(keyBytes)},
        {QStringLiteral("client_email"), QStringLiteral("reviews@shop-reviews.example.com")},
        {QStringLiteral("client_id"), QStringLiteral("112233445566778899001")}};
    return QString::fromUtf8(QJsonDocument(key).toJson(QJsonDocument::Indented));
}

// Arg: bytes of the key's base64 body.
void BM_P8KeyTest(benchmark::State &state)
{
    const QString key = p8Key(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(isPkcs8PrivateKey(key));
    state.SetBytesProcessed(state.iterations() * key.size() * 2);
}
BENCHMARK(BM_P8KeyTest)->Arg(200)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

// Arg: bytes of the private key's base64 body inside the JSON.
void BM_ServiceAccountTest(benchmark::State &state)
{
    const QString key = serviceAccountKey(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(serviceAccountEmail(key));
    state.SetBytesProcessed(state.iterations() * key.size() * 2);
}
BENCHMARK(BM_ServiceAccountTest)->Arg(1700)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

void BM_PackageName(benchmark::State &state)
{
    const QString name = QStringLiteral("com.example.shop_reviews.app");
    for (auto _ : state)
        benchmark::DoNotOptimize(isAndroidPackageName(name));
}
BENCHMARK(BM_PackageName)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
