#pragma once
// Small local settings that outlive the run (QSettings of the user account).
// Sign-out does not touch them.
#include <QString>
#include <optional>

class BursaPrefs {
public:
    static int getPragAbs();
    static void setPragAbs(int v);
    static int getPragCorig();
    static void setPragCorig(int v);
};

class CertPrefs {
public:
    static bool getUpperSupliment();
    static void setUpperSupliment(bool v);
    static bool getUpperCertificat();
    static void setUpperCertificat(bool v);
};

class DiplomePrefs {
public:
    static std::optional<QString> getImprimanta();
    static void setImprimanta(const QString &v);
    static bool getCaroiaj();
    static void setCaroiaj(bool v);
    static bool getMajuscule();
    static void setMajuscule(bool v);
};

// The catalogue administration's settings. The password a student account
// gets on reset is the school's own (four digits); it is never compiled in,
// so it is unset until the secretary sets it.
class AdministrarePrefs {
public:
    static std::optional<QString> getParolaReset();
    // Only four digits are kept; false (and nothing stored) otherwise.
    static bool setParolaReset(const QString &v);
    static bool parolaResetValida(const QString &v);
};
