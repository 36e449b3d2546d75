// The output folder with its write test, the boxed digit rows, file names
// and the write-and-open tail shared by the secretariat's PDF services.
#include "documents/document_output.h"

#include "core/text/safe_file_name.h"
#include "documents/pdf/pdf_fit.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace DocumentOutput {

// Decides where a generated PDF goes, builds its file name and boxed digit rows, writes it and
// hands it to the desktop. predaDocument is the full chain: it resolves the folder with
// _folderTemporar, stamps the name with numeFisier and awaits scrieSiDeschide. scrieInDosar is the
// shorter path, for a named file in a given folder that is written but not opened. The per-kind
// settings are function-local statics, built on first use and handed out by reference.
const Parametri &foaieMatricola()
{
    static const Parametri p{QStringLiteral("velatro3_foi_matricole"), true, true, QString()};
    return p;
}

const Parametri &adeverinta()
{
    static const Parametri p{QStringLiteral("velatro3_secretariat"), false, true, QStringLiteral("ADEVERINTA_")};
    return p;
}

const Parametri &situatie()
{
    static const Parametri p{QStringLiteral("velatro3_secretariat"), true, true, QStringLiteral("SITUATIE_SCOLARA_")};
    return p;
}

namespace {

bool scrieTest(const QString &folder)
{
    // The millisecond stamp together with NewOnly means an existing file is never opened,
    // overwritten or removed by the test.
    const QString test = folder + QStringLiteral("/.write_test_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QFile f(test);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // QFile buffers writes, so the two bytes can be accepted while the disk is full; flush brings
    // that failure out here.
    const bool ok = f.write("ok", 2) == 2 && f.flush();
    f.close();
    // Removed only after close, since Windows does not delete an open file. A test file that
    // cannot be removed also fails the folder.
    const bool removed = QFile::remove(test);
    return ok && removed;
}

} // namespace

QString _folderTemporar(const QString &folder, const QString &holder, const QString &rezerva)
{
    const QString baza = holder.isEmpty() ? StandardFolders::documents() : holder;
    const QString target = QDir(baza).filePath(folder);
    // 0700, an older one with wider rights narrowed.
    if (PrivateFiles::ownFolder(target) && scrieTest(target))
        return target;
    QString locRezerva = rezerva;
    if (locRezerva.isEmpty())
        locRezerva = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (locRezerva.isEmpty())
        locRezerva = PrivateFiles::folder().value_or(StandardFolders::temp()); // never a guessable shared name
    const QString fallback = QDir(locRezerva).filePath(folder);
    // The result is not looked at: if this folder cannot be made either, scrieSiDeschide throws
    // when its write fails.
    PrivateFiles::ownFolder(fallback);
    return fallback;
}

QString textCnp(qint64 cnp)
{
    // Without this, 0 would be padded to thirteen zeros and printed as if it were a number.
    if (cnp <= 0)
        return QString();
    // 12345 becomes "0000000012345".
    return QString::number(cnp).rightJustified(13, u'0');
}

QString textCnp(const QString &cnp)
{
    const QString t = cnp.trimmed();
    return t.isEmpty() ? QString() : t.rightJustified(13, u'0');
}

QString textCif(const QString &cif)
{
    // "RO 123456" keeps "123456" and comes back with two blanks in front; more than 8 digits come
    // back whole.
    QString digits;
    for (QChar c : cif) {
        if (c.isDigit())
            digits += c;
    }
    return digits.rightJustified(8, u' ');
}

pdf::BlockPtr _cnpCasete(const QString &text)
{
    pdf::CharBoxes b;
    b.text = text;
    b.count = 13;
    b.boxSize = {18, 18};
    return pdf::charBoxes(b);
}

pdf::BlockPtr _cifCasete(const QString &text)
{
    pdf::CharBoxes b;
    b.label = QStringLiteral("C.I.F. ");
    b.labelStyle = pdf::style(11, true);
    // Pads again for callers that did not go through textCif: "123" gets five blanks, so the
    // digits stand in the last boxes.
    b.text = text.rightJustified(8, u' ');
    // A fiscal code of 9 or 10 digits gets a box for every digit, none is cut off.
    b.count = std::max<int>(8, int(b.text.size()));
    b.boxSize = {16, 16};
    b.blankAsEmpty = true; // the padding blanks stay empty
    return pdf::charBoxes(b);
}

QString curataNume(const QString &part)
{
    // Letters of every alphabet stay, so ș and ă survive. Dots and slashes do not: "Ion A. Pop"
    // becomes "Ion_A_Pop".
    static const QRegularExpression runs(QStringLiteral("[^\\p{L}\\p{N}_-]+"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = part;
    out.replace(runs, QStringLiteral("_"));
    return out;
}

QString numeFisier(const Parametri &p, const QString &tipDocument, const QString &nume, const QDateTime &cand)
{
    const QString inceput = p.prefixFisier.isEmpty() ? curataNume(tipDocument) + u'_' : p.prefixFisier;
    // With adeverinta(), "Pop Ana" on 5 March 2024 at 14:07:09 gives
    // "ADEVERINTA_Pop_Ana_20240305_140709.pdf". The stamp stops at seconds, so two documents of
    // one kind and name within a second share a file name.
    return inceput + curataNume(nume) + u'_' + cand.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

QCoro::Task<QString> scrieSiDeschide(QByteArray bytes, QString folder, QString fileName, QPointer<QObject> ecran,
                                     std::function<void(const QString &)> mesaj, std::function<void(const QString &)> inainteDeDeschidere)
{
    const QString path = QDir(folder).filePath(fileName);
    QString motiv;
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(QStringLiteral("Fișierul PDF nu a putut fi scris (%1): %2").arg(path, motiv).toStdString());
    if (!ecran)
        co_return path;
    if (inainteDeDeschidere)
        inainteDeDeschidere(path);
    // Asked again because the callback may have closed the screen.
    if (!ecran)
        co_return path;
    const bool deschis = co_await Desktop::openWithDefault(path);
    // The screen can also go away during the await, and calling an empty std::function would
    // throw.
    if (!deschis && ecran && mesaj)
        mesaj(QStringLiteral("Nu s-a putut deschide PDF: ")
              + QStringLiteral("nicio aplicație nu a deschis %1").arg(QDir::toNativeSeparators(path)));
    co_return path;
}

QString scrieInDosar(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QString why;
    if (!QFileInfo(folder).isDir() && !PrivateFiles::ownFolder(folder, &why))
        throw std::runtime_error(QStringLiteral("Nu se poate crea dosarul %1: %2").arg(folder, why).toStdString());
    const QString path = folder + u'/' + SafeFileName::baseName(name);
    if (!PrivateFiles::writeFile(path, bytes, &why))
        throw std::runtime_error(QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(path, why).toStdString());
    return path;
}

QCoro::Task<QString> predaDocument(Parametri p, QByteArray bytes, QString tipDocument, QString nume,
                                   QPointer<QObject> ecran, std::function<void(const QString &)> mesaj, QString holder)
{
    const QString folder = _folderTemporar(p.folder, holder);
    const QString fileName = numeFisier(p, tipDocument, nume, QDateTime::currentDateTime());
    const QString path = co_await scrieSiDeschide(std::move(bytes), folder, fileName, ecran, std::move(mesaj));
    co_return path;
}

} // namespace DocumentOutput
