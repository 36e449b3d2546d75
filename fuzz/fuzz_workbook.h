#pragma once
// For the workbook targets: the XML of one worksheet packed into an
// otherwise valid workbook (relationships, the sheet list, the given shared
// strings and styles), so mutations reach the sheet's reading instead of
// stopping at the package checks. The fixed parts are compressed once;
// deflating them again for every input would be most of a run's time.
#include "documents/zip/zip_archive.h"

#include <QByteArray>

namespace fuzz {

class SheetPackage {
public:
    SheetPackage(const QByteArray &sheetName, const QByteArray &sharedStrings, const QByteArray &styles)
        : m_fixedBytes(fixed(sheetName, sharedStrings, styles))
        , m_fixed(m_fixedBytes)
    {}

    QByteArray pack(const QByteArray &sheet)
    {
        ZipWriter w;
        for (qsizetype i = 0; i < m_fixed.entries().size(); ++i)
            w.copyRaw(m_fixed, i);
        w.addDeflated(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, 1);
        return w.finish();
    }

private:
    static QByteArray fixed(const QByteArray &sheetName, const QByteArray &strings, const QByteArray &styles)
    {
        const QByteArray rootRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
        const QByteArray workbook = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr/><sheets>"
                                    "<sheet name=\""
                                    + sheetName + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
        const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "styles\" Target=\"styles.xml\"/></Relationships>";
        ZipWriter w;
        w.addDeflated(QStringLiteral("_rels/.rels"), rootRels, 1);
        w.addDeflated(QStringLiteral("xl/workbook.xml"), workbook, 1);
        w.addDeflated(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, 1);
        w.addDeflated(QStringLiteral("xl/sharedStrings.xml"), strings, 1);
        w.addDeflated(QStringLiteral("xl/styles.xml"), styles, 1);
        return w.finish();
    }

    QByteArray m_fixedBytes;
    ZipArchive m_fixed;
};

} // namespace fuzz
