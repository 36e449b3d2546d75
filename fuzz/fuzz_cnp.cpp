// Fuzzes the CNP check. Properties: it never crashes; what it accepts is 13
// digits whose last one is the control digit of the first twelve.
#include "core/text/cnp_validator.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString cnp = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<QString> wrong = CnpValidator::valideaza(cnp);
    fuzz::require(CnpValidator::esteValid(cnp) == !wrong.has_value(), "esteValid disagrees with valideaza");
    if (wrong) {
        fuzz::require(!wrong->isEmpty(), "a refusal without a message");
        return 0;
    }
    fuzz::require(cnp.size() == 13, "accepted, not 13 characters");
    for (QChar c : cnp)
        fuzz::require(c >= u'0' && c <= u'9', "accepted, not digits");
    fuzz::require(CnpValidator::cifraControl(cnp.left(12)) == cnp.at(12).digitValue(), "accepted, wrong control digit");
    return 0;
}
