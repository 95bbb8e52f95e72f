// Plain HTTP(S) requests over libcurl: one blocking call per request, always bounded by a time-out and a
// maximum answer size, never throwing.

#include "platform/http/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace vt::http {
namespace {

// Safe to call before every request: call_once runs the libcurl set-up a single time per process
// and makes threads that arrive during it wait until it has finished.
void ensureGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on perform's stack for one transfer and points at that response's body. overflowed lets
// perform tell a stop made by appendBody from other write failures.
struct BodySink {
    QByteArray* body = nullptr;
    qint64 limit = 0;
    bool overflowed = false;
};

// libcurl calls this once for each piece of the body as it arrives, so the limit is checked
// against what is already held plus the new piece.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<BodySink*>(target);
    const qint64 n = static_cast<qint64>(size * count);
    // Checked before appending, so the body never grows past the limit, while one of exactly that
    // size passes: with a limit of 10 and 6 bytes held, 4 more are kept and 5 more end the
    // transfer.
    if (sink->body->size() + n > sink->limit) {
        // Returning less than given aborts the transfer: an endless answer must not grow memory.
        sink->overflowed = true;
        return 0;
    }
    sink->body->append(data, static_cast<qsizetype>(n));
    return size * count;
}

// A null postBody selects GET; a non-null one selects POST even when it is empty. Failures come
// back in Response::error with status left at 0.
Response perform(const QString& url, const QByteArray* postBody, const Headers& headers, const Options& options)
{
    ensureGlobalInit();
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = QStringLiteral("No se pudo iniciar la conexión HTTP.");
        return response;
    }

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray proxyBytes = options.proxy.toUtf8();
    // Zeroed so that an empty first character later means libcurl left no text of its own.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headerList = nullptr;
    bool expectGiven = false;
    for (const auto& [name, value] : headers) {
        headerList = curl_slist_append(headerList, (name + ": " + value).constData());
        expectGiven = expectGiven || name.compare("Expect", Qt::CaseInsensitive) == 0;
    }
    // No "Expect: 100-continue" round trip before larger bodies: not every server answers it.
    if (postBody && !expectGiven)
        headerList = curl_slist_append(headerList, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Time-outs through signals do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl reads 0 as no time-out at all, so zero and negative values are replaced to keep the
    // call bounded. This limit includes connecting: with 5000 here and 10000 below, the request
    // ends after 5 seconds.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs > 0 ? options.timeoutMs : 30000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeoutMs > 0 ? options.connectTimeoutMs : 10000));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(url).constData());
    if (!proxyBytes.isEmpty())
        curl_easy_setopt(curl, CURLOPT_PROXY, proxyBytes.constData());
    else
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // ignore proxy variables of the environment
    if (headerList)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    BodySink sink{&response.body, options.maxBodyBytes > 0 ? options.maxBodyBytes : DefaultMaxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Refused before reading when the server announces a longer body.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the caller's body must stay unchanged
        // until the transfer ends. The explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    // Any complete HTTP answer lands here, a 404 or 500 included: error stays empty and ok() is
    // true.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        char* type = nullptr;
        // The string belongs to the curl handle, so it is copied before the clean-up below.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            response.contentType = QByteArray(type);
    } else {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // An announced length over the limit gives the curl code; a body that outgrows it while
        // arriving sets overflowed.
        response.tooLarge = sink.overflowed || code == CURLE_FILESIZE_EXCEEDED;
        if (response.tooLarge)
            response.error =
                QStringLiteral("La respuesta del servidor supera el tamaño máximo de %1 bytes.").arg(sink.limit);
        else
            response.error =
                errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        // Drops a partly received body, so a failed request never hands over a truncated answer.
        response.body.clear();
    }

    // The transfer uses the list in place, so it is freed only after perform; a null list is
    // accepted.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace

QByteArray redirectProtocols(const QString& url)
{
    // An https endpoint never follows a redirect down to plain http.
    return url.trimmed().startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? QByteArrayLiteral("https")
                                                                                  : QByteArrayLiteral("http,https");
}

Response post(const QString& url, const QByteArray& body, const Headers& headers, const Options& options)
{
    return perform(url, &body, headers, options);
}

Response get(const QString& url, const Headers& headers, const Options& options)
{
    return perform(url, nullptr, headers, options);
}

} // namespace vt::http
