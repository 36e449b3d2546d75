// The canteen's save-and-open rule (see the header).
#include "modules/cantina/cantina_salvare.h"
#include "core/text/safe_file_name.h"

#include "core/json/json_read.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace Cantina {

// Puts a generated document on disk and hands it to the desktop. salveazaSiDeschide takes the
// folder from folderSalvare, joins it with the name cleaned by numeSigur, writes the bytes, and
// only then runs the callback and opens the file. A missing folder or a failed write throws before
// either of those steps.
QString numeSigur(const QString &name, Tipar tipar)
{
    QString out = SafeFileName::part(name, tipar == Tipar::Fisier ? u"_-." : u"_-");
    if (tipar == Tipar::Factura)
        return out + QStringLiteral(".pdf");
    // Starts true, so an empty name counts as dots only as well: "" becomes "_" and ".." becomes
    // "_..".
    bool dotsOnly = true;
    for (QChar c : out)
        dotsOnly = dotsOnly && c == u'.';
    if (dotsOnly)
        out.prepend(u'_');
    return out;
}

QString numeFactura(const boost::json::object &factura)
{
    QString numar = jr::text(factura, "numar");
    if (numar.isEmpty())
        numar = jr::text(factura, "id_factura");
    return QStringLiteral("Factura_") + jr::text(factura, "serie") + u'_' + numar;
}

QString folderSalvare()
{
    const QString down = StandardFolders::downloads();
    // mkpath also succeeds for a folder that is already there.
    if (!down.isEmpty() && QDir().mkpath(down) && QFileInfo(down).isDir())
        return down;
    return PrivateFiles::folder().value_or(QString());
}

QCoro::Task<Salvat> salveazaSiDeschide(QByteArray bytes, QString name, Tipar tipar, QPointer<QObject> owner,
                                       std::function<void(const QString &)> inainteDeDeschidere)
{
    Salvat s;
    s.folder = folderSalvare();
    if (s.folder.isEmpty())
        throw std::runtime_error("Fișierul nu a putut fi salvat: nu există un dosar pentru el.");
    s.path = QDir(s.folder).filePath(numeSigur(name, tipar));
    QString motiv;
    if (!PrivateFiles::writeFile(s.path, bytes, &motiv))
        throw std::runtime_error(
            QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(QDir::toNativeSeparators(s.path), motiv).toStdString());
    // Checked only after the write: with the owner gone the file stays saved, nothing is opened
    // and `deschis` stays false.
    if (!owner)
        co_return s;
    if (inainteDeDeschidere)
        inainteDeDeschidere(s.path);
    s.deschis = co_await Desktop::openWithDefault(s.path);
    co_return s;
}

} // namespace Cantina
