/*
 * Typed access to single QSettings keys, with the default applied on reading and not stored. The
 * three helpers serve most settings; the printer and the reset password are read directly, because
 * for them "not set" is an answer of its own.
 */
#include "core/prefs.h"

#include <QSettings>

namespace {
// toInt() fails on a missing value as well as on text that is no number, so both give `def`.
int readInt(const char *key, int def)
{
    QSettings s;
    bool ok = false;
    const int v = s.value(QLatin1String(key)).toInt(&ok);
    return ok ? v : def;
}
// Only a missing key gives `def`. A stored text follows QVariant's rule: empty, "0" and "false"
// are false, anything else is true.
bool readBool(const char *key, bool def)
{
    QSettings s;
    const QVariant v = s.value(QLatin1String(key));
    return v.isValid() ? v.toBool() : def;
}
void write(const char *key, const QVariant &v)
{
    QSettings s;
    s.setValue(QLatin1String(key), v);
}
} // namespace

int BursaPrefs::getPragAbs() { return readInt("bursa_prag_abs", 20); }
void BursaPrefs::setPragAbs(int v) { write("bursa_prag_abs", v); }
int BursaPrefs::getPragCorig() { return readInt("bursa_prag_corig", 2); }
void BursaPrefs::setPragCorig(int v) { write("bursa_prag_corig", v); }

bool CertPrefs::getUpperSupliment() { return readBool("cert_upper_supliment", false); }
void CertPrefs::setUpperSupliment(bool v) { write("cert_upper_supliment", v); }
bool CertPrefs::getUpperCertificat() { return readBool("cert_upper_certificat", false); }
void CertPrefs::setUpperCertificat(bool v) { write("cert_upper_certificat", v); }

// An empty name that was stored comes back as an empty text, distinct from none.
std::optional<QString> DiplomePrefs::getImprimanta()
{
    QSettings s;
    const QVariant v = s.value(QStringLiteral("diplome_print_printer"));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}
void DiplomePrefs::setImprimanta(const QString &v) { write("diplome_print_printer", v); }
bool DiplomePrefs::getCaroiaj() { return readBool("diplome_caroiaj", true); }
void DiplomePrefs::setCaroiaj(bool v) { write("diplome_caroiaj", v); }
bool DiplomePrefs::getMajuscule() { return readBool("diplome_print_majuscule", false); }
void DiplomePrefs::setMajuscule(bool v) { write("diplome_print_majuscule", v); }

bool AdministrarePrefs::parolaResetValida(const QString &v)
{
    if (v.size() != 4)
        return false;
    for (QChar c : v) {
        // Compared with ASCII digits, since QChar::isDigit() would also accept digits of other
        // scripts.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
std::optional<QString> AdministrarePrefs::getParolaReset()
{
    QSettings s;
    const QString v = s.value(QStringLiteral("administrare_parola_reset")).toString();
    // Checked again on reading, as the settings can be changed outside the program; a missing key
    // reads as an empty text and fails the length test.
    if (!parolaResetValida(v))
        return std::nullopt;
    return v;
}
bool AdministrarePrefs::setParolaReset(const QString &v)
{
    if (!parolaResetValida(v))
        return false;
    write("administrare_parola_reset", v);
    return true;
}
