// Fuzzes the two workbook readers of the statistics import: the registry's
// report 400 and the baccalaureate results. As for the workbook reader,
// inputs whose first byte is even are read as a whole workbook file; inputs
// whose first byte is odd are the XML of the first worksheet, packed with
// fixed shared strings and styles into an otherwise valid workbook, so the
// mutations reach the header search and the rows.
//
// Properties: the only failures are the workbook's refusal (xlsx::Error)
// and the readers' own (ApiException) with a short message fit for a
// widget; every record kept has a valid CNP; every date goes out as a real
// "yyyy-MM-dd" day or null; the records serialize to JSON that reads again.
//
//     build-fuzz/fuzz/fuzz_import_raport -dict=fuzz/fuzz_import_raport.dict fuzz/corpus/fuzz_import_raport
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/xlsx_error.h"
#include "fuzz_support.h"
#include "fuzz_workbook.h"
#include "modules/statistici/import_raport.h"

#include <QDate>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray packSheet(const QByteArray &sheet)
{
    static fuzz::SheetPackage package("Raport",
                                      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>CNP</t></si>"
                                      "<si><t>NUME</t></si><si><t>DATA NASTERE</t></si><si><t>Nume candidat</t></si>"
                                      "<si><t>5090915040039</t></si><si><t>15.09.2009</t></si></sst>",
                                      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
                                      "<numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\"/></numFmts><fonts><font/></fonts><fills><fill/></fills>"
                                      "<borders><border/></borders><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                                      "</cellXfs></styleSheet>");
    return package.pack(sheet);
}

// The keys each reader fills from date cells.
const QStringList k400Dates{QStringLiteral("data_nastere"), QStringLiteral("data_inceput_asoc_formatiune"),
                            QStringLiteral("data_sfarsit_asoc_formatiune"), QStringLiteral("data_inceput_asoc_unitate"),
                            QStringLiteral("data_sfarsit_asoc_unitate")};
const QStringList kBacDates{QStringLiteral("data_nasterii")};

void check(const StatImport::Citire &c, const QStringList &dateKeys)
{
    fuzz::require(c.sarite >= 0, "a negative count of rows left out");
    for (const json::value &v : c.elevi) {
        fuzz::require(v.is_object(), "a record that is no object");
        const json::object &o = v.get_object();
        fuzz::require(CnpValidator::esteValid(jr::text(o, "cnp")), "a record kept with an invalid CNP");
        for (const auto &kv : o) {
            if (!dateKeys.contains(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()))) || kv.value().is_null())
                continue;
            const QString text = jr::text(&kv.value());
            fuzz::require(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid(), "a date that is no day");
        }
    }
    fuzz::require(jr::parse(QByteArray::fromStdString(json::serialize(c.elevi.toJson()))).has_value(), "records that do not serialize");
}

template<typename Read>
void read(const QByteArray &bytes, Read readBook, const QStringList &dateKeys)
{
    try {
        check(readBook(bytes), dateKeys);
    } catch (const xlsx::Error &e) {
        fuzz::requireShowable(e.text(), 400, "a workbook refusal unfit for a widget");
    } catch (const ApiException &e) {
        fuzz::requireShowable(e.message(), 400, "an import refusal unfit for a widget");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytes(data, size);
    const QByteArray bytes = (data[0] & 1) ? packSheet(input.mid(1)) : input;
    read(
        bytes, [](const QByteArray &b) { return StatImport::citesteRaport400(b); }, k400Dates);
    read(
        bytes, [](const QByteArray &b) { return StatImport::citesteBac(b); }, kBacDates);
    return 0;
}
