#pragma once
// The velatro_xlsxwriter plug-in's table: the libxlsxwriter functions the
// workbook writer calls. libxlsxwriter brings minizip and OpenSSL's
// libcrypto with it, which no window needs before a workbook is written, so
// start-up does not map them; the writer uses libxlsxwriter's headers for its
// types (and the shared strings it reads) and reaches the functions through
// this table.
#include <xlsxwriter.h>

#include <cstddef>

extern "C" {

struct VelatroXlsxWriter {
    size_t size; // sizeof the table, so that a plug-in of another build is refused
    lxw_workbook *(*workbookNew)(const char *filename);
    lxw_format *(*workbookAddFormat)(lxw_workbook *workbook);
    lxw_worksheet *(*workbookAddWorksheet)(lxw_workbook *workbook, const char *name);
    lxw_error (*workbookClose)(lxw_workbook *workbook);
    void (*formatSetBold)(lxw_format *format);
    void (*formatSetItalic)(lxw_format *format);
    void (*formatSetUnderline)(lxw_format *format, uint8_t style);
    void (*formatSetFontSize)(lxw_format *format, double size);
    void (*formatSetFontName)(lxw_format *format, const char *name);
    void (*formatSetFontColor)(lxw_format *format, lxw_color_t color);
    void (*formatSetPattern)(lxw_format *format, uint8_t index);
    void (*formatSetBgColor)(lxw_format *format, lxw_color_t color);
    void (*formatSetBorder)(lxw_format *format, uint8_t style);
    void (*formatSetBorderColor)(lxw_format *format, lxw_color_t color);
    void (*formatSetAlign)(lxw_format *format, uint8_t alignment);
    void (*formatSetTextWrap)(lxw_format *format);
    void (*formatSetNumFormat)(lxw_format *format, const char *numFormat);
    lxw_error (*writeString)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const char *string, lxw_format *format);
    lxw_error (*writeNumber)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, double number, lxw_format *format);
    lxw_error (*writeBoolean)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, int value, lxw_format *format);
    lxw_error (*writeFormulaNum)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const char *formula,
                                 lxw_format *format, double result);
    lxw_error (*writeBlank)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, lxw_format *format);
    lxw_error (*mergeRange)(lxw_worksheet *sheet, lxw_row_t firstRow, lxw_col_t firstCol, lxw_row_t lastRow,
                            lxw_col_t lastCol, const char *string, lxw_format *format);
    lxw_error (*setColumn)(lxw_worksheet *sheet, lxw_col_t firstCol, lxw_col_t lastCol, double width, lxw_format *format);
    lxw_error (*setRow)(lxw_worksheet *sheet, lxw_row_t row, double height, lxw_format *format);
    void (*freezePanes)(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col);
    lxw_error (*autofilter)(lxw_worksheet *sheet, lxw_row_t firstRow, lxw_col_t firstCol, lxw_row_t lastRow, lxw_col_t lastCol);
    void (*activate)(lxw_worksheet *sheet);
    char *(*errorText)(lxw_error error);
    double (*datetimeToExcel)(lxw_datetime *datetime);
};

typedef const VelatroXlsxWriter *(*VelatroXlsxWriterTable)(void);
#define VELATRO_XLSXWRITER_TABLE "velatro_xlsxwriter_table"

} // extern "C"
