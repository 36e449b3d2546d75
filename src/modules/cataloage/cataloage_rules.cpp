// See cataloage_rules.h.
#include "modules/cataloage/cataloage_rules.h"
#include "core/text/safe_file_name.h"

#include "core/net/module_client.h"

#include <QDateTime>
#include <stdexcept>

// Turns the check script's answer and a stored catalogue's address into what the screen can show,
// name and download. stareDin() supplies the date that formatDate() prints and the address that
// adresa() adapts to the format; descarca() then fetches the file.
Q_LOGGING_CATEGORY(lcCataloage, "velatro.cataloage")

namespace Cataloage {

StareCatalog stareDin(const json::object &check)
{
    StareCatalog s;
    s.exista = jr::isTrue(jr::member(check, "pdf_exists")) ? Exista::Da : Exista::Nu;
    s.url = jr::textOpt(check, "pdf_url");
    s.data = jr::textOpt(check, "pdf_date");
    s.necesitaActualizare = jr::isTrue(jr::member(check, "needs_update"));
    return s;
}

QString formatDate(const QString &text)
{
    QString t = text.trimmed();
    // Index 10 is the separator after the ten characters of yyyy-MM-dd. A value without a time
    // comes out with 00:00.
    if (t.size() > 10 && t.at(10) == u' ')
        t[10] = u'T';
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : text;
}

QString numeFisier(const QString &clasa, bool a3)
{
    const QString nume = SafeFileName::part(clasa.isEmpty() ? QStringLiteral("catalog") : clasa);
    return QStringLiteral("Catalog_") + nume + (a3 ? QStringLiteral("_bis") : QString()) + QStringLiteral(".pdf");
}

std::optional<QString> adresa(const QString &url, bool a3)
{
    if (!a3)
        return url;
    if (!url.endsWith(QLatin1String(".pdf")))
        return std::nullopt;
    // Cutting 4 characters removes ".pdf", so "x/5A.pdf" becomes "x/5A_bis.pdf". The test above is
    // case-sensitive: "x/5A.PDF" gives no address.
    return url.left(url.size() - 4) + QStringLiteral("_bis.pdf");
}

QCoro::Task<QByteArray> descarca(QNetworkAccessManager *nam, QUrl url)
{
    const HttpClient client = ModuleClient::make(nam, url, {}, 15000, 30000, -1);
    HttpRequest req;
    req.responseType = ResponseType::Bytes;
    req.accept = {200, 200};
    const HttpResponse r = co_await client.send(std::move(req));
    // An empty body counts as a failure even with status 200, so the caller has no empty file to
    // save.
    if (r.bytes.isEmpty())
        throw std::runtime_error("Serverul a trimis un fișier gol.");
    co_return r.bytes;
}

} // namespace Cataloage
