#pragma once
// Checks a Romanian personal numeric code (CNP) and says what is wrong with it.
#include <QString>
#include <optional>

class CnpValidator {
public:
    CnpValidator() = delete;
    // None when valid, else the message of the first rule that fails.
    static std::optional<QString> valideaza(const QString &cnp);
    static bool esteValid(const QString &cnp) { return !valideaza(cnp).has_value(); }
    // Control digit of the first 12 digits (weights 279146358279, mod 11, 10 -> 1).
    static int cifraControl(const QString &first12);
};
